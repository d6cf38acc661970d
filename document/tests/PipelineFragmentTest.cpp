#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Affects.h"
#include "DocumentFixture.h"
#include "GroundProps.h"
#include "Ground.h"
#include "Mat.h"
#include "MertvOpor.h"
#include "Node.h"
#include "PipelineFragment.h"
#include "Segment.h"
#include "Troinik.h"
#include "UndoRecord.h"
#include "Vibr.h"

namespace {

TMat* NewMaterial(const char* name)
{
    TMat* material = TMat::CreateForNorm(1);
    material->SetName(name);
    material->AddRow()->Values[0] = 20.0f;
    return material;
}

void ExpectNear(const CVector3D& expected, const CVector3D& actual)
{
    EXPECT_NEAR(expected.x, actual.x, 1e-3);
    EXPECT_NEAR(expected.y, actual.y, 1e-3);
    EXPECT_NEAR(expected.z, actual.z, 1e-3);
}

// Source: run 1 from node 1 to 2 along x, run 2 from 2 to 3 along y; run 2's
// pipes name material 2 and carry a soil element, node 1 an anchor, node 3 a
// vibration load naming action 2. Material 1, soil 1 and action 1 are unused.
class FragmentTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        source.Materials.Append(NewMaterial("unused"));
        source.Materials.Append(NewMaterial("St20"));
        source.GroundPropsList.Append(new TGroundProps());
        auto* soil = new TGroundProps();
        soil->E = 12.0f;
        soil->SetName("Песок");
        source.GroundPropsList.Append(soil);
        source.VibrAffects.Append(new TVibrAffect());
        auto* action = new TVibrAffect();
        action->AppendHarmonic({2.0f, 50.0f, 0.0f});
        source.VibrAffects.Append(action);

        AddPipeRun(source, 1, 1, 2);
        TSuperElement* second = AddPipeRun(source, 2, 2, 3, 2, CVector3D(0.0f, 1000.0f, 0.0f));
        second->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
        second->UpdateGeometry();
        for (TSegment* segment : second->GetSegments())
            segment->MatDB = 2;
        auto* ground = new TGround(second->GetSection(0));
        ground->GrnO = 2;
        ground->GrnB = -1;
        ground->GrnZ = -1;
        second->GetSection(0)->AttachElement(ground);
        source.GetOrCreateNode(1)->Elements.Append(new TMertvOpor());
        auto* vibr = new TVibr();
        vibr->ActionNumber = 2;
        source.GetOrCreateNode(3)->Elements.Append(vibr);
        source.GetOrCreateNode(3)->AttachElements();
    }

    // The block of both runs, based at the node.
    std::vector<char> Block(std::int32_t baseNode = 1)
    {
        std::vector<TSuperElement*> runs(source.GetRuns().begin(), source.GetRuns().end());
        return WritePipelineFragment(source, runs, baseNode);
    }

    TPipelineDoc source;
};

TEST_F(FragmentTest, PastedIntoAnEmptyProjectTheFragmentEqualsItsSource)
{
    const std::vector<char> block = Block();
    TPipelineFragment fragment;
    std::string error;
    ASSERT_EQ(TFragmentRead::Read, ReadPipelineFragment(block.data(), block.size(), document, fragment, error));
    TFragmentPlacement placement;
    placement.Break = true;
    TUndoRecord undo;
    PastePipelineFragment(document, fragment, placement, undo);

    // Only the used shared records travel, so drop the unused ones from the source.
    const auto dropFirst = [](auto& list) {
        auto* first = list.First();
        list.Remove(first);
        delete first;
    };
    dropFirst(source.Materials);
    dropFirst(source.GroundPropsList);
    dropFirst(source.VibrAffects);
    for (TSegment* segment : source.FindRun(2)->GetSegments())
        segment->MatDB = 1;
    static_cast<TGround*>(source.FindRun(2)->GetSection(0)->Elements.First())->GrnO = 1;
    static_cast<TVibr*>(source.FindNode(3)->Elements.First())->ActionNumber = 1;
    source.SetExternalNodeCount(0x7FFFFFFF, nullptr);
    EXPECT_EQ(ProjectImage(source), ProjectImage(document));
}

