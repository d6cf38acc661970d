// The static result set: offsets of every item kind, captions of variant
// and combination groups, the checks of the heads and the set's files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "Cp1251Assert.h"
#include "Flanc.h"
#include "LoadVariant.h"
#include "ResStac.h"
#include "SeismAffect.h"
#include "SeismParams.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "Section.h"
#include "Segment.h"
#include "SegmentLoad.h"
#include "ShownMessages.h"
#include "StageTables.h"
#include "TextError.h"

namespace {

// The fixture's model: P = 14 result points (11 + 2 + 1), E = 11 elements,
// T = 2 tee nodes (3, 7); run 1 carries a spring hanger at section 2 and a
// sliding support at section 3; support nodes 3 (general supports) and 9
// (a spring hanger): N = 4 support-load records.
constexpr int P = 14;
constexpr int E = 11;
constexpr int T = 2;

class StaticResultsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        base = ScratchResultPath("set");
    }
    void TearDown() override
    {
        TResStac::DeleteResultFiles(base);
        ResultFixture::TearDown();
    }

    // Three load variants and two combinations: K = 3, L = 2, five groups.
    void AddGroups()
    {
        ASSERT_EQ(1, document.LoadVariants.GetCount());
        document.LoadVariants.At(0)->SetName("Основной");
        for (const char* name : {"Зима", "Лето"}) {
            auto* variant = new TLoadVariant(&document);
            variant->SetName(name);
            document.LoadVariants.Append(variant);
        }
        for (const char* name : {"К1", "К2"}) {
            auto* combination = new TLoadCombination(&document);
            combination->SetName(name);
            document.LoadCombinations.Append(combination);
        }
    }

    // Every float of the file after the head holds its own word index, so
    // a value read back tells the byte offset it came from.
    static TResultFileWriter Indexed(TResultFileWriter writer, std::size_t bytes)
    {
        for (std::size_t word = static_cast<std::size_t>(writer.GetSize()) / 4; word < bytes / 4; ++word)
            writer.Float(static_cast<float>(word));
        return writer;
    }

    // D {1, 5, 2}: d = 2; F {1, 5}: f = 1; S {1, 8, 2} under norm 1: s = 2.
    TResultFileWriter MainHead() const
    {
        return TResultFileWriter().Head(202505, {3, 2, 3}).Int32(1).Int32(5).Int32(2).Int32(1).Int32(5)
            .Int32(1).Int32(8).Int32(2);
    }

    std::string base;
};

