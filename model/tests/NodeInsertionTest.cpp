// Cutting a run at a new node, joining two runs at a node and fitting an
// elbow where two run ends meet.
#include <cmath>

#include "DynLib.h"
#include "Elbow.h"
#include "ElementAccess.h"
#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Mass.h"
#include "RunEditUndo.h"
#include "Support.h"
#include "UndoRecord.h"

namespace {
using NodeInsertionTest = JunctionTest;

// Copies the coordinates, so the list stays usable as a reference after the run has been cut,
// joined or shortened. A run of n legs gives n + 1 places, both ends included.
std::vector<CVector3D> Places(const TSuperElement& run)
{
    std::vector<CVector3D> places;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        places.push_back(run.GetSection(i)->Coordinates);
    return places;
}

void ExpectSamePlaces(const std::vector<CVector3D>& expected, const std::vector<CVector3D>& actual)
{
    // Unequal sizes end this helper before the loop can index past the shorter list. The calling
    // test still carries on, since a fatal assertion only leaves the function it is in.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(expected[k].x, actual[k].x, 0.01f) << k;
        EXPECT_NEAR(expected[k].y, actual[k].y, 0.01f) << k;
        EXPECT_NEAR(expected[k].z, actual[k].z, 0.01f) << k;
    }
}

TEST_F(NodeInsertionTest, CuttingKeepsTheOtherElementsAndJoiningRestoresTheRun)
{
    // Each leg follows another axis, so a mixed-up order of sections changes the places. The run
    // ends at (1000, 1000, 1000), exactly where the next one starts.
    TSuperElement* run = AddRun(1, 2, CVector3D(),
                                {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f),
                                 CVector3D(0.0f, 0.0f, 1000.0f)});
    TSuperElement* other = AddRun(2, 3, CVector3D(1000.0f, 1000.0f, 1000.0f), {CVector3D(500.0f, 0.0f, 0.0f)});
    const std::vector<CVector3D> before = Places(*run);
    TSection* cut = run->GetSection(1);
    auto* support = new TMertvOpor();
    auto* mass = new TMass();
    auto* flange = new TFlanc();
    // The list type is spelled out because three different pointer classes give the compiler no
    // common type to deduce.
    for (TElement* e : std::initializer_list<TElement*>{support, mass, flange}) {
        cut->Elements.Append(e);
        e->AttachToSection(cut);
    }

    TUndoRecord undo;
    pipeline->SplitRunAtSection(7, cut, &undo);
    ASSERT_EQ(3, pipeline->GetRuns().GetCount());
    // The new run goes directly after the one that was cut, and run numbers follow the list order.
    // The run that was number 2 therefore becomes number 3.
    TSuperElement* second = pipeline->GetRuns().At(1);
    EXPECT_EQ(other, pipeline->GetRuns().At(2));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}),
              (std::vector<std::int32_t>{run->GetNumber(), second->GetNumber(), other->GetNumber()}));
    EXPECT_EQ(7, run->GetEndNode());
    EXPECT_EQ(7, second->GetStartNode());
    EXPECT_EQ(2, second->GetEndNode());
    // Four sections become 2 + 3 because both runs hold the place of the cut. The section object
    // that was passed in moves to the second run as its start.
    EXPECT_EQ(2, run->GetSectionCount());
    EXPECT_EQ(3, second->GetSectionCount());
    EXPECT_EQ(cut, second->GetSection(0));
    ExpectSamePlaces({before[0], before[1]}, Places(*run));
    ExpectSamePlaces({before[1], before[2], before[3]}, Places(*second));

    TNode* node = pipeline->FindNode(7);
    ASSERT_NE(nullptr, node);
    // The support and the mass move from the section to the new node and now refer to it, so code
    // holding the section must not expect to find them there.
    EXPECT_EQ(2, node->Elements.GetCount());
    EXPECT_EQ(node, support->GetNode());
    EXPECT_EQ(node, mass->GetNode());
    ASSERT_EQ(1, cut->Elements.GetCount()); // the flange joint stays at the cut
    EXPECT_EQ(flange, cut->Elements.First());

    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoNodeInserted, entry->kind);
    // The record keeps the node number at 0 and the numbers of the two runs, 1 and 2, at 4 and 8.
    EXPECT_EQ(7, entry->GetDataWord(0));
    EXPECT_EQ(1, entry->GetDataWord(4));
    EXPECT_EQ(2, entry->GetDataWord(8));

    // Undoing it joins the two runs again.
    ASSERT_TRUE(pipeline->JoinRunsAtNode(7, run, second, nullptr));
    ASSERT_EQ(2, pipeline->GetRuns().GetCount());
    // The joined run takes over the far node of the second one, and the run after it moves back
    // from number 3 to 2.
    EXPECT_EQ(2, run->GetEndNode());
    EXPECT_EQ(2, other->GetNumber());
    ExpectSamePlaces(before, Places(*run));
    EXPECT_EQ(cut, run->GetSection(1));
    EXPECT_EQ(nullptr, pipeline->FindNode(7));
    EXPECT_TRUE(cut->Elements.Contains(support));
    EXPECT_TRUE(cut->Elements.Contains(mass));
    EXPECT_TRUE(cut->Elements.Contains(flange));
    EXPECT_EQ(cut, flange->GetSection());
    // Joining leaves a TDynLib on the section that was not there after the cut. The geometry and
    // the three elements come back, but the element list is not identical to the first one.
    TDynLib* dof = FindFirstOfClass<TDynLib>(cut->Elements);
    ASSERT_NE(nullptr, dof);
    EXPECT_EQ(1, dof->Switches[2]);
    EXPECT_EQ(0, dof->Switches[3]);
}

