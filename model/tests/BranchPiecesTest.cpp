// The branch of a junction that starts at the main pipe's surface, and a
// junction handed to a matrix superelement.
#include <cmath>
#include <numbers>

#include "Armature.h"
#include "Ground.h"
#include "Mass.h"
#include "JunctionTestSupport.h"
#include "MSE.h"
#include "Nkolc.h"
#include "Rigid.h"
#include "Troinik.h"
#include "UndoRecord.h"

namespace {
class BranchPiecesTest : public JunctionTest {
protected:
    // Main line 1 - 2 - 3 along x, the branch 2 - 4 at the angle to it.
    void Build(float branchDegrees = 90.0f, float branchDiameter = 108.0f, float secondWall = 8.0f)
    {
        const float a = branchDegrees * std::numbers::pi_v<float> / 180.0f;
        mainIn = AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)}, 219.0f, 8.0f);
        mainOut = AddRun(2, 3, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)}, 219.0f, secondWall);
        branch = AddRun(2, 4, CVector3D(), {CVector3D(1000.0f * std::cos(a), 1000.0f * std::sin(a), 0.0f)},
                        branchDiameter, 4.0f);
    }

    TSuperElement* mainIn = nullptr;
    TSuperElement* mainOut = nullptr;
    TSuperElement* branch = nullptr;
};

TEST_F(BranchPiecesTest, BranchAndDistanceToTheMainPipesSurface)
{
    struct Case {
        const char* what;
        float degrees, branchDiameter, secondWall;
        bool found;
        float distance;
    };
    for (const Case c : {Case{"square", 90.0f, 108.0f, 8.0f, true, 109.5f},
                         Case{"at 45 degrees", 45.0f, 108.0f, 8.0f, true, 109.5f * std::numbers::sqrt2_v<float>},
                         Case{"as large as the main pipe", 90.0f, 219.0f, 8.0f, true, 109.5f},
                         Case{"larger than the main pipe", 90.0f, 273.0f, 8.0f, false, 0.0f},
                         Case{"main walls differ", 90.0f, 108.0f, 10.0f, false, 0.0f}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Build(c.degrees, c.branchDiameter, c.secondWall);
        float distance = -1.0f;
        TSuperElement* found = pipeline->FindBranchRun(2, 1.0f, &distance);
        if (!c.found) {
            EXPECT_EQ(nullptr, found);
            continue;
        }
        EXPECT_EQ(branch, found);
        EXPECT_NEAR(c.distance, distance, 0.05f);
    }
}

TEST_F(BranchPiecesTest, JunctionsThatAreNoWeldedBranch)
{
    Build();
    ASSERT_EQ(branch, pipeline->FindBranchRun(2, 1.0f, nullptr));
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(2, 3.0f, nullptr)); // 219 / 108 is below 3
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(1, 1.0f, nullptr));

    auto* tee = AttachToNode(2, new TTroinik());
    tee->Form = TeeFormTee;
    EXPECT_EQ(branch, pipeline->FindBranchRun(2, 1.0f, nullptr));
    tee->Form = TeeFormDetail;
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(2, 1.0f, nullptr));
    tee->Form = TeeFormTee;

    ReplaceSegment(mainOut, 0, new TArmature());
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(2, 1.0f, nullptr));
    ReplaceSegment(mainOut, 0, Pipe(219.0f, 8.0f));
    ReplaceSegment(mainIn, 0, new TNkolc());
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(2, 1.0f, nullptr));

    // No straight main line.
    TearDown();
    SetUp();
    AddRun(1, 2, CVector3D(-1000.0f, 0.0f, 0.0f), {CVector3D(1000.0f, 0.0f, 0.0f)}, 219.0f, 8.0f);
    AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)}, 219.0f, 8.0f);
    AddRun(2, 4, CVector3D(), {CVector3D(0.0f, 0.0f, 1000.0f)});
    EXPECT_EQ(nullptr, pipeline->FindBranchRun(2, 1.0f, nullptr));
}

