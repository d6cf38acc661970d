/*
 * Checks the pipeline model: its element lists, default settings, reset, lookups of nodes and
 * runs, visibility, and the references that segments and soil elements hold into record lists. Two
 * ways to reach a node are kept apart. Nodes from GetOrCreateNode or AppendNode are listed and
 * found by number, while the node index is filled separately through ResetNodeIndex and
 * SetIndexNode, and its nodes carry their own list of runs. Records are referred to by position,
 * so deleting one has to shift the references to later ones. Helpers and fixtures build small runs
 * whose numbers can be followed by hand.
 */
#include "Pipeline.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "DynLib.h"
#include "Ground.h"
#include "GroundProps.h"
#include "LoadVariant.h"
#include "MSE.h"
#include "Node.h"
#include "Part.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "THistory.h"
#include "TextError.h"

namespace {
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Read as a float, the NotGiven pattern is a NaN, which compares unequal even to itself, so float
// fields holding it can only be checked by their bits.
std::int32_t BitsOf(float value)
{
    return std::bit_cast<std::int32_t>(value);
}

std::vector<int> Items(const CCellList<int>& list)
{
    // Copies from first to last. The list is circular, so this also relies on its iterators
    // stopping after one round.
    return std::vector<int>(list.begin(), list.end());
}

// The run is handed to the pipeline, so a caller must not delete the returned pointer unless
// TakeRun has released it first.
TSuperElement* AddRun(TPipeline& pipeline, std::int32_t number, std::int32_t start, std::int32_t end)
{
    TSuperElement* run = new TSuperElement(&pipeline);
    run->SetNumber(number);
    run->SetStartNode(start);
    run->SetEndNode(end);
    pipeline.AppendRun(run);
    return run;
}

// Counts its own destruction, to show who deletes list items.
struct TCounted {
    explicit TCounted(int* counter) : Counter(counter) {}
    ~TCounted() { ++*Counter; }
    int* Counter;
};
} // namespace

TEST(ElementListTest, AppendPrependAndRemoveKeepTheCircle)
{
    CCellList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetTail());
    list.Append(2);
    EXPECT_EQ(list.GetTail(), list.GetTail()->Next); // a lone cell points to itself
    list.Append(3);
    list.Prepend(1);
    // The list is 1, 2, 3 here, so index 3 equals the count: the item goes behind the last one and
    // becomes the new tail. The insertion at 1 then puts 9 between 1 and 2.
    list.InsertAt(3, 4);
    list.InsertAt(1, 9);
    EXPECT_EQ((std::vector<int>{1, 9, 2, 3, 4}), Items(list));
    EXPECT_EQ(5, list.GetCount());
    EXPECT_EQ(4, list.Last());
    EXPECT_EQ(list.GetTail()->Next->Item, list.First());

    EXPECT_TRUE(list.Remove(4)); // the tail: the cell before becomes the tail
    EXPECT_EQ(3, list.Last());
    EXPECT_EQ(1, list.GetTail()->Next->Item);
    EXPECT_FALSE(list.Remove(42));
    EXPECT_EQ(9, list.RemoveAt(1));
    EXPECT_EQ(1, list.RemoveFirst());
    EXPECT_EQ((std::vector<int>{2, 3}), Items(list));
    EXPECT_EQ(1, list.IndexOf(3));
    EXPECT_EQ(0, list.At(5)); // outside: an empty value
    // Taking out the last two items one by one covers the step from a lone cell to an empty list,
    // where the tail has to become null again. RemoveFirst on the empty list then gives the empty
    // value 0.
    EXPECT_TRUE(list.Remove(2));
    EXPECT_TRUE(list.Remove(3));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(0, list.GetCount());
    EXPECT_EQ(0, list.RemoveFirst());
}

TEST(ElementListTest, ClearLeavesItemsDeleteAllDeletesThem)
{
    int deleted = 0;
    // This object is on the stack, so neither Clear nor the list's destructor may delete it. The
    // inner block ends before the counter is read, which brings the destructor into the check.
    TCounted kept(&deleted);
    {
        TElementList<TCounted> list;
        list.Append(&kept);
        list.Clear();
        EXPECT_TRUE(list.IsEmpty());
    }
    EXPECT_EQ(0, deleted);

    TElementList<TCounted> owned;
    owned.Append(new TCounted(&deleted));
    owned.Append(new TCounted(&deleted));
    owned.DeleteAll();
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(0, owned.GetCount());
}