TEST_F(FragmentTest, ASoilNumberWithoutItsRecordKeepsItsValueWhileTheOthersAreRenumbered)
{
    auto* ground = static_cast<TGround*>(source.FindRun(2)->GetSection(0)->Elements.First());
    ground->GrnB = 5; // the source lists two soils only
    const std::vector<char> block = Block();
    TPipelineFragment fragment;
    std::string error;
    ASSERT_EQ(TFragmentRead::Read, ReadPipelineFragment(block.data(), block.size(), document, fragment, error));
    TFragmentPlacement placement;
    placement.Break = true;
    TUndoRecord undo;
    PastePipelineFragment(document, fragment, placement, undo);
    const TSuperElement* pasted = document.FindRun(2);
    ASSERT_NE(nullptr, pasted);
    const auto* soil = static_cast<const TGround*>(pasted->GetSection(0)->Elements.First());
    EXPECT_EQ(1, soil->GrnO);
    EXPECT_EQ(5, soil->GrnB);
    EXPECT_EQ(-1, soil->GrnZ);
}

TEST_F(FragmentTest, TheBaseNodesRunEndGoesToTheInsertionPointOrTheOriginWhenNoRunTouchesIt)
{
    // Run 1 of the source starts at the origin, node 2 lies at (2000, 0, 0).
    const struct {
        std::int32_t Base;
        CVector3D Start;
    } cases[] = {
        {1, CVector3D(100, 200, 300)},
        {2, CVector3D(-1900, 200, 300)},
        {7, CVector3D(100, 200, 300)},  // no pasted run touches node 7: the base point is the origin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Base);
        TPipelineDoc target;
        const std::vector<char> block = Block(c.Base);
        TPipelineFragment fragment;
        std::string error;
        ASSERT_EQ(TFragmentRead::Read, ReadPipelineFragment(block.data(), block.size(), target, fragment, error));
        TFragmentPlacement placement;
        placement.Break = true;
        placement.InsertionPoint = CVector3D(100, 200, 300);
        TUndoRecord undo;
        PastePipelineFragment(target, fragment, placement, undo);
        ASSERT_EQ(2, target.GetRuns().GetCount());
        const TSuperElement* first = target.FindRun(1);
        ASSERT_NE(nullptr, first);
        ExpectNear(c.Start, first->GetSection(0)->Coordinates);
        // An empty model offsets nothing: the source's node numbers survive.
        EXPECT_EQ(1, first->GetStartNode());
        EXPECT_EQ(2, first->GetEndNode());
        EXPECT_NE(nullptr, target.FindNode(3));
    }
}

TEST_F(FragmentTest, NodeNumbersThatTheRenumberingWouldOverflowAreRefusedBeforeAnyChange)
{
    const std::vector<char> block = Block();
    TPipelineFragment fragment;
    std::string error;
    ASSERT_EQ(TFragmentRead::Read, ReadPipelineFragment(block.data(), block.size(), document, fragment, error));
    AddPipeRun(document, 1, 1, 2);
    const std::string before = ProjectImage(document);
    fragment.Runs.back()->SetEndNode(INT32_MAX - 1);
    TFragmentPlacement placement;
    TUndoRecord undo;
    try {
        PastePipelineFragment(document, fragment, placement, undo);
        ADD_FAILURE() << "pasted";
    } catch (const CTextError& failure) {
        EXPECT_STREQ(FragmentNodeRangeText, failure.what());
    }
    EXPECT_EQ(before, ProjectImage(document));
}

