// The input panel's geometry: the values shown for a vector, the vector each
// edit makes, and the turn of a run's tail in plan.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DocumentFixture.h"
#include "PanelGeometry.h"
#include "PipelineDoc.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UndoRecord.h"

namespace {
// Compares the components one by one within the tolerance; the name tells which table row or
// segment failed.
void ExpectVector(const CVector3D& expected, const CVector3D& actual, float tolerance, const char* name)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance) << name;
    EXPECT_NEAR(expected.y, actual.y, tolerance) << name;
    EXPECT_NEAR(expected.z, actual.z, tolerance) << name;
}
} // namespace

TEST(PanelGeometryTest, ShowsTheTenValuesOfAVector)
{
    // The plan length is sqrt(3000² + 4000²) = 5000 and the full length sqrt(26e6), about 5099.
    // The slope is 1000 / 5000 = 0.2, taken from the plan length, while Theta is asin(1000 /
    // 5099), about 11.3 degrees. The relative angle goes in as radians, 0.5, and is shown in
    // degrees, about 28.65, which makes Phi3 about 151.35.
    const TPanelGeometry g = ComputePanelGeometry(CVector3D(3000.0f, 4000.0f, 1000.0f), 0.5f);
    EXPECT_FLOAT_EQ(3000.0f, g.X);
    EXPECT_NEAR(std::sqrt(26.0e6), g.L, 0.01);
    EXPECT_FLOAT_EQ(5000.0f, g.Lp);
    EXPECT_NEAR(std::atan2(4.0, 3.0) * 180.0 / M_PI, g.Phi1, 1e-3);
    EXPECT_NEAR(0.5 * 180.0 / M_PI, g.Phi2, 1e-3);
    EXPECT_NEAR(180.0 - 0.5 * 180.0 / M_PI, g.Phi3, 1e-3);
    EXPECT_NEAR(std::asin(1000.0 / std::sqrt(26.0e6)) * 180.0 / M_PI, g.Theta, 1e-3);
    EXPECT_FLOAT_EQ(0.2f, g.Uklon);
    // A negative relative angle gives -180 - Phi2; a zero vector shows zeros.
    EXPECT_NEAR(-180.0 + 30.0, ComputePanelGeometry(CVector3D(1.0f, 0.0f, 0.0f), -30.0f * M_PI / 180.0f).Phi3, 1e-3);
    // A zero vector has neither length nor plan length to divide by, so the angle and the slope
    // must come out as exact zeros.
    const TPanelGeometry zero = ComputePanelGeometry(CVector3D(), 0.0f);
    EXPECT_EQ(0.0f, zero.Theta);
    EXPECT_EQ(0.0f, zero.Uklon);
}

TEST(PanelGeometryTest, EachEditMakesItsVector)
{
    struct TCase {
        const char* Name;
        CVector3D V;
        TGeometryEdit Edit;
        float Entered;
        bool Changed;
        CVector3D Expected;
    };
    // Each row gives the vector before, the edit, the value entered, whether it counts as a
    // change, and the vector after. For example, L = 2500 on a vector 5000 long halves it, Lp =
    // 10000 on a plan length of 5000 doubles all three components, and a slope of 0.01 on a plan
    // length of 2000 gives dz = 20.
    const std::vector<TCase> cases = {
        {"X rounded to 2 decimals", {1000, 0, 0}, TGeometryEdit::X, 1234.5678f, true, {1234.57f, 0, 0}},
        {"Y unchanged value: no step", {1000, 500, 0}, TGeometryEdit::Y, 500.05f, false, {1000, 500, 0}},
        {"Lp scales dz too", {3000, 4000, 1000}, TGeometryEdit::Lp, 10000, true, {6000, 8000, 2000}},
        {"L scales the vector", {3000, 4000, 0}, TGeometryEdit::L, 2500, true, {1500, 2000, 0}},
        {"L from zero uses the shown angles", {0, 0, 0}, TGeometryEdit::L, 1000, true, {0, 1000, 0}},
        {"Phi1 keeps plan length and dz", {1000, 0, 300}, TGeometryEdit::Phi1, 90, true, {0, 1000, 300}},
        {"Phi1 within 0.01 degree: no step", {1000, 0, 0}, TGeometryEdit::Phi1, 0.009f, false, {1000, 0, 0}},
        {"Phi1 by 0.3 degree", {1000, 0, 0}, TGeometryEdit::Phi1, 0.3f, true,
         {static_cast<float>(1000 * std::cos(0.3 * M_PI / 180)), static_cast<float>(1000 * std::sin(0.3 * M_PI / 180)), 0}},
        {"Theta +90 makes it vertical up", {1000, 0, 0}, TGeometryEdit::Theta, 90, true, {0, 0, 1000}},
        {"Theta -90 makes it vertical down", {1000, 0, 0}, TGeometryEdit::Theta, -90, true, {0, 0, -1000}},
        {"slope sets dz from the plan length", {2000, 0, 0}, TGeometryEdit::Uklon, 0.01f, true, {2000, 0, 20}},
    };
    for (const TCase& c : cases) {
        TPanelGeometry shown = ComputePanelGeometry(c.V, 0.0f);
        // A zero vector has no direction of its own, so a length entered for it follows the angles
        // on show: 90 in plan and 0 in elevation turn L = 1000 into (0, 1000, 0).
        if (c.V.Length() == 0.0f) {
            shown.Phi1 = 90.0f; // the angles the edits showed last
            shown.Theta = 0.0f;
        }
        // The steps follow an edit: take the current value, decide whether the entered one differs
        // enough, and only then make the vector. A row with no change ends after the decision.
        const float current = CurrentGeometryValue(c.Edit, c.V, shown);
        EXPECT_EQ(c.Changed, GeometryValueChanged(c.Edit, current, c.Entered)) << c.Name;
        if (!c.Changed)
            continue;
        CVector3D out;
        ASSERT_TRUE(GeometryEditVector(c.Edit, c.V, shown, c.Entered, out)) << c.Name;
        // The tolerance is a little over 0.01 because results may be rounded to 2 decimals, as
        // 1234.5678 becomes 1234.57.
        ExpectVector(c.Expected, out, 0.011f, c.Name);
    }
    // A vertical segment has no plan length to scale (the edit is disabled).
    CVector3D out;
    EXPECT_FALSE(GeometryEditVector(TGeometryEdit::Lp, CVector3D(0, 0, 1000), ComputePanelGeometry(CVector3D(0, 0, 1000), 0),
                                    500, out));
}