TEST(PipelineTest, NewPipelineHasItsDefaults)
{
    // The norm -1 is not kept: the pipeline falls back to norm 1, whereas 0 and 3 are kept as
    // given in the tests below.
    TPipeline pipeline(-1);
    EXPECT_EQ(1, pipeline.NormCode);
    EXPECT_EQ(ProgramRelease, pipeline.Release);
    EXPECT_EQ(202505, pipeline.Release);
    EXPECT_EQ(20251003, pipeline.Patch);
    EXPECT_EQ(0, pipeline.Build);
    EXPECT_FLOAT_EQ(1.2f, pipeline.KP);
    // A new pipeline is not quite empty: it holds one load variant, so CurrentVariant 0 has
    // something to point at.
    ASSERT_EQ(1, pipeline.LoadVariants.GetCount());
    EXPECT_TEXT_EQ("Основная нагрузка", pipeline.LoadVariants.First()->GetName());
    EXPECT_EQ(&pipeline, pipeline.LoadVariants.First()->GetPipeline());
    EXPECT_EQ(0, pipeline.CurrentVariant);
    EXPECT_EQ(0, pipeline.GetRuns().GetCount());
    EXPECT_EQ(0, pipeline.GetNodes().GetCount());
    EXPECT_EQ(0, pipeline.GetNodeIndexLength());
    EXPECT_EQ(0, pipeline.Parts.GetCount());
    EXPECT_EQ(0, pipeline.UMSEList.GetCount());
    EXPECT_EQ(0, pipeline.VibrModes.GetCount());
    EXPECT_EQ(0, pipeline.FrequencyList.GetCount());
    EXPECT_STREQ("", pipeline.IdentCode);
    EXPECT_STREQ("", pipeline.IdentData);

    // A sample of both tables, read through the named fields.
    EXPECT_EQ(NotGiven, pipeline.cExtNode);
    EXPECT_EQ(500, pipeline.CommonWordG);
    EXPECT_EQ(1, pipeline.uRasporComp);
    EXPECT_FLOAT_EQ(1.8f, pipeline.CommonWordF);
    EXPECT_EQ(NotGiven, pipeline.cForm);
    EXPECT_EQ(NotGiven, BitsOf(pipeline.MinFre));
    EXPECT_EQ(NotGiven, BitsOf(pipeline.Shift));
    EXPECT_FLOAT_EQ(0.00005f, pipeline.TolerFre);
    EXPECT_EQ(1000, pipeline.cFormIter);
    EXPECT_FLOAT_EQ(0.005f, pipeline.DelTimeSeiStep);
    EXPECT_EQ(5, pipeline.uStaDyn);
    EXPECT_FLOAT_EQ(0.5f, pipeline.DeltaVibr);
    EXPECT_EQ(2, pipeline.TypeMmDyn);
    EXPECT_EQ(1, pipeline.SolverVib);
    EXPECT_EQ(0, pipeline.SolverDyn);

    const TExtraSectionSettings defaults;
    EXPECT_EQ(1, pipeline.ExtraSections.Uniform);
    EXPECT_FLOAT_EQ(defaults.NearSupportStep, pipeline.ExtraSections.NearSupportStep);
}

TEST(PipelineTest, NormZeroGivesItsOwnKP)
{
    TPipeline pipeline(0);
    EXPECT_EQ(0, pipeline.NormCode);
    EXPECT_FLOAT_EQ(1.4f, pipeline.KP);
    // Reset reports true for norm 0 and false for 402 and for 3. KP follows the same split, 1.4
    // against 1.2, and is set again from the norm on each reset.
    EXPECT_TRUE(pipeline.Reset());
    EXPECT_FLOAT_EQ(1.4f, pipeline.KP);

    TPipeline other(402);
    EXPECT_FALSE(other.Reset());
    EXPECT_FLOAT_EQ(1.2f, other.KP);
}

TEST(PipelineTest, SettingTablesNameEveryFieldOnce)
{
    // Keys are the field names and each table addresses distinct fields, so
    // a slip in a table shows up here and not in a data file.
    TPipeline pipeline;
    std::set<std::string> keys;
    int count = 0;
    for (const TPipelineSetting* table : {GetCommonSettings(), GetAnalysisSettings()}) {
        // A null Key ends a table. The key set and the count run on across both tables, so a key
        // used in both of them is caught too.
        for (const TPipelineSetting* s = table; s->Key; ++s, ++count) {
            EXPECT_TRUE(keys.insert(s->Key).second) << s->Key;
            // Comparing the two null checks for inequality demands that exactly one of the member
            // pointers is set. With both set, the float one would be silently ignored below.
            EXPECT_NE(s->IntField == nullptr, s->FloatField == nullptr) << s->Key;
            const std::int32_t actual =
                s->IntField ? pipeline.*(s->IntField) : std::bit_cast<std::int32_t>(pipeline.*(s->FloatField));
            // KP depends on the norm, so the table's default need not match it. The others are
            // compared as bits, which also works for floats whose default is the NotGiven pattern.
            if (std::string(s->Key) != "KP") {
                EXPECT_EQ(s->DefaultBits, actual) << s->Key;
            }
        }
    }
    EXPECT_EQ(27 + 75, count);
    // These spot checks pin the order of the entries, not just their presence. With 27 and 75
    // entries, indexes 26 and 74 are the last ones of their tables.
    EXPECT_STREQ("NRSta", GetCommonSettings()[0].Key);
    EXPECT_STREQ("CommonWordG", GetCommonSettings()[26].Key);
    EXPECT_STREQ("cForm", GetAnalysisSettings()[0].Key);
    EXPECT_STREQ("DempForFreqSei", GetAnalysisSettings()[34].Key);
    EXPECT_STREQ("NRVib", GetAnalysisSettings()[35].Key);
    EXPECT_STREQ("SolverDyn", GetAnalysisSettings()[74].Key);
}

