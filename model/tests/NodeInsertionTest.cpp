// Cutting a run at a new node and joining two runs at a node.
#include "DynLib.h"
#include "ElementAccess.h"
#include "Flanc.h"
#include "JunctionTestSupport.h"
#include "Mass.h"
#include "Support.h"
#include "UndoRecord.h"

namespace {
using NodeInsertionTest = JunctionTest;

std::vector<CVector3D> Places(const TSuperElement& run)
{
    std::vector<CVector3D> places;
    for (std::int32_t i = 0; i < run.GetSectionCount(); ++i)
        places.push_back(run.GetSection(i)->Coordinates);
    return places;
}

void ExpectSamePlaces(const std::vector<CVector3D>& expected, const std::vector<CVector3D>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_NEAR(expected[k].x, actual[k].x, 0.01f) << k;
        EXPECT_NEAR(expected[k].y, actual[k].y, 0.01f) << k;
        EXPECT_NEAR(expected[k].z, actual[k].z, 0.01f) << k;
    }
}

TEST_F(NodeInsertionTest, CuttingKeepsTheOtherElementsAndJoiningRestoresTheRun)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(),
                                {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f),
                                 CVector3D(0.0f, 0.0f, 1000.0f)});
    TSuperElement* other = AddRun(2, 3, CVector3D(1000.0f, 1000.0f, 1000.0f), {CVector3D(500.0f, 0.0f, 0.0f)});
    const std::vector<CVector3D> before = Places(*run);
    TSection* cut = run->GetSection(1);
    auto* support = new TMertvOpor();
    auto* mass = new TMass();
    auto* flange = new TFlanc();
    for (TElement* e : std::initializer_list<TElement*>{support, mass, flange}) {
        cut->Elements.Append(e);
        e->AttachToSection(cut);
    }

    TUndoRecord undo;
    pipeline->SplitRunAtSection(7, cut, &undo);
    ASSERT_EQ(3, pipeline->GetRuns().GetCount());
    TSuperElement* second = pipeline->GetRuns().At(1);
    EXPECT_EQ(other, pipeline->GetRuns().At(2));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3}),
              (std::vector<std::int32_t>{run->GetNumber(), second->GetNumber(), other->GetNumber()}));
    EXPECT_EQ(7, run->GetEndNode());
    EXPECT_EQ(7, second->GetStartNode());
    EXPECT_EQ(2, second->GetEndNode());
    EXPECT_EQ(2, run->GetSectionCount());
    EXPECT_EQ(3, second->GetSectionCount());
    EXPECT_EQ(cut, second->GetSection(0));
    ExpectSamePlaces({before[0], before[1]}, Places(*run));
    ExpectSamePlaces({before[1], before[2], before[3]}, Places(*second));

    TNode* node = pipeline->FindNode(7);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(2, node->Elements.GetCount());
    EXPECT_EQ(node, support->GetNode());
    EXPECT_EQ(node, mass->GetNode());
    ASSERT_EQ(1, cut->Elements.GetCount()); // the flange joint stays at the cut
    EXPECT_EQ(flange, cut->Elements.First());

    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoNodeInserted, entry->kind);
    EXPECT_EQ(7, entry->GetDataWord(0));
    EXPECT_EQ(1, entry->GetDataWord(4));
    EXPECT_EQ(2, entry->GetDataWord(8));

    // Undoing it joins the two runs again.
    ASSERT_TRUE(pipeline->JoinRunsAtNode(7, run, second, nullptr));
    ASSERT_EQ(2, pipeline->GetRuns().GetCount());
    EXPECT_EQ(2, run->GetEndNode());
    EXPECT_EQ(2, other->GetNumber());
    ExpectSamePlaces(before, Places(*run));
    EXPECT_EQ(cut, run->GetSection(1));
    EXPECT_EQ(nullptr, pipeline->FindNode(7));
    EXPECT_TRUE(cut->Elements.Contains(support));
    EXPECT_TRUE(cut->Elements.Contains(mass));
    EXPECT_TRUE(cut->Elements.Contains(flange));
    EXPECT_EQ(cut, flange->GetSection());
    TDynLib* dof = FindFirstOfClass<TDynLib>(cut->Elements);
    ASSERT_NE(nullptr, dof);
    EXPECT_EQ(1, dof->Switches[2]);
    EXPECT_EQ(0, dof->Switches[3]);
}

TEST_F(NodeInsertionTest, CuttingAtAnIntermediatePointMakesItAVertex)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    run->InsertSection(1)->Distance = 400.0f;
    run->RebuildSegmentList();
    run->UpdateGeometry();
    const std::vector<CVector3D> before = Places(*run);
    pipeline->SplitRunAtSection(5, run->GetSection(1), nullptr);
    ASSERT_EQ(2, pipeline->GetRuns().GetCount());
    TSuperElement* second = pipeline->GetRuns().At(1);
    ExpectSamePlaces({before[0], before[1]}, Places(*run));
    ExpectSamePlaces({before[1], before[2]}, Places(*second));
    EXPECT_FLOAT_EQ(0.0f, second->GetSection(0)->Distance);
    EXPECT_NE(nullptr, second->GetSection(0)->Segment);
}

TEST_F(NodeInsertionTest, RunEndsAreNoPlaceToCut)
{
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f), CVector3D(0.0f, 1000.0f, 0.0f)});
    pipeline->SplitRunAtSection(5, run->GetSection(0), nullptr);
    pipeline->SplitRunAtSection(5, run->GetSection(2), nullptr);
    EXPECT_EQ(1, pipeline->GetRuns().GetCount());
    EXPECT_EQ(3, run->GetSectionCount());
    EXPECT_EQ(nullptr, pipeline->FindNode(5));
}

TEST_F(NodeInsertionTest, JoiningRunsThatBothEndAtTheNodeReversesTheSecond)
{
    TSuperElement* a = AddRun(1, 5, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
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
    EXPECT_EQ(a->GetSection(1), entry->object);
    EXPECT_EQ(5, entry->GetDataWord(0));
}

TEST_F(NodeInsertionTest, JoiningRefusesRunsAwayFromTheNode)
{
    TSuperElement* a = AddRun(1, 5, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    TSuperElement* b = AddRun(6, 9, CVector3D(1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    EXPECT_FALSE(pipeline->JoinRunsAtNode(5, a, b, nullptr));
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
    delete taken;
    pipeline->DeleteNode(6);
    EXPECT_TRUE(pipeline->GetNodes().IsEmpty());
}
} // namespace
