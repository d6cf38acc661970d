/*
 * Exercises the general support, TCommonOpor, through its text and binary forms, model checks,
 * template merging, variant edits with undo, result checks and view texts. A typical test sets the
 * number of load variants, fills Stiffness and Displacements by variant and direction, calls one
 * operation and compares exact text, sizes or values. The variant count has to be set before a
 * support is created, because its per-variant arrays are sized from the current pipeline.
 * Directions are indexed 0 to 5 as X, Y, Z, RX, RY, RZ, and a stiffness of 1 stands for a rigid
 * direction. Shared state, such as the current pipeline, the warning counters and the chosen
 * units, is reset or restored where a later step depends on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "MertvOpor.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {

class CommonOporTest : public SupportFixture {
protected:
    // Writes the records into a fresh scratch file and hands back all its text, so a caller can
    // compare the whole output at once, including the order of the blocks.
    std::string DatText(TCommonOpor& support)
    {
        TScratch file;
        support.WriteDatRecords(file.File, 1);
        return file.Text();
    }
};

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The second variant is chosen to disagree with the first. Y is 1 and then 250, yet it is written
// as rigid (LINK,2,1) and the 250 is dropped; RX is 0 and then 7, so it gets no LINK block at all.
// Z and RY are elastic in the first variant and therefore carry one STIFF line per variant, even
// where the second value is 0.
TEST_F(CommonOporTest, DataFileDirectionsAreJudgedByTheFirstVariant)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    // Per direction the stiffness of the first and of the second variant:
    // X rigid in both, Y rigid in the first only, Z elastic, RX free in the
    // first only, RY elastic in the first only, RZ free.
    const float stiffness[2][6] = {{1.0f, 1.0f, 40.0f, 0.0f, 1.5f, 0.0f}, {1.0f, 250.0f, 60.0f, 7.0f, 0.0f, 0.0f}};
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            support->Stiffness.At(i).Values[d] = stiffness[i][d];
    // These two values show which blocks carry which lines: ONEWAY is 1 only in the Z block and 0
    // in the others, and CF_FRIC appears for X, Y and Z but not for the rotation RY.
    support->Oneway = 1;
    support->Ktr1 = 0.3f;
    // In a DISP line the variant index comes last, after the six values, so this 2.5 has to appear
    // as the fourth number of the line ending in 1.
    support->Displacements.At(1).Values[3] = 2.5f;
    const std::string text = DatText(*support);
    EXPECT_EQ("SUPPORT,1,1\nDISP,0,0,0,0,0,0,0\nDISP,0,0,0,2.5,0,0,1\nTYPECS,0\n"
              "LINK,1,1\nONEWAY,0\nCF_FRIC,0.3,0\nEND\n"
              "LINK,2,1\nONEWAY,0\nCF_FRIC,0.3,0\nEND\n"
              "LINK,3,2\nSTIFF,40,0\nSTIFF,60,1\nONEWAY,1\nCF_FRIC,0.3,0\nEND\n"
              "LINK,5,2\nSTIFF,1.5,0\nSTIFF,0,1\nONEWAY,0\nEND\n"
              "END\n",
              text);

    // Reading it back: a rigid direction is rigid in every variant, an
    // elastic one takes its stiffness per variant.
    const float expected[2][6] = {{1.0f, 1.0f, 40.0f, 0.0f, 1.5f, 0.0f}, {1.0f, 1.0f, 60.0f, 0.0f, 0.0f, 0.0f}};
    TScratch file;
    // The reader starts after the SUPPORT header, so the first line is cut off and the text begins
    // with DISP.
    file.Set(text.substr(text.find('\n') + 1));
    TCommonOpor back;
    ASSERT_TRUE(back.ReadDatRecords(file.File));
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d) {
            // The round trip is not an identity. Y comes back as 1 in the second variant instead
            // of 250, and RX as 0 instead of 7, because the text kept only the first variant's
            // kind of direction.
            EXPECT_EQ(expected[i][d], back.Stiffness.At(i).Values[d]) << i << d;
            EXPECT_EQ(support->Displacements.At(i).Values[d], back.Displacements.At(i).Values[d]) << i << d;
        }
    EXPECT_EQ(1, back.Oneway);
    EXPECT_FLOAT_EQ(0.3f, back.Ktr1);
}

// With two variants the valid indices are 0 and 1, so DISP with index 2 and STIFF with index 7
// both throw. The same STIFF line under LINK,9 passes, since a block with an unknown direction is
// skipped without checking its index.
TEST_F(CommonOporTest, DataFileReaderRules)
{
    SetVariantCount(2);
    // The ok field is read only for rows without an error text; a row with one is expected to
    // throw and returns nothing to compare.
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"DISP,1,2,3,4,5,6,2\nEND\n", false, "Нарушение дипазона"},
        {"LINK,1,2\nSTIFF,5,7\nEND\nEND\n", false, "Нарушение дипазона"},
        {"LINK,9,2\nSTIFF,5,7\nEND\nEND\n", true, nullptr}, // bad direction: nothing stored
        {"ONEWAY,1\nLINK,1,1\nONEWAY,1\nEND\nEND\n", true, nullptr},
        {"TYPECS,1\nANGLE,30\n", true, nullptr}, // the file ends without END
    };
    for (const Case& c : cases) {
        TScratch file;
        file.Set(c.text);
        TCommonOpor support;
        if (c.error != nullptr) {
            EXPECT_THROW_TEXT(support.ReadDatRecords(file.File), c.error);
        } else {
            EXPECT_EQ(c.ok, support.ReadDatRecords(file.File)) << c.text;
            // The fourth row sets ONEWAY,1 both outside a block and inside the X block, and
            // neither may reach the support.
            EXPECT_EQ(0, support.Oneway) << c.text; // only the Z block sets it
        }
    }
}

// Each size is spelled out as the sum of its parts. With two variants, 48 is 2 variants x 6 floats
// x 4 bytes, and the 4 before it is the variant count. The 202505 record comes to 184 bytes, the
// 202110 and 201811 ones to 128, 201810 to 104 and 200510 to 56. Older layouts have no count and
// hold the first variant alone.
TEST_F(CommonOporTest, ProjectRecordLayoutsByRelease)
{
    SetVariantCount(2);
    TCommonOpor support;
    support.Stiffness.At(0).Values[2] = 1.0f;
    support.Stiffness.At(1).Values[2] = 5.0f;
    support.Displacements.At(0).Values[4] = 0.25f;
    support.Pdop[2][0] = 100.0f;
    support.Pdop[2][1] = 150.0f;
    support.Ldop[1] = 3.0f;
    support.LCS = 1;
    support.Angle = 45.0f;
    struct Case {
        int release;
        long size;
    };
    const Case cases[] = {
        {202505, 4 + 48 + 4 + 48 + 20 + 48 + 12},
        {202110, 24 + 12 + 20 + 12 + 48 + 12},
        {201811, 24 + 12 + 20 + 12 + 48 + 12},
        {201810, 24 + 12 + 20 + 12 + 24 + 12},
        {200510, 24 + 12 + 20},
    };
    for (const Case& c : cases) {
        TScratch file;
        support.WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size()) << c.release;
        // Writing leaves the position at the end of the file, so the reader would find no data
        // without this.
        file.Rewind();
        TCommonOpor back;
        ASSERT_TRUE(back.ReadFromStream(file.File, c.release)) << c.release;
        EXPECT_EQ(1.0f, back.Stiffness.At(0).Values[2]);
        // What a layout does not store must read back as zero. The second variant's stiffness
        // survives only in the newest layout here, although the support read back still has a slot
        // for it.
        EXPECT_EQ(c.release > 202110 ? 5.0f : 0.0f, back.Stiffness.At(1).Values[2]) << c.release;
        EXPECT_EQ(45.0f, back.Angle);
        // The 200510 record ends after the three linear displacements and the five single values,
        // so a rotation such as index 4 and the permissible loads are absent from it.
        EXPECT_EQ(c.release >= 200511 ? 0.25f : 0.0f, back.Displacements.At(0).Values[4]);
        EXPECT_EQ(c.release >= 200511 ? 100.0f : 0.0f, back.Pdop[2][0]);
        // The second limit of each pair was added after 201810, which accounts for the step from
        // 24 to 48 bytes between those two rows.
        EXPECT_EQ(c.release >= 201811 ? 150.0f : 0.0f, back.Pdop[2][1]) << c.release;
    }
}

// Splits the file into 32-bit words in the machine's own byte order. A tail shorter than four
// bytes is dropped by the division, so a comparison of words does not notice one. The copy avoids
// reading a char buffer through an int pointer.
std::vector<std::int32_t> Words(TScratch& file)
{
    const std::string bytes = file.Text();
    std::vector<std::int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

// Gives the bit pattern of a float, so that floats and integers can stand in one expected list and
// are compared exactly, without rounding.
std::int32_t Bits(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// The record's words in the file's order, for the current and an old layout:
// a swap written and read alike would pass a round trip.
TEST_F(CommonOporTest, ProjectRecordWordsInFileOrder)
{
    SetVariantCount(2);
    TCommonOpor support;
    // The formulas give each slot its own number: stiffnesses are 11 to 16 and 21 to 26,
    // displacements 31 to 36 and 41 to 46. A value written to the wrong place, variant or
    // direction therefore shows up as a mismatch.
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d) {
            support.Stiffness.At(i).Values[d] = 10.0f * (i + 1) + d + 1;
            support.Displacements.At(i).Values[d] = 10.0f * (i + 3) + d + 1;
        }
    support.Ktr1 = 0.1f;
    support.Ktr2 = 0.2f;
    support.Oneway = 1;
    support.LCS = 1;
    support.Angle = 45.0f;
    for (int k = 0; k < 6; ++k) {
        support.Pdop[k][0] = 100.0f + k;
        support.Pdop[k][1] = 200.0f + k;
    }
    for (int k = 0; k < 3; ++k)
        support.Ldop[k] = 301.0f + k;

    // The leading 2 is the variant count, and it is repeated before the displacements. The whole
    // list has 1 + 12 + 1 + 12 + 5 + 12 + 3 = 46 words, which is the 184 bytes of the 202505
    // layout.
    std::vector<std::int32_t> current = {2};
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            current.push_back(Bits(10.0f * (i + 1) + d + 1));
    current.push_back(2);
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            current.push_back(Bits(10.0f * (i + 3) + d + 1));
    for (std::int32_t word : {Bits(0.1f), Bits(0.2f), 1, 1, Bits(45.0f)})
        current.push_back(word);
    // The two limits of one direction lie side by side, 100, 200, 101, 201 and so on, and not as
    // two runs of six.
    for (int k = 0; k < 6; ++k) {
        current.push_back(Bits(100.0f + k));
        current.push_back(Bits(200.0f + k));
    }
    for (int k = 0; k < 3; ++k)
        current.push_back(Bits(301.0f + k));

    // 201810: the first variant's stiffnesses, its displacements X, Y, Z,
    // the five values, its rotations, the static limits only, Ldop.
    std::vector<std::int32_t> old;
    for (int d = 0; d < 6; ++d)
        old.push_back(Bits(11.0f + d));
    for (int d = 0; d < 3; ++d)
        old.push_back(Bits(31.0f + d));
    for (std::int32_t word : {Bits(0.1f), Bits(0.2f), 1, 1, Bits(45.0f)})
        old.push_back(word);
    // The old layout splits the displacements: the rotations were placed after the five single
    // values, so 34 to 36 do not follow directly on 31 to 33. The list ends up with 26 words, or
    // 104 bytes.
    for (int d = 3; d < 6; ++d)
        old.push_back(Bits(31.0f + d));
    for (int k = 0; k < 6; ++k)
        old.push_back(Bits(100.0f + k));
    for (int k = 0; k < 3; ++k)
        old.push_back(Bits(301.0f + k));

    for (const auto& [release, expected] : {std::pair{202505, current}, std::pair{201810, old}}) {
        TScratch file;
        support.WriteToStream(file.File, release);
        EXPECT_EQ(expected, Words(file)) << release;
    }
}

// A refused record must leave the support as it was, so the reader may not store anything until
// the whole record has been read and accepted.
TEST_F(CommonOporTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    // The explicit length of 4 keeps zero bytes, which would otherwise end the string early.
    auto word = [](std::int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
    // The first record has a negative count. The second claims 2^28 variants, 6442450944 bytes at
    // 24 each, which does not fit in 32 bits, while only 24 bytes follow. The third has two good
    // arrays for one variant but then stops after 10 of the remaining 20 + 48 + 12 = 80 bytes, so
    // it fails late, with both arrays already read.
    const std::string records[] = {
        word(-1),
        word(1 << 28) + std::string(24, '\0'),
        word(1) + std::string(24, '\0') + word(1) + std::string(24, '\0') + std::string(10, '\0'),
    };
    for (const std::string& bytes : records) {
        TScratch file;
        file.Set(bytes);
        TCommonOpor support;
        support.Ktr1 = 0.7f;
        support.Stiffness.At(0).Values[0] = 3.0f;
        EXPECT_FALSE(support.ReadFromStream(file.File, 202505));
        EXPECT_EQ(0.7f, support.Ktr1);
        EXPECT_EQ(1, support.Stiffness.GetCount());
        EXPECT_EQ(3.0f, support.Stiffness.At(0).Values[0]);
    }
}

TEST_F(CommonOporTest, BufferImageIsExactAndBounded)
{
    // The size grows by 48 bytes per variant, six stiffnesses and six displacements, on top of 88
    // fixed bytes: 136 for one variant and 232 for three.
    for (int variants : {1, 3}) {
        TPipeline local;
        // Supports made below take their variant count from this pipeline. It starts with one
        // variant, so the loop adds variants - 1 more.
        CurrentPipeline = &local;
        for (int i = 1; i < variants; ++i)
            local.AddLoadVariant("v", 0, nullptr);
        TCommonOpor support;
        support.Stiffness.At(variants - 1).Values[5] = 8.0f;
        support.Pdop[5][1] = 4.0f;
        std::vector<char> buffer(static_cast<std::size_t>(support.GetDataSize()));
        EXPECT_EQ(88u + 24u * 2u * static_cast<unsigned>(variants), buffer.size());
        char* out = buffer.data();
        support.SaveToBuffer(out);
        // SaveToBuffer moves the pointer it is given past what it wrote. Landing exactly on the
        // end proves that GetDataSize and the writer agree.
        EXPECT_EQ(buffer.data() + buffer.size(), out);

        TCommonOpor copy;
        const char* in = buffer.data();
        copy.LoadFromBuffer(in, buffer.size());
        EXPECT_EQ(8.0f, copy.Stiffness.At(variants - 1).Values[5]);
        EXPECT_EQ(4.0f, copy.Pdop[5][1]);

        TCommonOpor cut;
        cut.Ktr2 = 0.1f;
        in = buffer.data();
        // One missing byte is enough to throw, and the failed load must change neither the support
        // nor the caller's read pointer.
        EXPECT_THROW_TEXT(cut.LoadFromBuffer(in, buffer.size() - 1), "Не достаточная длина буфера");
        EXPECT_EQ(0.1f, cut.Ktr2);
        EXPECT_EQ(buffer.data(), in);
    }
    // The local pipelines are gone once the loop ends, so the global pointer must go back to the
    // fixture's pipeline.
    CurrentPipeline = &pipeline;
}

TEST_F(CommonOporTest, ModelCheckWarnings)
{
    SetVariantCount(2);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Displacements.At(0).Values[0] = 1.0f;
    TScratch file;
    // Warnings alone leave the result true; the node test below shows that an error turns it
    // false.
    EXPECT_TRUE(support->CheckModel(file.File, 0));
    const std::string text = file.Text();
    EXPECT_TRUE(Contains(text, "[Предупреждение] Участок №1(1). Опора общего вида: все жёсткости нулевые.\n")) << text;
    EXPECT_TRUE(Contains(text, "не задана жёсткость при заданных собственных перемещениях.\n"));
    EXPECT_EQ(2, CheckWarningCount);
    EXPECT_EQ(0, CheckErrorCount);

    // The first variant decides: a stiffness and a displacement in the
    // second variant only leave the direction free and draw no second line.
    support->Displacements.At(0).Values[0] = 0.0f;
    support->Displacements.At(1).Values[1] = 2.0f;
    support->Stiffness.At(1).Values[3] = 10.0f;
    TScratch second;
    // The counter is global and adds up over calls, so it is cleared to count the second check
    // alone.
    CheckWarningCount = 0;
    EXPECT_TRUE(support->CheckModel(second.File, 0));
    EXPECT_EQ("[Предупреждение] Участок №1(1). Опора общего вида: все жёсткости нулевые.\n", second.Text());
    EXPECT_EQ(1, CheckWarningCount);

    struct Case {
        float s[6];
        float ktr1, ktr2;
        bool active[6];
    };
    // Friction makes a direction active only when Z holds the support: with Z = 5, Ktr1 switches
    // on X and Ktr2 switches on Y. Without a stiffness in Z both coefficients have no effect.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 0, 0, {false, false, false, false, false, false}},
        {{0, 0, 5, 0, 0, 0}, 0.3f, 0, {true, false, true, false, false, false}}, // friction along the axis
        {{0, 0, 5, 0, 0, 0}, 0, 0.3f, {false, true, true, false, false, false}},
        {{0, 0, 0, 0, 0, 0}, 0.3f, 0.3f, {false, false, false, false, false, false}}, // no Z: no friction
        {{1, 0, 0, 0, 2, 1}, 0, 0, {true, false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        for (int d = 0; d < 6; ++d)
            support->Stiffness.At(0).Values[d] = c.s[d];
        support->Ktr1 = c.ktr1;
        support->Ktr2 = c.ktr2;
        bool directions[6];
        support->GetActiveDirections(directions); // variant 1 holds 10 in RX throughout
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(c.active[d], directions[d]) << &c - cases << " " << d;
    }
}

// The two findings are independent: friction at a node counts as an error and fails the check,
// while the local system adds a warning to the same output.
TEST_F(CommonOporTest, AtANodeFrictionIsAnErrorAndALocalSystemAWarning)
{
    TNode* node = pipeline.GetOrCreateNode(4);
    auto* support = Put<TCommonOpor>(node);
    support->Stiffness.At(0).Values[2] = 1.0f;
    support->Ktr1 = 0.2f;
    support->LCS = 1;
    TScratch file;
    EXPECT_FALSE(support->CheckModel(file.File, 0));
    const std::string text = file.Text();
    EXPECT_TRUE(Contains(text, "[Ошибка] Узел №4. Опора общего вида: в узле не может быть с трением или односторонней!\n"
                               "         Перенесите опору в рядом расположенное сечение\n"))
        << text;
    EXPECT_TRUE(Contains(text, "[Предупреждение] Узел №4. Опора общего вида: в узле не может быть в локальной СК."));
    EXPECT_EQ(1, CheckErrorCount);
    EXPECT_EQ(1, CheckWarningCount);
}

TEST_F(CommonOporTest, MultipleSelectionMergeAndApply)
{
    SetVariantCount(2);
    TCommonOpor a, b, target;
    a.Ktr1 = 0.1f;
    b.Ktr1 = 0.2f;
    a.Stiffness.At(1).Values[0] = 5.0f;
    b.Stiffness.At(1).Values[0] = 5.0f;
    a.Pdop[0][0] = 10.0f;
    b.Pdop[0][0] = 10.0f;
    TCommonOpor templ;
    templ.AssignGiven(&a);
    templ.MarkDifferences(&b);
    EXPECT_FALSE(templ.MatchesGiven(&target));
    templ.Pdop[0][0] = 20.0f; // the page's edit

    target.Ktr1 = 0.9f;
    TUndoRecord undo;
    // Ktr1 makes no entry although the target holds 0.9, because the template does not give it.
    // The caller's flag 5 is kept for the permissible load, whereas a change of stiffness is
    // recorded with all flags.
    EXPECT_TRUE(target.ApplyGiven(&templ, &undo, 5));
    // stiffness X of variant 1 and the permissible load differ
    EXPECT_EQ(2, undo.GetEntryCount());
    EXPECT_EQ(5, undo.GetEntries().First()->updateFlags);        // the permissible load
    EXPECT_EQ(UndoAllFlags, undo.GetEntries().Last()->updateFlags); // the stiffness
    target.AssignGiven(&templ);
    EXPECT_EQ(0.9f, target.Ktr1); // not given in the template: kept
    EXPECT_EQ(5.0f, target.Stiffness.At(1).Values[0]);
    EXPECT_EQ(20.0f, target.Pdop[0][0]);
    EXPECT_TRUE(target.MatchesGiven(&templ));

    TCommonOpor undefined;
    EXPECT_FALSE(undefined.IsUndefined());
    undefined.SetUndefined();
    EXPECT_TRUE(undefined.IsUndefined());
}

// From another kind of support the general support takes that support's
// general-support equivalent: an anchor is rigid in all six directions.
TEST_F(CommonOporTest, AssignGivenFromAnAnchorTakesItsEquivalent)
{
    SetVariantCount(2);
    TMertvOpor anchor;
    anchor.Displacements.At(1).Values[5] = 0.25f;
    anchor.Pdop[4][1] = 70.0f;
    TCommonOpor target;
    // Set beforehand to show that it is overwritten. The anchor's equivalent gives a friction of
    // 0, unlike a template where the value is not given and the old one would be kept.
    target.Ktr1 = 0.4f;
    target.AssignGiven(&anchor);
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(1.0f, target.Stiffness.At(i).Values[d]) << i << " " << d;
    EXPECT_EQ(0.25f, target.Displacements.At(1).Values[5]);
    EXPECT_EQ(70.0f, target.Pdop[4][1]);
    EXPECT_EQ(0.0f, target.Ktr1);
}

// A deleted variant goes into a single undo entry holding both its stiffnesses and its
// displacements. Undoing it puts them back at the same index and records an insertion for redo.
// The entry belongs to the undo record, which must outlive its use here.
TEST_F(CommonOporTest, VariantSlotsAndTheirUndoEntries)
{
    SetVariantCount(2);
    TCommonOpor support;
    support.Stiffness.At(1).Values[1] = 6.0f;
    support.Displacements.At(1).Values[1] = 7.0f;
    TUndoRecord undo;
    support.DeleteVariant(1, &undo);
    ASSERT_EQ(1, undo.GetEntryCount());
    const TUndoEntry* entry = undo.GetEntries().First();
    EXPECT_EQ(UndoVariantDeleted, entry->kind);
    EXPECT_EQ(1, entry->updateFlags);
    EXPECT_EQ(52u, entry->GetSize());
    EXPECT_EQ(1, support.Stiffness.GetCount());

    TUndoRecord redo;
    UndoVariantDelete(&redo, entry);
    EXPECT_EQ(6.0f, support.Stiffness.At(1).Values[1]);
    EXPECT_EQ(7.0f, support.Displacements.At(1).Values[1]);
    EXPECT_EQ(UndoVariantInserted, redo.GetEntries().First()->kind);

    // With two variants an insertion may go at index 0 to 2, where 2 appends and is returned as
    // the new index. Index 3 would leave a gap and throws.
    EXPECT_THROW_TEXT(support.InsertVariant(3, nullptr), "Нарушение диапазона");
    EXPECT_EQ(2, support.InsertVariant(2, nullptr));
    // There are now three variants, so index 3 is out of range. It throws when an undo record is
    // passed, while the same call with null is ignored and the count stays 3.
    EXPECT_THROW_TEXT(support.DeleteVariant(3, &undo), "Нарушение дипазона");
    support.DeleteVariant(3, nullptr); // nothing
    EXPECT_EQ(3, support.Stiffness.GetCount());
    EXPECT_THROW_TEXT(support.CopyVariant(0, 3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(support.ClearVariant(-1), "Нарушение дипазона");
    support.SetVariantCount(3);
    EXPECT_EQ(0.0f, support.Stiffness.At(1).Values[1]); // reset even for the same count
}

// A limit of 0 means that nothing is checked: the seismic row has 1 in Z, where no limit is set,
// and stays silent. In the overload row Y carries 12 against 10, while X at -10 only reaches its
// limit.
TEST_F(CommonOporTest, ResultCheckOfVerticalLoadAndLimits)
{
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Pdop[0][0] = 10.0f;
    support->Pdop[1][0] = 10.0f;
    support->Pdop[0][1] = 20.0f;
    struct Case {
        int kind;
        float fx, fy, fz;
        int oneway;
        const char* expected; // null: no line
        std::uint32_t mark;
    };
    // An upward load (positive fz) reads as lift-off for a one-way support and as an upward load
    // otherwise. Kind 3 skips that test and compares with the second limit, so 15 passes under 20
    // although it is above the first limit of 10.
    const Case cases[] = {
        {1, 0, 0, 1, 1, "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n", SupportMarkLiftOff},
        {1, 0, 0, 1, 0, "[T] Участок №1(1). Вертикальная нагрузка вверх. Рабочее состояние (LOAD1)\n",
         SupportMarkUpwardLoad},
        {1, -10, 12, -1, 0, "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n",
         SupportMarkOverload},
        {3, 15, 0, 1, 1, nullptr, 0},  // seismic: only the limits, 20 applies
        {5, 0, 9.9f, 0, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{c.fx, c.fy, c.fz, 0, 0, 0}, 0}});
        // The mark starts at 0xFF so that a row without findings proves the check writes 0 and
        // does not merely leave the old value.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        support->Oneway = c.oneway;
        TScratch file;
        // The iterator state is shared between calls, so it is reset to let each check start from
        // the same point.
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_EQ(c.expected != nullptr ? c.expected : "", file.Text()) << c.kind;
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark);
        EXPECT_EQ(c.expected != nullptr ? 1 : 0, result.CheckLineCount);
    }
}

// In the local system the vertical load is the global Z component of the
// loads along the place axes.
TEST_F(CommonOporTest, LocalSystemTakesTheVerticalLoadFromThePlaceAxes)
{
    TSuperElement* run = MakeRun(3);
    // The place axes depend on the run's geometry, which has to be up to date before they are
    // asked for.
    run->UpdateGeometry();
    auto* support = Put<TCommonOpor>(run->GetSection(1));
    support->Oneway = 1;
    CVector3D e1, e2, e3;
    support->GetPlaceAxes(e1, e2, e3);
    // Across a pipe along X: the second axis is up, the third along the pipe.
    ASSERT_NEAR(1.0f, e2.z, 1e-6f);
    ASSERT_NEAR(0.0f, e3.z, 1e-6f);
    struct Case {
        int lcs;
        float fy, fz;
        bool liftOff;
    };
    // In the local system the vertical load is fx*e1.z + fy*e2.z + fz*e3.z. With e2.z = 1 and e3.z
    // = 0, the loads -5 and 5 give -5, so the support is pressed down; 5 and -5 give 5 and lift it
    // off. A load of exactly 0 is not lift-off.
    const Case cases[] = {
        {0, -5, 5, true},  // global: F3 up
        {1, -5, 5, false}, // local: F3 is along the pipe, F2 points down
        {1, 5, -5, true},
        {1, 0, 0, false},
    };
    for (const Case& c : cases) {
        support->LCS = c.lcs;
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = 1;
        result.SetKindLabel("T");
        result.SetRunSupports(1, {TSupportResultRecord{{0, c.fy, c.fz, 0, 0, 0}, 0}});
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        TScratch file;
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_EQ(c.liftOff ? "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n" : "", file.Text())
            << c.lcs << " " << c.fy << " " << c.fz;
        EXPECT_EQ(c.liftOff ? SupportMarkLiftOff : 0u, marks.FindRunRecord(1, 0)->Mark);
    }
}

TEST_F(CommonOporTest, NamedQuantityTexts)
{
    TCommonOpor support;
    TQuantityInfo oneway{};
    oneway.id = TCommonOpor::OnewayQuantity;
    char buffer[64];
    EXPECT_TEXT_EQ("Нет", support.FormatValue(&oneway, buffer, sizeof buffer));
    support.Oneway = 1;
    EXPECT_TEXT_EQ("Да", support.FormatValue(&oneway, buffer, sizeof buffer));
    // This value marks a quantity as not given, so it is shown as empty text and not as yes or no.
    support.Oneway = 0x7FFFFFFF;
    EXPECT_TEXT_EQ("", support.FormatValue(&oneway, buffer, sizeof buffer));
    EXPECT_TRUE(support.SetValue(&oneway, "Да", nullptr));
    EXPECT_EQ(1, support.Oneway);
    // The text is matched with its case: the lower-case word is accepted without complaint but
    // sets 0, the same as no.
    EXPECT_TRUE(support.SetValue(&oneway, "да", nullptr));
    EXPECT_EQ(0, support.Oneway);

    TQuantityInfo friction{};
    friction.id = TCommonOpor::FrictionViewQuantity;
    // A null text means there is no label to show, as when both coefficients are 0. One that is
    // not 0 is enough to show the pair.
    EXPECT_EQ(nullptr, support.GetEditFormat(&friction));
    support.Ktr2 = 0.5f;
    EXPECT_TEXT_EQ("(0, 0.5)", support.GetEditFormat(&friction));
    TQuantityInfo disp{};
    disp.id = OporDispQuantity;
    EXPECT_EQ(nullptr, support.GetEditFormat(&disp));
    pipeline.CurrentVariant = 3;
    // The variant index is checked before the values are looked at, so it throws even though this
    // support has no displacements to show.
    EXPECT_THROW_TEXT(support.GetEditFormat(&disp), "Нарушение дипазона");
}

// The view's labels of the current variant, each triple divided by the
// factor of its own unit group and shown in that group's list format.
TEST_F(CommonOporTest, ViewLabelsOfTheCurrentVariant)
{
    SetVariantCount(2);
    InitPipelineUnitGroups();
    CUnitGroup* linear = GetPipelineUnitGroup(11);
    // The unit group is shared, so the previous choice is remembered here and put back at the end
    // for the tests that follow.
    const int previous = linear->GetCurrent();
    linear->SetCurrent(1);
    ASSERT_EQ(0.981f, linear->GetCurrentFactor());
    TCommonOpor support;
    const float s[6] = {9.81f, 0.0f, 1.0f, 2.0f, 0.0f, 0.0f};
    const float u[6] = {1.0f, 2.0f, 3.0f, 0.0f, 0.5f, 0.0f};
    for (int d = 0; d < 6; ++d) {
        support.Stiffness.At(1).Values[d] = s[d];
        support.Displacements.At(1).Values[d] = u[d];
    }
    TQuantityInfo stiffness{};
    stiffness.id = TCommonOpor::StiffnessViewQuantity;
    TQuantityInfo disp{};
    disp.id = OporDispQuantity;
    pipeline.CurrentVariant = 0;
    // The two labels treat an all-zero variant differently: stiffnesses are still written out as
    // zeros, while displacements give no label.
    EXPECT_TEXT_EQ("0.00, 0.00, 0.00\r\n0.00, 0.00, 0.00", support.GetEditFormat(&stiffness));
    EXPECT_EQ(nullptr, support.GetEditFormat(&disp));
    pipeline.CurrentVariant = 1;
    // Linear stiffnesses are divided by 0.981: 9.81 becomes 10.00 and 1 becomes 1.02. The
    // rotational 2 belongs to another unit group and stays 2.00.
    EXPECT_TEXT_EQ("10.00, 0.00, 1.02\r\n2.00, 0.00, 0.00", support.GetEditFormat(&stiffness));
    EXPECT_TEXT_EQ("1.00, 2.00, 3.00\r\n0.00, 0.50, 0.00", support.GetEditFormat(&disp));
    linear->SetCurrent(previous);
}

} // namespace
