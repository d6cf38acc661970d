// The pieces of pipe at a tee's node: roles in a tee detail, the pipes that
// join them, and templates applied through the tee.
#include <vector>

#include "TeeJunctionFixture.h"
#include "Vessel.h"

namespace {
using TroinikPiecesTest = TeeJunctionTest;

TEST_F(TroinikPiecesTest, DetailRolesFollowTheFormWhenTheNodeIsAttached)
{
    Build(1);
    tee->Form = TeeFormDetail;
    pipeline->FindNode(2)->AttachElements();
    EXPECT_EQ(1, PipeOf(1)->TeeDetailRole);
    EXPECT_EQ(1, PipeOf(2)->TeeDetailRole);
    EXPECT_EQ(2, PipeOf(3)->TeeDetailRole);
    EXPECT_EQ(PipeOf(3), tee->GetBranchSegment());

    tee->Form = TeeFormTee;
    pipeline->FindNode(2)->AttachElements();
    for (int run : {1, 2, 3})
        EXPECT_EQ(0, PipeOf(run)->TeeDetailRole) << run;
}

TEST_F(TroinikPiecesTest, PipesFindTheirTeeAndKnowWhetherTheyAreTheBranch)
{
    Build(1);
    tee->Form = TeeFormDetail;
    bool isBranch = false;
    EXPECT_TRUE(PipeOf(3)->IsAtType2Tee(&isBranch));
    EXPECT_TRUE(isBranch);
    EXPECT_EQ(tee, PipeOf(1)->FindTee(&isBranch, true));
    EXPECT_FALSE(isBranch);

    tee->Form = TeeFormInsert;
    EXPECT_FALSE(PipeOf(3)->IsAtType2Tee(nullptr));
    EXPECT_EQ(nullptr, PipeOf(3)->FindTee(nullptr, true));
    EXPECT_EQ(tee, PipeOf(3)->FindTee(nullptr, false));
}

TEST_F(TroinikPiecesTest, OnlyPipesAtARunEndFindTheFittingsOfTheirNodes)
{
    Build(1, 90.0f, 1000.0f, 3);
    tee->Form = TeeFormDetail;
    TVessel* nozzle = pipeline->GetOrCreateNode(2)->GetOrCreateVessel();
    TVessel* far = pipeline->GetOrCreateNode(3)->GetOrCreateVessel();
    bool isBranch = false;
    // The branch's first piece: the vessel of node 2, and it is the branch.
    EXPECT_EQ(nozzle, PipeOf(3, 0)->FindVessel(&isBranch));
    EXPECT_TRUE(isBranch);
    // The main line's last piece of run 2 ends at node 3: no junction there, the flag stays.
    isBranch = true;
    EXPECT_EQ(far, PipeOf(2, 2)->FindVessel(&isBranch));
    EXPECT_TRUE(isBranch);
    EXPECT_EQ(nozzle, PipeOf(2, 0)->FindVessel(&isBranch));
    EXPECT_FALSE(isBranch);
    // A piece in the middle of a run has no node at either end.
    for (int run : {1, 2, 3}) {
        EXPECT_FALSE(PipeOf(run, 1)->IsAtType2Tee(nullptr)) << run;
        EXPECT_EQ(nullptr, PipeOf(run, 1)->FindTee(nullptr, false)) << run;
        EXPECT_EQ(nullptr, PipeOf(run, 1)->FindVessel(nullptr)) << run;
    }
}

TEST_F(TroinikPiecesTest, PipesJoiningADetailComeInPieceOrder)
{
    Build(1, 90.0f, 1000.0f, 2);
    tee->Form = TeeFormDetail;
    std::vector<TPipe*> pipes;
    ASSERT_EQ(3, tee->CollectDetailPipes(pipes));
    ASSERT_EQ(3u, pipes.size());
    // Run 1 ends at the node: its piece there is the second pipe, joined by the first.
    EXPECT_EQ(PipeOf(1, 0), pipes[0]);
    EXPECT_EQ(PipeOf(2, 1), pipes[1]);
    EXPECT_EQ(PipeOf(3, 1), pipes[2]);

    tee->Form = TeeFormTee;
    EXPECT_EQ(0, tee->CollectDetailPipes(pipes));
    EXPECT_TRUE(pipes.empty());
}

TEST_F(TroinikPiecesTest, DetailWithoutAJoiningPipeCollectsNothing)
{
    Build(1);
    tee->Form = TeeFormDetail;
    std::vector<TPipe*> pipes{nullptr};
    // One piece per run: the far ends of the pieces are run ends with nothing beyond.
    EXPECT_EQ(0, tee->CollectDetailPipes(pipes));
    EXPECT_TRUE(pipes.empty());
}

TEST_F(TroinikPiecesTest, PiecesEndingAtNodesAreJoinedByTheRunsOfThoseNodes)
{
    // Three single-piece runs leave the tee's node; their far ends are nodes 1, 3 and 4.
    UsePipeline(1, 1);
    Pieces = 1;
    AddRun(1, 2, 1, CVector3D(1000, 0, 0), CVector3D(-1000, 0, 0));
    AddRun(2, 2, 3, CVector3D(1000, 0, 0), CVector3D(1000, 0, 0));
    AddRun(3, 2, 4, CVector3D(1000, 0, 0), CVector3D(0, 1000, 0));
    AddRun(4, 1, 5, CVector3D(0, 0, 0), CVector3D(-1000, 0, 0));
    AddRun(5, 3, 6, CVector3D(2000, 0, 0), CVector3D(1000, 0, 0));
    AddRun(6, 4, 7, CVector3D(1000, 1000, 0), CVector3D(0, 1000, 0));
    tee = pipeline->GetOrCreateNode(2)->GetOrCreateTroinik();
    tee->Form = TeeFormDetail;
    std::vector<TPipe*> pipes;
    ASSERT_EQ(3, tee->CollectDetailPipes(pipes));
    EXPECT_EQ(PipeOf(4), pipes[0]);
    EXPECT_EQ(PipeOf(5), pipes[1]);
    EXPECT_EQ(PipeOf(6), pipes[2]);

    // A second run at node 3 makes three segments there: no single joining pipe.
    AddRun(7, 3, 8, CVector3D(2000, 0, 0), CVector3D(0, 0, 1000));
    EXPECT_EQ(0, tee->CollectDetailPipes(pipes));
    EXPECT_TRUE(pipes.empty());
}

TEST_F(TroinikPiecesTest, TemplateReachesThePiecesTheFlagNames)
{
    TPipe templ;
    templ.SetUndefined();
    templ.Dh = 325.0f;
    templ.PGIDR = 3.0f;

    Build(1);
    ASSERT_TRUE(tee->ApplySegmentTemplate(&templ, false, nullptr));
    EXPECT_EQ(325.0f, PipeOf(1)->Dh);
    EXPECT_EQ(325.0f, PipeOf(2)->Dh);
    EXPECT_EQ(219.0f, PipeOf(3)->Dh);
    for (int run : {1, 2, 3})
        EXPECT_EQ(3.0f, PipeOf(run)->PGIDR) << run;
    EXPECT_EQ(8.0f, PipeOf(1)->S);

    Build(1);
    ASSERT_TRUE(tee->ApplySegmentTemplate(&templ, true, nullptr));
    EXPECT_EQ(219.0f, PipeOf(1)->Dh);
    EXPECT_EQ(0.0f, PipeOf(1)->PGIDR);
    EXPECT_EQ(325.0f, PipeOf(3)->Dh);
    EXPECT_EQ(3.0f, PipeOf(3)->PGIDR);
}
} // namespace