TEST(PipelineTest, ResetDeletesTheModelAndKeepsNormAndExtraSections)
{
    TPipeline pipeline(3);
    // Everything is moved away from its default and every list gets an item first, since a value
    // already at its default would pass whether or not Reset touches it. Patch is kept through the
    // reset, while Release goes back to the program's own.
    pipeline.Patch = 1;
    pipeline.Release = 201003;
    pipeline.ExtraSections.Step = 9.0f;
    pipeline.cItPoPr = 77;
    pipeline.KP = 3.0f;
    std::strcpy(pipeline.IdentObject, "Объект");
    pipeline.GetOrCreateNode(4);
    AddRun(pipeline, 1, 4, 5);
    pipeline.UMSEList.Append(new TMSE());
    pipeline.Parts.Append(new TPart(&pipeline));
    pipeline.LoadVariants.Append(new TLoadVariant(&pipeline));
    pipeline.FrequencyList.Append(new TSeismDamping{1, 2.0f});
    pipeline.VibrModes.Append(3);
    pipeline.ResetNodeIndex(5);

    EXPECT_FALSE(pipeline.Reset());
    EXPECT_EQ(3, pipeline.NormCode);
    EXPECT_EQ(1, pipeline.Patch);
    EXPECT_EQ(ProgramRelease, pipeline.Release);
    EXPECT_FLOAT_EQ(9.0f, pipeline.ExtraSections.Step);
    EXPECT_EQ(10, pipeline.cItPoPr);
    EXPECT_FLOAT_EQ(1.2f, pipeline.KP);
    EXPECT_STREQ("", pipeline.IdentObject);
    EXPECT_EQ(nullptr, pipeline.FindNode(4));
    EXPECT_EQ(nullptr, pipeline.FindRun(1));
    EXPECT_EQ(0, pipeline.GetNodes().GetCount());
    EXPECT_EQ(0, pipeline.GetRuns().GetCount());
    EXPECT_EQ(0, pipeline.GetNodeIndexLength());
    EXPECT_EQ(0, pipeline.UMSEList.GetCount());
    EXPECT_EQ(0, pipeline.Parts.GetCount());
    EXPECT_EQ(0, pipeline.FrequencyList.GetCount());
    EXPECT_EQ(0, pipeline.VibrModes.GetCount());
    // There were two variants before the reset. Both the added one and any change to the first are
    // gone, and a single one remains, as in a new pipeline.
    EXPECT_EQ(1, pipeline.LoadVariants.GetCount());
}

TEST(PipelineTest, GetOrCreateNodeAppendsOnlyNewNumbers)
{
    TPipeline pipeline;
    TNode* seven = pipeline.GetOrCreateNode(7);
    ASSERT_NE(nullptr, seven);
    EXPECT_EQ(7, seven->GetNumber());
    EXPECT_EQ(&pipeline, seven->GetPipeline());
    EXPECT_EQ(1, pipeline.GetNodes().GetCount());
    EXPECT_EQ(seven, pipeline.GetOrCreateNode(7));
    EXPECT_EQ(1, pipeline.GetNodes().GetCount());
    // The lower number comes second, so the lookup cannot depend on nodes being listed in
    // ascending order.
    TNode* two = pipeline.GetOrCreateNode(2);
    EXPECT_EQ(2, pipeline.GetNodes().GetCount());
    EXPECT_EQ(two, pipeline.FindNode(2));
    EXPECT_EQ(seven, pipeline.FindNode(7));
    EXPECT_EQ(nullptr, pipeline.FindNode(3));
}

TEST(PipelineTest, NodeLookupFollowsRemovalAndRenumbering)
{
    TPipeline pipeline;
    for (int n = 1; n <= 5; ++n)
        pipeline.GetOrCreateNode(n);
    TNode* three = pipeline.FindNode(3);
    // TakeNode unlists the node without deleting it, so the caller owns it from here on and
    // deletes it below. DeleteNode does both at once.
    ASSERT_TRUE(pipeline.TakeNode(three));
    EXPECT_EQ(nullptr, pipeline.FindNode(3));
    EXPECT_FALSE(pipeline.TakeNode(three)); // no longer listed
    pipeline.SetNodeNumber(three, 30);      // not listed: must not enter the index
    EXPECT_EQ(nullptr, pipeline.FindNode(30));
    delete three;

    TNode* four = pipeline.FindNode(4);
    // Renumbering through the pipeline moves the lookup entry along with the number: 4 stops
    // answering at once and 40 answers without a detour.
    pipeline.SetNodeNumber(four, 40);
    EXPECT_EQ(nullptr, pipeline.FindNode(4));
    EXPECT_EQ(four, pipeline.FindNode(40));

    // A number changed behind the index is still found under the new number
    // once the old one is asked, and never answers with a wrong node.
    TNode* five = pipeline.FindNode(5);
    five->SetNumber(50);
    EXPECT_EQ(nullptr, pipeline.FindNode(5));
    EXPECT_EQ(five, pipeline.FindNode(50));

    pipeline.DeleteNode(pipeline.FindNode(1));
    EXPECT_EQ(nullptr, pipeline.FindNode(1));
    // Of the five nodes, number 3 was taken out and number 1 deleted, which leaves 2, 40 and 50.
    EXPECT_EQ(3, pipeline.GetNodes().GetCount());
}

