// The result items of a fitting taken from the static results: the stress
// criteria marked for fittings and the values at a tee node or a run place.
#include <algorithm>
#include <cfloat>
#include <memory>

#include "Cp1251Assert.h"
#include "LoadVariant.h"
#include "OrvJoint.h"
#include "ResStac.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"

namespace {
// The fixture's model: 14 points, 11 elements (run 1: 0-9, run 2: 10, run 3
// none), tee nodes 3 and 7.
constexpr int E = 11;

// Stage s, element k: start (1000 s + 10 k + 1, 500 - k), end (1000 s +
// 10 k + 5, 400 - k); element 0 starts with (99999, 1); tees (7000 + s, 77)
// and (8000 + s, 88).
float StartStress(int s, int k) { return k == 0 ? 99999.0f : 1000.0f * s + 10.0f * k + 1.0f; }
float StartAllowable(int k) { return k == 0 ? 1.0f : 500.0f - k; }
float EndStress(int s, int k) { return 1000.0f * s + 10.0f * k + 5.0f; }
float EndAllowable(int k) { return 400.0f - k; }

class FittingItemsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        document.NormCode = 1;
        base = ScratchResultPath("fitting");
        // D {1}, F {1}, S {1, 8, 2}: no groups.
        TResultFileWriter writer;
        writer.Head(202505, {1, 1, 3}).Int32(1).Int32(1).Int32(1).Int32(8).Int32(2);
        writer.Repeat(0.0f, 6 * 14 + 12 * E);
        for (int s = 0; s < 3; ++s) {
            for (int k = 0; k < E; ++k)
                writer.Floats({StartStress(s, k), StartAllowable(k), EndStress(s, k), EndAllowable(k)});
            writer.Floats({7000.0f + s, 77.0f, 8000.0f + s, 88.0f});
        }
        ASSERT_TRUE(writer.Save(base + ".rsta"));
        statics = std::make_unique<TResStac>(base, &document);
        ASSERT_EQ(3, statics->StressItemCount());
    }
    void TearDown() override
    {
        statics.reset();
        TResStac::DeleteResultFiles(base);
        ResultFixture::TearDown();
    }

    std::string base;
    std::unique_ptr<TResStac> statics;
};

TEST_F(FittingItemsTest, OnlyStagesMarkedForFittingsGiveItems)
{
    std::vector<TResultItem> items;
    EXPECT_EQ(2, statics->BuildResultItems(items, false));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(1, items[0].Kind);
    EXPECT_EQ(2, items[1].Kind); // 8, the pressure test, is not for fittings
    EXPECT_TEXT_EQ("Этап 1. Эффективные напряжения от веса и давления", items[1].GetCaption());
    EXPECT_EQ(0, items[1].LoadIndex);
    // No coating stages here; a set without stress items adds nothing.
    EXPECT_EQ(0, statics->BuildResultItems(items, true));
    TResStac empty(ScratchResultPath("none"), &document);
    EXPECT_EQ(0, empty.BuildResultItems(items, false));
    EXPECT_EQ(2u, items.size());
}

TEST_F(FittingItemsTest, PairsAtAPointComeFromTheElementsBesideIt)
{
    const struct {
        int run, point;
        float left, right;
    } cases[] = {
        {1, 0, StartStress(2, 0), StartStress(2, 0)},
        {1, 3, EndStress(2, 2), StartStress(2, 3)},
        {1, 10, EndStress(2, 9), EndStress(2, 9)},
        {2, 1, EndStress(2, 10), EndStress(2, 10)},
    };
    for (const auto& c : cases) {
        TStressPair pairs[2];
        ASSERT_TRUE(statics->ReadStressPairAtPoint(2, c.run, c.point, pairs)) << c.run << " " << c.point;
        EXPECT_FLOAT_EQ(c.left, pairs[0].Stress);
        EXPECT_FLOAT_EQ(c.right, pairs[1].Stress);
    }
    TStressPair pairs[2];
    EXPECT_FALSE(statics->ReadStressPairAtPoint(2, 3, 0, pairs));  // run 3 has no element
    EXPECT_FALSE(statics->ReadStressPairAtPoint(2, 4, 0, pairs));  // no run 4
    EXPECT_FALSE(statics->ReadStressPairAtPoint(2, 1, 11, pairs)); // past the run
    EXPECT_FALSE(statics->ReadStressPairAtPoint(3, 1, 0, pairs));  // no stage 3
}