TEST_F(NodeInsertionTest, CuttingAtAnIntermediatePointMakesItAVertex)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // The new point lies 400 along the 1000 leg, between its two vertices. The segment list is
    // rebuilt before the geometry is updated, so that the coordinates captured next already
    // include the point.
    run->InsertSection(1)->Distance = 400.0f;
    run->RebuildSegmentList();
    run->UpdateGeometry();
    const std::vector<CVector3D> before = Places(*run);
    pipeline->SplitRunAtSection(5, run->GetSection(1), nullptr);
    ASSERT_EQ(2, pipeline->GetRuns().GetCount());
    TSuperElement* second = pipeline->GetRuns().At(1);
    ExpectSamePlaces({before[0], before[1]}, Places(*run));
    ExpectSamePlaces({before[1], before[2]}, Places(*second));
    // As the start of a run, the point no longer lies at 400 along some other segment: its
    // distance is reset to zero and it needs a segment of its own.
    EXPECT_FLOAT_EQ(0.0f, second->GetSection(0)->Distance);
    EXPECT_NE(nullptr, second->GetSection(0)->Segment);
}

TEST_F(NodeInsertionTest, RunEndsAreNoPlaceToCut)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f)});
    // Sections 0 and 2 are the two ends of this run. The refused calls must leave no trace, not
    // even an unused node 5.
    pipeline->SplitRunAtSection(5, run->GetSection(0), nullptr);
    pipeline->SplitRunAtSection(5, run->GetSection(2), nullptr);
    EXPECT_EQ(1, pipeline->GetRuns().GetCount());
    EXPECT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(nullptr, pipeline->FindNode(5));
}

TEST_F(NodeInsertionTest, JoiningRunsThatBothEndAtTheNodeReversesTheSecond)
{
    TSuperElement* a = AddRun(1, 5, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // This run goes from node 9 down to node 5, where the first one ends as well. To continue the
    // first run it has to be read backwards, so node 9 becomes the new end.
    TSuperElement* b = AddRun(9, 5, CVector3D(1000.0f, 1000.0f, 0.0f), {CVector3D(0.0f, -1000.0f, 0.0f)});
    TUndoRecord undo;
    ASSERT_TRUE(pipeline->JoinRunsAtNode(5, a, b, &undo));
    ASSERT_EQ(1, pipeline->GetRuns().GetCount());
    EXPECT_EQ(1, a->GetStartNode());
    EXPECT_EQ(9, a->GetEndNode());
    ExpectSamePlaces({CVector3D(), CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(1000.0f, 1000.0f, 0.0f)}, Places(*a));
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoNodeDeleted, entry->kind);
    // The entry points at the section where the runs now meet and stores the number of the deleted
    // node, 5.
    EXPECT_EQ(a->GetSection(1), entry->object);
    EXPECT_EQ(5, entry->GetDataWord(0));
}