TEST(PipelineTest, DuplicateNumbersAnswerTheFirstListed)
{
    TPipeline pipeline;
    TNode* first = new TNode(&pipeline);
    first->SetNumber(8);
    TNode* second = new TNode(&pipeline);
    second->SetNumber(8);
    pipeline.AppendNode(first);
    pipeline.AppendNode(second);
    EXPECT_EQ(first, pipeline.FindNode(8));
    // Deleting the first node must not simply drop number 8 from the lookup, because the second
    // node still bears it and has to take over.
    pipeline.DeleteNode(first);
    EXPECT_EQ(second, pipeline.FindNode(8));

    TSuperElement* a = AddRun(pipeline, 1, 1, 2);
    TSuperElement* b = new TSuperElement(&pipeline);
    b->SetNumber(1);
    pipeline.InsertRun(0, b); // before the run of the same number
    // The insertion changes the answer although the number 1 was already known, so a remembered
    // result for it has to give way to the run that now stands first.
    EXPECT_EQ(b, pipeline.FindRun(1));
    pipeline.DeleteRun(b);
    EXPECT_EQ(a, pipeline.FindRun(1));
}

TEST(PipelineTest, RunsAreFoundByNumberAndNodePair)
{
    TPipeline pipeline;
    TSuperElement* r1 = AddRun(pipeline, 5, 1, 2);
    TSuperElement* r2 = AddRun(pipeline, 9, 2, 3);
    TSuperElement* r3 = AddRun(pipeline, 4, 3, 3);
    EXPECT_EQ(r2, pipeline.FindRun(9));
    EXPECT_EQ(nullptr, pipeline.FindRun(1));
    EXPECT_EQ(r1, pipeline.FindRunBetween(1, 2));
    // The pair is directed: the first number must be the start node and the second the end node,
    // so the run from 1 to 2 is not found as 2 to 1.
    EXPECT_EQ(nullptr, pipeline.FindRunBetween(2, 1));
    EXPECT_EQ(r3, pipeline.FindRunBetween(3, 3));

    // Numbers are given out from 1 in list order, so 5, 9, 4 become 1, 2, 3. The old numbers must
    // stop answering, and number 1, unknown a moment ago, now finds the first run.
    pipeline.RenumberRuns();
    EXPECT_EQ(1, r1->GetNumber());
    EXPECT_EQ(2, r2->GetNumber());
    EXPECT_EQ(3, r3->GetNumber());
    EXPECT_EQ(r1, pipeline.FindRun(1));
    EXPECT_EQ(nullptr, pipeline.FindRun(9));

    pipeline.SetRunNumber(r2, 20);
    EXPECT_EQ(r2, pipeline.FindRun(20));
    EXPECT_EQ(nullptr, pipeline.FindRun(2));
    ASSERT_TRUE(pipeline.TakeRun(r2));
    EXPECT_EQ(nullptr, pipeline.FindRun(20));
    delete r2;
}

TEST(PipelineTest, CountRunEnds)
{
    TPipeline pipeline;
    AddRun(pipeline, 1, 1, 2);
    AddRun(pipeline, 2, 2, 3);
    AddRun(pipeline, 3, 3, 3); // from the node to itself: once
    // Runs are counted, not line ends. Node 2 ends run 1 and starts run 2, giving 2. Node 3 ends
    // run 2 and has both ends of run 3, which adds one and not two.
    EXPECT_EQ(2, pipeline.CountRunEnds(2));
    EXPECT_EQ(2, pipeline.CountRunEnds(3));
    EXPECT_EQ(1, pipeline.CountRunEnds(1));
    EXPECT_EQ(0, pipeline.CountRunEnds(4));
}