TEST_F(FittingItemsTest, ARunPlaceTakesTheEndsUpToTheNextVertex)
{
    // The elbow at section 5: elements 5 to 8 (points 5 to 9).
    TResultItem elbow;
    elbow.Kind = 2;
    statics->FillRunItem(elbow, 1, 5);
    EXPECT_FLOAT_EQ(EndStress(2, 8), elbow.PipeStress);
    EXPECT_FLOAT_EQ(EndAllowable(8), elbow.PipeAllowable);
    // From the run's first section the first element's start is left out.
    TResultItem first;
    first.Kind = 1;
    statics->FillRunItem(first, 1, 0);
    EXPECT_FLOAT_EQ(EndStress(0, 4), first.PipeStress);
    EXPECT_FLOAT_EQ(EndAllowable(4), first.PipeAllowable);
    // A larger value already held stays.
    TResultItem held;
    held.Kind = 1;
    held.PipeStress = 1e6f;
    statics->FillRunItem(held, 1, 5);
    EXPECT_FLOAT_EQ(1e6f, held.PipeStress);
    TResultItem missing;
    missing.Kind = 1;
    statics->FillRunItem(missing, 9, 0);
    EXPECT_FLOAT_EQ(FLT_MAX, missing.PipeAllowable);
}

TEST_F(FittingItemsTest, ATeeNodeTakesItsOwnRecordAndAnEndNodeItsRuns)
{
    TResultItem tee;
    tee.Kind = 2;
    statics->FillTeeItem(tee, 3);
    EXPECT_FLOAT_EQ(7002.0f, tee.PipeStress);
    EXPECT_FLOAT_EQ(77.0f, tee.PipeAllowable);
    TResultItem end;
    end.Kind = 1;
    statics->FillTeeItem(end, 5); // run 1 starts here: element 0's start pair
    EXPECT_FLOAT_EQ(StartStress(0, 0), end.PipeStress);
    EXPECT_FLOAT_EQ(StartAllowable(0), end.PipeAllowable);
}

// A node that is no tee compares the pairs of its runs: run 1 ends at node 3
// with its last element's end pair, run 2 starts there with its first
// element's start pair.
TEST_F(FittingItemsTest, ANodeOfRunsTakesTheLargerStressAndTheSmallerAllowable)
{
    auto& tees = statics->TeeNodeNumbers;
    tees.erase(std::remove(tees.begin(), tees.end(), 3), tees.end());
    TResultItem item;
    item.Kind = 1;
    statics->FillTeeItem(item, 3);
    EXPECT_FLOAT_EQ(StartStress(0, 10), item.PipeStress); // 101 over run 1's 95
    EXPECT_FLOAT_EQ(EndAllowable(9), item.PipeAllowable);  // 391 under run 2's 490
}

TEST_F(FittingItemsTest, AFittingFillsEachItemByItsKind)
{
    class TTee : public TOrvElement {
    public:
        int GetKind() const override { return FittingTee; }
        bool AcceptsAnalysisKind(int) const override { return true; }
    } tee;
    tee.NodeNumber = 7;
    TOrvJoint joint;
    joint.RunNumber = 1;
    joint.SectionIndex = 5;
    for (TOrvElement* fitting : {static_cast<TOrvElement*>(&tee), static_cast<TOrvElement*>(&joint)})
        statics->BuildResultItems(fitting->ResultItems, false);
    statics->FillFittingResultItems(tee);
    statics->FillFittingResultItems(joint);
    EXPECT_FLOAT_EQ(8002.0f, tee.ResultItems[1].PipeStress);
    EXPECT_FLOAT_EQ(88.0f, tee.ResultItems[1].PipeAllowable);
    EXPECT_FLOAT_EQ(EndStress(0, 8), joint.ResultItems[0].PipeStress);
}
} // namespace