TEST_F(BranchPiecesTest, RigidPieceUpToTheMainPipe)
{
    Build();
    TUndoRecord undo;
    ASSERT_TRUE(pipeline->InsertBranchRigid(2, 1.0f, &undo));
    // A copy stands in the list where the branch was; the branch itself is
    // kept unchanged by the record.
    TSuperElement* standing = pipeline->FindRun(3);
    ASSERT_NE(nullptr, standing);
    ASSERT_NE(branch, standing);
    EXPECT_EQ(2, pipeline->GetRuns().IndexOf(standing));
    ASSERT_EQ(3, standing->GetSectionCount());
    const auto* rigid = dynamic_cast<const TRigid*>(standing->GetSection(0)->Segment);
    ASSERT_NE(nullptr, rigid);
    EXPECT_NEAR(109.5f, rigid->GetLength(), 0.01f);
    EXPECT_NE(nullptr, dynamic_cast<const TPipe*>(standing->GetSection(1)->Segment));
    EXPECT_EQ(2, branch->GetSectionCount());
    // Undone first: the branch put back; then the copy taken away.
    ASSERT_EQ(2, undo.GetEntryCount());
    const TUndoEntry* first = undo.GetEntries().At(0);
    const TUndoEntry* second = undo.GetEntries().At(1);
    EXPECT_EQ(UndoObjectRemoved, first->kind);
    EXPECT_EQ(static_cast<void*>(static_cast<TElement*>(branch)), first->object);
    EXPECT_EQ(UndoObjectAdded, second->kind);
    EXPECT_EQ(static_cast<void*>(static_cast<TElement*>(standing)), second->object);
    EXPECT_EQ(UndoAllFlags, first->updateFlags);
    EXPECT_EQ(UndoAllFlags, second->updateFlags);

    // Undo: the copy goes, the branch comes back in its place.
    for (const TUndoEntry* entry : undo.GetEntries()) {
        if (entry->kind == UndoObjectAdded)
            pipeline->DeleteRun(static_cast<TSuperElement*>(static_cast<TElement*>(entry->object)));
        else if (entry->kind == UndoObjectRemoved)
            pipeline->InsertRun(2, static_cast<TSuperElement*>(entry->ReleaseRemoved()));
    }
    EXPECT_EQ(branch, pipeline->FindRun(3));
    EXPECT_EQ(branch, pipeline->FindBranchRun(2, 1.0f, nullptr));

    // Without a record the branch itself takes the piece, once.
    EXPECT_TRUE(pipeline->InsertBranchRigidDirect(2, 1.0f));
    EXPECT_EQ(3, branch->GetSectionCount());
    EXPECT_NE(nullptr, dynamic_cast<const TRigid*>(branch->GetSection(0)->Segment));
    EXPECT_FALSE(pipeline->InsertBranchRigid(2, 1.0f, nullptr));
}

