// Element frames, section forces at nodes, tee loads and support loads
// derived from the forces, against the support-load file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "CommonOpor.h"
#include "DocumentGlobals.h"
#include "Elbow.h"
#include "ElementIterators.h"
#include "ModelPlacing.h"
#include "NaprOpor.h"
#include "SlideOpor.h"
#include "Support.h"
#include "MertvOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "PipelineDoc.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "Section.h"
#include "SuperElement.h"

namespace {

// Node 2 at (1000, 0, 0) joins run 1 (node 1 -> 2 along +X), run 2 (node 3
// -> 2 along -X) and run 3 (node 2 -> 4 along +Z) and carries an anchor.
// Run 4 (node 5 -> 6 along +Y) has three sections and an anchor at the
// middle one. Every run is one pipe; each has one element, run 4 two.
class ResultFramesTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentDocument(&document);
        GetElementIteratorState().Reset();
        MakeRun(1, 2, CVector3D(0, 0, 0), CVector3D(1000, 0, 0), 2);
        MakeRun(3, 2, CVector3D(2000, 0, 0), CVector3D(-1000, 0, 0), 2);
        MakeRun(2, 4, CVector3D(1000, 0, 0), CVector3D(0, 0, 1000), 2);
        TSuperElement* fourth = MakeRun(5, 6, CVector3D(0, 5000, 0), CVector3D(0, 1000, 0), 3);
        PutElement<TMertvOpor>(document.GetOrCreateNode(2));
        PutElement<TMertvOpor>(fourth->GetSection(1));
        base = ScratchResultPath("frames");
    }
    void TearDown() override
    {
        TResStac::DeleteResultFiles(base);
        SetCurrentDocument(nullptr);
    }

    TSuperElement* MakeRun(int startNode, int endNode, const CVector3D& start, const CVector3D& span, int count)
    {
        document.GetOrCreateNode(startNode);
        document.GetOrCreateNode(endNode);
        auto* run = NewRun(document, startNode, endNode);
        for (int i = 0; i < count; ++i) {
            auto* section = new TSection();
            if (i == 0)
                section->Coordinates = start;
            else if (i == count - 1)
                section->Increment = span;
            else
                section->Distance = 0.5f * Length(span);
            run->AddSection(section);
            if (i == 0) {
                auto* pipe = new TPipe();
                pipe->Dh = 100.0f;
                pipe->S = 5.0f;
                SetSegment(section, pipe);
            }
        }
        run->RebuildSegmentList();
        document.AppendRun(run);
        run->UpdateGeometry();
        return run;
    }

    // ".rsta" with one force stage (code 2): run by run, element by element,
    // the start forces then the end forces.
    void SaveForces(const std::vector<std::vector<float>>& elements)
    {
        TResultFileWriter file = TResultFileWriter().Head(1, {0, 1, 0}).Int32(2);
        for (const std::vector<float>& forces : elements)
            file.Floats(forces.data(), forces.size());
        ASSERT_TRUE(file.Save(base + ".rsta"));
    }

    static float Length(const CVector3D& v) { return std::sqrt(DotProduct(v, v)); }

    TPipelineDoc document;
    std::string base;
};

void ExpectVector(const CVector3D& expected, const CVector3D& actual, const char* what)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-6) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-6) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-6) << what;
}

const std::vector<float> Run1 = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
const std::vector<float> Run2 = {0, 0, 0, 0, 0, 0, 10, 20, 30, 40, 50, 60};
const std::vector<float> Run3 = {100, 200, 300, 400, 500, 600, 0, 0, 0, 0, 0, 0};
const std::vector<float> Run4a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
const std::vector<float> Run4b = {17, 18, 19, 11, 12, 13, 21, 22, 23, 24, 25, 26};