// H = 8 + 4 (3 + 8) = 52; item sizes 24 P = 336, 48 E = 528, 16 E + 8 T =
// 192; base block 3 x 336 + 2 x 528 + 3 x 192 = 2640, so B = 2692; group
// block G = 2 x 336 + 528 + 2 x 192 = 1584; four groups: 9028 bytes.
TEST_F(StaticResultsTest, EveryItemKindIsReadAtItsOffsetInBaseAndGroupBlocks)
{
    AddGroups();
    ASSERT_TRUE(Indexed(MainHead(), 9028).Save(base + ".rsta"));
    TResStac statics(base, &document);
    ASSERT_EQ(P, statics.PointTotal);
    ASSERT_EQ(E, statics.ElementTotal);
    ASSERT_EQ(T, static_cast<int>(statics.Tees.size()));
    EXPECT_EQ(5, statics.GroupCount);
    EXPECT_EQ(2, statics.DisplacementItemsPerGroup);
    EXPECT_EQ(1, statics.ForceItemsPerGroup);
    EXPECT_EQ(2, statics.StressItemsPerGroup);
    EXPECT_EQ(11, statics.DisplacementItemCount());
    EXPECT_EQ(6, statics.CountForceItems());
    EXPECT_EQ(11, statics.StressItemCount());

    struct TCase {
        TStaticItemKind kind;
        int item;
        int offset;
    };
    const TCase cases[] = {
        {DisplacementItems, 0, 52},   {DisplacementItems, 2, 724},  {DisplacementItems, 3, 2692},
        {DisplacementItems, 4, 3028}, {DisplacementItems, 5, 4276}, {DisplacementItems, 10, 2692 + 3 * 1584 + 336},
        {ForceItems, 0, 1060},        {ForceItems, 1, 1588},        {ForceItems, 2, 3364},
        {ForceItems, 5, 8116},        {StressItems, 0, 2116},       {StressItems, 3, 3892},
        {StressItems, 4, 4084},       {StressItems, 10, 8836},
    };
    for (const TCase& c : cases) {
        const TResultSelector item{0, c.item, -1, 0};
        const float word = static_cast<float>(c.offset / 4);
        if (c.kind == DisplacementItems) {
            ASSERT_TRUE(statics.ReadDisplacements(item)) << c.item;
            EXPECT_EQ(word, statics.RunResults[0].Displacements[0].Values[0]) << c.item;
            // Run 2 follows the 11 points of run 1.
            EXPECT_EQ(word + 66, statics.RunResults[1].Displacements[0].Values[0]) << c.item;
            EXPECT_EQ(word + 13 * 6 + 5, statics.RunResults[2].Displacements[0].Values[5]) << c.item;
        } else if (c.kind == ForceItems) {
            ASSERT_TRUE(statics.ReadForces(item)) << c.item;
            EXPECT_EQ(word, statics.RunResults[0].Elements[0].StartForces[0]) << c.item;
            EXPECT_EQ(word + 10 * 12 + 6, statics.RunResults[1].Elements[0].EndForces[0]) << c.item;
        } else {
            ASSERT_TRUE(statics.ReadStresses(item)) << c.item;
            EXPECT_EQ(word, statics.RunResults[0].Elements[0].StartStress) << c.item;
            EXPECT_EQ(word + 10 * 4 + 3, statics.RunResults[1].Elements[0].EndAllowable) << c.item;
            // The tee records follow the elements.
            EXPECT_EQ(word + 44, statics.Tees[0].Value) << c.item;
            EXPECT_EQ(word + 47, statics.Tees[1].Allowable) << c.item;
            EXPECT_TRUE(statics.HasTeeValues);
        }
    }
    // Past the item count nothing is read and the arrays stay.
    EXPECT_FALSE(statics.ReadStresses(TResultSelector{0, 11, -1, 0}));
    EXPECT_FALSE(statics.ReadDisplacements(TResultSelector{0, -1, -1, 0}));
    EXPECT_EQ(8836.0f / 4, statics.RunResults[0].Elements[0].StartStress);
}

TEST_F(StaticResultsTest, AFileThatEndsInsideItsLastItemIsRefusedWhole)
{
    AddGroups();
    ASSERT_TRUE(Indexed(MainHead(), 9028).Truncate(4).Save(base + ".rsta"));
    TResStac statics(base, &document);
    EXPECT_TRUE(statics.IsRefused());
    EXPECT_FALSE(statics.ReadStresses(TResultSelector{0, 10, -1, 0}));
    EXPECT_FALSE(statics.ReadStresses(TResultSelector{0, 9, -1, 0}));
    EXPECT_EQ(0.0f, statics.RunResults[0].Elements[0].StartStress);
}

// The set reads its items in place from the file's pages; a file cut short
// while the set is open must give false for what is gone, not a fault.
TEST_F(StaticResultsTest, AFileCutShortWhileOpenGivesWhatIsLeftAndNoMore)
{
    AddGroups();
    ASSERT_TRUE(Indexed(MainHead(), 9028).Save(base + ".rsta"));
    TResStac statics(base, &document);
    ASSERT_TRUE(statics.ReadDisplacements(TResultSelector{0, 10, -1, 0}));
    ASSERT_TRUE(statics.ReadForces(TResultSelector{0, 5, -1, 0}));
    const float last = static_cast<float>((2692 + 3 * 1584 + 336) / 4);
    EXPECT_EQ(last, statics.RunResults[0].Displacements[0].Values[0]);
    std::filesystem::resize_file(base + ".rsta", 2000);
    EXPECT_FALSE(statics.ReadDisplacements(TResultSelector{0, 10, -1, 0}));
    EXPECT_FALSE(statics.ReadForces(TResultSelector{0, 5, -1, 0}));
    EXPECT_FALSE(statics.ReadStresses(TResultSelector{0, 10, -1, 0}));
    EXPECT_EQ(last, statics.RunResults[0].Displacements[0].Values[0]);
    // The head of the file is still there.
    ASSERT_TRUE(statics.ReadDisplacements(TResultSelector{0, 0, -1, 0}));
    EXPECT_EQ(13.0f, statics.RunResults[0].Displacements[0].Values[0]);
    ASSERT_TRUE(statics.ReadForces(TResultSelector{0, 0, -1, 0}));
    EXPECT_EQ(1060.0f / 4, statics.RunResults[0].Elements[0].StartForces[0]);
}

