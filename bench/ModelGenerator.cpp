#include "ModelGenerator.h"

#include "DocumentGlobals.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
constexpr std::int32_t SectionsPerRun = 100;
}

void GenerateModel(TPipeline& pipeline, std::int32_t sectionCount, bool withPipes)
{
    CurrentPipeline = &pipeline;
    const std::int32_t runs = sectionCount / SectionsPerRun > 0 ? sectionCount / SectionsPerRun : 1;
    for (std::int32_t r = 0; r < runs; ++r) {
        auto* run = new TSuperElement(&pipeline);
        run->SetNumber(r + 1);
        run->SetStartNode(r + 1);
        run->SetEndNode(r + 2);
        for (std::int32_t i = 0; i < SectionsPerRun; ++i) {
            auto* section = new TSection(run);
            run->AddSection(section);
            if (i > 0)
                section->Increment = CVector3D(i % 2 ? 1000.0f : 0.0f, i % 2 ? 0.0f : 500.0f, 0.0f);
            if (withPipes && i + 1 < SectionsPerRun) {
                auto* pipe = new TPipe();
                pipe->Dh = 219.0f;
                pipe->S = 8.0f;
                section->Segment = pipe;
            }
        }
        if (withPipes) {
            for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
                run->GetSection(i)->RelinkElements();
            run->RebuildSegmentList();
            run->UpdateGeometry();
        }
        pipeline.AppendRun(run);
        pipeline.GetOrCreateNode(r + 1)->GetOrCreateMertvOpor();
    }
    pipeline.ProcessRuns(nullptr);
}

void SetSteelPipes(TPipeline& pipeline)
{
    for (TSuperElement* run : pipeline.GetRuns())
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            if (auto* pipe = dynamic_cast<TPipe*>(run->GetSection(i)->Segment)) {
                pipe->Ex = pipe->Er = 2.0e5f;
                pipe->Puass = 0.3f;
                pipe->Qmat = 0.42f;
                pipe->Beta = 1.2e-5f;
                pipe->Loads[0].Tr = 150.0f;
            }
}
