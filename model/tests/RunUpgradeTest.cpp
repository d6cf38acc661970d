// Runs of early releases brought into the current model: elbows of the
// corner layout, valve pieces, segments at intermediate points, insulation
// from old soil data and general supports standing in for later kinds.
#include <vector>

#include "Armature.h"
#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "LoadVariant.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "RunTestSupport.h"
#include "SlideOpor.h"
#include "Support.h"

namespace {
// Gives the runs under test a pipeline with one load variant. A test builds its run with Start,
// Vertex and Point. It then either calls one conversion directly or goes through Upgrade after
// Finish, and checks the sections by index, so the order of the building calls decides which
// section each check means.
class RunUpgradeTest : public RunTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the next line already uses the pipeline.
        RunTest::SetUp();
        pipeline->LoadVariants.Append(new TLoadVariant(pipeline.get()));
    }

    TArmature* Valve(float weight)
    {
        // The weight is the only value set, so a merge of valves can be followed through Wmat
        // alone.
        auto* valve = new TArmature();
        valve->Wmat = weight;
        return valve;
    }

    // The upgrade as the reader runs it for a file of the release.
    void Upgrade(std::int32_t release, const TPipe& common)
    {
        // Set before the upgrade, whose treatment of insulation depends on the release.
        pipeline->Release = release;
        run->UpgradeAfterRead(common, false);
        // The upgrade may turn points into vertices, so positions are recomputed before a test
        // reads Coords.
        run->UpdateGeometry();
    }
};

// The turn is a right angle, so an arm is R * tan(45°) = 200. The first leg shrinks from 1000 to
// 800, the elbow runs 200 to the corner and 200 beyond it, and the last leg keeps 1000 - 200 =
// 800. The corner stays at x = 1000 and the run still ends at (1000, 1000, 0).
TEST_F(RunUpgradeTest, CornerElbowGetsItsArmsAndTheVerticesStay)
{
    // The elbow's start stood where its leg began; the corner holds the leg.
    Start(CVector3D(), MakePipe());
    auto* elbow = new TElbow();
    elbow->R = 200.0f;
    // The zero increment puts the elbow's section on top of the run's start; the conversion has to
    // move it along the leg to 800.
    Vertex(CVector3D(), elbow);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(0, 1000, 0));
    run->ConvertCornerElbows();
    ExpectNear(CVector3D(800, 0, 0), run->GetSection(1)->Increment);
    ExpectNear(CVector3D(200, 0, 0), elbow->MiddleSection.Increment);
    ExpectNear(CVector3D(0, 200, 0), run->GetSection(2)->Increment);
    ExpectNear(CVector3D(0, 800, 0), run->GetSection(3)->Increment);
    Finish();
    ExpectNear(CVector3D(800, 0, 0), Coords(1));
    ExpectNear(CVector3D(1000, 200, 0), Coords(2));
    ExpectNear(CVector3D(1000, 1000, 0), Coords(3));
}

// Both legs point along X, so the turn is zero and so is the arm, whatever the radius. The 500 leg
// after the elbow must therefore come through uncut.
TEST_F(RunUpgradeTest, CornerElbowOnAStraightLineHasNoArms)
{
    Start(CVector3D(), MakePipe());
    auto* elbow = new TElbow();
    elbow->R = 200.0f;
    Vertex(CVector3D(), elbow);
    Vertex(CVector3D(1000, 0, 0), MakePipe());
    Vertex(CVector3D(500, 0, 0));
    run->ConvertCornerElbows();
    EXPECT_EQ(0.0f, elbow->GetArmLength());
    ExpectNear(CVector3D(500, 0, 0), run->GetSection(3)->Increment);
}

// The elbow sits at section 1 and section 2 is the last one, so there is no leg from which its
// second arm could be cut. The conversion throws instead of reading past the end.
TEST_F(RunUpgradeTest, CornerElbowWithoutAnOutgoingLegIsARangeFault)
{
    Start(CVector3D(), MakePipe());
    auto* elbow = new TElbow();
    elbow->R = 200.0f;
    Vertex(CVector3D(), elbow);
    Vertex(CVector3D(1000, 0, 0));
    EXPECT_THROW_TEXT(run->ConvertCornerElbows(), "Нарушение дипазона");
}