TEST_F(StaticResultsTest, SupportLoadsFollowTheRunsThenTheNodesAndSpringsTurnTheirVerticalForce)
{
    AddGroups();
    // Ls {1, 3, 2}: l = 2; N = 4 records of 24 bytes; 3 + 4 x 2 items.
    const TResultFileWriter head = TResultFileWriter().Head(202505, {1, 3, 2});
    ASSERT_TRUE(Indexed(head, 8 + 12 + 11 * 96).Save(base + ".lsta"));
    TResStac statics(base, &document);
    EXPECT_EQ(2, statics.LoadItemsPerGroup);
    ASSERT_EQ(11, statics.LoadItemCount());
    ASSERT_EQ(2u, statics.RunResults[0].Supports.size());
    for (int item : {0, 4, 10}) {
        ASSERT_TRUE(statics.ReadSupportLoads(TResultSelector{0, item, -1, 0})) << item;
        const float word = static_cast<float>((20 + 96 * item) / 4);
        // Run 1: the hanger at section 2 first, then the sliding support.
        EXPECT_EQ(word, statics.RunResults[0].Supports[0].Loads[0]);
        EXPECT_EQ(-(word + 2), statics.RunResults[0].Supports[0].Loads[2]);
        EXPECT_EQ(word + 8, statics.RunResults[0].Supports[1].Loads[2]);
        // Node 3 (a general support) keeps its sign, node 9 (a hanger) not.
        EXPECT_EQ(word + 14, statics.NodeSupports[0].Loads[2]);
        EXPECT_EQ(-(word + 20), statics.NodeSupports[1].Loads[2]);
        EXPECT_EQ(word + 23, statics.NodeSupports[1].Loads[5]);
    }
    EXPECT_FALSE(statics.ReadSupportLoads(TResultSelector{0, 11, -1, 0}));
    // Without ".lsta" no support loads are read.
    TResStac none(base + "x", &document);
    EXPECT_FALSE(none.ReadSupportLoads(TResultSelector{0, 0, -1, 0}));
    EXPECT_EQ(0, none.LoadItemCount());
}

// What a read checked or listed once is checked again after an edit: the
// sliding support turned into a hanger turns its vertical force, a section
// more on a run refuses the items.
TEST_F(StaticResultsTest, AnEditOfTheModelIsSeenByTheNextRead)
{
    ASSERT_TRUE(Indexed(MainHead(), 2692).Save(base + ".rsta"));
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(202505, {1, 3, 2}), 8 + 12 + 3 * 96).Save(base + ".lsta"));
    TResStac statics(base, &document);
    const TResultSelector item{0, 0, -1, 0};
    ASSERT_TRUE(statics.ReadDisplacements(item));
    ASSERT_TRUE(statics.ReadSupportLoads(item));
    EXPECT_EQ(5.0f + 8, statics.RunResults[0].Supports[1].Loads[2]);

    delete first->GetSection(3)->TakeSupport();
    Put<TPrug>(first->GetSection(3));
    ASSERT_TRUE(statics.ReadSupportLoads(item));
    EXPECT_EQ(-(5.0f + 8), statics.RunResults[0].Supports[1].Loads[2]);
    EXPECT_EQ(-(5.0f + 2), statics.RunResults[0].Supports[0].Loads[2]);

    auto* section = new TSection();
    section->Increment = CVector3D(500.0f, 0.0f, 0.0f);
    document.FindRun(3)->AddSection(section);
    statics.RunResults[0].Displacements[0].Values[0] = -1.0f;
    EXPECT_FALSE(statics.ReadDisplacements(item));
    EXPECT_FALSE(statics.ReadStresses(item));
    EXPECT_EQ(-1.0f, statics.RunResults[0].Displacements[0].Values[0]);
}