TEST_F(NodeInsertionTest, JoiningRefusesRunsAwayFromTheNode)
{
    TSuperElement* a = AddRun(1, 5, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // The second run starts exactly where the first one ends, but under number 6. Joining goes by
    // node number, so touching in space is not enough.
    TSuperElement* b = AddRun(6, 9, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    EXPECT_FALSE(pipeline->JoinRunsAtNode(5, a, b, nullptr));
    // Passing the same run twice is refused, although that run does end at node 5.
    EXPECT_FALSE(pipeline->JoinRunsAtNode(5, a, a, nullptr));
    EXPECT_EQ(2, pipeline->GetRuns().GetCount());
}

TEST_F(NodeInsertionTest, DetachingAndDeletingNodes)
{
    TNode* node = pipeline->GetOrCreateNode(4);
    pipeline->GetOrCreateNode(6);
    EXPECT_EQ(nullptr, pipeline->DetachNode(5));
    TNode* taken = pipeline->DetachNode(4);
    EXPECT_EQ(node, taken);
    EXPECT_EQ(1, pipeline->GetNodes().GetCount());
    // DetachNode takes the node out of the model and leaves it to the caller to delete, whereas
    // DeleteNode below needs no such step.
    delete taken;
    pipeline->DeleteNode(6);
    EXPECT_TRUE(pipeline->GetNodes().IsEmpty());
}
} // namespace

namespace {
// Undoes an elbow insertion at a node as the document does: snapshots,
// sections put back, the added run taken out again.
void UndoElbowAtNode(TPipeline& pipeline, TUndoRecord& undo)
{
    for (const TUndoEntry* entry : undo.GetEntries()) {
        if (entry->kind == UndoSnapshot) {
            entry->Restore();
        } else if (entry->kind == UndoObjectAdded) {
            // An added object that is not a run is passed over by this cast, so only the extra run
            // is deleted here.
            if (auto* run = dynamic_cast<TSuperElement*>(static_cast<TElement*>(entry->object)))
                pipeline.DeleteRun(run);
        } else if (entry->kind == UndoObjectRemoved) {
            // ReleaseRemoved hands the section over from the undo record. The section still knows
            // its run and index, and these decide where it is put back.
            if (auto* section = dynamic_cast<TSection*>(entry->ReleaseRemoved())) {
                TSuperElement* run = section->GetRun();
                ASSERT_NE(nullptr, run);
                run->RestoreSection(section, section->GetIndex(), nullptr);
            }
        }
    }
    // Renumbering waits until all entries are handled, because taking out the added run leaves a
    // gap in the numbers. Each run then gets its segment list before its geometry.
    pipeline.RenumberRuns();
    for (TSuperElement* run : pipeline.GetRuns()) {
        run->RebuildSegmentList();
        run->UpdateGeometry();
    }
}

// A unit vector in the xy plane, measured from the x axis: 90 degrees gives (0, 1, 0) up to
// rounding.
CVector3D Direction(float degrees)
{
    const float a = degrees * 3.14159265f / 180.0f;
    return CVector3D(std::cos(a), std::sin(a), 0.0f);
}

TEST_F(NodeInsertionTest, ElbowAtANodeShortensBothLegs)
{
    struct Case {
        float turn; // degrees
        float tangent;
        float pointAfter; // the point at 300 on the second leg, measured again
    };
    // The tangent length is R * tan(turn / 2): 500 * tan 45° = 500, and 500 * tan 30° = 288.675.
    // The point at 300 is then 300 - 288.675 = 11.325 from the new start of the leg. The value -1
    // marks the case where the elbow covers that point.
    for (const Case c : {Case{90.0f, 500.0f, -1.0f}, Case{60.0f, 288.675f, 11.325f}}) {
        SCOPED_TRACE(c.turn);
        TearDown();
        SetUp();
        TSuperElement* in = AddRun(1, 2, CVector3D(-2000.0f, 0.0f, 0.0f), {CVector3D(2000.0f, 0.0f, 0.0f)});
        const CVector3D d1 = Direction(c.turn);
        TSuperElement* out = AddRun(2, 3, CVector3D(), {d1 * 2000.0f});
        // Points at 288.65 and 300 along the second leg.
        out->InsertSection(1)->Distance = 300.0f;
        // Both points are inserted at index 1, the farther one first, so this one lands in front
        // of it and the distances stay in ascending order.
        out->InsertSection(1)->Distance = 288.65f;
        out->RebuildSegmentList();
        out->UpdateGeometry();
        const TRunState before[2] = {CaptureRun(*in), CaptureRun(*out)};

        TUndoRecord undo;
        TElbow* elbow = pipeline->InsertElbowAtNode(2, 500.0f, &undo);
        ASSERT_NE(nullptr, elbow);
        ASSERT_EQ(3, pipeline->GetRuns().GetCount());
        // The elbow gets a run of its own between the two legs, in number as well as in place,
        // which moves the second leg from 2 to 3.
        TSuperElement* bend = pipeline->FindRun(2);
        ASSERT_EQ(elbow, bend->GetSection(0)->Segment);
        EXPECT_EQ(1, in->GetNumber());
        EXPECT_EQ(3, out->GetNumber());
        EXPECT_EQ(2, bend->GetStartNode());
        EXPECT_EQ(4, bend->GetEndNode()); // the first number no one holds
        EXPECT_EQ(4, out->GetStartNode());

        // The first leg arrives along x and used to end at the origin, so shortening it by the
        // tangent puts its end at minus that length.
        EXPECT_NEAR(-c.tangent, in->GetLastSection()->Coordinates.x, 0.01f);
        EXPECT_NEAR(-c.tangent, bend->GetSection(0)->Coordinates.x, 0.01f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(d1[k] * c.tangent, out->GetFirstSection()->Coordinates[k], 0.01f);
            EXPECT_NEAR(d1[k] * c.tangent, bend->GetSection(1)->Coordinates[k], 0.01f);
            EXPECT_NEAR(d1[k] * 2000.0f, out->GetLastSection()->Coordinates[k], 0.01f);
        }
        // The elbow starts one tangent length before the old corner, so this increment leads from
        // its start to the corner itself.
        EXPECT_NEAR(c.tangent, elbow->MiddleSection.Increment.x, 0.01f);
        // 288.65 lies within 0.1 of the cut and goes; 300 stays where it was
        // unless the elbow covers it.
        if (c.pointAfter > 0.0f) {
            ASSERT_EQ(3, out->GetSectionCount());
            EXPECT_NEAR(c.pointAfter, out->GetSection(1)->Distance, 0.01f);
        } else {
            EXPECT_EQ(2, out->GetSectionCount());
        }

        UndoElbowAtNode(*pipeline, undo);
        EXPECT_EQ(2, pipeline->GetRuns().GetCount());
        ExpectRunLike(before[0], *in);
        ExpectRunLike(before[1], *out);
    }
}

TEST_F(NodeInsertionTest, ElbowAtANodeNeedsExactlyTwoRunEnds)
{
    TSuperElement* a = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)});
    // With this run, three run ends meet at node 2, while node 1 has only one. Both are refused
    // before anything is recorded or moved.
    AddRun(2, 4, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    const TRunState before = CaptureRun(*a);
    TUndoRecord undo;
    EXPECT_EQ(nullptr, pipeline->InsertElbowAtNode(2, 500.0f, &undo));
    EXPECT_EQ(nullptr, pipeline->InsertElbowAtNode(1, 500.0f, &undo));
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(3, pipeline->GetRuns().GetCount());
    ExpectRunLike(before, *a);
}

