/*
 * Builds pipelines in memory to a requested size and fills result containers with simple repeating
 * values. GenerateModel lays the chain of runs, and GenerateFittedModel starts from that chain,
 * then adds supports, elbows and branches and processes the runs again. SetSteelPipes changes only
 * pipes that already exist, so it has to follow one of the two. The pipeline passed in becomes
 * CurrentPipeline and remains so on return, which means it must not be destroyed while that
 * pointer is still in use.
 */
#include "ModelGenerator.h"

#include <vector>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Node.h"
#include "Pipe.h"
#include "Podvesk.h"
#include "Result.h"
#include "SlideOpor.h"
#include "Troinik.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"

namespace {
constexpr std::int32_t SectionsPerRun = 100;
}

void GenerateModel(TPipeline& pipeline, std::int32_t sectionCount, bool withPipes)
{
    CurrentPipeline = &pipeline;
    // Only whole runs are made, and at least one: 250 sections give 2 runs with 200 sections, 50
    // give one run with 100.
    const std::int32_t runs = sectionCount / SectionsPerRun > 0 ? sectionCount / SectionsPerRun : 1;
    for (std::int32_t r = 0; r < runs; ++r) {
        auto* run = new TSuperElement(&pipeline);
        run->SetNumber(r + 1);
        // Run r + 1 ends at the node where the next one starts, so ten runs share the nodes 1 to
        // 11.
        run->SetStartNode(r + 1);
        run->SetEndNode(r + 2);
        for (std::int32_t i = 0; i < SectionsPerRun; ++i) {
            auto* section = new TSection(run);
            run->AddSection(section);
            // Odd sections step 1000 along x and even ones 500 along y. Counted from section 0,
            // the next ones lie at (1000, 0), (1000, 500) and (2000, 500).
            if (i > 0)
                section->Increment = CVector3D(i % 2 ? 1000.0f : 0.0f, i % 2 ? 0.0f : 500.0f, 0.0f);
            // A pipe spans from its section to the next, so the last section gets none and a run
            // of 100 sections has 99 pipes.
            if (withPipes && i + 1 < SectionsPerRun) {
                auto* pipe = new TPipe();
                pipe->Dh = 219.0f;
                pipe->S = 8.0f;
                section->Segment = pipe;
            }
        }
        if (withPipes) {
            // Pipes were attached by plain assignment, so the links, the segment list and the
            // geometry are brought up to date here, once the run is complete.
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

namespace {
// The link is made from both sides: the section lists the element and the element is told its
// section.
template <class T>
T* PutAt(TSection* section)
{
    auto* element = new T();
    section->Elements.Append(element);
    element->AttachToSection(section);
    return element;
}
} // namespace

void GenerateFittedModel(TPipeline& pipeline, std::int32_t sectionCount)
{
    GenerateModel(pipeline, sectionCount, true);
    // A copy of the run pointers is walked because branches are appended to the pipeline inside
    // the loop. Only the original chain is fitted, never a new branch.
    std::vector<TSuperElement*> chain(pipeline.GetRuns().begin(), pipeline.GetRuns().end());
    // A chain of ten runs uses nodes 1 to 11, so the first free number is 12.
    std::int32_t nextNode = static_cast<std::int32_t>(chain.size()) + 2;
    for (std::size_t r = 0; r < chain.size(); ++r) {
        TSuperElement* run = chain[r];
        // The end sections stay bare. Where both patterns match, the sliding support wins: 17 mod
        // 5 is 2 and 17 mod 7 is 3, so section 17 gets no hanger.
        for (std::int32_t i = 1; i + 1 < run->GetSectionCount(); ++i) {
            if (i % 5 == 2)
                PutAt<TSlideOpor>(run->GetSection(i))->Oneway = 1;
            else if (i % 7 == 3)
                PutAt<TPodvesk>(run->GetSection(i));
        }
        for (std::int32_t i = 10; i + 1 < run->GetSectionCount(); i += 10)
            if (TElbow* elbow = run->InsertElbow(i, 200.0f, nullptr)) {
                elbow->Dh = 219.0f;
                elbow->S = 8.0f;
            }
        run->UpdateGeometry();
        // Runs 0, 10, 20 and so on get a branch, except the last of the chain, whose end node has
        // no following run to make a tee with.
        if (r % 10 != 0 || r + 1 >= chain.size())
            continue;
        // A branch upwards from the run's end node, joined by a tee.
        const std::int32_t node = run->GetEndNode();
        auto* branch = new TSuperElement(&pipeline);
        branch->SetNumber(static_cast<std::int32_t>(pipeline.GetRuns().GetCount()) + 1);
        branch->SetStartNode(node);
        branch->SetEndNode(nextNode++);
        auto* first = new TSection(branch);
        branch->AddSection(first);
        // The branch starts where the run ends, which is why the run's geometry is updated before
        // this point.
        first->Coordinates = run->GetSection(run->GetSectionCount() - 1)->Coordinates;
        auto* pipe = new TPipe();
        pipe->Dh = 108.0f;
        pipe->S = 6.0f;
        first->Segment = pipe;
        auto* last = new TSection(branch);
        last->Increment = CVector3D(0.0f, 0.0f, 1000.0f);
        branch->AddSection(last);
        for (std::int32_t i = 0; i < branch->GetSectionCount(); ++i)
            branch->GetSection(i)->RelinkElements();
        branch->RebuildSegmentList();
        branch->UpdateGeometry();
        pipeline.AppendRun(branch);
        auto* tee = new TTroinik();
        // The tee repeats both pipe sizes, 219 x 8 of the run and 108 x 6 of the branch; change
        // them together.
        tee->Dmag = 219.0f;
        tee->Smag = 8.0f;
        tee->Dst = 108.0f;
        tee->Sst = 6.0f;
        TNode* at = pipeline.GetOrCreateNode(node);
        at->Elements.Append(tee);
        tee->AttachToNode(at);
    }
    pipeline.ProcessRuns(nullptr);
}

void SetSteelPipes(TPipeline& pipeline)
{
    // The cast gives null for a section without a segment as well as for a segment of another
    // type, so both are passed over.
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

void FillResultField(CResult& results, int axis, float base)
{
    // Each element ends on the value the next one starts with. With base 100, element 9 goes from
    // 109 back to 100, and element 10 starts at 100. The axis indexes Values directly and must be
    // in its range.
    for (TRunResult& run : results.RunResults) {
        for (std::size_t p = 0; p < run.Displacements.size(); ++p)
            run.Displacements[p].Values[axis] = 0.01f * static_cast<float>(p % 50);
        for (std::size_t e = 0; e < run.Elements.size(); ++e) {
            run.Elements[e].StartDisplay = base + static_cast<float>(e % 10);
            run.Elements[e].EndDisplay = base + static_cast<float>((e + 1) % 10);
        }
    }
}