TEST_F(StaticResultsTest, ItemArithmeticOverGroups)
{
    AddGroups();
    ASSERT_TRUE(Indexed(MainHead(), 9028).Save(base + ".rsta"));
    TResStac statics(base, &document);
    // Displacements: D = 3, d = 2 (stages 0 and 2 are marked per variant).
    EXPECT_EQ(0, statics.DisplacementItemGroup(2));
    EXPECT_EQ(1, statics.DisplacementItemGroup(3));
    EXPECT_EQ(4, statics.DisplacementItemGroup(10));
    EXPECT_EQ(0, statics.DisplacementItemPosition(3, 1));
    EXPECT_EQ(1, statics.DisplacementItemPosition(8, 3));
    EXPECT_EQ(8, statics.DisplacementItemIndex(1, 3));
    EXPECT_EQ(2, statics.DisplacementItemIndex(2, 0));
    EXPECT_EQ(1, statics.DisplacementItemToStage(1));
    EXPECT_EQ(0, statics.DisplacementItemToStage(3));
    EXPECT_EQ(2, statics.DisplacementItemToStage(4));
    EXPECT_EQ(2, statics.DisplacementItemToStage(10));
    // Item S is the maximum over the stages and keeps its index.
    EXPECT_EQ(3, statics.StressItemPosition(3, 1));
    EXPECT_EQ(1, statics.StressItemPosition(4, 1));
    EXPECT_EQ(1, statics.StressItemToDisplacementItem(1));  // stress code 8 -> load state 5
    EXPECT_EQ(0, statics.StressItemToForceItem(2));         // stress code 2 -> load state 1
    // Beyond S: the group g counted past the n = 2 stages of D that are no
    // test or extra state (codes 1 and 2): D + n + (g - 1) d, n + F + (g - 1) f.
    EXPECT_EQ(3 + 2 + 0 * 2, statics.StressItemToDisplacementItem(4));
    EXPECT_EQ(3 + 2 + 1 * 2, statics.StressItemToDisplacementItem(5));
    EXPECT_EQ(2 + 2 + 3 * 1, statics.StressItemToForceItem(10));
    EXPECT_EQ(2, statics.FindReferenceStressStage());
    EXPECT_EQ(-1, statics.StressItemToStage(-1));
}

TEST_F(StaticResultsTest, WithoutPerVariantStagesNoItemLiesBeyondTheStages)
{
    AddGroups();
    // F {5}: the test stage only, f = 0.
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {0, 1, 0}).Int32(5), 24 + 48 * E).Save(base + ".rsta"));
    TResStac statics(base, &document);
    EXPECT_EQ(1, statics.CountForceItems());
    EXPECT_EQ(-1, statics.ForceItemGroup(1));
    EXPECT_EQ(-1, statics.ForceItemToStage(1));
    EXPECT_FALSE(statics.ReadForceItem(1));
    EXPECT_TRUE(statics.ReadForceItem(0));
    char buffer[ItemNameSize];
    EXPECT_EQ(nullptr, statics.GetForceItemName(TResultSelector{0, 1, -1, 0}, buffer, false));
}