TEST_F(NodeInsertionTest, ALegTheElbowUsesUpTakesItsRunAlong)
{
    TSuperElement* in = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // At a right angle the tangent equals the radius, 500, which is the whole length of this leg.
    // Nothing of the run is left, so it goes and the elbow's run ends at node 3.
    AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 500.0f, 0.0f)});
    TElbow* elbow = pipeline->InsertElbowAtNode(2, 500.0f, nullptr);
    ASSERT_NE(nullptr, elbow);
    ASSERT_EQ(2, pipeline->GetRuns().GetCount());
    TSuperElement* bend = pipeline->FindRun(2);
    EXPECT_EQ(elbow, bend->GetSection(0)->Segment);
    EXPECT_EQ(2, bend->GetStartNode());
    EXPECT_EQ(3, bend->GetEndNode()); // the far node of the run used up
    EXPECT_NEAR(500.0f, bend->GetLastSection()->Coordinates.y, 0.01f);
    EXPECT_NEAR(-500.0f, in->GetLastSection()->Coordinates.x, 0.01f);
}

TEST_F(NodeInsertionTest, ElbowAtASectionTakesThePatternsValues)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(),
                                {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f)});
    AddRun(2, 3, CVector3D(1000.0f, 1000.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // One local object serves as the pattern for both insertions, so its values must be copied and
    // the object itself must not end up in the model.
    TElbow pattern;
    pattern.R = 300.0f;
    pattern.Dh = 219.0f;
    // An inner vertex: the run's own elbow.
    TElbow* inner = pipeline->InsertElbowAtSection(run->GetSection(1), &pattern, nullptr);
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(2, pipeline->GetRuns().GetCount());
    EXPECT_FLOAT_EQ(219.0f, inner->Dh);
    EXPECT_FLOAT_EQ(300.0f, inner->R);
    // The turn is a right angle, so the tangent length is 300 * tan 45° = 300.
    EXPECT_NEAR(300.0f, inner->MiddleSection.Increment.x, 0.01f);

    // The run's end at node 2, where another run starts.
    TElbow* atNode = pipeline->InsertElbowAtSection(run->GetLastSection(), &pattern, nullptr);
    ASSERT_NE(nullptr, atNode);
    // At the end of a run the elbow is fitted through the node and gets a run of its own; at the
    // inner vertex above, the number of runs stayed at 2.
    EXPECT_EQ(3, pipeline->GetRuns().GetCount());
    EXPECT_FLOAT_EQ(219.0f, atNode->Dh);
    EXPECT_FLOAT_EQ(300.0f, atNode->R);
}
} // namespace