TEST_F(ResultFramesTest, StraightElementFramesAlongTheAxes)
{
    TResStac statics(base, &document);
    struct TCase {
        int run;
        CVector3D e1, e2, e3;
    };
    const TCase cases[] = {
        {0, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {1, {0, -1, 0}, {0, 0, 1}, {-1, 0, 0}},
        {2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {3, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const TCase& c : cases) {
        for (int end = 0; end < 2; ++end) {
            CVector3D e1, e2, e3;
            statics.RunResults[static_cast<std::size_t>(c.run)].Elements[0].GetAxes(end, e1, e2, e3);
            const std::string what = "run " + std::to_string(c.run + 1);
            ExpectVector(c.e1, e1, what.c_str());
            ExpectVector(c.e2, e2, what.c_str());
            ExpectVector(c.e3, e3, what.c_str());
        }
        EXPECT_TRUE(statics.RunResults[static_cast<std::size_t>(c.run)].Elements[0].HasStressCheck());
        // The run's frame at the element's end point is the same on a straight run.
        CVector3D e1, e2, e3;
        statics.RunResults[static_cast<std::size_t>(c.run)].GetAxesAtPoint(0, 1, e1, e2, e3, false);
        ExpectVector(c.e1, e1, "point frame");
        ExpectVector(c.e3, e3, "point frame");
    }
}

TEST_F(ResultFramesTest, SectionForcesAtANodeTurnTheSignsOfTheRunsEndingThere)
{
    SaveForces({Run1, Run2, Run3, Run4a, Run4b});
    TResStac statics(base, &document);
    ASSERT_TRUE(statics.ReadForceItem(0));
    TSixValues out[3];
    const TSection* end = document.FindRun(1)->GetSection(1);
    EXPECT_EQ(0, statics.CollectSectionForces(end, false, out, 2));
    ASSERT_EQ(3, statics.CollectSectionForces(end, false, out, 3));
    EXPECT_EQ(-1.0f, out[0].Values[0]);
    EXPECT_EQ(-60.0f, out[1].Values[5]);
    EXPECT_EQ(300.0f, out[2].Values[2]);
    // In the frame of run 1 at the node: (0, 1, 0), (0, 0, 1), (1, 0, 0).
    ASSERT_EQ(3, statics.CollectSectionForces(end, true, out, 3));
    EXPECT_FLOAT_EQ(-2.0f, out[0].Values[0]);
    EXPECT_FLOAT_EQ(-3.0f, out[0].Values[1]);
    EXPECT_FLOAT_EQ(-1.0f, out[0].Values[2]);
    EXPECT_FLOAT_EQ(400.0f, out[2].Values[5]);
    // An inner section: the element before it and the one after it.
    ASSERT_EQ(2, statics.CollectSectionForces(document.FindRun(4)->GetSection(1), false, out, 2));
    EXPECT_EQ(7.0f, out[0].Values[0]);
    EXPECT_EQ(17.0f, out[1].Values[0]);
    float left[6], right[6];
    ASSERT_TRUE(statics.GetSectionEndForces(3, 1, left, right));
    EXPECT_EQ(3.0f, left[5]);
    EXPECT_EQ(13.0f, right[5]);
    ASSERT_TRUE(statics.GetSectionEndForces(3, 2, left, right));
    EXPECT_EQ(21.0f, left[0]);
    EXPECT_EQ(21.0f, right[0]);
    EXPECT_FALSE(statics.GetSectionEndForces(3, 3, left, right));
}

TEST_F(ResultFramesTest, SupportLoadsDerivedFromTheForcesMatchTheSupportLoadFile)
{
    SaveForces({Run1, Run2, Run3, Run4a, Run4b});
    // What the solver writes for the same state: the anchor inside run 4,
    // then the node 2 anchor (start forces of run 3 less the end forces of
    // runs 1 and 2).
    ASSERT_TRUE(TResultFileWriter()
                    .Head(1, {1})
                    .Floats({10, 10, 10, 10, 10, 10})
                    .Floats({89, 178, 267, 356, 445, 534})
                    .Save(base + ".lsta"));
    TResStac statics(base, &document);
    const TResultSelector item{0, 0, -1, 0};
    ASSERT_TRUE(statics.ReadSupportLoads(item));
    const TSupportResult fromFile[2] = {statics.RunResults[3].Supports.at(0), statics.NodeSupports.at(0)};
    ASSERT_TRUE(statics.TResAsStac::ReadSupportLoads(item));
    const TSupportResult derived[2] = {statics.RunResults[3].Supports.at(0), statics.NodeSupports.at(0)};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(fromFile[0].Loads[k], derived[0].Loads[k]) << k;
        EXPECT_FLOAT_EQ(fromFile[1].Loads[k], derived[1].Loads[k]) << k;
    }
    // Only the node that carries a support has a record.
    EXPECT_EQ(1u, statics.NodeSupports.size());
    statics.RunResults[3].Supports[0].Mark = 5;
    statics.NodeSupports[0].Mark = 6;
    statics.ClearSupportStates();
    EXPECT_EQ(0u, statics.RunResults[3].Supports[0].Mark);
    EXPECT_EQ(0u, statics.NodeSupports[0].Mark);
    CResult copy(&document);
    statics.CopySupportLoadsTo(copy, true);
    EXPECT_FLOAT_EQ(89.0f, copy.NodeSupports[0].Loads[0]);
    statics.ClearSupportLoads();
    EXPECT_EQ(0.0f, statics.NodeSupports[0].Loads[0]);
}

// A support given in the run's local system takes its reaction in the run's
// frame at its section, turned by its angle in degrees; a support at an
// elbow's middle takes the jump of the forces at the arc's middle point.
TEST_F(ResultFramesTest, DerivedSupportLoadsTurnIntoTheLocalSystemAndTakeTheElbowMiddle)
{
    // Run 5 (node 7 -> 8 along +Y): frame at section 1 (1, 0, 0), (0, 0, -1),
    // (0, 1, 0); turned by 90 degrees (0, 0, -1), (-1, 0, 0), (0, 1, 0).
    TSuperElement* fifth = MakeRun(7, 8, CVector3D(0, 9000, 0), CVector3D(0, 1000, 0), 3);
    auto* local = PutElement<TCommonOpor>(fifth->GetSection(1));
    local->LCS = 1;
    local->Angle = 90.0f;
    local->Stiffness.At(0) = TSixValues{{1, 1, 1, 1, 1, 1}};
    // Run 6 (node 9 -> 10): +X, a bend of radius 200 at section 1, then +Y;
    // result points 0, 1, arc points 2, 3 (middle), 4, then 5, 6.
    TSuperElement* sixth = NewRun(document, 9, 10);
    const CVector3D increments[4] = {{0, 0, 0}, {1000, 0, 0}, {0, 200, 0}, {0, 1000, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* section = new TSection();
        section->Increment = increments[i];
        sixth->AddSection(section);
    }
    sixth->GetSection(0)->Coordinates = CVector3D(0, 20000, 0);
    auto* bend = new TElbow();
    bend->R = 200.0f;
    bend->MiddleSection.Increment = CVector3D(200.0f, 0.0f, 0.0f);
    SetSegment(sixth->GetSection(0), new TPipe());
    SetSegment(sixth->GetSection(1), bend);
    SetSegment(sixth->GetSection(2), new TPipe());
    sixth->RebuildSegmentList();
    document.AppendRun(sixth);
    sixth->UpdateGeometry();
    PutElement<TMertvOpor>(&bend->MiddleSection);

    // Run 5: element 1 starts with (10, 20, 30 | 1, 2, 3), element 0 ends
    // with nothing. Run 6: element k starts with 10 k^2 and ends with 5 k in
    // every component, so only the middle point's pair gives 90 - 10 = 80.
    std::vector<std::vector<float>> elements = {Run1, Run2, Run3, Run4a, Run4b};
    elements.push_back(std::vector<float>(12, 0.0f));
    elements.push_back({10, 20, 30, 1, 2, 3, 0, 0, 0, 0, 0, 0});
    for (int k = 0; k < 6; ++k) {
        std::vector<float> forces(12, 10.0f * k * k);
        std::fill(forces.begin() + 6, forces.end(), 5.0f * k);
        elements.push_back(forces);
    }
    SaveForces(elements);
    TResStac statics(base, &document);
    ASSERT_EQ(6u, statics.RunResults.size());
    ASSERT_EQ(6u, statics.RunResults[5].Elements.size());
    ASSERT_TRUE(statics.TResAsStac::ReadSupportLoads({0, 0, -1, 0}));
    ASSERT_EQ(1u, statics.RunResults[4].Supports.size());
    ASSERT_EQ(1u, statics.RunResults[5].Supports.size());
    const float turned[6] = {-30, -10, 20, -3, -1, 2};
    const float middle[6] = {80, 80, 80, 80, 80, 80};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(turned[k], statics.RunResults[4].Supports[0].Loads[k], 1e-4) << k;
        EXPECT_FLOAT_EQ(middle[k], statics.RunResults[5].Supports[0].Loads[k]) << k;
    }
}

TEST_F(ResultFramesTest, TeeLoadsAreGivenInTheTeeFrame)
{
    SaveForces({Run1, Run2, Run3, Run4a, Run4b});
    TResStac statics(base, &document);
    TSixValues out[3];
    EXPECT_FALSE(statics.GetTeeLoads(TResultSelector{0, 0, -1, 0}, 5, out, 0));
    ASSERT_TRUE(statics.GetTeeLoads(TResultSelector{0, 0, -1, 0}, 2, out, 0));
    // Branch b = +Z; the main direction c is -X or +X by the main run that
    // the junction lists first, and n = b x c turns with it: the frame is
    // (-Y, +Z, -X) or (+Y, +Z, +X).
    const float turn = out[2].Values[0] < 0.0f ? 1.0f : -1.0f;
    EXPECT_FLOAT_EQ(-200.0f * turn, out[2].Values[0]);
    EXPECT_FLOAT_EQ(300.0f, out[2].Values[1]);
    EXPECT_FLOAT_EQ(-100.0f * turn, out[2].Values[2]);
    EXPECT_FLOAT_EQ(-500.0f * turn, out[2].Values[3]);
    // The two main runs end at the node, their signs turned: run 1 gives
    // (2, -3, 1) in the first frame, run 2 (20, -30, 10).
    float mains[2] = {out[0].Values[1], out[1].Values[1]};
    std::sort(mains, mains + 2);
    EXPECT_FLOAT_EQ(-30.0f, mains[0]);
    EXPECT_FLOAT_EQ(-3.0f, mains[1]);
    const int one = out[0].Values[1] == -3.0f ? 0 : 1;
    EXPECT_FLOAT_EQ(2.0f * turn, out[one].Values[0]);
    EXPECT_FLOAT_EQ(1.0f * turn, out[one].Values[2]);
}

TEST_F(ResultFramesTest, ElementForcesTurnIntoTheirFramesAndSegmentEndsFollow)
{
    SaveForces({Run1, Run2, Run3, Run4a, Run4b});
    TResStac statics(base, &document);
    ASSERT_TRUE(statics.ReadForceItem(0));
    CResult local(&document);
    statics.ConvertElementForces(local, false);
    // Run 1 along +X: (Fx, Fy, Fz) -> (Fy, Fz, Fx).
    EXPECT_FLOAT_EQ(2.0f, local.RunResults[0].Elements[0].EndForces[0]);
    EXPECT_FLOAT_EQ(3.0f, local.RunResults[0].Elements[0].EndForces[1]);
    EXPECT_FLOAT_EQ(1.0f, local.RunResults[0].Elements[0].EndForces[2]);
    EXPECT_FLOAT_EQ(6.0f, local.RunResults[0].Elements[0].EndForces[4]);
    statics.ConvertElementForces(local, true);
    EXPECT_FLOAT_EQ(1.0f, local.RunResults[0].Elements[0].EndForces[0]);

    TSixValues ends[2];
    const TSegment* pipe = document.FindRun(4)->GetSection(0)->GetSegment();
    ASSERT_TRUE(statics.GetSegmentEndForces(ends, TResultSelector{0, 0, -1, 0}, pipe));
    // Run 4 along +Y: (Fx, Fy, Fz) -> (Fx, -Fz, Fy); the start of element 0
    // and the end of element 1.
    EXPECT_FLOAT_EQ(1.0f, ends[0].Values[0]);
    EXPECT_FLOAT_EQ(-3.0f, ends[0].Values[1]);
    EXPECT_FLOAT_EQ(2.0f, ends[0].Values[2]);
    EXPECT_FLOAT_EQ(5.0f, ends[0].Values[5]);
    EXPECT_FLOAT_EQ(21.0f, ends[1].Values[0]);
    EXPECT_FLOAT_EQ(-23.0f, ends[1].Values[1]);
    EXPECT_FLOAT_EQ(22.0f, ends[1].Values[2]);
}

// At a corner of two legs the forces of the fitting there are given in the
// corner's own frame: e1 normal to the legs' plane, e2 along the bisector
// d_in - d_out, e3 = e1 x e2.
TEST_F(ResultFramesTest, ForcesAtALegCornerAreTurnedIntoTheCornersFrame)
{
    document.GetOrCreateNode(7);
    document.GetOrCreateNode(8);
    auto* corner = NewRun(document, 7, 8);
    const CVector3D places[3] = {CVector3D(0, 0, 3000), CVector3D(1000, 0, 0), CVector3D(0, 1000, 0)};
    for (int i = 0; i < 3; ++i) {
        auto* section = new TSection();
        if (i == 0)
            section->Coordinates = places[0];
        else
            section->Increment = places[i];
        corner->AddSection(section);
        if (i == 0) {
            auto* pipe = new TPipe();
            pipe->Dh = 100.0f;
            pipe->S = 5.0f;
            SetSegment(section, pipe);
        }
    }
    corner->RebuildSegmentList();
    document.AppendRun(corner);
    corner->UpdateGeometry();
    ASSERT_TRUE(corner->IsVertex(1));
    const std::vector<float> zero(12, 0.0f);
    const std::vector<float> into = {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    SaveForces({Run1, Run2, Run3, Run4a, Run4b, into, zero});
    TResStac statics(base, &document);
    TSixValues out;
    ASSERT_TRUE(statics.GetSectionForcesAtElbow(TResultSelector{0, 0, -1, 0}, corner->GetSection(1), out));
    // d_in = +X, d_out = +Y: e1 = (0, 0, 1), e2 = (1, -1, 0)/sqrt 2,
    // e3 = (1, 1, 0)/sqrt 2; the end forces of the element before the corner.
    const float h = std::sqrt(0.5f);
    const float expected[6] = {3.0f, -h, 3.0f * h, 6.0f, -h, 9.0f * h};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(expected[k], out.Values[k], 1e-4f) << k;
}

} // namespace

namespace {

TEST_F(ResultFramesTest, EquivalentStressOfAStraightPipeAddsTheBendingAndAxialStressToTheWallStresses)
{
    TResStac statics(base, &document);
    TElementResult& element = statics.RunResults[0].Elements[0];
    const TPipe* pipe = dynamic_cast<const TPipe*>(document.FindRun(1)->GetSection(0)->GetSegment());
    ASSERT_NE(nullptr, pipe);
    const float r = 47.5f;
    const double s31 = pipe->GetWallStress(31, r, 0.0f);
    const double s32 = pipe->GetWallStress(32, r, 0.0f);
    const double s33 = pipe->GetWallStress(33, r, 0.0f);
    // Run 1 along +X: e1 = Y, e2 = Z, e3 = X; an axial force of 2 kN and a
    // moment of 0.5 kNm about Y at the start, nothing at the end.
    element.StartForces[0] = 2.0f;
    element.StartForces[4] = 0.5f;
    element.ComputeEquivalentStress(r, 0.0f);
    const double pi = 3.14159265358979323846;
    const double ro = 0.05;
    const double ri = 0.045;
    const double inertia = (std::pow(ro, 4) - std::pow(ri, 4)) * pi / 4.0;
    const double area = (ro * ro - ri * ri) * pi;
    const auto equivalent = [&](double axial) {
        return std::sqrt(0.5 * ((axial - s31) * (axial - s31) + (s32 - axial) * (s32 - axial) + (s31 - s32) * (s31 - s32)));
    };
    const double axial = s33 + 0.001 * (0.5 / inertia * 0.001 * r + 2.0 / area);
    EXPECT_NEAR(equivalent(axial), element.StartStress, 1e-3 * std::max(1.0, equivalent(axial)));
    EXPECT_NEAR(equivalent(s33), element.EndStress, 1e-3 * std::max(1.0, equivalent(s33)));
}

// Support loads shown in the supports' own axes: a sliding support under a
// pipe running diagonally in plan turns them into its axes (x along the pipe
// in plan, z vertical); a guide given in the run's axes on a pipe along X
// turns them back into the global ones; without the flag nothing turns.
TEST_F(ResultFramesTest, SupportLoadsTurnIntoTheSlidingSupportsAxesAndBackFromAGuide)
{
    TSuperElement* diagonal = MakeRun(7, 8, CVector3D(0, -3000, 0), CVector3D(1000, 1000, 0), 3);
    TSuperElement* straight = MakeRun(9, 10, CVector3D(0, -6000, 0), CVector3D(1000, 0, 0), 3);
    PutElement<TSlideOpor>(diagonal->GetSection(1));
    PutElement<TNaprOpor>(straight->GetSection(1));
    TResStac statics(base, &document);
    const std::size_t d = static_cast<std::size_t>(diagonal->GetNumber() - 1);
    const std::size_t g = static_cast<std::size_t>(straight->GetNumber() - 1);
    ASSERT_EQ(1u, statics.RunResults.at(d).Supports.size());
    ASSERT_EQ(1u, statics.RunResults.at(g).Supports.size());
    const float loads[6] = {1, 2, 3, 4, 5, 6};
    std::copy(loads, loads + 6, statics.RunResults[d].Supports[0].Loads);
    std::copy(loads, loads + 6, statics.RunResults[g].Supports[0].Loads);

    CResult copy(&document);
    statics.CopySupportLoadsTo(copy, true);
    const float* slide = copy.RunResults[d].Supports[0].Loads;
    const float r = 1.0f / std::sqrt(2.0f);
    EXPECT_NEAR(3 * r, slide[0], 1e-5f);
    EXPECT_NEAR(r, std::fabs(slide[1]), 1e-5f);
    EXPECT_NEAR(3.0f, slide[2], 1e-5f);
    EXPECT_NEAR(9 * r, slide[3], 1e-5f);
    EXPECT_NEAR(r, std::fabs(slide[4]), 1e-5f);
    EXPECT_NEAR(6.0f, slide[5], 1e-5f);
    // The guide's axes along a pipe on X: (0, 1, 0), (0, 0, 1), (1, 0, 0).
    const float* guide = copy.RunResults[g].Supports[0].Loads;
    const float back[6] = {3, 1, 2, 6, 4, 5};
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR(back[k], guide[k], 1e-5f) << k;

    CResult plain(&document);
    statics.CopySupportLoadsTo(plain, false);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(loads[k], plain.RunResults[d].Supports[0].Loads[k]);
        EXPECT_EQ(loads[k], plain.RunResults[g].Supports[0].Loads[k]);
    }
}

} // namespace