TEST_F(StaticResultsTest, CaptionsNameTheStageAndTheVariantOrCombination)
{
    AddGroups();
    ASSERT_TRUE(Indexed(MainHead(), 9028).Save(base + ".rsta"));
    // Ls 2: codes 1, 3, the first per variant: 2 + 4 items of 4 records.
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {1, 3}), 16 + 6 * 96).Save(base + ".lsta"));
    TResStac statics(base, &document);
    char buffer[ItemNameSize];
    const auto displacement = [&](int item) {
        const char* text = statics.GetDisplacementItemName(TResultSelector{0, item, -1, 0}, buffer, false);
        return std::string(text != nullptr ? text : "(null)");
    };
    EXPECT_TEXT_EQ("Этап 1. Вес и давление в рабочем состоянии", displacement(0));
    EXPECT_TEXT_EQ("Режим испытаний", displacement(1));
    EXPECT_TEXT_EQ("Этап 1 (Вариант нагрузки №1. Зима)", displacement(3));
    EXPECT_TEXT_EQ("Этап 2 (Вариант нагрузки №1. Зима)", displacement(4));
    EXPECT_TEXT_EQ("Этап 1 (Вариант нагрузки №2. Лето)", displacement(5));
    EXPECT_TEXT_EQ("Этап 1 (Комбинация нагрузок №1. К1)", displacement(7));
    EXPECT_TEXT_EQ("Этап 2 (Комбинация нагрузок №2. К2)", displacement(10));
    std::strcpy(buffer, "kept");
    EXPECT_EQ(buffer, statics.GetDisplacementItemName(TResultSelector{0, -1, -1, 0}, buffer, false));
    EXPECT_STREQ("kept", buffer);
    EXPECT_TEXT_EQ("Этап 1 (Комбинация нагрузок №1. К1)",
                   statics.GetForceItemName(TResultSelector{0, 4, -1, 0}, buffer, false));
    EXPECT_EQ(nullptr, statics.GetForceItemName(TResultSelector{0, -1, -1, 0}, buffer, false));
    EXPECT_TEXT_EQ("Рабочее состояние (Вариант нагрузки №1. Зима)",
                   statics.GetSupportLoadItemName(TResultSelector{0, 2, -1, 0}, buffer, false));

    // Stress captions take the group from the selector.
    const auto stress = [&](int kind, int item, int group) {
        const char* text = statics.GetStressItemName(TResultSelector{kind, item, -1, group}, buffer, false);
        return std::string(text != nullptr ? text : "(null)");
    };
    EXPECT_TEXT_EQ("Этап 1. Приведённые напряжения от давления", stress(0, 0, 0));
    EXPECT_TEXT_EQ("Этап 1. От давления (Вариант нагрузки №1. Зима)", stress(0, 3, 1));
    EXPECT_TEXT_EQ("Этап 1. От веса и давления (Вариант нагрузки №2. Лето)", stress(0, 6, 2));
    EXPECT_TEXT_EQ("Этап 1. От давления (Комбинация нагрузок №1. К1)", stress(0, 7, 3));
    EXPECT_TEXT_EQ("Максимум относительных напряжений по всем этапам", stress(1, 3, 0));
    EXPECT_TEXT_EQ("Максимум относительных напряжений по всем этапам (Вариант нагрузки №1. Зима)", stress(1, 5, 1));
    // Of kind 0 item S is the first stage of the first variant group.
    EXPECT_TEXT_EQ("Этап 1. Приведённые напряжения от давления", stress(0, 3, 0));
    EXPECT_TRUE(statics.IsMaxOverStagesItem(TResultSelector{1, 3, -1, 0}));
    EXPECT_FALSE(statics.IsMaxOverStagesItem(TResultSelector{0, 3, -1, 0}));
    document.NormCode = 2;
    EXPECT_FALSE(statics.IsMaxOverStagesItem(TResultSelector{1, 3, -1, 0}));
    document.NormCode = 1;

    EXPECT_EQ(nullptr, statics.StressGroupCaption(2, buffer));
    EXPECT_STREQ("", buffer);
    EXPECT_TEXT_EQ("Вариант нагрузки №1. Зима", statics.StressGroupCaption(3, buffer));
    EXPECT_TEXT_EQ("Комбинация нагрузок №1. К1", statics.StressGroupCaption(7, buffer));
    EXPECT_TEXT_EQ("Комбинация нагрузок №2. К2", statics.StressGroupCaption(10, buffer));
}

TEST_F(StaticResultsTest, OneVariantWithoutCombinationsHasOneGroupAndNoBrackets)
{
    ASSERT_TRUE(Indexed(MainHead(), 2692).Save(base + ".rsta"));
    TResStac statics(base, &document);
    EXPECT_EQ(1, statics.GroupCount);
    EXPECT_EQ(3, statics.DisplacementItemCount());
    EXPECT_EQ(3, statics.StressItemCount());
    char buffer[ItemNameSize];
    EXPECT_TEXT_EQ("Этап 2. Все нагрузки в рабочем состоянии",
                   statics.GetDisplacementItemName(TResultSelector{0, 2, -1, 0}, buffer, false));
}

TEST_F(StaticResultsTest, AStageWithoutRowThrowsItsText)
{
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {1, 1, 1}).Int32(77).Int32(77).Int32(77), 1088).Save(base + ".rsta"));
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {77}), 108).Save(base + ".lsta"));
    TResStac statics(base, &document);
    char buffer[ItemNameSize];
    const TResultSelector item{0, 0, -1, 0};
    EXPECT_THROW_TEXT(statics.GetDisplacementItemName(item, buffer, false), "Этап перемещений не найден");
    EXPECT_THROW_TEXT(statics.GetForceItemName(item, buffer, false), "Этап усилий не найден");
    EXPECT_THROW_TEXT(statics.GetStressItemName(item, buffer, false), "Этап напряжений не найден");
    EXPECT_THROW_TEXT(statics.GetSupportLoadItemName(item, buffer, false), "Этап нагрузок не найден");
    EXPECT_FALSE(statics.HasAllowables(item));
}