TEST(PipelineTest, FirstRunAtNodeGoesThroughTheNodeIndex)
{
    TPipeline pipeline;
    TSuperElement* hidden = AddRun(pipeline, 1, 1, 2);
    // This run gets no sections at all and is still found as visible below, so a run without
    // segments does not count as hidden.
    TSuperElement* shown = AddRun(pipeline, 2, 2, 3);
    // A run is shown when one of its segments is.
    hidden->AddSection(new TSection());
    hidden->AddSection(new TSection());
    hidden->SetSectionSegment(0, new TSegment());
    hidden->GetSection(0)->Segment->SetVisible(false);
    // Sizes the index for nodes 1 to 3. It has to come before SetIndexNode, which refuses numbers
    // outside that range, as it does for 4 and 0 below.
    pipeline.ResetNodeIndex(3);
    auto node = std::make_unique<TNode>(&pipeline);
    node->SetNumber(2);
    node->Runs.Append(hidden);
    node->Runs.Append(shown);
    // The raw pointer is saved first, because the unique_ptr is empty once the index has taken
    // over the node. After the index is reset further down, this pointer must not be used any
    // more.
    TNode* indexed = node.get();
    ASSERT_TRUE(pipeline.SetIndexNode(2, std::move(node)));
    EXPECT_FALSE(pipeline.SetIndexNode(4, std::make_unique<TNode>(&pipeline)));
    EXPECT_FALSE(pipeline.SetIndexNode(0, std::make_unique<TNode>(&pipeline)));

    EXPECT_EQ(indexed, pipeline.GetIndexNode(2));
    EXPECT_EQ(hidden, pipeline.FirstRunAtNode(2));
    EXPECT_EQ(hidden, indexed->GetFirstRun());
    EXPECT_EQ(shown, pipeline.FirstVisibleRunAtNode(2));
    // Out-of-range numbers, an empty slot and a slot whose node is missing all answer null instead
    // of failing.
    EXPECT_EQ(nullptr, pipeline.FirstRunAtNode(0));
    EXPECT_EQ(nullptr, pipeline.FirstRunAtNode(4));
    EXPECT_EQ(nullptr, pipeline.FirstRunAtNode(1)); // no entry there
    EXPECT_EQ(nullptr, pipeline.FirstVisibleRunAtNode(3));

    // Node-index nodes do not own their runs: deleting the index leaves them.
    pipeline.ResetNodeIndex(0);
    EXPECT_EQ(hidden, pipeline.FindRun(1));
    EXPECT_EQ(2, pipeline.GetRuns().GetCount());
}

TEST(ExtraSectionSettingsTest, RecordIsPacked24Bytes)
{
    TExtraSectionSettings settings;
    settings.Uniform = 0;
    settings.Soil = 1;
    settings.Supports = 0;
    settings.Step = 2.5f;
    settings.MinSoilStep = 0.5f;
    settings.MaxSoilStep = 7.0f;
    settings.NearSupportStep = 0.25f;
    settings.MinSupportDistance = 3.0f;
    settings.SelectedOnly = 1; // not stored
    settings.InDiameters = 0;

    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    settings.Write(file);
    // Three flag bytes, five 4-byte floats and one more flag byte make 3 + 20 + 1 = 24, with no
    // padding in between.
    EXPECT_EQ(24, std::ftell(file));
    std::rewind(file);
    unsigned char bytes[24];
    ASSERT_EQ(24u, std::fread(bytes, 1, 24, file));
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(1, bytes[1]);
    float step = 0;
    // Step starts at offset 3, right after the flags, so it is not aligned for a float and is
    // copied out instead of read through a cast pointer. The fifth float starts at 3 + 4 * 4 = 19.
    std::memcpy(&step, bytes + 3, 4);
    EXPECT_FLOAT_EQ(2.5f, step);
    float distance = 0;
    std::memcpy(&distance, bytes + 19, 4);
    EXPECT_FLOAT_EQ(3.0f, distance);
    EXPECT_EQ(0, bytes[23]);

    std::rewind(file);
    TExtraSectionSettings read;
    read.Read(file);
    EXPECT_EQ(0, read.Uniform);
    EXPECT_EQ(0, read.Supports);
    EXPECT_FLOAT_EQ(0.5f, read.MinSoilStep);
    EXPECT_FLOAT_EQ(7.0f, read.MaxSoilStep);
    EXPECT_FLOAT_EQ(0.25f, read.NearSupportStep);
    EXPECT_EQ(0, read.InDiameters);
    EXPECT_EQ(0, read.SelectedOnly);
    std::fclose(file);
}

TEST(ExtraSectionSettingsTest, ShortRecordLeavesSettingsAlone)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    // Ten zero bytes cover the flags and part of the floats. If Read stored fields as they came
    // in, Uniform would turn from 1 to 0 before the failure, so it must have the whole record
    // before it assigns anything.
    const unsigned char partial[10] = {0, 0, 0};
    std::fwrite(partial, 1, sizeof partial, file);
    std::rewind(file);
    TExtraSectionSettings settings;
    EXPECT_THROW_TEXT(settings.Read(file), "Ошибка при чтении файла!");
    EXPECT_EQ(1, settings.Uniform);
    EXPECT_FLOAT_EQ(5.0f, settings.Step);
    std::fclose(file);

    settings.Step = 1.0f;
    settings.InDiameters = 0;
    // Init puts changed fields back to the same defaults that the constructor gives.
    settings.Init();
    EXPECT_FLOAT_EQ(5.0f, settings.Step);
    EXPECT_EQ(1, settings.InDiameters);
}

