#pragma once
// Pipelines of straight runs between numbered nodes, for the tests of
// junctions, node numbers and node upkeep.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "DocumentGlobals.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "UndoRecord.h"

// Undoes the snapshots of a record, newest first, as applying it does.
inline void RestoreSnapshots(const TUndoRecord& undo)
{
    for (const TUndoEntry* entry : undo.GetEntries())
        if (entry->kind == UndoSnapshot)
            entry->Restore();
}

class JunctionTest : public testing::Test {
protected:
    void SetUp() override
    {
        pipeline = std::make_unique<TPipeline>();
        CurrentPipeline = pipeline.get();
    }
    void TearDown() override
    {
        pipeline.reset();
        CurrentPipeline = nullptr;
    }

    // A run from node from to node to: its start point, then one vertex per
    // leg increment; every leg a pipe of the size.
    TSuperElement* AddRun(std::int32_t from, std::int32_t to, const CVector3D& start,
                          std::initializer_list<CVector3D> legs, float diameter = 159.0f, float wall = 6.0f)
    {
        auto* run = new TSuperElement(pipeline.get());
        run->SetStartNode(from);
        run->SetEndNode(to);
        auto* first = new TSection();
        first->Coordinates = start;
        run->AddSection(first);
        TSection* previous = first;
        for (const CVector3D& leg : legs) {
            previous->Segment = Pipe(diameter, wall);
            auto* section = new TSection();
            section->Increment = leg;
            run->AddSection(section);
            previous = section;
        }
        run->RebuildSegmentList();
        run->UpdateGeometry();
        run->SetNumber(pipeline->GetRuns().GetCount() + 1);
        pipeline->AppendRun(run);
        return run;
    }

    static TPipe* Pipe(float diameter, float wall)
    {
        auto* pipe = new TPipe();
        pipe->Dh = diameter;
        pipe->S = wall;
        return pipe;
    }

    // Puts another segment in place of the one at the section.
    static void ReplaceSegment(TSuperElement* run, std::int32_t i, TSegment* segment)
    {
        TSection* section = run->GetSection(i);
        delete section->Segment;
        section->Segment = segment;
        run->RebuildSegmentList();
    }

    template <class T>
    T* AttachToNode(std::int32_t number, T* element)
    {
        TNode* node = pipeline->GetOrCreateNode(number);
        node->Elements.Append(element);
        element->AttachToNode(node);
        return element;
    }

    std::unique_ptr<TPipeline> pipeline;
};
