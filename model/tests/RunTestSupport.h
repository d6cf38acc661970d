/*
 * Gives run tests a fixture with an empty run and short calls that append sections to it. Start
 * comes first and sets the absolute position; Vertex, Point and ElbowStart then add sections in
 * order along the run. Positions are available once Finish has updated the geometry.
 */
#pragma once
// Runs built section by section for the run tests: vertices from their
// increments, intermediate points from their distances, elbows from their
// first arm and radius; a pipeline that new elements take as their owner.
#include <gtest/gtest.h>

#include <memory>

#include "DocumentGlobals.h"
#include "Elbow.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "Section.h"
#include "SuperElement.h"
#include "UndoRecord.h"

inline void ExpectNear(const CVector3D& expected, const CVector3D& actual, float tolerance = 0.01f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The caller owns the pipe until it is placed in a section.
inline TPipe* MakePipe(float diameter = 0.0f, float wall = 0.0f)
{
    auto* pipe = new TPipe();
    pipe->Dh = diameter;
    pipe->S = wall;
    return pipe;
}

class RunTest : public testing::Test {
protected:
    void SetUp() override
    {
        pipeline = std::make_unique<TPipeline>();
        CurrentPipeline = pipeline.get();
        run = std::make_unique<TSuperElement>(pipeline.get());
    }
    void TearDown() override
    {
        // The run goes while its pipeline still exists; the pipeline itself is released with the
        // fixture.
        run.reset();
        CurrentPipeline = nullptr;
    }

    TSection* Start(const CVector3D& point, TSegment* segment = nullptr)
    {
        TSection* section = Add(CVector3D(), 0.0f, segment);
        // Only the first section gets coordinates directly; the rest follow from increments and
        // distances.
        section->Coordinates = point;
        return section;
    }
    TSection* Vertex(const CVector3D& increment, TSegment* segment = nullptr)
    {
        return Add(increment, 0.0f, segment);
    }
    TSection* Point(float distance, TSegment* segment = nullptr)
    {
        return Add(CVector3D(), distance, segment);
    }
    // An elbow start reached by increment, with its first arm and radius.
    TElbow* ElbowStart(const CVector3D& increment, const CVector3D& arm, float radius)
    {
        auto* elbow = new TElbow();
        elbow->R = radius;
        // The middle section carries the first arm. The second arm is the increment of the vertex
        // added next.
        elbow->MiddleSection.Increment = arm;
        Add(increment, 0.0f, elbow);
        return elbow;
    }
    void Finish() { run->UpdateGeometry(); }

    CVector3D Coords(std::int32_t i)
    {
        CVector3D out;
        EXPECT_EQ(1, run->GetSectionCoords(i, out));
        return out;
    }

    std::unique_ptr<TPipeline> pipeline;
    std::unique_ptr<TSuperElement> run;

private:
    TSection* Add(const CVector3D& increment, float distance, TSegment* segment)
    {
        auto* section = new TSection();
        section->Increment = increment;
        section->Distance = distance;
        section->Segment = segment;
        run->AddSection(section);
        // The segment was set on the section directly, so the list is rebuilt after each addition.
        run->RebuildSegmentList();
        return section;
    }
};
