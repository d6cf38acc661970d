/*
 * Checks how TPipeline::ProcessRuns turns separately given runs into one placed model. Each test
 * adds runs with AddRun, which joins them only by equal node numbers, then processes them and
 * reads back node positions, the listing text, the warning count and the return value. The later
 * tests cover the node block, the centre of the run ends and the search by number. The pipeline
 * pointer, the warning count and the progress callback are globals, so the fixture sets them up
 * and clears them around every test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "MSE.h"
#include "Mass.h"
#include "Node.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "ProgressCallback.h"
#include "Section.h"
#include "SuperElement.h"
#include "TextError.h"

namespace {
// Returns the whole content from the beginning, wherever the file position stands. The stream
// needs a flush or a repositioning between writing and reading.
std::string ReadAll(std::FILE* file)
{
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // The character is kept as an int so that the byte 0xFF, a letter in code page 1251, is not
    // taken for EOF.
    for (int c = std::getc(file); c != EOF; c = std::getc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

void ExpectAt(const CVector3D& expected, const CVector3D& actual, float tolerance = 0.001f)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// The answers of the progress window and what it was told.
struct TProgressLog {
    int Calls = 0;
    std::vector<std::int32_t> Positions;
    std::int32_t Total = 0;
    int StopAtCall = 0; // 1-based call that answers 0; 0 never
};
// The callback is a plain function pointer without a user argument, so it reaches the log of the
// running test through this global. It must be set before ProgressCallback is used.
TProgressLog* ActiveLog = nullptr;

std::int32_t LogProgress(const char*, const char* text, std::int32_t max, std::int32_t position)
{
    ++ActiveLog->Calls;
    ActiveLog->Positions.push_back(position);
    ActiveLog->Total = max;
    EXPECT_TEXT_EQ("Обработка участков", text);
    // Calls is raised before the comparison and is at least 1 here, so a StopAtCall of 0 never
    // matches. An answer of 0 asks the processing to stop.
    return ActiveLog->Calls == ActiveLog->StopAtCall ? 0 : 1;
}

class RunProcessingTest : public testing::Test {
protected:
    void SetUp() override
    {
        pipeline = std::make_unique<TPipeline>();
        CurrentPipeline = pipeline.get();
        // A global counter that would otherwise carry warnings over from the test before.
        CheckWarningCount = 0;
        listing = std::tmpfile();
    }
    void TearDown() override
    {
        // The logs are locals of the test bodies and are gone by now, so neither the callback nor
        // the pointer may stay set.
        ProgressCallback = nullptr;
        ActiveLog = nullptr;
        std::fclose(listing);
        pipeline.reset();
        CurrentPipeline = nullptr;
    }

    // A run of straight pipes from its start point by the increments.
    TSuperElement* AddRun(std::int32_t start, std::int32_t end, const CVector3D& from,
                          const std::vector<CVector3D>& increments)
    {
        // Only the first section gets coordinates; the others get an increment from the section
        // before. An empty list of increments gives a run of a single section with no pipe.
        auto* run = new TSuperElement(pipeline.get());
        run->SetNumber(pipeline->GetRuns().GetCount() + 1);
        run->SetStartNode(start);
        run->SetEndNode(end);
        auto* first = new TSection();
        first->Coordinates = from;
        run->AddSection(first);
        for (const CVector3D& increment : increments) {
            // The pipe goes on the section it leaves, so it is set before the next section is
            // added. The last section ends up without one.
            run->GetSection(run->GetSectionCount() - 1)->Segment = new TPipe();
            auto* section = new TSection();
            section->Increment = increment;
            run->AddSection(section);
        }
        // Done once all the pipes are in place, so that the list covers the finished run.
        run->RebuildSegmentList();
        pipeline->AppendRun(run);
        return run;
    }

    CVector3D NodeAt(std::int32_t number)
    {
        const TNode* node = pipeline->GetIndexNode(number);
        EXPECT_NE(nullptr, node) << number;
        // EXPECT does not end the test, so a missing node gives the zero vector here instead of a
        // null access.
        return node != nullptr ? node->Position : CVector3D();
    }

    std::unique_ptr<TPipeline> pipeline;
    std::FILE* listing = nullptr;
};
} // namespace

TEST_F(RunProcessingTest, NodesArePlacedAlongTheRunsAndStartPointsFollow)
{
    AddRun(1, 2, CVector3D(10.0f, 20.0f, 30.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // Its own start at x = -5000 must give way to node 2, which the first run has already placed.
    TSuperElement* second = AddRun(2, 3, CVector3D(-5000.0f, 0.0f, 0.0f), {CVector3D(0.0f, 500.0f, 0.0f)});
    // Given against its direction: the end node is placed from the start side.
    AddRun(4, 3, CVector3D(), {CVector3D(0.0f, 0.0f, 250.0f)});

    EXPECT_TRUE(pipeline->ProcessRuns(listing));
    EXPECT_EQ("", ReadAll(listing));
    ExpectAt(CVector3D(10.0f, 20.0f, 30.0f), NodeAt(1));
    ExpectAt(CVector3D(1010.0f, 20.0f, 30.0f), NodeAt(2));
    ExpectAt(CVector3D(1010.0f, 520.0f, 30.0f), NodeAt(3));
    // Node 3 is known and lies at the end of the run from 4 to 3, so the increment is subtracted:
    // 30 - 250 = -220.
    ExpectAt(CVector3D(1010.0f, 520.0f, -220.0f), NodeAt(4));
    ExpectAt(CVector3D(1010.0f, 20.0f, 30.0f), second->GetSection(0)->Coordinates);
    ExpectAt(CVector3D(1010.0f, 520.0f, 30.0f), second->GetSection(1)->Coordinates);
    EXPECT_EQ(4, pipeline->GetNodeIndexLength());
    EXPECT_EQ(0, CheckWarningCount);
}

TEST_F(RunProcessingTest, SuperelementsInUseFollowTheirNodesAndFormedOnesStay)
{
    AddRun(1, 2, CVector3D(10.0f, 20.0f, 30.0f), {CVector3D(1000.0f, 0.0f, 0.0f)});
    // Makes two equal elements tied to node 2, so that the list they are put in is the only
    // difference between them.
    const auto atNode2 = [] {
        auto* mse = new TMSE();
        mse->Nodes.push_back(TMSENode{2, 1.0f, 2.0f, 3.0f});
        return mse;
    };
    TMSE* used = atNode2();
    TMSE* formed = atNode2();
    pipeline->UMSEList.Append(used);
    pipeline->FMSEList.Append(formed);

    // The listing is optional: a null file is accepted.
    EXPECT_TRUE(pipeline->ProcessRuns(nullptr));
    EXPECT_EQ(pipeline.get(), used->GetPipeline());
    ExpectAt(CVector3D(1010.0f, 20.0f, 30.0f), CVector3D(used->Nodes[0].x, used->Nodes[0].y, used->Nodes[0].z));
    ExpectAt(CVector3D(1.0f, 2.0f, 3.0f), CVector3D(formed->Nodes[0].x, formed->Nodes[0].y, formed->Nodes[0].z));
}

TEST_F(RunProcessingTest, LoopThatDoesNotCloseWarnsOnce)
{
    // The increments add up to (0, 0.5, 0) instead of zero, so the loop stays open by 0.5.
    AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    AddRun(2, 3, CVector3D(), {CVector3D(0.0f, 1000.0f, 0.0f)});
    AddRun(3, 1, CVector3D(), {CVector3D(-1000.0f, -999.5f, 0.0f)});

    // A mismatch makes the result false although all nodes have been placed. Node 3 is set to
    // (1000, 999.5, 0) from node 1, while the run from node 2 arrives at (1000, 1000, 0).
    EXPECT_FALSE(pipeline->ProcessRuns(listing));
    // Node 1 places node 3 back along the run from 3 to 1, so the run from 2
    // to 3 is the one that misses its end node, by 0.5 mm.
    EXPECT_TEXT_EQ("[Предупреждение] Участок №2 (2 - 3). Несовпадение координат в узле№ 3 (0.0, 0.5, 0.0) мм\n",
                   ReadAll(listing));
    EXPECT_EQ(1, CheckWarningCount);
}

TEST_F(RunProcessingTest, SeparatePiecesArePlacedIndependently)
{
    AddRun(5, 6, CVector3D(100.0f, 0.0f, 0.0f), {CVector3D(0.0f, 100.0f, 0.0f)});
    AddRun(1, 2, CVector3D(0.0f, 0.0f, 7.0f), {CVector3D(50.0f, 0.0f, 0.0f)});
    // Node 2 is first touched by the run above, so this run's own start point
    // does not count.
    AddRun(2, 3, CVector3D(999.0f, 999.0f, 999.0f), {CVector3D(50.0f, 0.0f, 0.0f)});

    // Two pieces without a common node: 5 - 6 and 1 - 2 - 3. Each keeps the start point of the run
    // it begins with. Nodes 3 and 5 differ only by 7 in z, which is far enough apart not to count
    // as coinciding.
    EXPECT_TRUE(pipeline->ProcessRuns(nullptr));
    ExpectAt(CVector3D(0.0f, 0.0f, 7.0f), NodeAt(1));
    ExpectAt(CVector3D(100.0f, 0.0f, 7.0f), NodeAt(3));
    ExpectAt(CVector3D(100.0f, 0.0f, 0.0f), NodeAt(5));
    ExpectAt(CVector3D(100.0f, 100.0f, 0.0f), NodeAt(6));
    // Number 4 lies within the index but no run uses it, so its slot stays empty.
    EXPECT_EQ(nullptr, pipeline->GetIndexNode(4));
}

TEST_F(RunProcessingTest, SelfLoopIsListedOnceAndIsItsOwnFarNode)
{
    // The three increments add up to zero, so the run returns to its start and no mismatch arises.
    TSuperElement* loop = AddRun(1, 1, CVector3D(5.0f, 5.0f, 5.0f),
                                 {CVector3D(100.0f, 0.0f, 0.0f), CVector3D(0.0f, 100.0f, 0.0f),
                                  CVector3D(-100.0f, -100.0f, 0.0f)});
    EXPECT_TRUE(pipeline->ProcessRuns(listing));
    const TNode* node = pipeline->GetIndexNode(1);
    ASSERT_NE(nullptr, node);
    // Both ends of the run are node 1, yet it must stand in the node's list only once.
    EXPECT_EQ(1, node->Runs.GetCount());
    EXPECT_EQ(loop, node->Runs.First());
    ExpectAt(CVector3D(5.0f, 5.0f, 5.0f), node->Position);
}

TEST_F(RunProcessingTest, CoincidingNodesAreReportedUpTo1000Nodes)
{
    for (bool extraNode : {false, true}) {
        SCOPED_TRACE(extraNode);
        // Each pass starts from a new pipeline. The assignment destroys the old one, so the global
        // pointer has to follow at once.
        pipeline = std::make_unique<TPipeline>();
        CurrentPipeline = pipeline.get();
        CheckWarningCount = 0;
        // 500 separate runs, 1000 nodes; node 2 lies where node 3 starts.
        AddRun(1, 2, CVector3D(), {CVector3D(100.0f, 0.0f, 0.0f)});
        // Node 3 starts 0.05 from node 2 at x = 100, close enough to be reported as the same
        // place.
        AddRun(3, 4, CVector3D(100.05f, 0.0f, 0.0f), {CVector3D(0.0f, 100.0f, 0.0f)});
        // The values 2 to 499 give 498 more runs with nodes 5 to 1000, spaced 1000 apart so that
        // no other pair coincides.
        for (std::int32_t k = 2; k < 500; ++k)
            AddRun(2 * k + 1, 2 * k + 2, CVector3D(1000.0f * static_cast<float>(k), 0.0f, 0.0f),
                   {CVector3D(0.0f, 0.0f, 100.0f)});
        // A self loop of a single section adds just one node, the 1001st, well away from the
        // others.
        if (extraNode)
            AddRun(1001, 1001, CVector3D(-1000.0f, 0.0f, 0.0f), {});
        std::FILE* out = std::tmpfile();
        // The expected result equals extraNode: with 1000 nodes the pair is reported and the
        // answer is false; with 1001 the same pair goes unreported and the answer is true.
        EXPECT_EQ(extraNode, pipeline->ProcessRuns(out));
        if (extraNode) {
            EXPECT_EQ("", ReadAll(out));
            EXPECT_EQ(0, CheckWarningCount);
        } else {
            EXPECT_TEXT_EQ("[Предупреждение] Совпадение координат узлов 2 и 3\n", ReadAll(out));
            EXPECT_EQ(1, CheckWarningCount);
        }
        std::fclose(out);
    }
}

TEST_F(RunProcessingTest, WithoutRunsTheIndexStaysAndNothingIsReported)
{
    // An index prepared by hand, with a node in slot 2, shows whether the processing rebuilds it
    // when there are no runs.
    pipeline->ResetNodeIndex(3);
    pipeline->SetIndexNode(2, std::make_unique<TNode>(pipeline.get()));
    TProgressLog log;
    ActiveLog = &log;
    ProgressCallback = &LogProgress;
    EXPECT_TRUE(pipeline->ProcessRuns(listing));
    EXPECT_EQ(0, log.Calls);
    EXPECT_EQ(3, pipeline->GetNodeIndexLength());
    EXPECT_NE(nullptr, pipeline->GetIndexNode(2));
}

TEST_F(RunProcessingTest, ProgressIsAnnouncedFirstAndLast)
{
    AddRun(1, 2, CVector3D(), {CVector3D(1.0f, 0.0f, 0.0f)});
    TSuperElement* second = AddRun(2, 3, CVector3D(77.0f, 0.0f, 0.0f), {CVector3D(1.0f, 0.0f, 0.0f)});
    TProgressLog log;
    ActiveLog = &log;
    ProgressCallback = &LogProgress;

    // Stopped at the first report: nothing has changed.
    log.StopAtCall = 1;
    EXPECT_FALSE(pipeline->ProcessRuns(listing));
    // Still 0, so the first report comes before the index is built, and the second run keeps its
    // given start of 77.
    EXPECT_EQ(0, pipeline->GetNodeIndexLength());
    EXPECT_EQ(77.0f, second->GetSection(0)->Coordinates.x);

    // Stopped at the last report: the model is processed, the answer false.
    log = TProgressLog();
    log.StopAtCall = 2;
    EXPECT_FALSE(pipeline->ProcessRuns(listing));
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    EXPECT_EQ((std::vector<std::int32_t>{1, 2}), log.Positions);
    EXPECT_EQ(2, log.Total);
    EXPECT_EQ(1.0f, second->GetSection(0)->Coordinates.x);

    log = TProgressLog();
    EXPECT_TRUE(pipeline->ProcessRuns(listing));
    EXPECT_EQ(2, log.Calls);
}

TEST_F(RunProcessingTest, BadNodeNumbersAreRefusedBeforeTheIndexChanges)
{
    // A good run is processed first, so the index has a known length of 2 to compare with.
    AddRun(1, 2, CVector3D(), {CVector3D(1.0f, 0.0f, 0.0f)});
    ASSERT_TRUE(pipeline->ProcessRuns(nullptr));
    for (std::int32_t bad : {0, -3, RunValueNotGiven, TPipeline::MaxIndexedNodeNumber + 1}) {
        SCOPED_TRACE(bad);
        // The start node 3 is valid and would lengthen the index to 3 if the numbers were checked
        // only while it is being filled.
        TSuperElement* run = AddRun(3, bad, CVector3D(), {CVector3D(1.0f, 0.0f, 0.0f)});
        EXPECT_THROW_TEXT(pipeline->ProcessRuns(nullptr), "Нарушение дипазона");
        EXPECT_EQ(2, pipeline->GetNodeIndexLength());
        // Removes the refused run so that the next pass meets only its own bad number.
        pipeline->DeleteRun(run);
    }
}

TEST_F(RunProcessingTest, RunWithoutSectionsIsARangeError)
{
    auto* empty = new TSuperElement(pipeline.get());
    empty->SetStartNode(1);
    empty->SetEndNode(2);
    pipeline->AppendRun(empty);
    // A run must have at least one section, as both its ends are read from its sections. The
    // centre calculation below refuses it in the same way.
    EXPECT_THROW_TEXT(pipeline->ProcessRuns(nullptr), "Нарушение дипазона");
    CVector3D centre;
    EXPECT_THROW_TEXT(pipeline->GetRunEndsCentre(centre), "Нарушение дипазона");
}

TEST_F(RunProcessingTest, NodeElementsAreAttachedAgain)
{
    AddRun(1, 2, CVector3D(), {CVector3D(1.0f, 0.0f, 0.0f)});
    // The node is created before the processing, and appending to its list alone does not tell the
    // mass where it belongs.
    TNode* node = pipeline->GetOrCreateNode(2);
    auto* mass = new TMass();
    node->Elements.Append(mass);
    ASSERT_EQ(nullptr, mass->GetNode());
    EXPECT_TRUE(pipeline->ProcessRuns(nullptr));
    // Processing sets the link from the mass back to its node, and it must lead to the node object
    // obtained above.
    EXPECT_EQ(node, mass->GetNode());
}

TEST_F(RunProcessingTest, NodeBlockListsTheFilledSlots)
{
    AddRun(1, 2, CVector3D(1000.0f, -0.5f, 0.0f), {CVector3D(1.0f, 0.0f, 0.0f)});
    AddRun(2, 5, CVector3D(), {CVector3D(0.0f, 0.5f, 0.0f)});
    ASSERT_TRUE(pipeline->ProcessRuns(nullptr));
    std::FILE* out = std::tmpfile();
    pipeline->WriteNodeBlock(out);
    // The header counts the filled slots, 3, not the highest number, 5. Numbers are written as a
    // fraction below one with an exponent: 1000 is .1 times 10 to the 4th, and zero has the
    // exponent +00. For node 5, y is -0.5 + 0.5 = 0.
    EXPECT_EQ("NODES,3,\n"
              "NODE,  1,  .100000000E+04, -.500000000E+00,  .000000000E+00\n"
              "NODE,  2,  .100100000E+04, -.500000000E+00,  .000000000E+00\n"
              "NODE,  5,  .100100000E+04,  .000000000E+00,  .000000000E+00\n"
              "END\n",
              ReadAll(out));
    std::fclose(out);
}

TEST_F(RunProcessingTest, CentreOfTheRunEnds)
{
    // Starts with values other than zero to show that the argument is overwritten even when there
    // are no runs.
    CVector3D out(9.0f, 9.0f, 9.0f);
    ExpectAt(CVector3D(), pipeline->GetRunEndsCentre(out));
    ExpectAt(CVector3D(), out);

    AddRun(1, 2, CVector3D(0.0f, 0.0f, 0.0f), {CVector3D(100.0f, 0.0f, 0.0f), CVector3D(0.0f, 50.0f, 0.0f)});
    AddRun(3, 4, CVector3D(-20.0f, 0.0f, 10.0f), {CVector3D(0.0f, 0.0f, 30.0f)});
    // The centre is the middle of the box around the run ends, not their average: x from -20 to
    // 100 gives 40, y from 0 to 50 gives 25, z from 0 to 40 gives 20. The average of x would be
    // 15.
    ExpectAt(CVector3D(40.0f, 25.0f, 20.0f), pipeline->GetRunEndsCentre(out));
    ExpectAt(CVector3D(40.0f, 25.0f, 20.0f), out);
}

TEST_F(RunProcessingTest, FindByNumberStopsAtTheFirstMatchOrNullEntry)
{
    TElementList<TElement> list;
    // These are local objects, and two of them stand in both lists, so the test relies on the
    // lists not deleting their entries.
    TMass a, b, c;
    a.SetNumber(4);
    b.SetNumber(9);
    c.SetNumber(9);
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);
    EXPECT_EQ(&b, TPipeline::FindByNumber(list, 9));
    EXPECT_EQ(nullptr, TPipeline::FindByNumber(list, 5));
    TElementList<TElement> withGap;
    withGap.Append(&a);
    withGap.Append(nullptr);
    withGap.Append(&b);
    // The null entry ends the search, so the element behind it is not found, while one before it
    // still is.
    EXPECT_EQ(nullptr, TPipeline::FindByNumber(withGap, 9));
    EXPECT_EQ(&a, TPipeline::FindByNumber(withGap, 4));
}