TEST_F(StaticResultsTest, BadHeadsGiveAnObjectWithoutItems)
{
    struct TCase {
        const char* name;
        TResultFileWriter file;
    };
    const TCase cases[] = {
        {"two header words", TResultFileWriter().Head(1, {1, 1}).Repeat(0.0f, 100)},
        {"negative count", TResultFileWriter().Int32(1).Int32(-3).Repeat(0.0f, 100)},
        {"huge count", TResultFileWriter().Int32(1).Int32(0x7FFFFFFF).Repeat(0.0f, 100)},
        {"negative word", TResultFileWriter().Head(1, {1, -1, 1}).Repeat(0.0f, 100)},
        {"huge word", TResultFileWriter().Head(1, {0x40000000, 1, 1}).Repeat(0.0f, 100)},
        {"codes past the end", TResultFileWriter().Head(1, {1, 1, 1}).Int32(1).Int32(1)},
        {"short head", TResultFileWriter().Int32(1)},
    };
    for (const TCase& c : cases) {
        ASSERT_TRUE(c.file.Save(base + ".rsta"));
        TResStac statics(base, &document);
        EXPECT_TRUE(statics.HeaderWords.empty()) << c.name;
        EXPECT_EQ(0, statics.DisplacementItemCount()) << c.name;
        EXPECT_EQ(0, statics.StressItemCount()) << c.name;
        EXPECT_FALSE(statics.ReadDisplacements(TResultSelector{0, 0, -1, 0})) << c.name;
        EXPECT_FALSE(statics.ReadStresses(TResultSelector{0, 0, -1, 0})) << c.name;
    }
    // The same for the support-load file.
    ASSERT_TRUE(TResultFileWriter().Int32(1).Int32(1000).Int32(1).Save(base + ".lsta"));
    TResStac statics(base, &document);
    EXPECT_EQ(0, statics.LoadItemCount());
    EXPECT_FALSE(statics.ReadSupportLoads(TResultSelector{0, 0, -1, 0}));
}

TEST_F(StaticResultsTest, UnderNorm2WithATemperatureTypeTheFirstCode6BecomesCode2)
{
    document.NormCode = 2;
    document.TypeTemp = 1;
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {0, 3, 0}).Int32(1).Int32(6).Int32(6), 32 + 3 * 48 * E).Save(base + ".rsta"));
    EXPECT_EQ((std::vector<std::int32_t>{1, 2, 6}), TResStac(base, &document).ForceStages);
    document.TypeTemp = 0;
    EXPECT_EQ((std::vector<std::int32_t>{1, 6, 6}), TResStac(base, &document).ForceStages);
}