TEST_F(BranchPiecesTest, TeeJunctionHandedToASuperelement)
{
    Build(89.0f); // the branch is not square: no regular junction
    TUndoRecord undo;
    EXPECT_EQ(nullptr, pipeline->ReplaceTeeByMSE(2, &undo));
    EXPECT_TRUE(pipeline->UMSEList.IsEmpty());
    EXPECT_TRUE(undo.IsEmpty());
    EXPECT_EQ(2, branch->GetStartNode());

    TearDown();
    SetUp();
    Build();
    TMSE* mse = pipeline->ReplaceTeeByMSE(2, &undo);
    ASSERT_NE(nullptr, mse);
    EXPECT_EQ(mse, pipeline->UMSEList.First());
    EXPECT_EQ(0, pipeline->NodeHasRuns(2));
    // Each run end a node of its own, listed with its place.
    EXPECT_EQ(5, mainIn->GetEndNode());
    EXPECT_EQ(6, mainOut->GetStartNode());
    EXPECT_EQ(7, branch->GetStartNode());
    ASSERT_EQ(3u, mse->Nodes.size());
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(static_cast<std::int32_t>(5 + k), mse->Nodes[k].Number);
        EXPECT_NEAR(0.0f, mse->Nodes[k].x, 0.01f);
        EXPECT_NEAR(0.0f, mse->Nodes[k].y, 0.01f);
    }
    EXPECT_EQ(mse, pipeline->FindMSEAtNode(6));
    // Recorded: the superelement and, per run, the copy to bring back.
    int removedRuns = 0;
    for (const TUndoEntry* entry : undo.GetEntries())
        if (entry->kind == UndoObjectRemoved) {
            const auto* copy = static_cast<const TSuperElement*>(static_cast<TElement*>(entry->object));
            EXPECT_TRUE(copy->GetStartNode() == 2 || copy->GetEndNode() == 2);
            ++removedRuns;
        }
    EXPECT_EQ(3, removedRuns);
    EXPECT_EQ(7, undo.GetEntryCount());
}
TEST_F(BranchPiecesTest, TheTeesOwnPieceOfEachEndLegGoesToTheSuperelement)
{
    // Points 200 before the node on the incoming main pipe and 150 after it
    // on the branch; the outgoing main pipe has none and keeps its end.
    struct Case {
        const char* what;
        bool loadedBranchPoint;
        float branchNodeY;
        std::int32_t branchSections;
    };
    for (const Case c : {Case{"bare points", false, 150.0f, 2}, Case{"a load on the branch point", true, 0.0f, 3}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Build();
        mainIn->InsertSection(1)->Distance = 800.0f;
        mainIn->GetSection(1)->AttachElement(new TGround());
        mainIn->UpdateGeometry();
        branch->InsertSection(1)->Distance = 150.0f;
        if (c.loadedBranchPoint)
            branch->GetSection(1)->AttachElement(new TMass());
        branch->UpdateGeometry();

        TUndoRecord undo;
        TMSE* mse = pipeline->ReplaceTeeByMSE(2, &undo);
        ASSERT_NE(nullptr, mse);
        ASSERT_EQ(3u, mse->Nodes.size());
        const CVector3D expected[] = {{-200.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, c.branchNodeY, 0.0f}};
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(expected[k].x, mse->Nodes[k].x, 0.01f);
            EXPECT_NEAR(expected[k].y, mse->Nodes[k].y, 0.01f);
            EXPECT_NEAR(expected[k].z, mse->Nodes[k].z, 0.01f);
        }
        // The incoming pipe now ends on a vertex at the point, its start and
        // pipe kept; the soil of the piece that went is not left at the end.
        ASSERT_EQ(2, mainIn->GetSectionCount());
        EXPECT_NEAR(-1000.0f, mainIn->GetSection(0)->Coordinates.x, 0.01f);
        EXPECT_NEAR(800.0f, mainIn->GetSection(1)->Increment.x, 0.01f);
        EXPECT_EQ(0.0f, mainIn->GetSection(1)->Distance);
        EXPECT_TRUE(mainIn->GetSection(1)->Elements.IsEmpty());
        const auto* pipe = dynamic_cast<const TPipe*>(mainIn->GetSection(0)->Segment);
        ASSERT_NE(nullptr, pipe);
        EXPECT_EQ(219.0f, pipe->Dh);
        EXPECT_EQ(2, mainOut->GetSectionCount());
        ASSERT_EQ(c.branchSections, branch->GetSectionCount());
        // The branch end leg runs on to node 4 unchanged.
        const TSection* last = branch->GetSection(branch->GetLastIndex());
        EXPECT_NEAR(1000.0f, last->Coordinates.y, 0.01f);
        const auto* branchPipe = dynamic_cast<const TPipe*>(branch->GetSection(0)->Segment);
        ASSERT_NE(nullptr, branchPipe);
        EXPECT_EQ(108.0f, branchPipe->Dh);
    }
}
} // namespace