TEST_F(FragmentTest, PastesIntoAModelAsTheDialogSays)
{
    struct Case {
        const char* name;
        bool brk, merge;
        int transform;
        float a[3];
        CVector3D delta;
        std::int32_t start1, end1, end2;
        CVector3D end2Point;
    };
    // Target: run 1 from node 1 (origin) to 2 at x = 2000, and run 2 from 5
    // at (2000, 2000, 0) to 6 further along x. Pasting at node 2 puts the
    // fragment's base node 1 there; the offset is 6.
    const Case cases[] = {
        {"connect", false, false, 0, {}, {}, 2, 8, 9, {4000, 2000, 0}},
        {"break", true, false, 0, {}, {0, 0, 500}, 7, 8, 9, {4000, 2000, 500}},
        {"rotate", false, false, 1, {0, 0, 90}, {}, 2, 8, 9, {0, 2000, 0}},
        {"reflect", false, false, 2, {1, 0, 0}, {}, 2, 8, 9, {0, 2000, 0}},
        // Run 1 of the fragment ends at (4000, 0, 0): no node there. Run 2
        // starts there and ends at (4000, 2000, 0), which is node 6's place;
        // the fragment's node 3 (now 9) is left with no run end, its
        // vibration load still on it.
        {"merge", false, true, 0, {}, {}, 2, 8, 6, {4000, 2000, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPipelineDoc target;
        target.Materials.Append(NewMaterial("St20"));
        AddPipeRun(target, 1, 1, 2);
        TSuperElement* far = AddPipeRun(target, 2, 5, 6, 2);
        far->GetSection(0)->Coordinates = CVector3D(2000.0f, 2000.0f, 0.0f);
        far->UpdateGeometry();
        const std::vector<char> block = Block();
        TPipelineFragment fragment;
        std::string error;
        ASSERT_EQ(TFragmentRead::Read, ReadPipelineFragment(block.data(), block.size(), target, fragment, error));
        TFragmentPlacement placement;
        placement.InsertionNode = 2;
        placement.InsertionPoint = CVector3D(2000.0f, 0.0f, 0.0f) + c.delta;
        placement.Break = c.brk;
        placement.Merge = c.merge;
        placement.Transform = c.transform;
        std::copy(c.a, c.a + 3, c.transform == 1 ? placement.Angles : placement.Normal);
        TUndoRecord undo;
        PastePipelineFragment(target, fragment, placement, undo);
        ASSERT_EQ(4, target.GetRuns().GetCount());
        const TSuperElement* first = target.FindRun(3);
        const TSuperElement* second = target.FindRun(4);
        EXPECT_EQ(c.start1, first->GetStartNode());
        EXPECT_EQ(c.end1, first->GetEndNode());
        EXPECT_EQ(c.end1, second->GetStartNode());
        EXPECT_EQ(c.end2, second->GetEndNode());
        ExpectNear(c.end2Point, second->GetSection(second->GetSectionCount() - 1)->Coordinates);
        // The anchor of the base node went to its new number.
        const TNode* base = target.FindNode(c.start1);
        ASSERT_NE(nullptr, base);
        EXPECT_NE(nullptr, dynamic_cast<const TMertvOpor*>(base->Elements.First()));
        // The equal material is not duplicated; the action is appended and named anew.
        EXPECT_EQ(1, target.Materials.GetCount());
        for (const TSegment* segment : second->GetSegments())
            EXPECT_EQ(1, segment->MatDB);
        ASSERT_EQ(1, target.VibrAffects.GetCount());
        const TNode* loaded = target.FindNode(9);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(1, static_cast<const TVibr*>(loaded->Elements.First())->ActionNumber);
    }
}

} // namespace

namespace {

class FragmentPasteTest : public FragmentTest {
protected:
    // A target holding a run from node 1 to 2 and records equal to those the
    // fragment uses, so that a paste appends nothing to its lists.
    void SetUp() override
    {
        FragmentTest::SetUp();
        AddRun(1, 1, 2);
        document.Materials.Append(NewMaterial("St20"));
        auto* soil = new TGroundProps();
        soil->E = 12.0f;
        soil->SetName("Песок");
        document.GroundPropsList.Append(soil);
        auto* action = new TVibrAffect();
        action->AppendHarmonic({2.0f, 50.0f, 0.0f});
        document.VibrAffects.Append(action);
        placement.InsertionNode = 2;
        placement.InsertionPoint = CVector3D(2000.0f, 0.0f, 0.0f);
    }
    TFragmentPlacement placement;
};

TEST_F(FragmentPasteTest, UndoGivesBackTheProjectOfBefore)
{
    const std::string before = ModelImage();
    const std::vector<char> block = Block();
    ASSERT_TRUE(PasteDocumentFragment(document, block.data(), block.size(), placement));
    EXPECT_EQ(3, document.GetRuns().GetCount());
    EXPECT_EQ(1, document.Materials.GetCount());
    EXPECT_EQ(1, document.GroundPropsList.GetCount());
    EXPECT_EQ(1, document.VibrAffects.GetCount());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ((std::pair<int, int>(HintModelReplaced, 0)), document.Hints.back());
    document.Undo();
    EXPECT_EQ(before, ModelImage());
}

TEST_F(FragmentPasteTest, ABlockThatDoesNotReadLeavesTheProjectAsItWas)
{
    const std::string before = ModelImage();
    const std::vector<char> block = Block();
    struct Bad {
        std::vector<char> bytes;
        const char* message;
    };
    std::vector<Bad> bad;
    auto older = block;
    const std::int32_t release = FragmentRelease - 1;
    std::memcpy(older.data(), &release, sizeof release);
    bad.push_back({older, FragmentEarlierReleaseText});
    // Every cut, record boundaries among them.
    for (std::size_t n = 0; n < block.size(); ++n)
        bad.push_back({std::vector<char>(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n)),
                       FragmentDamagedText});
    // A material count beyond the block.
    auto counted = block;
    const std::int32_t count = 1000;
    std::memcpy(counted.data() + 8, &count, sizeof count);
    bad.push_back({counted, FragmentDamagedText});
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.bytes.size());
        shell.Questions.clear();
        EXPECT_FALSE(PasteDocumentFragment(document, b.bytes.data(), b.bytes.size(), placement));
        ASSERT_EQ(1u, shell.Questions.size());
        EXPECT_EQ(b.message, shell.Questions[0]);
        ASSERT_EQ(before, ModelImage());
    }
    EXPECT_TRUE(document.GetUndoList().IsEmpty());

    // A later release reads like the current one.
    auto later = block;
    const std::int32_t next = FragmentRelease + 1;
    std::memcpy(later.data(), &next, sizeof next);
    EXPECT_TRUE(PasteDocumentFragment(document, later.data(), later.size(), placement));
    EXPECT_EQ(3, document.GetRuns().GetCount());
}