namespace {
// Run 1 from node 1 to node 2 and run 2 from node 3 to node 2, each of three
// sections: a vertex with a segment, an intermediate point, the end vertex.
class RunEndsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 2; ++n) {
            // Both runs end at node 2 and start at nodes of their own, so node 2 shows which run
            // is preferred and the other two show the plain case.
            TSuperElement* run = AddRun(Pipeline, n, n == 1 ? 1 : 3, 2);
            for (int i = 0; i < 3; ++i) {
                TSection* section = new TSection();
                if (i == 1)
                    section->Distance = 50.0f;
                run->AddSection(section);
            }
            TSegment* segment = new TSegment();
            run->GetSection(0)->Segment = segment;
            Segments.push_back(segment);
        }
    }

    TPipeline Pipeline;
    std::vector<TSegment*> Segments;
};
} // namespace

TEST_F(RunEndsFixture, SectionsAndSegmentsAtRunEnds)
{
    const TSuperElement* run1 = Pipeline.FindRun(1);
    const TSuperElement* run2 = Pipeline.FindRun(2);
    EXPECT_EQ(run1->GetSection(0), Pipeline.FindNodeSection(1));
    // Both runs have a section at node 2. Run 1 is listed first, so its last section is the
    // answer.
    EXPECT_EQ(run1->GetSection(2), Pipeline.FindNodeSection(2));
    EXPECT_EQ(run2->GetSection(0), Pipeline.FindNodeSection(3));
    EXPECT_EQ(nullptr, Pipeline.FindNodeSection(4));

    EXPECT_EQ(Segments[0], Pipeline.FindNodeSegment(1));
    // The end: the segment of the last vertex before the last section.
    EXPECT_EQ(Segments[0], Pipeline.FindNodeSegment(2));
    EXPECT_EQ(nullptr, Pipeline.FindNodeSegment(4));

    std::vector<TSegment*> list;
    // The return value is the length of the list afterwards, not the number added. Node 2 gives
    // two segments, and node 3 then adds one to the same list, so the second call returns 3.
    EXPECT_EQ(2, Pipeline.CollectSegmentsAtNode(2, list));
    EXPECT_EQ((std::vector<TSegment*>{Segments[0], Segments[1]}), list);
    EXPECT_EQ(3, Pipeline.CollectSegmentsAtNode(3, list)); // appends
    EXPECT_EQ(Segments[1], list.back());

    Segments[0]->SetVisible(false);
    EXPECT_EQ(Segments[1], Pipeline.FindVisibleSegmentAtNode(2));
    EXPECT_EQ(nullptr, Pipeline.FindVisibleSegmentAtNode(1));
}

TEST_F(RunEndsFixture, NodeSegmentOfARunWithoutSectionsIsARangeFault)
{
    // The two lookups differ on a run without sections: asking for the segment throws at either
    // end, while asking for the section just gives null.
    AddRun(Pipeline, 3, 7, 8);
    EXPECT_THROW_TEXT(Pipeline.FindNodeSegment(7), "Нарушение дипазона");
    EXPECT_THROW_TEXT(Pipeline.FindNodeSegment(8), "Нарушение дипазона");
    EXPECT_EQ(nullptr, Pipeline.FindNodeSection(7));
}

TEST_F(RunEndsFixture, NodeFollowsItsEndSegments)
{
    TNode* node = Pipeline.GetOrCreateNode(2);
    EXPECT_EQ(Segments[0], node->GetEndSegment());
    std::vector<TSegment*> list;
    EXPECT_EQ(2, node->CollectSegments(list));

    // Not yet attached, the element shows its own flag, which the node sets.
    TElement* marker = new TElement();
    node->Elements.Append(marker);
    Segments[0]->SetVisible(false);
    // UpdateVisibility pushes the node's state into the element, and one visible end segment is
    // enough. The first segment is hidden here but the second is not, so the marker is shown until
    // both are hidden.
    node->UpdateVisibility();
    EXPECT_TRUE(marker->IsVisible());
    Segments[1]->SetVisible(false);
    node->UpdateVisibility();
    EXPECT_FALSE(marker->IsVisible());

    // Attached, it asks the node, which asks its end segments.
    node->AttachElements();
    EXPECT_FALSE(node->IsVisible());
    Segments[1]->SetVisible(true);
    EXPECT_TRUE(node->IsVisible());
    EXPECT_TRUE(marker->IsVisible());
    // Node 1 has just the hidden segment of run 1, node 3 the visible one of run 2, and node 9 has
    // no run, which counts as not visible.
    EXPECT_FALSE(Pipeline.IsNodeVisible(1));
    EXPECT_TRUE(Pipeline.IsNodeVisible(3));
    EXPECT_FALSE(Pipeline.IsNodeVisible(9));

    // GetSection goes through the node index.
    EXPECT_EQ(nullptr, node->GetSection());
    Pipeline.ResetNodeIndex(3);
    auto indexed = std::make_unique<TNode>(&Pipeline);
    indexed->SetNumber(2);
    // The index entry deliberately leaves out run 1. A plain search of the pipeline would meet
    // that run first, so getting run 2's section proves that the entry's own run list is used.
    indexed->Runs.Append(Pipeline.FindRun(2));
    Pipeline.SetIndexNode(2, std::move(indexed));
    EXPECT_EQ(Pipeline.FindRun(2)->GetSection(2), node->GetSection());
    // The index lists run 2 only: run 1's segment no longer counts.
    Segments[0]->SetVisible(true);
    Segments[1]->SetVisible(false);
    EXPECT_FALSE(Pipeline.IsNodeVisible(2));
}

