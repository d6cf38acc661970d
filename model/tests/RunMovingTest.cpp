/*
 * Builds pipe runs, then reverses, turns, mirrors and moves them and checks the result against the
 * state taken before the edit. The tests use either the varied run of BuildRich or small runs put
 * together with Start, Point, Vertex and Finish, in that order. AllPlaces gives the positions
 * before and after, and the expected ones come from mapping or reordering the earlier list, so
 * that list has to be taken first. The undo tests pass a TUndoRecord to the edit and play it back
 * with ApplyUndo.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Amort.h"
#include "CommonOpor.h"
#include "Compense.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "Nkolc.h"
#include "Reducer.h"
#include "RunEditUndo.h"
#include "RunTestSupport.h"

namespace {
// Every place of the run: the sections and the elbows' arc middles.
std::vector<CVector3D> AllPlaces(const TSuperElement& run)
{
    // The order matters to the reversal test. FindElbowAt answers for the section where an elbow
    // starts, so the arc middle is listed once, between the elbow's two sections. With the elbow
    // at 5 the middle has index 6 of 0 to 9; after reversal the elbow starts at 2 and the middle
    // has index 3, which is 9 - 6. The reversed list is therefore the old one read backwards.
    std::vector<CVector3D> places;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i) {
        places.push_back(run.GetSection(i)->Coordinates);
        if (const TElbow* elbow = run.FindElbowAt(i))
            places.push_back(elbow->MiddlePoint);
    }
    return places;
}
} // namespace

// Adds to RunTest one run that carries a part of each kind that an edit has to adjust: unequal
// ends, signed angles, an elbow, soil and supports.
class RunMovingTest : public RunTest {
protected:
    // A reducer leg with two points, a profile leg, an expansion joint leg,
    // an elbow and a pipe leg with one point behind it; soil at the start,
    // two supports in local systems.
    void BuildRich()
    {
        // The values of the two ends differ, as do those of the soil below, so a swap that is left
        // out shows up in the checks.
        reducer = new TReducer();
        reducer->Dh1 = 219.0f;
        reducer->S1 = 8.0f;
        reducer->Dh2 = 159.0f;
        reducer->S2 = 6.0f;
        // The segment given to Start or Vertex belongs to the leg that leaves that place. The
        // reducer thus covers sections 0 to 3, the profile 3 to 4 and the joint 4 to 5.
        Start(CVector3D(10.0f, 20.0f, 30.0f), reducer);
        Point(200.0f);
        Point(700.0f);
        profile = new TNkolc();
        profile->Angle = 15.0f;
        Vertex(CVector3D(1000.0f, 0.0f, 0.0f), profile);
        joint = new TCompense();
        joint->Angle = 25.0f;
        Vertex(CVector3D(0.0f, 800.0f, 0.0f), joint);
        Vertex(CVector3D(0.0f, 0.0f, 400.0f), MakePipe(219.0f, 8.0f));
        Point(300.0f);
        Vertex(CVector3D(500.0f, 0.0f, 0.0f));
        Finish();
        // Comes after Finish because it works on the complete run. The elbow takes the place of
        // the corner at section 5 and adds a section, so the sections behind it move up by one,
        // while 0, 3 and 4, used below, keep their numbers.
        elbow = run->InsertElbow(5, 200.0f, nullptr);
        run->SetStartNode(11);
        run->SetEndNode(22);

        soil = new TGround();
        soil->H1 = 1.5f;
        soil->H2 = 2.5f;
        soil->ReservedStart = 3.0f;
        soil->ReservedEnd = 4.0f;
        run->GetSection(0)->AttachElement(soil);
        support = new TCommonOpor();
        support->LCS = 1;
        support->Angle = 30.0f;
        // The ASSERT macros return from the function they stand in, which is why BuildRich returns
        // void.
        ASSERT_TRUE(run->AddCommonOporAtSection(3, support));
        absorber = new TAmort();
        absorber->LCS = 1;
        absorber->Angle = -12.0f;
        ASSERT_TRUE(run->AddAmortAtSection(4, absorber));
        run->UpdateGeometry();
        // One start, three points and four vertices make 8 sections; the elbow makes the ninth.
        ASSERT_EQ(9, run->GetSectionCount());
        ASSERT_EQ(elbow, run->FindElbowAt(5));
    }

    // Parts of the run built last, kept so that a test can check their values and find them again
    // after an edit. Each call of BuildRich overwrites them.
    TReducer* reducer = nullptr;
    TNkolc* profile = nullptr;
    TCompense* joint = nullptr;
    TElbow* elbow = nullptr;
    TGround* soil = nullptr;
    TCommonOpor* support = nullptr;
    TAmort* absorber = nullptr;
};

TEST_F(RunMovingTest, SpanVectorRunsFromStartToEnd)
{
    // A run without sections answers with the zero vector instead of an error, unlike the edits in
    // AnEmptyRunIsRefusedWithoutChange.
    EXPECT_EQ(CVector3D(), run->GetSpanVector());
    BuildRich();
    ExpectNear(Coords(8) - Coords(0), run->GetSpanVector());
}

TEST_F(RunMovingTest, ReversalKeepsTheShapeAndTurnsTheRunRound)
{
    BuildRich();
    // Copies of the positions, since the reversal changes the sections themselves.
    const std::vector<CVector3D> before = AllPlaces(*run);
    const CVector3D oldEnd = Coords(8);
    run->Reverse(nullptr);

    EXPECT_EQ(22, run->GetStartNode());
    EXPECT_EQ(11, run->GetEndNode());
    ASSERT_EQ(9, run->GetSectionCount());
    ExpectNear(oldEnd, Coords(0));
    const std::vector<CVector3D> after = AllPlaces(*run);
    ASSERT_EQ(before.size(), after.size());
    // Place i has to be the old place counted from the other end: with 10 places, 0 pairs with 9
    // and 3 with 6.
    for (std::size_t i = 0; i < before.size(); ++i)
        ExpectNear(before[before.size() - 1 - i], after[i]);

    // The elbow that started at 5 of 9 sections starts at 9 - 2 - 5.
    EXPECT_EQ(elbow, run->FindElbowAt(2));
    // The first leg of 1000 with points at 200 and 700: now the last, with
    // points at 300 and 800.
    EXPECT_EQ(reducer, run->GetSection(5)->Segment);
    // These distances are worked out anew from the leg length, 1000 - 700 and 1000 - 200, so they
    // are compared with a float tolerance. The values below only change places or sign and are
    // compared exactly.
    EXPECT_FLOAT_EQ(300.0f, run->GetSection(6)->Distance);
    EXPECT_FLOAT_EQ(800.0f, run->GetSection(7)->Distance);
    // The point behind the elbow, 100 from its end, is 200 from the new start.
    EXPECT_FLOAT_EQ(200.0f, run->GetSection(1)->Distance);

    // The two ends of the reducer trade values, because its first end now lies where the run used
    // to leave it.
    EXPECT_EQ(159.0f, reducer->Dh1);
    EXPECT_EQ(6.0f, reducer->S1);
    EXPECT_EQ(219.0f, reducer->Dh2);
    EXPECT_EQ(8.0f, reducer->S2);
    // A segment hangs on the section where its leg begins. The profile lay between 3 and 4, now 5
    // and 4, so it moves to section 4; the joint moves to section 3 in the same way.
    EXPECT_EQ(profile, run->GetSection(4)->Segment);
    EXPECT_EQ(-15.0f, profile->Angle);
    EXPECT_EQ(joint, run->GetSection(3)->Segment);
    EXPECT_EQ(-25.0f, joint->Angle);
    // The soil goes with its segment; supports stay on their sections.
    EXPECT_EQ(soil, run->FindGroundAtSection(5));
    EXPECT_EQ(2.5f, soil->H1);
    EXPECT_EQ(1.5f, soil->H2);
    EXPECT_EQ(4.0f, soil->ReservedStart);
    EXPECT_EQ(3.0f, soil->ReservedEnd);
    // Section i becomes 8 - i: the support goes from 3 to 5, and the absorber at 4 is in the
    // middle and keeps its number.
    EXPECT_EQ(support, run->FindCommonOporAtSection(5));
    EXPECT_EQ(-30.0f, support->Angle);
    EXPECT_EQ(absorber, run->FindAmortAtSection(4));
    EXPECT_EQ(12.0f, absorber->Angle);
    // No leg leaves the last section, so it must not keep the reducer it held as section 0.
    EXPECT_EQ(nullptr, run->GetSection(8)->Segment);
}

TEST_F(RunMovingTest, ReversingTwiceAndUndoingGiveTheRunBack)
{
    BuildRich();
    const TRunState before = CaptureRun(*run);
    run->Reverse(nullptr);
    run->Reverse(nullptr);
    // Covers the run as a whole; the checks after it look at values inside the attached parts.
    ExpectRunLike(before, *run);
    EXPECT_EQ(219.0f, reducer->Dh1);
    EXPECT_EQ(15.0f, profile->Angle);
    EXPECT_EQ(25.0f, joint->Angle);
    EXPECT_EQ(1.5f, soil->H1);
    EXPECT_EQ(soil, run->FindGroundAtSection(0));
    EXPECT_EQ(30.0f, support->Angle);
    EXPECT_EQ(-12.0f, absorber->Angle);

    TUndoRecord undo;
    // One entry of its own kind stands for the entire reversal, although node numbers, places, end
    // values and angles all change.
    run->Reverse(&undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    EXPECT_EQ(UndoRunReversed, undo.GetEntries().First()->kind);
    ApplyUndo(*run, undo);
    ExpectRunLike(before, *run);
}

TEST_F(RunMovingTest, ReversalTurnsOnlyLocalSupportAngles)
{
    struct Case {
        std::int32_t lcs;
        float angle;
        float expected;
    };
    // Only LCS 1 with a non-zero angle changes. In the second case a result of -0 would pass too,
    // since -0 equals 0 in a float comparison.
    const Case cases[] = {{0, 30.0f, 30.0f}, {1, 0.0f, 0.0f}, {1, 30.0f, -30.0f}, {2, 30.0f, 30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LCS " << c.lcs << " angle " << c.angle);
        // Each case needs a fresh run, as the previous one already has its sections and supports.
        run = std::make_unique<TSuperElement>(pipeline.get());
        Start(CVector3D(), MakePipe());
        Vertex(CVector3D(500.0f, 0.0f, 0.0f), MakePipe());
        Vertex(CVector3D(0.0f, 500.0f, 0.0f));
        Finish();
        auto* general = new TCommonOpor();
        general->LCS = c.lcs;
        general->Angle = c.angle;
        // Section 1 is the corner of three sections and stays number 1 after the reversal. It
        // takes both kinds of support, so one reversal checks both.
        ASSERT_TRUE(run->AddCommonOporAtSection(1, general));
        auto* damping = new TAmort();
        damping->LCS = c.lcs;
        damping->Angle = c.angle;
        ASSERT_TRUE(run->AddAmortAtSection(1, damping));
        run->Reverse(nullptr);
        EXPECT_EQ(c.expected, general->Angle);
        EXPECT_EQ(c.expected, damping->Angle);
    }
}

TEST_F(RunMovingTest, TurnsAndMirrorsMoveEveryPlaceRigidly)
{
    using TMap = std::function<CVector3D(CVector3D)>;
    struct Case {
        const char* name;
        std::function<void(TSuperElement&)> apply;
        TMap map;
    };
    const CVector3D centre(100.0f, -50.0f, 7.0f);
    const CVector3D mirrorPoint(50.0f, 50.0f, 50.0f);
    // Each case pairs an edit of the whole run with the same operation on a single point, so both
    // sides must get the same centre, angles or normal. The oblique normal (1, 2, 3) is not of
    // unit length.
    const Case cases[] = {
        {"turn about Z at the start", [](TSuperElement& r) { r.RotateAbout(CVector3D(10, 20, 30), 0, 0, 90, nullptr); },
         [](CVector3D p) { return p.RotateAboutAxes(CVector3D(10, 20, 30), 0, 0, 90); }},
        {"turn about three axes", [&](TSuperElement& r) { r.RotateAbout(centre, 30, 45, 60, nullptr); },
         [&](CVector3D p) { return p.RotateAboutAxes(centre, 30, 45, 60); }},
        {"mirror in a plane of X", [](TSuperElement& r) { r.ReflectAbout(CVector3D(), 1, 0, 0, nullptr); },
         [](CVector3D p) { return p.MirrorInPlane(CVector3D(), CVector3D(1, 0, 0)); }},
        {"mirror in an oblique plane", [&](TSuperElement& r) { r.ReflectAbout(mirrorPoint, 1, 2, 3, nullptr); },
         [&](CVector3D p) { return p.MirrorInPlane(mirrorPoint, CVector3D(1, 2, 3)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        BuildRich();
        const std::vector<CVector3D> before = AllPlaces(*run);
        // Distances along the legs are taken as well, because a rigid movement must leave them
        // unchanged to the last bit.
        std::vector<float> distances;
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            distances.push_back(run->GetSection(i)->Distance);
        c.apply(*run);
        const std::vector<CVector3D> after = AllPlaces(*run);
        ASSERT_EQ(before.size(), after.size());
        // The tolerance is wider than the default since the run and the single points gather
        // rounding errors along different ways.
        for (std::size_t i = 0; i < before.size(); ++i)
            ExpectNear(c.map(before[i]), after[i], 0.05f);
        for (std::int32_t i = 0; i < run->GetSectionCount(); ++i)
            EXPECT_EQ(distances[static_cast<std::size_t>(i)], run->GetSection(i)->Distance);
    }
}

TEST_F(RunMovingTest, QuarterTurnAboutTheStartTurnsEachIncrement)
{
    // The start is also the centre of the turn, so it stays where it is and only the increments
    // change.
    Start(CVector3D(10.0f, 20.0f, 30.0f), MakePipe());
    Point(400.0f);
    Vertex(CVector3D(1000.0f, 0.0f, 0.0f), MakePipe());
    Vertex(CVector3D(0.0f, 300.0f, 200.0f));
    Finish();
    run->RotateAbout(CVector3D(10.0f, 20.0f, 30.0f), 0.0f, 0.0f, 90.0f, nullptr);
    ExpectNear(CVector3D(10.0f, 20.0f, 30.0f), Coords(0));
    // A turn of 90 degrees about Z takes (x, y) to (-y, x): (1000, 0) becomes (0, 1000), and (0,
    // 300) becomes (-300, 0) with z kept at 200.
    ExpectNear(CVector3D(0.0f, 1000.0f, 0.0f), run->GetSection(2)->Increment);
    ExpectNear(CVector3D(-300.0f, 0.0f, 200.0f), run->GetSection(3)->Increment);
    EXPECT_EQ(400.0f, run->GetSection(1)->Distance);
    // The point lies 400 along the turned leg, so 400 is now added to y: 20 + 400 = 420.
    ExpectNear(CVector3D(10.0f, 420.0f, 30.0f), Coords(1));
}

TEST_F(RunMovingTest, MirroringTwiceGivesTheVectorsBack)
{
    BuildRich();
    const TRunState before = CaptureRun(*run);
    // The same plane, not parallel to any axis, must be used both times. Two passes of rounding
    // are the reason for the tolerance of 0.01 below.
    run->ReflectAbout(CVector3D(3.0f, -4.0f, 5.0f), 0.3f, -1.0f, 2.0f, nullptr);
    run->ReflectAbout(CVector3D(3.0f, -4.0f, 5.0f), 0.3f, -1.0f, 2.0f, nullptr);
    ExpectRunLike(before, *run, 0.01f);
}

TEST_F(RunMovingTest, TurnsMirrorsAndMovesUndoExactly)
{
    using TEdit = std::function<void(TSuperElement&, TUndoRecord*)>;
    struct Case {
        const char* name;
        TEdit edit;
    };
    const Case cases[] = {
        {"turn", [](TSuperElement& r, TUndoRecord* u) { r.RotateAbout(CVector3D(1, 2, 3), 10, 20, 30, u); }},
        {"mirror", [](TSuperElement& r, TUndoRecord* u) { r.ReflectAbout(CVector3D(1, 2, 3), 0, 1, 1, u); }},
        {"move", [](TSuperElement& r, TUndoRecord* u) {
             // Translate shifts only the start, so the update is needed to carry the other places
             // along. The update gets no undo record, yet the image must still come back in full.
             r.Translate(5.0f, 0.0f, -2.0f, u);
             r.UpdateGeometry();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run = std::make_unique<TSuperElement>(pipeline.get());
        BuildRich();
        const std::vector<char> before = RunImage(*run);
        TUndoRecord undo;
        c.edit(*run, &undo);
        // Shows that the edit did change the image; without this, an edit that does nothing would
        // pass the undo check.
        EXPECT_NE(before, RunImage(*run));
        ApplyUndo(*run, undo);
        EXPECT_EQ(before, RunImage(*run));
    }
}

TEST_F(RunMovingTest, MovingShiftsTheStartAndRecordsOnlyWhatChanges)
{
    BuildRich();
    const std::vector<CVector3D> before = AllPlaces(*run);
    TUndoRecord none;
    // A zero shift leaves the record empty, so no undo step without effect arises.
    run->Translate(0.0f, 0.0f, 0.0f, &none);
    EXPECT_TRUE(none.IsEmpty());

    TUndoRecord undo;
    run->Translate(5.0f, 0.0f, -2.0f, &undo);
    // One entry for X and one for Z; the zero shift in Y adds none.
    EXPECT_EQ(2, undo.GetEntryCount());
    ExpectNear(CVector3D(15.0f, 20.0f, 28.0f), Coords(0));
    // The other places follow at the next geometry update.
    ExpectNear(before[1], Coords(1));
    run->UpdateGeometry();
    const std::vector<CVector3D> after = AllPlaces(*run);
    for (std::size_t i = 0; i < before.size(); ++i)
        ExpectNear(before[i] + CVector3D(5.0f, 0.0f, -2.0f), after[i]);
}

TEST_F(RunMovingTest, AnEmptyRunIsRefusedWithoutChange)
{
    // The fixture's run has no sections yet. The node numbers are set to recognisable values
    // because Reverse would swap them.
    run->SetStartNode(1);
    run->SetEndNode(2);
    TUndoRecord undo;
    EXPECT_THROW_TEXT(run->Translate(1.0f, 0.0f, 0.0f, &undo), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->RotateAbout(CVector3D(), 0.0f, 0.0f, 90.0f, &undo), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->ReflectAbout(CVector3D(), 1.0f, 0.0f, 0.0f, &undo), "Нарушение дипазона");
    EXPECT_THROW_TEXT(run->Reverse(&undo), "Нарушение дипазона");
    EXPECT_EQ(1, run->GetStartNode());
    EXPECT_EQ(2, run->GetEndNode());
    // The same record went through all four calls, so this one check shows that each of them threw
    // before recording anything.
    EXPECT_TRUE(undo.IsEmpty());
}