// The first valve takes the weight of the pieces that follow it on the same leg: 10 + 20 + 30 =
// 60. The points at 100 and 200 lose their segments but remain as sections with their distances,
// so section indices do not shift and section 3 still lies at 1000 + 200 = 1200.
TEST_F(RunUpgradeTest, ValvePiecesOnALegBecomeOneValve)
{
    Start(CVector3D(), MakePipe());
    TArmature* valve = Valve(10.0f);
    Vertex(CVector3D(1000, 0, 0), valve);
    Point(100.0f, Valve(20.0f));
    Point(200.0f, Valve(30.0f));
    Vertex(CVector3D(300, 0, 0), MakePipe());
    Vertex(CVector3D(500, 0, 0));
    Finish();
    Upgrade(200609, TPipe());
    // Compares pointers: the pieces are added into the first valve, which is not replaced by a new
    // one.
    EXPECT_EQ(valve, run->GetSection(1)->Segment);
    EXPECT_FLOAT_EQ(60.0f, valve->Wmat);
    EXPECT_EQ(nullptr, run->GetSection(2)->Segment);
    EXPECT_EQ(nullptr, run->GetSection(3)->Segment);
    EXPECT_EQ(100.0f, run->GetSection(2)->Distance);
    ExpectNear(CVector3D(1200, 0, 0), Coords(3));
}

// The valve begins at a point 400 along a leg of 1000. The upgrade turns that point into a vertex,
// which shows as a Distance of zero. The next vertex must still land on 1000, so the increments on
// both sides have to be split as 400 and 600.
TEST_F(RunUpgradeTest, AValveInsideALegGetsItsOwnVertex)
{
    Start(CVector3D(), MakePipe(219.0f, 6.0f));
    Point(400.0f, Valve(5.0f));
    Vertex(CVector3D(1000, 0, 0), MakePipe(219.0f, 6.0f));
    Vertex(CVector3D(1000, 0, 0));
    Finish();
    Upgrade(200609, TPipe());
    EXPECT_EQ(0.0f, run->GetSection(1)->Distance);
    EXPECT_NE(nullptr, dynamic_cast<TArmature*>(run->GetSection(1)->Segment));
    ExpectNear(CVector3D(400, 0, 0), Coords(1));
    ExpectNear(CVector3D(1000, 0, 0), Coords(2));
}

// Section 0 has no earlier pipe and falls back to the common data. Section 3 has two earlier
// pipes, at section 1 and at the point in section 2, and takes the nearer one, 325 rather than
// 273.
TEST_F(RunUpgradeTest, VerticesWithoutSegmentTakeTheLastPipeOrTheCommonData)
{
    Start(CVector3D());
    Vertex(CVector3D(1000, 0, 0), MakePipe(273.0f, 8.0f));
    TPipe* atPoint = MakePipe(325.0f, 8.0f);
    // Set so that the check covers more than the size: the whole pipe description has to carry
    // over to the next vertex.
    atPoint->MatDB = 5;
    Point(300.0f, atPoint);
    Vertex(CVector3D(1000, 0, 0));
    Vertex(CVector3D(0, 1000, 0));
    Finish();
    TPipe common;
    common.Dh = 159.0f;
    common.S = 4.5f;
    // The load record must come along with the diameter and the wall when a vertex takes the
    // common data.
    common.Loads[0].PipeQ1 = 2.5f;
    Upgrade(200609, common);

    auto* first = dynamic_cast<TPipe*>(run->GetSection(0)->Segment);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(159.0f, first->Dh);
    EXPECT_EQ(4.5f, first->S);
    EXPECT_EQ(2.5f, first->Loads[0].PipeQ1);
    // A plain pipe at a point made its own vertex; the next vertex follows it.
    EXPECT_EQ(0.0f, run->GetSection(2)->Distance);
    auto* after = dynamic_cast<TPipe*>(run->GetSection(3)->Segment);
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(325.0f, after->Dh);
    EXPECT_EQ(5, after->MatDB);
    ExpectNear(CVector3D(1300, 0, 0), Coords(2));
    ExpectNear(CVector3D(2000, 1000, 0), Coords(4));
}

// At 200603 the insulation is worked out from the soil's diameter: (419 - 219) / 2 = 100 replaces
// the stored 50. From 200604 on the stored 50 stands, although the soil still carries its
// diameter.
TEST_F(RunUpgradeTest, InsulationFromTheSoilOnlyUpTo200603)
{
    struct TCase {
        std::int32_t release;
        float insulation;
    };
    for (const TCase& c : {TCase{200603, 100.0f}, TCase{200604, 50.0f}}) {
        SCOPED_TRACE(c.release);
        // A fresh run for each case, since the upgrade changes the run it works on.
        run = std::make_unique<TSuperElement>(pipeline.get());
        TPipe* pipe = MakePipe(219.0f, 6.0f);
        pipe->Siso = 50.0f;
        Start(CVector3D(), pipe);
        TPipe* other = MakePipe(219.0f, 6.0f);
        // A negative thickness is brought to zero at both releases. This pipe has no soil
        // attached, so the soil rule does not touch it.
        other->Siso = -3.0f;
        Vertex(CVector3D(1000, 0, 0), other);
        Vertex(CVector3D(1000, 0, 0));
        auto* soil = new TGround();
        soil->LegacyDiameter = 419.0f;
        run->AttachSoilAt(0, soil);
        Finish();
        Upgrade(c.release, TPipe());
        EXPECT_FLOAT_EQ(c.insulation, pipe->Siso);
        EXPECT_EQ(0.0f, other->Siso);
    }
}