// Merging takes the fragment's node 3 (now 9) off every run end; the node
// still comes in under its number, its vibration load on it.
TEST_F(FragmentPasteTest, AMergedNodeLeftWithoutRunEndsIsStillAddedWithItsLoads)
{
    TSuperElement* far = AddRun(2, 5, 6);
    far->GetSection(0)->Coordinates = CVector3D(2000.0f, 2000.0f, 0.0f);
    far->UpdateGeometry();
    placement.Merge = true;
    const std::vector<char> block = Block();
    ASSERT_TRUE(PasteDocumentFragment(document, block.data(), block.size(), placement));
    EXPECT_TRUE(shell.Balloons.empty()) << testing::PrintToString(shell.Balloons);
    const TNode* loaded = document.FindNode(9);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(0, document.CountRunEnds(9));
    const auto* vibr = dynamic_cast<const TVibr*>(loaded->FindElementOfKind(TVibr().GetKindCode()));
    ASSERT_NE(nullptr, vibr);
    EXPECT_EQ(1, vibr->ActionNumber);
    // One undo step takes it out again with the runs.
    document.Undo();
    EXPECT_EQ(nullptr, document.FindNode(9));
}

TEST_F(FragmentPasteTest, CopyTakesTheSelectedRunsAtTheCurrentNode)
{
    std::vector<char> block;
    EXPECT_FALSE(BuildDocumentFragment(source, block));
    EXPECT_TRUE(shell.Balloons.empty());

    TSuperElement* run = source.FindRun(2);
    source.SelectRun(run);
    source.SelectSegment(run->GetSegments()[0]);
    source.SetCurrentSection(run->GetSection(1));
    EXPECT_FALSE(BuildDocumentFragment(source, block));
    ASSERT_EQ(1u, shell.Balloons.size());
    EXPECT_EQ(FragmentNoBaseNodeText, shell.Balloons[0]);

    source.SetCurrentSection(run->GetSection(2));
    ASSERT_TRUE(BuildDocumentFragment(source, block));
    EXPECT_EQ(WritePipelineFragment(source, {run}, 3), block);

    // Without a current section a model with runs has no insertion node.
    CVector3D point;
    std::int32_t node = -1;
    EXPECT_FALSE(FindFragmentInsertion(document, point, node));
    EXPECT_EQ(FragmentNoInsertionNodeText, shell.Balloons.back());
    TPipelineDoc empty;
    EXPECT_TRUE(FindFragmentInsertion(empty, point, node));
    EXPECT_EQ(0, node);
}

} // namespace