// Under norm 8 the joints that go to the flange calculation and take their
// loads automatically get them from the operating force item (code 2) and
// from the operating data of the segments that own their section.
TEST_F(StaticResultsTest, FlangeJointsTakeTheirLoadsWhenTheSetIsRead)
{
    TSuperElement* second = document.FindRun(2);
    // Node 3 joins run 1's last pipe and run 2's pipe.
    TSegmentLoad& before = FirstLoad(*first->GetSection(6)->Segment);
    TSegmentLoad& after = FirstLoad(*second->GetSection(0)->Segment);
    before.P = 2.0f, before.Tr = 100.0f, before.Tx = -20.0f;
    after.P = -1.5f, after.Tr = -150.0f, after.Tx = 20.0f;
    auto* automatic = Put<TFlanc>(second->GetSection(0));
    auto* manual = Put<TFlanc>(first->GetSection(1));
    auto* unlisted = Put<TFlanc>(first->GetSection(4));
    // Run 1 starts at a free end: one force record there.
    auto* freeEnd = Put<TFlanc>(first->GetSection(0));
    FirstLoad(*first->GetSection(0)->Segment).P = 3.0f;
    for (TFlanc* joint : {automatic, manual, unlisted, freeEnd}) {
        joint->FlancRd = 1;
        joint->Loads.V.SetReal(1, 77.0f);
        joint->Loads.V.SetReal(2, 77.0f);
    }
    manual->Connection.SetInt(4, 1);
    unlisted->FlancRd = 0;
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {1, 2, 1}).Int32(1).Int32(1).Int32(2).Int32(1),
                        36 + 24 * P + 2 * 48 * E + 16 * E + 8 * T)
                    .Save(base + ".rsta"));

    document.NormCode = 1;
    { TResStac other(base, &document); }
    EXPECT_EQ(77.0f, automatic->Loads.V.Real(1)) << "only under norm 8";

    document.NormCode = 8;
    TResStac statics(base, &document);
    // The first value of larger magnitude wins, with its sign.
    EXPECT_EQ(2.0f, automatic->Loads.V.Real(1));
    EXPECT_EQ(-150.0f, automatic->Connection.Real(6));
    EXPECT_EQ(-20.0f, automatic->Connection.Real(7));
    // The moments come from the force item of code 2, the second of the list.
    TSixValues records[2];
    ASSERT_EQ(2, statics.CollectSectionForces(second->GetSection(0), true, records, 2));
    float bending = 0.0f, torsion = 0.0f;
    for (const TSixValues& r : records) {
        bending = std::max(bending, std::hypot(r.Values[3], r.Values[4]));
        torsion = std::max(torsion, std::fabs(r.Values[5]));
    }
    EXPECT_GT(bending, 0.0f);
    EXPECT_FLOAT_EQ(bending, automatic->Loads.V.Real(2));
    EXPECT_FLOAT_EQ(torsion, automatic->Loads.V.Real(3));
    for (TFlanc* untouched : {manual, unlisted}) {
        EXPECT_EQ(77.0f, untouched->Loads.V.Real(1));
        EXPECT_EQ(77.0f, untouched->Loads.V.Real(2));
    }
    // One record at the section: P, T and TX but no moments.
    ASSERT_EQ(1, statics.CollectSectionForces(first->GetSection(0), true, records, 2));
    EXPECT_EQ(3.0f, freeEnd->Loads.V.Real(1));
    EXPECT_EQ(77.0f, freeEnd->Loads.V.Real(2));

    // A set without the operating force stage (codes 1 and 3): the moments
    // of the set before are not kept beside the new P, T and TX.
    after.P = -4.0f;
    ASSERT_TRUE(Indexed(TResultFileWriter().Head(1, {1, 2, 1}).Int32(1).Int32(1).Int32(3).Int32(1),
                        36 + 24 * P + 2 * 48 * E + 16 * E + 8 * T)
                    .Save(base + ".rsta"));
    TResStac withoutForces(base, &document);
    EXPECT_EQ(-4.0f, automatic->Loads.V.Real(1));
    EXPECT_EQ(0.0f, automatic->Loads.V.Real(2));
    EXPECT_EQ(0.0f, automatic->Loads.V.Real(3));
    EXPECT_EQ(77.0f, freeEnd->Loads.V.Real(2));

    // A segment at run 2's joint without load records: the set is refused
    // with the range error, and no joint takes a value of it, not even run
    // 1's joint found before.
    FirstLoad(*first->GetSection(0)->Segment).P = 5.0f;
    second->GetSection(0)->Segment->Loads.Resize(0);
    RecordShownMessages();
    TResStac refused(base, &document);
    StopRecordingMessages();
    EXPECT_TRUE(refused.IsRefused());
    EXPECT_EQ(0, refused.CountForceItems());
    ASSERT_EQ(1u, Shown.size());
    EXPECT_TEXT_EQ("Нарушение дипазона\n" + base + ".rsta", Shown[0]);
    EXPECT_EQ(3.0f, freeEnd->Loads.V.Real(1));
    EXPECT_EQ(-4.0f, automatic->Loads.V.Real(1));
    EXPECT_EQ(-150.0f, automatic->Connection.Real(6));
}

TEST_F(StaticResultsTest, DeletingTheSetTakesTheBareBaseFileButNeverAFolderOfThatName)
{
    namespace fs = std::filesystem;
    for (const char* extension : {".apu", ".ite", ".iterout", ".rsta", ".lsta", ".prtc", ".bindat", ""}) {
        std::ofstream(base + extension) << "x";
        fs::permissions(base + extension, fs::perms::owner_read, fs::perm_options::replace);
    }
    const std::string copy = ScratchResultPath("copy");
    TResStac::CopyResultFiles(base, copy);
    EXPECT_TRUE(fs::exists(copy + ".bindat"));
    EXPECT_FALSE(fs::exists(copy));
    TResStac::DeleteResultFiles(base);
    for (const char* extension : {".apu", ".ite", ".iterout", ".rsta", ".lsta", ".prtc", ".bindat", ""})
        EXPECT_FALSE(fs::exists(base + extension)) << extension;
    TResStac::DeleteResultFiles(copy);
    EXPECT_FALSE(fs::exists(copy + ".apu"));
    fs::create_directory(base);
    TResStac::DeleteResultFiles(base);
    EXPECT_TRUE(fs::is_directory(base));
    fs::remove(base);
}