// Each row puts one general support on the middle section of a straight run, upgrades it and
// checks that exactly the expected kind is found there and none of the others.
TEST_F(RunUpgradeTest, GeneralSupportsBecomeTheKindTheirFixitiesDescribe)
{
    enum TExpected { Anchor, Fixed, Sliding, Guide, General };
    struct TCase {
        const char* name;
        float fixity[6];
        std::int32_t local;
        CVector3D leg;
        TExpected expected;
    };
    // The first three fixities are translations along X, Y and Z, the last three rotations; 1
    // holds and 0 is free. For a guide in the global system the leg matters: {1, 0, 1} leaves Y
    // free, which makes a guide on a leg along Y but stays general on a leg along X. A value
    // between 0 and 1, such as 0.5, is a spring and also stays general.
    const TCase cases[] = {
        {"fixed in all six", {1, 1, 1, 1, 1, 1}, 0, {1000, 0, 0}, Anchor},
        {"free to turn only in Z", {1, 1, 0, 1, 1, 1}, 0, {1000, 0, 0}, Anchor},
        {"fixed in translation", {1, 1, 1, 0, 0, 0}, 0, {1000, 0, 0}, Fixed},
        {"only in Y in the local system", {0, 1, 0, 0, 0, 0}, 1, {1000, 0, 0}, Sliding},
        {"only in Z in the global system", {0, 0, 1, 0, 0, 0}, 0, {1000, 0, 0}, Sliding},
        {"across a leg along X", {0, 1, 1, 0, 0, 0}, 0, {1000, 0, 0}, Guide},
        {"across a leg along Y", {1, 0, 1, 0, 0, 0}, 0, {0, 1000, 0}, Guide},
        {"along X on a leg along X", {1, 0, 1, 0, 0, 0}, 0, {1000, 0, 0}, General},
        {"across the local axis", {1, 1, 0, 0, 0, 0}, 1, {1000, 0, 0}, Guide},
        {"elastic", {0.5f, 0, 0, 0, 0, 0}, 0, {1000, 0, 0}, General},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), MakePipe());
        // Both legs are the same vector, so the run has one direction at the support.
        Vertex(c.leg, MakePipe());
        Vertex(c.leg);
        Finish();
        auto* general = new TCommonOpor();
        general->LCS = c.local;
        for (int k = 0; k < 6; ++k) {
            general->Stiffness.At(0).Values[k] = c.fixity[k];
            // The values 1 to 6 are all different, so a component lost or put in the wrong place
            // on the way to the new support would show.
            general->Displacements.At(0).Values[k] = 1.0f + static_cast<float>(k);
        }
        ASSERT_TRUE(run->AddCommonOporAtSection(1, general));
        Upgrade(200609, TPipe());

        // A support that stays general must also be absent from the other four lookups, so each
        // row checks for a duplicate as well as for a missing support.
        const bool stays = c.expected == General;
        EXPECT_EQ(stays, run->FindCommonOporAtSection(1) != nullptr);
        EXPECT_EQ(c.expected == Anchor, run->FindMertvOporAtSection(1) != nullptr);
        EXPECT_EQ(c.expected == Fixed, run->FindNepodvOporAtSection(1) != nullptr);
        EXPECT_EQ(c.expected == Sliding, run->FindSlideOporAtSection(1) != nullptr);
        EXPECT_EQ(c.expected == Guide, run->FindNaprOporAtSection(1) != nullptr);
        if (TMertvOpor* anchor = run->FindMertvOporAtSection(1)) {
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(1.0f + static_cast<float>(k), anchor->Displacements.At(0).Values[k]);
        }
        // A support fixed in translation only has the first three displacements compared; the
        // anchor above has all six.
        if (TNepodvOpor* fixed = run->FindNepodvOporAtSection(1)) {
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(1.0f + static_cast<float>(k), fixed->Displacements.At(0).Values[k]);
        }
    }
}
} // namespace