TEST(PanelGeometryTest, TheRelativeAngleComparesInRadians)
{
    // 0.3 degree is within 0.01 radian of the relative angle, 0.6 is not; the
    // absolute and the additional angle compare within 0.01 degree.
    EXPECT_FALSE(RelativePlanAngleChanged(45.0f, 45.3f));
    EXPECT_FALSE(RelativePlanAngleChanged(45.0f, 44.7f));
    EXPECT_TRUE(RelativePlanAngleChanged(45.0f, 45.6f));
    EXPECT_TRUE(RelativePlanAngleChanged(45.0f, 44.4f));
    EXPECT_TRUE(PlanAngleChanged(45.0f, 45.3f));
    EXPECT_FALSE(PlanAngleChanged(45.0f, 45.005f));
    // The turn is 180 minus the first value plus the second minus the third, here 50 degrees.
    EXPECT_DOUBLE_EQ(180.0 - 100.0 + 10.0 - 40.0, AdditionalAngleTurn(100.0f, 10.0f, 40.0f));
}

class RunTailTest : public DocumentTest {};

TEST_F(RunTailTest, TurningTheTailKeepsPlanLengthsAndDz)
{
    // Three equal segments in a straight line, each rising by 100, so a turn that touched dz or
    // the plan length would show.
    TSuperElement* run = AddRun(1, 1, 2, 3, CVector3D(1000.0f, 0.0f, 100.0f));
    document.ProcessRuns(nullptr);
    TSegment* second = run->GetSegments()[1];
    // The record is in the undo list before the turn, and the turn writes into that same record,
    // so a single Undo brings the whole tail back.
    auto* record = new TUndoRecord(nullptr);
    document.AddUndoRecord(record);
    const std::string before = ModelImage();
    // The angle is in radians and applies from the given segment to the end of the run: (1000, 0,
    // 100) becomes (0, 1000, 100) for segments 1 and 2.
    document.RotateSegmentsInPlan(second, static_cast<float>(M_PI / 2), record);
    document.ProcessRuns(nullptr);
    CVector3D v;
    run->GetSegments()[0]->GetIncrementVector(v);
    ExpectVector({1000, 0, 100}, v, 0.01f, "the first segment stays");
    for (int i = 1; i < 3; ++i) {
        run->GetSegments()[i]->GetIncrementVector(v);
        ExpectVector({0, 1000, 100}, v, 0.01f, "the tail turns");
    }
    // The relative angle of the turned segment is now 90, the next one's 0.
    EXPECT_NEAR(M_PI / 2, run->GetPlanAngle(second), 1e-4);
    EXPECT_NEAR(0.0, run->GetPlanAngle(run->GetSegments()[2]), 1e-4);
    // The Phi3 turn reads the legs of the run: the first segment has none before.
    EXPECT_NEAR(180.0 - 90.0 + 0.0 - 90.0, AdditionalAngleTurn(*second, 90.0f), 1e-3);
    document.Undo();
    EXPECT_EQ(before, ModelImage());
}
