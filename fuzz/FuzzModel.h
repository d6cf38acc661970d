/*
 * The constructor builds the model in memory and publishes it through the global CurrentPipeline
 * before the first run is made. AddRun gives each run three sections, and the hanger is attached
 * to the middle one of the first run. The destructor nulls the global, so destroying one object
 * also takes the current pipeline from any other still alive.
 */
#pragma once
// A small model for the targets whose files name parts of one: two runs of
// two pipe legs each, a spring hanger in the middle of the first.
#include <memory>

#include "DocumentGlobals.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Prug.h"
#include "Section.h"
#include "SuperElement.h"

struct TFuzzModel {
    TFuzzModel() : Pipeline(std::make_unique<TPipeline>())
    {
        CurrentPipeline = Pipeline.get();
        AddRun(1, 2, CVector3D(0.0f, 0.0f, 0.0f), CVector3D(1000.0f, 0.0f, 0.0f));
        AddRun(3, 4, CVector3D(0.0f, 500.0f, 0.0f), CVector3D(0.0f, 0.0f, 1000.0f));
        TSection* middle = Pipeline->GetRuns().At(0)->GetSection(1);
        Hanger = new TPrug();
        middle->Elements.Append(Hanger);
        Hanger->AttachToSection(middle);
        Hanger->ChainStiffness = 10.0f;
        Hanger->WorkingLoad = 2.0f;
        Hanger->ChainNumber = 101;
    }
    ~TFuzzModel()
    {
        // The global is cleared after the pipeline is destroyed, so it does not keep pointing at
        // freed memory.
        Pipeline.reset();
        CurrentPipeline = nullptr;
    }
    TFuzzModel(const TFuzzModel&) = delete;
    TFuzzModel& operator=(const TFuzzModel&) = delete;

    void AddRun(std::int32_t from, std::int32_t to, const CVector3D& start, const CVector3D& leg)
    {
        auto* run = new TSuperElement(Pipeline.get());
        run->SetStartNode(from);
        run->SetEndNode(to);
        // Three sections bound two legs: the first holds the absolute start, the others the step.
        // The last gets no pipe, as no leg follows it.
        for (int i = 0; i < 3; ++i) {
            auto* section = new TSection();
            if (i == 0)
                section->Coordinates = start;
            else
                section->Increment = leg;
            if (i < 2) {
                auto* pipe = new TPipe();
                pipe->Dh = 159.0f;
                pipe->S = 6.0f;
                section->Segment = pipe;
            }
            run->AddSection(section);
        }
        run->RebuildSegmentList();
        run->UpdateGeometry();
        // Numbered before it is appended, so the runs become 1 and 2.
        run->SetNumber(Pipeline->GetRuns().GetCount() + 1);
        Pipeline->AppendRun(run);
    }

    std::unique_ptr<TPipeline> Pipeline;
    TPrug* Hanger = nullptr;
};