namespace {
// Returns a fixed diameter, so the expected maximum at a node does not depend on how real segments
// work theirs out.
class TSizedSegment : public TSegment {
public:
    explicit TSizedSegment(float diameter) : Diameter(diameter) {}
    float GetDiameter() const override { return Diameter; }
    float Diameter;
};
} // namespace

TEST(NodeDiameterTest, LargestSegmentAtTheRunEnds)
{
    TPipeline pipeline;
    const float diameters[] = {100.0f, 150.0f};
    for (int n = 1; n <= 2; ++n) {
        TSuperElement* run = AddRun(pipeline, n, n, n + 1);
        run->AddSection(new TSection());
        run->AddSection(new TSection());
        run->GetSection(0)->Segment = new TSizedSegment(diameters[n - 1]);
    }
    EXPECT_FLOAT_EQ(100.0f, pipeline.GetOrCreateNode(1)->GetDiameter());
    // Node 2 lies between both runs, so it gets the larger of 100 and 150. Node 3 gets 150 from
    // the segment at the run's first section, as the last section has none.
    EXPECT_FLOAT_EQ(150.0f, pipeline.GetOrCreateNode(2)->GetDiameter());
    EXPECT_FLOAT_EQ(150.0f, pipeline.GetOrCreateNode(3)->GetDiameter());
    EXPECT_FLOAT_EQ(0.0f, pipeline.GetOrCreateNode(9)->GetDiameter());
    // A node that belongs to no pipeline has no runs to look through and must answer 0 rather than
    // fail, just like node 9, which no run touches.
    TNode free;
    EXPECT_FLOAT_EQ(0.0f, free.GetDiameter());
}

TEST(PipelineReferencesTest, DeletingAHistoryKeepsSegmentReferencesOnTheirRecords)
{
    TPipeline pipeline;
    TTHistory* histories[3];
    // The loop variable is a reference to the array slot, so each new pointer is also kept in the
    // array for the identity checks after the deletion.
    for (TTHistory*& h : histories) {
        h = new TTHistory();
        pipeline.THistories.Append(h);
    }
    TSuperElement* run = AddRun(pipeline, 1, 1, 2);
    std::vector<TSegment*> segments;
    // TH is a zero-based position in the history list and -1 means no reference. The four values
    // cover a reference before the deleted record, one after it, none, and the deleted record
    // itself.
    for (int th : {0, 2, -1, 1}) {
        run->AddSection(new TSection());
        TSegment* segment = new TSegment();
        segment->TH = th;
        run->GetSection(run->GetSectionCount() - 1)->Segment = segment;
        segments.push_back(segment);
    }
    EXPECT_TRUE(pipeline.IsTHistoryUsed(2));
    EXPECT_FALSE(pipeline.IsTHistoryUsed(3));

    // The caller deletes only what is unused: drop history 1's user first.
    segments[3]->TH = -1;
    ASSERT_FALSE(pipeline.IsTHistoryUsed(1));
    // Position 1 goes, so a reference of 2 has to become 1 to stay on its record, while 0 and -1
    // are left as they are. Decrementing all of them would break both.
    pipeline.DeleteTHistory(1);
    EXPECT_EQ(2, pipeline.THistories.GetCount());
    EXPECT_EQ(histories[0], pipeline.THistories.At(0));
    EXPECT_EQ(histories[2], pipeline.THistories.At(1));
    EXPECT_EQ(0, segments[0]->TH);
    EXPECT_EQ(1, segments[1]->TH); // still the same record
    EXPECT_EQ(-1, segments[2]->TH);

    // Outside the list nothing is removed and no reference moves.
    pipeline.DeleteTHistory(5);
    pipeline.DeleteTHistory(-1);
    EXPECT_EQ(2, pipeline.THistories.GetCount());
    EXPECT_EQ(1, segments[1]->TH);
}