namespace {

TEST_F(DocumentTest, TheBaseNodesTeeIsPlacedWhereThreeRunsNowMeet)
{
    // Target: a straight main line through node 2.
    AddRun(1, 1, 2);
    TSuperElement* on = AddRun(2, 2, 3);
    on->GetSection(0)->Coordinates = CVector3D(2000.0f, 0.0f, 0.0f);
    on->UpdateGeometry();
    document.ProcessRuns(nullptr);
    // Fragment: a branch along y whose base node 1 carries a tee.
    TPipelineDoc source;
    TSuperElement* branch = AddPipeRun(source, 1, 1, 2, 2, CVector3D(0.0f, 1000.0f, 0.0f));
    auto* tee = new TTroinik();
    tee->Dmag = 219.0f;
    tee->Smag = 8.0f;
    tee->Dst = 219.0f;
    tee->Sst = 8.0f;
    tee->Lmag = 400.0f;
    tee->Lst = 200.0f;
    source.GetOrCreateNode(1)->Elements.Append(tee);
    const std::vector<char> block = WritePipelineFragment(source, {branch}, 1);

    TFragmentPlacement placement;
    placement.InsertionNode = 2;
    placement.InsertionPoint = CVector3D(2000.0f, 0.0f, 0.0f);
    ASSERT_TRUE(PasteDocumentFragment(document, block.data(), block.size(), placement));
    ASSERT_EQ(3, document.CountRunEnds(2));
    const TNode* junction = document.FindNode(2);
    ASSERT_NE(nullptr, junction);
    const auto* placed = dynamic_cast<const TTroinik*>(junction->FindElementOfKind(tee->GetKindCode()));
    ASSERT_NE(nullptr, placed);
    EXPECT_FLOAT_EQ(219.0f, placed->Dst);
    int tees = 0;
    for (const TElement* element : junction->Elements)
        tees += dynamic_cast<const TTroinik*>(element) != nullptr;
    EXPECT_EQ(1, tees);
    // The stub piece was cut off the main pipe before the node.
    EXPECT_GT(document.FindRunBetween(1, 2)->GetSectionCount(), 3);
    // The pasted node 1 became node 2, which exists: it is not added twice.
    EXPECT_EQ(nullptr, document.FindNode(3 + 1));
}

} // namespace

namespace {

TEST_F(DocumentTest, ATeeWithItsOwnBranchSizesLeavesTheNodeAndTheStubTakesItsNeighboursPipe)
{
    TPipelineDoc source;
    TSuperElement* branch = AddPipeRun(source, 1, 1, 2, 2, CVector3D(0.0f, 1000.0f, 0.0f));
    auto* stub = static_cast<TPipe*>(branch->GetSegments()[0]);
    stub->Dh = 108.0f;
    stub->S = 6.0f;
    auto* tee = new TTroinik();
    tee->Type = 2;
    source.GetOrCreateNode(1)->Elements.Append(tee);
    const std::vector<char> block = WritePipelineFragment(source, {branch}, 1);

    TFragmentPlacement placement;
    placement.Break = true;
    ASSERT_TRUE(PasteDocumentFragment(document, block.data(), block.size(), placement));
    const TSuperElement* pasted = document.FindRun(1);
    ASSERT_NE(nullptr, pasted);
    const auto* end = static_cast<const TPipe*>(pasted->GetSegments()[0]);
    EXPECT_FLOAT_EQ(219.0f, end->Dh);
    EXPECT_FLOAT_EQ(8.0f, end->S);
    // On a straight line the stub merges into its neighbour; the ends stay.
    ASSERT_EQ(2, pasted->GetSectionCount());
    EXPECT_EQ(1u, pasted->GetSegments().size());
    const CVector3D span = pasted->GetSection(1)->Coordinates - pasted->GetSection(0)->Coordinates;
    EXPECT_NEAR(0.0f, span.x, 0.01f);
    EXPECT_NEAR(2000.0f, span.y, 0.01f);
    EXPECT_NEAR(0.0f, span.z, 0.01f);
    const TNode* base = document.FindNode(1);
    EXPECT_TRUE(base == nullptr || base->FindElementOfKind(tee->GetKindCode()) == nullptr);
}

} // namespace