TEST_F(StaticResultsTest, TheMaximumOverStagesKeepsTheLargestRatioOfTheAdmittedStages)
{
    // Norm 1, S {1, 4}: code 4 is left out of the maximum.
    const int h = 8 + 4 * 5;
    TResultFileWriter file = TResultFileWriter().Head(1, {0, 0, 2}).Int32(1).Int32(4);
    for (int item = 0; item < 2; ++item) {
        for (int e = 0; e < E; ++e)
            file.Floats({item == 0 ? 50.0f : 900.0f, 100.0f, 30.0f, 0.0f});
        file.Floats({20.0f, 10.0f, 0.0f, 0.0f});
    }
    ASSERT_EQ(h + 2 * (16 * E + 8 * T), file.GetSize());
    ASSERT_TRUE(file.Save(base + ".rsta"));
    TResStac statics(base, &document);
    CResult view(&document);
    EXPECT_TRUE(statics.AccumulateMaxRelativeStress(0, &view));
    EXPECT_FLOAT_EQ(0.5f, view.RunResults[0].Elements[0].StartStress);
    // An end without allowable keeps its value.
    EXPECT_FLOAT_EQ(0.0f, view.RunResults[0].Elements[0].EndStress);
    EXPECT_FLOAT_EQ(2.0f, view.Tees[0].Value);
}

} // namespace

namespace {

TEST_F(StaticResultsTest, SeismicAllowableStressByNormWithoutAnActionKeepsFactorOne)
{
    TResStac statics(base, &document);
    struct TCase {
        std::int32_t norm;
        std::int32_t category;
        float expected;
    };
    const float reduced = 130.0f / 1.1f;
    const TCase cases[] = {{0, 0, 100.0f},  {8, 0, 100.0f},    {1, 0, reduced},   {2, 0, reduced},
                           {3, 0, reduced}, {302, 0, reduced}, {202, 5, reduced}, {202, 6, 130.0f},
                           {7, 0, 130.0f}};
    // The model has no seismic action: reference 0 names none.
    for (const TCase& c : cases) {
        document.NormCode = c.norm;
        EXPECT_FLOAT_EQ(c.expected, statics.SeismicAllowableStress(130.0f, c.category, 0)) << c.norm;
    }
    // A reference to an action takes its factor: 1.8 by default, then the
    // action's own; a reference past the list or to action 0 names none.
    auto* action = new TSeismAffect(SeismAccelerogramProjections);
    document.SeismAffects.Append(action);
    for (const std::int32_t number : {1, 0}) {
        auto* params = new TSeismParams();
        params->ActionNumber = number;
        document.SeismParamsList.Append(params);
    }
    document.NormCode = 0;
    EXPECT_NEAR(180.0f, statics.SeismicAllowableStress(130.0f, 0, 0), 1e-3f);
    action->CF2 = 2.5f;
    EXPECT_NEAR(250.0f, statics.SeismicAllowableStress(130.0f, 0, 0), 1e-3f);
    EXPECT_FLOAT_EQ(100.0f, statics.SeismicAllowableStress(130.0f, 0, 1));
    EXPECT_FLOAT_EQ(100.0f, statics.SeismicAllowableStress(130.0f, 0, 2));
}

TEST_F(StaticResultsTest, TheMaximumOfAVariantGroupTakesOnlyThatGroupsStages)
{
    // Norm 1, S {1, 2}, both per variant; five groups: base items 0 and 1,
    // group g's items 2 g and 2 g + 1. Every start has the allowable 100.
    AddGroups();
    const float starts[] = {80.0f, 80.0f, 30.0f, 40.0f, 90.0f, 95.0f, 99.0f, 99.0f, 99.0f, 99.0f};
    TResultFileWriter file = TResultFileWriter().Head(1, {0, 0, 2}).Int32(1).Int32(2);
    for (const float start : starts) {
        for (int e = 0; e < E; ++e)
            file.Floats({start, 100.0f, 0.0f, 0.0f});
        file.Floats({0.0f, 0.0f, 0.0f, 0.0f});
    }
    ASSERT_TRUE(file.Save(base + ".rsta"));
    TResStac statics(base, &document);
    ASSERT_EQ(10, statics.StressItemCount());
    struct TCase {
        std::int32_t group;
        float maximum;
    } cases[] = {{0, 0.8f}, {1, 0.4f}, {2, 0.95f}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.group);
        CResult view(&document);
        EXPECT_TRUE(statics.AccumulateMaxRelativeStress(c.group, &view));
        EXPECT_FLOAT_EQ(c.maximum, view.RunResults[0].Elements[0].StartStress);
    }
}

} // namespace