namespace {
// Two runs of four sections; soil elements with given soil references.
class SoilFixture : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 2; ++n) {
            TSuperElement* run = AddRun(Pipeline, n, n, n + 1);
            for (int i = 0; i < 4; ++i)
                run->AddSection(new TSection());
            Runs.push_back(run);
        }
        // Three records, so soil references 1 to 3 are valid. Unlike TH, these count from 1, and 0
        // means no reference.
        for (int k = 0; k < 3; ++k)
            Pipeline.GroundPropsList.Append(new TGroundProps());
    }
    // Run and section count from 0 here, while the three soil references count from 1. The element
    // is handed to the run, so tests may read the returned pointer but must not delete it.
    TGround* AddSoil(int run, int section, std::int32_t base, std::int32_t fill, std::int32_t side)
    {
        auto* soil = new TGround();
        soil->GrnO = base;
        soil->GrnZ = fill;
        soil->GrnB = side;
        EXPECT_EQ(1, Runs[static_cast<std::size_t>(run)]->AttachSoilAt(section, soil));
        return soil;
    }

    TPipeline Pipeline;
    std::vector<TSuperElement*> Runs;
};
} // namespace

TEST_F(SoilFixture, BuriedRunsAndSoilRecordsInUse)
{
    EXPECT_FALSE(Pipeline.HasBuriedRuns());
    EXPECT_FALSE(Pipeline.IsSoilRecordUsed(1));
    // The element refers to records 1 and 3 through different fields and leaves the other one at
    // 0, so a search that looks at a single field would miss one of them. Record 2 stays unused.
    AddSoil(1, 2, 1, 0, 3);
    EXPECT_TRUE(Pipeline.HasBuriedRuns());
    EXPECT_FALSE(Runs[0]->HasSoil());
    for (std::int32_t n : {1, 3}) {
        EXPECT_TRUE(Pipeline.IsSoilRecordUsed(n)) << n;
        EXPECT_TRUE(Pipeline.IsGroundPropsUsed(n)) << n;
        EXPECT_TRUE(Runs[1]->HasSoilRecord(n)) << n;
        EXPECT_FALSE(Runs[0]->HasSoilRecord(n)) << n;
    }
    EXPECT_FALSE(Pipeline.IsGroundPropsUsed(2));
    EXPECT_FALSE(Pipeline.IsSoilRecordUsed(2));
}

TEST_F(SoilFixture, DeletingASoilRecordKeepsReferencesOnTheirRecords)
{
    TGroundProps* first = Pipeline.GroundPropsList.At(0);
    TGroundProps* third = Pipeline.GroundPropsList.At(2);
    TGround* a = AddSoil(0, 1, 1, 3, 0);
    TGround* b = AddSoil(1, 2, 3, 3, 1);
    // Record 2 stands at list position 1. The first element's references 1, 3, 0 become 1, 2, 0
    // and the second's 3, 3, 1 become 2, 2, 1: those above the deleted number drop by one, the
    // others stay.
    Pipeline.DeleteGroundProps(2);
    ASSERT_EQ(2, Pipeline.GroundPropsList.GetCount());
    EXPECT_EQ(first, Pipeline.GroundPropsList.At(0));
    EXPECT_EQ(third, Pipeline.GroundPropsList.At(1));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 0}), (std::vector<std::int32_t>{a->GrnO, a->GrnZ, a->GrnB}));
    EXPECT_EQ((std::vector<std::int32_t>{2, 2, 1}), (std::vector<std::int32_t>{b->GrnO, b->GrnZ, b->GrnB}));

    // Out of range nothing goes and no reference moves.
    for (std::int32_t index : {0, 3, -1})
        Pipeline.DeleteGroundProps(index);
    EXPECT_EQ(2, Pipeline.GroundPropsList.GetCount());
    EXPECT_EQ(2, b->GrnO);

    // A reference to the deleted record itself does not slide onto the one
    // before it.
    Pipeline.DeleteGroundProps(1);
    EXPECT_EQ(0, a->GrnO);
    EXPECT_EQ(1, a->GrnZ);
    EXPECT_EQ(0, b->GrnB);
}

TEST_F(SoilFixture, DynamicDofsAndSoilOnEveryRun)
{
    EXPECT_FALSE(Pipeline.HasDynamicDofs());
    Pipeline.SetDynamicDofsOnAllRuns(0);
    EXPECT_TRUE(Pipeline.HasDynamicDofs());
    // With four sections per run, just the inner ones, 1 and 2, are given an entry; the first and
    // last sections of each run stay without.
    for (const TSuperElement* run : Runs) {
        EXPECT_EQ(nullptr, run->FindDynLibAtSection(0));
        EXPECT_NE(nullptr, run->FindDynLibAtSection(1));
        EXPECT_NE(nullptr, run->FindDynLibAtSection(2));
        EXPECT_EQ(nullptr, run->FindDynLibAtSection(3));
    }
    Pipeline.DeleteAllDynamicDofs();
    EXPECT_FALSE(Pipeline.HasDynamicDofs());

    // One soil element on each run, so removing them from the first run alone would not pass.
    // Record 2 stops being in use once the element that refers to it is gone.
    AddSoil(0, 1, 1, 1, 1);
    AddSoil(1, 2, 2, 2, 2);
    Pipeline.DeleteAllGroundElements();
    EXPECT_FALSE(Pipeline.HasBuriedRuns());
    EXPECT_FALSE(Pipeline.IsGroundPropsUsed(2));
}