namespace {
TEST_F(FittingItemsTest, ItemsOfAVariantGroupCarryItsNameInBrackets)
{
    statics.reset();
    document.LoadVariants.At(0)->SetName("Основной");
    auto* variant = new TLoadVariant(&document);
    variant->SetName("Зима");
    document.LoadVariants.Append(variant);
    TResultFileWriter writer;
    // Two groups: the base block and one of d = f = 1, s = 2.
    writer.Head(202505, {1, 1, 3}).Int32(1).Int32(1).Int32(1).Int32(8).Int32(2);
    writer.Repeat(0.0f, (2 * (336 + 528) + 5 * (16 * E + 8 * 2)) / 4);
    ASSERT_TRUE(writer.Save(base + ".rsta"));
    TResStac grouped(base, &document);
    ASSERT_EQ(5, grouped.StressItemCount());
    std::vector<TResultItem> items;
    EXPECT_EQ(2, grouped.BuildResultItems(items, false));
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ(1, items[2].Kind);
    EXPECT_TEXT_EQ("Этап 1. От давления (Вариант нагрузки №1. Зима)", items[2].GetCaption());
    EXPECT_EQ(2, items[3].Kind);
}
} // namespace

namespace {
// A second load variant (a test): its items take its own stresses and its own
// load case, not the first variant's.
TEST_F(FittingItemsTest, ItemsOfAVariantGroupTakeThatGroupsStressesAndLoadCase)
{
    statics.reset();
    auto* test = new TLoadVariant(&document);
    test->SetName("Гидроиспытание");
    document.LoadVariants.Append(test);
    TResultFileWriter writer;
    // Group 0 holds the stress stages {1, 8, 2} as "stages" 0 to 2 of the
    // values; group 1 its two per-variant stages {1, 2} as 3 and 4.
    writer.Head(202505, {1, 1, 3}).Int32(1).Int32(1).Int32(1).Int32(8).Int32(2);
    const auto stresses = [&](int s) {
        for (int k = 0; k < E; ++k)
            writer.Floats({StartStress(s, k), StartAllowable(k), EndStress(s, k), EndAllowable(k) - s});
        writer.Floats({7000.0f + s, 77.0f - s, 8000.0f + s, 88.0f - s});
    };
    writer.Repeat(0.0f, 6 * 14 + 12 * E);
    for (int s = 0; s < 3; ++s)
        stresses(s);
    writer.Repeat(0.0f, 6 * 14 + 12 * E);
    stresses(3);
    stresses(4);
    ASSERT_TRUE(writer.Save(base + ".rsta"));
    TResStac grouped(base, &document);
    ASSERT_EQ(5, grouped.StressItemCount());
    ASSERT_EQ(2, grouped.CountForceItems());

    class TTee : public TOrvElement {
    public:
        int GetKind() const override { return FittingTee; }
        bool AcceptsAnalysisKind(int) const override { return true; }
    } tee;
    tee.NodeNumber = 7;
    TOrvJoint joint;
    joint.RunNumber = 1;
    joint.SectionIndex = 5;
    for (TOrvElement* fitting : {static_cast<TOrvElement*>(&tee), static_cast<TOrvElement*>(&joint)}) {
        grouped.BuildResultItems(fitting->ResultItems, false);
        grouped.FillFittingResultItems(*fitting);
        ASSERT_EQ(4u, fitting->ResultItems.size());
    }
    // Item by item: its group's force item (the index of the fitting's load
    // case), and the values of the stage it names in that group.
    const struct {
        int kind, load, stage;
    } rows[] = {{1, 0, 0}, {2, 0, 2}, {1, 1, 3}, {2, 1, 4}};
    for (std::size_t n = 0; n < 4; ++n) {
        const auto& row = rows[n];
        for (const TOrvElement* fitting : {static_cast<const TOrvElement*>(&tee), static_cast<const TOrvElement*>(&joint)}) {
            const TResultItem& item = fitting->ResultItems[n];
            EXPECT_EQ(row.kind, item.Kind) << n;
            EXPECT_EQ(row.load, item.LoadIndex) << n;
        }
        EXPECT_FLOAT_EQ(8000.0f + row.stage, tee.ResultItems[n].PipeStress) << n;
        EXPECT_FLOAT_EQ(88.0f - row.stage, tee.ResultItems[n].PipeAllowable) << n;
        // The elbow's elements 5 to 8: the largest is the end of 8, the
        // smallest allowable too.
        EXPECT_FLOAT_EQ(EndStress(row.stage, 8), joint.ResultItems[n].PipeStress) << n;
        EXPECT_FLOAT_EQ(EndAllowable(8) - row.stage, joint.ResultItems[n].PipeAllowable) << n;
    }
    EXPECT_TEXT_EQ("Этап 1. От давления (Вариант нагрузки №1. Гидроиспытание)", joint.ResultItems[2].GetCaption());
}
} // namespace
