/*
 * Tests a pipe support with six directional links: its project record, buffer image and data file,
 * its model and result checks, variant edits with undo, template merging, named quantities and
 * text labels. The fixture's variant count sizes the supports created after it, so a test sets it
 * before constructing one. Most round trips start from one filled support whose values differ by
 * field and variant, write it to a scratch file or buffer, and read it into a fresh object.
 * Refused input is tested with marker values that must still be there afterwards.
 */
#include "LinksOpor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "DynLoadValues.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {
// Sits in the unnamed namespace with the comparison helpers, so these names stay local to this
// translation unit.
class LinksOporTest : public SupportFixture {
protected:
    // A support on section 1 of a three-section run, n load variants, with
    // values apart in every field.
    TLinksOpor* MakeFilled(int n)
    {
        // The fixture's count is set as well as the support's own, because the fresh supports that
        // tests later read into take their size from it.
        SetVariantCount(n);
        TSuperElement* run = MakeRun(3);
        auto* support = Put<TLinksOpor>(run->GetSection(1));
        support->SetVariantCount(n);
        // Each value names its place: variant 1, direction 0 holds 10 * 1 + 0 + 1 = 11. None is
        // zero, so a value that was not carried over cannot be mistaken for a default one.
        for (int i = 0; i < n; ++i)
            for (int d = 0; d < 6; ++d)
                support->Displacements.At(i).Values[d] = static_cast<float>(10 * i + d + 1);
        // Direction 0 gets 0 here, so tests that look for lost reserved values must use another
        // index, such as 1, which holds 0.5.
        for (int d = 0; d < 6; ++d)
            support->Reserved[d] = 0.5f * d;
        support->TypeCS = 2;
        support->Angle = 30.0f;
        // A right-handed set turned a quarter about Z. It differs from the axes of a run along X,
        // so a mix-up of user axes and place axes shows.
        support->e1 = CVector3D(0, 1, 0);
        support->e2 = CVector3D(-1, 0, 0);
        support->e3 = CVector3D(0, 0, 1);
        for (int k = 0; k < 6; ++k) {
            TSupportLink& link = support->Links[k];
            // Types repeat 0, 1, 2: links 0 and 3 have no link, 1 and 4 are rigid, 2 and 5 are
            // elastic. Tests pick their indexes by this pattern.
            link.Type = k % 3;
            link.Oneway = k % 2;
            // Link 1 gets 200 and 201 for variants 0 and 1. Links without a type get stiffnesses
            // too, which the data file then leaves out.
            for (int i = 0; i < n; ++i)
                link.Pairs().At(i).Stiff = 100.0f * (k + 1) + i;
            link.Ktr1 = 0.1f * k;
            link.Ktr2 = 0.2f * k;
            link.Gap1 = 1.0f + k;
            link.Gap2 = 2.0f + k;
            link.Dop1 = 50.0f + k;
            link.Dop2 = 60.0f + k;
        }
        return support;
    }
};

// Compares exactly, with no tolerance, since the formats under test must return the same floats.
// Pass false for allowables after a data file round trip, because that format does not carry Dop1
// and Dop2.
void ExpectSameLinks(const TLinksOpor& a, const TLinksOpor& b, bool allowables = true)
{
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const TSupportLink& x = a.Links[k];
        const TSupportLink& y = b.Links[k];
        EXPECT_EQ(x.Type, y.Type);
        EXPECT_EQ(x.Oneway, y.Oneway);
        // Must be fatal: the loop below indexes both lists by the first one's count. ASSERT leaves
        // only this helper, so the calling test goes on.
        ASSERT_EQ(x.Pairs().GetCount(), y.Pairs().GetCount());
        for (int i = 0; i < x.Pairs().GetCount(); ++i)
            EXPECT_EQ(x.Pairs().At(i).Stiff, y.Pairs().At(i).Stiff) << i;
        EXPECT_EQ(x.Ktr1, y.Ktr1);
        EXPECT_EQ(x.Ktr2, y.Ktr2);
        EXPECT_EQ(x.Gap1, y.Gap1);
        EXPECT_EQ(x.Gap2, y.Gap2);
        if (allowables) {
            EXPECT_EQ(x.Dop1, y.Dop1);
            EXPECT_EQ(x.Dop2, y.Dop2);
            EXPECT_EQ(x.Reserve, y.Reserve);
        }
    }
}

void ExpectSameDisplacements(const TLinksOpor& a, const TLinksOpor& b)
{
    // Stops the helper before the loop could index past the end of the shorter list.
    ASSERT_EQ(a.Displacements.GetCount(), b.Displacements.GetCount());
    for (int i = 0; i < a.Displacements.GetCount(); ++i)
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(a.Displacements.At(i).Values[d], b.Displacements.At(i).Values[d]) << i << d;
}
} // namespace

TEST_F(LinksOporTest, NewSupportFollowsThePipeline)
{
    SetVariantCount(3);
    TLinksOpor support;
    EXPECT_EQ(221, support.GetKindCode());
    EXPECT_EQ(3, support.Displacements.GetCount());
    for (const TSupportLink& link : support.Links) {
        EXPECT_EQ(3, link.Pairs().GetCount());
        // Each link points back to the support that holds it.
        EXPECT_EQ(&support, link.GetOwner());
    }
    EXPECT_EQ(CVector3D(0, 1, 0), support.e2);
    std::unique_ptr<TElement> clone(support.Clone());
    auto* copy = dynamic_cast<TLinksOpor*>(clone.get());
    ASSERT_NE(nullptr, copy);
    // The clone's links must name the clone as owner. A plain member copy would leave them
    // pointing at the original support.
    EXPECT_EQ(copy, copy->Links[0].GetOwner());
}

TEST_F(LinksOporTest, ProjectRecordRoundTripsForEachRegime)
{
    TLinksOpor* support = MakeFilled(3);
    // Both versions share one layout, with a leading variant count and values for all variants.
    // Version 202110, tested below, has the older one.
    for (int version : {202111, 202505}) {
        SCOPED_TRACE(version);
        TScratch file;
        support->WriteToStream(file.File, version);
        // With three variants: 4 for the count, 72 for displacements, 24 reserved, 4 and 4 for
        // system and angle, 36 for axes, and 6 * 64 for links, 528 bytes in all.
        EXPECT_EQ(4 + 24 * 3 + 24 + 4 + 4 + 36 + 6 * (40 + 8 * 3), file.Size());
        file.Rewind();
        TLinksOpor back;
        ASSERT_TRUE(back.ReadFromStream(file.File, version));
        ExpectSameDisplacements(*support, back);
        ExpectSameLinks(*support, back);
        for (int d = 0; d < 6; ++d)
            EXPECT_EQ(support->Reserved[d], back.Reserved[d]);
        EXPECT_EQ(2, back.TypeCS);
        EXPECT_EQ(30.0f, back.Angle);
        EXPECT_EQ(support->e1, back.e1);
        EXPECT_EQ(support->e2, back.e2);
    }

    // Release 202110 carries the first variant only; the others keep zero.
    TScratch file;
    support->WriteToStream(file.File, 202110);
    // No count word, one set of displacements and a fixed 40 bytes per link: 92 + 240 = 332 bytes,
    // whatever the support's variant count is.
    EXPECT_EQ(24 + 24 + 4 + 4 + 36 + 6 * 40, file.Size());
    file.Rewind();
    TLinksOpor back;
    ASSERT_TRUE(back.ReadFromStream(file.File, 202110));
    // The reader keeps the three variants the new support was created with, though the record
    // holds values for just one.
    EXPECT_EQ(3, back.Displacements.GetCount());
    EXPECT_EQ(1.0f, back.Displacements.At(0).Values[0]);
    EXPECT_EQ(0.0f, back.Displacements.At(1).Values[0]);
    EXPECT_EQ(100.0f, back.Links[0].Pairs().At(0).Stiff);
    EXPECT_EQ(0.0f, back.Links[0].Pairs().At(2).Stiff);
    // 60 + 5 from the sixth link, near the record's end; it comes out right only if the reader
    // stayed aligned through the links before it.
    EXPECT_EQ(65.0f, back.Links[5].Dop2);
}

// The current record's words in the file's order: the count, the
// displacements per variant, the reserved values, the system, the angle,
// the user axes, then the six links' own records from X on.
TEST_F(LinksOporTest, ProjectRecordWordsInFileOrder)
{
    TLinksOpor* support = MakeFilled(2);
    // Copies the bit pattern, so floats and integers can be compared as one list of words, and
    // 0.0f and -0.0f would count as different.
    auto bits = [](float value) {
        std::int32_t word;
        std::memcpy(&word, &value, 4);
        return word;
    };
    // For two variants the support's own part is 1 + 12 + 6 + 1 + 1 + 9 = 30 words; the links
    // follow.
    std::vector<std::int32_t> expected = {2};
    for (int i = 0; i < 2; ++i)
        for (int d = 0; d < 6; ++d)
            expected.push_back(bits(static_cast<float>(10 * i + d + 1)));
    for (int d = 0; d < 6; ++d)
        expected.push_back(bits(0.5f * d));
    expected.push_back(2);
    expected.push_back(bits(30.0f));
    for (float value : {0.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f})
        expected.push_back(bits(value));
    // The links' expected bytes come from their own writer, so this test fixes where they stand
    // and in what order, not their inner layout.
    TScratch links;
    for (const TSupportLink& link : support->Links)
        link.WriteToStream(links.File, 202505);
    std::string bytes = links.Text();
    std::vector<std::int32_t> linkWords(bytes.size() / 4);
    std::memcpy(linkWords.data(), bytes.data(), bytes.size());
    expected.insert(expected.end(), linkWords.begin(), linkWords.end());

    TScratch file;
    support->WriteToStream(file.File, 202505);
    bytes = file.Text();
    std::vector<std::int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), bytes.size());
    EXPECT_EQ(expected, words);
}

TEST_F(LinksOporTest, BadProjectRecordsAreRefusedAndChangeNothing)
{
    TLinksOpor* support = MakeFilled(2);
    TScratch file;
    support->WriteToStream(file.File, 202505);
    const std::string whole = file.Text();
    std::string badCount = whole;
    // About 67 million variants, far more than the file has bytes for.
    const std::int32_t many = 1 << 26;
    std::memcpy(badCount.data(), &many, 4);
    // The first link's pair count, after c records, reserves, system and axes.
    std::string badLinkCount = whole;
    const std::int32_t minusOne = -1;
    // The offset is 4 + 48 + 24 + 8 + 36 = 120 to the first link, then 12 more to its count. The
    // 48 holds for two variants only, so it must change if MakeFilled's argument does.
    std::memcpy(badLinkCount.data() + 4 + 48 + 24 + 8 + 36 + 12, &minusOne, 4);
    // The cut record lacks just the last two bytes, so the failure comes after nearly everything
    // could be parsed. A reader that stored fields as it went would already have overwritten the
    // markers.
    for (const std::string& bytes : {whole.substr(0, whole.size() - 2), badCount, badLinkCount}) {
        TLinksOpor kept;
        kept.Angle = 7.0f;
        kept.Links[5].Gap2 = 8.0f;
        file.Set(bytes);
        EXPECT_FALSE(kept.ReadFromStream(file.File, 202505));
        EXPECT_EQ(7.0f, kept.Angle);
        // The marker is in the last link, so the untouched state is checked at the far end of the
        // object as well as in its angle.
        EXPECT_EQ(8.0f, kept.Links[5].Gap2);
        EXPECT_EQ(2, kept.Displacements.GetCount());
        EXPECT_EQ(0.0f, kept.Displacements.At(0).Values[0]);
    }
    // No variant: the old layout cannot be read.
    TLinksOpor none;
    none.SetVariantCount(0);
    file.Set(whole);
    EXPECT_FALSE(none.ReadFromStream(file.File, 202110));
}

TEST_F(LinksOporTest, BufferImageIsExactForAnyVariantCount)
{
    // Zero variants is a valid image too: 48 + 6 * 40 = 288 bytes. Four give 144 + 6 * 72 = 576.
    for (int n : {0, 1, 4}) {
        SCOPED_TRACE(n);
        TLinksOpor* support = MakeFilled(n);
        ASSERT_EQ(48 + 24 * n + 6 * (40 + 8 * n), support->GetDataSize());
        std::vector<char> bytes(static_cast<std::size_t>(support->GetDataSize()));
        char* cursor = bytes.data();
        support->SaveToBuffer(cursor);
        // The cursor is passed by reference and must stop exactly at the end, which ties the bytes
        // written to the size GetDataSize announced.
        EXPECT_EQ(bytes.data() + bytes.size(), cursor);

        TLinksOpor back;
        const char* in = bytes.data();
        back.LoadFromBuffer(in, bytes.size());
        EXPECT_EQ(bytes.data() + bytes.size(), in);
        ExpectSameDisplacements(*support, back);
        ExpectSameLinks(*support, back);
        EXPECT_EQ(support->e1, back.e1);
        EXPECT_EQ(0.0f, back.Reserved[1]); // reserved values are not in the image

        TLinksOpor kept;
        kept.Angle = 3.0f;
        in = bytes.data();
        // One byte short is enough to throw. Neither the object nor the cursor may have moved by
        // then.
        EXPECT_THROW_TEXT(kept.LoadFromBuffer(in, bytes.size() - 1), "Не достаточная длина буфера");
        EXPECT_EQ(3.0f, kept.Angle);
        EXPECT_EQ(bytes.data(), in);
    }
}

TEST_F(LinksOporTest, NewSupportDataFileAndCheck)
{
    SetVariantCount(3);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TLinksOpor>(run->GetSection(1));
    TScratch file;
    support->WriteDatRecords(file.File, 1);
    // DISP lines end with the variant's index counted from 0. Links without a type add no LINK
    // block, so a new support shows none.
    const std::string expected = "SUPPORT," + std::to_string(support->GetPlaceNumber()) +
                                 "\nDISP,0,0,0,0,0,0,0\nDISP,0,0,0,0,0,0,1\nDISP,0,0,0,0,0,0,2\nTYPECS,0\nEND\n";
    EXPECT_EQ(expected, file.Text());

    TScratch listing;
    EXPECT_FALSE(support->CheckModel(listing.File, 0));
    EXPECT_NE(std::string::npos, listing.Text().find("[Ошибка] Участок №1(1). "));
    EXPECT_NE(std::string::npos, listing.Text().find(": не задано ни одной связи.\n"));
    // The expected count relies on the counter standing at zero when the test starts.
    EXPECT_EQ(1, CheckErrorCount);

    // One link with a type, in any variant-independent sense, is what the check asks for; its
    // stiffness need not be set.
    support->Links[0].Type = 1;
    TScratch clean;
    EXPECT_TRUE(support->CheckModel(clean.File, 0));
    EXPECT_EQ("", clean.Text());
}

TEST_F(LinksOporTest, SupportAtANodeIsAnError)
{
    TPipeline& p = pipeline;
    TNode* node = p.GetOrCreateNode(4);
    auto* support = Put<TLinksOpor>(node);
    TScratch listing;
    // The check does not stop at the first error: the wrong place and the absence of links are
    // both reported, hence the count of 2.
    EXPECT_FALSE(support->CheckModel(listing.File, 0));
    const std::string text = listing.Text();
    EXPECT_NE(std::string::npos, text.find("[Ошибка] Узел №4. "));
    EXPECT_NE(std::string::npos, text.find(": нельзя задать в узле!\n         Перенесите опору в рядом расположенное сечение\n"));
    EXPECT_NE(std::string::npos, text.find(": не задано ни одной связи.\n"));
    EXPECT_EQ(2, CheckErrorCount);
}

TEST_F(LinksOporTest, DataFileRoundTripWritesThePlaceAxes)
{
    TLinksOpor* support = MakeFilled(2);
    TScratch file;
    support->WriteDatRecords(file.File, 1);
    const std::string text = file.Text();
    // The axes of the place (the run along X), not the user's own (0,1,0),
    // (-1,0,0), (0,0,1).
    EXPECT_NE(std::string::npos, text.find("\ne1,1,0,0\n")) << text;
    // Link numbers and variant indexes differ in base below: LINK,2 is Links[1], while the last
    // field of STIFF counts from 0.
    EXPECT_EQ(std::string::npos, text.find("\ne1,0,1,0\n"));
    // A rigid link writes a stiffness per variant too; a link without type nothing.
    EXPECT_NE(std::string::npos, text.find("LINK,2,1\nSTIFF,200,0\nSTIFF,201,1\nONEWAY,1\nCF_FRIC,0.1,0.2\nGAP,2,3\nEND\n"));
    EXPECT_EQ(std::string::npos, text.find("LINK,1,"));
    // The angle is 30 here, yet with the user system (TypeCS 2) it is not written.
    EXPECT_EQ(std::string::npos, text.find("ANGLE"));

    file.Rewind();
    // The reader starts after the SUPPORT line, as the run reader calls it.
    char first[64];
    ASSERT_NE(nullptr, std::fgets(first, sizeof first, file.File));
    TLinksOpor read;
    // Differs both from the axes in the file and from the source support's, so the last check can
    // tell which of the three remained.
    read.e1 = CVector3D(0, 0, 1);
    ASSERT_TRUE(read.ReadDatRecords(file.File));
    ExpectSameDisplacements(*support, read);
    // Links without a type are not written; the others come back whole but
    // for the allowable loads.
    for (int k = 0; k < 6; ++k)
        if (support->Links[k].Type == 0)
            read.Links[k].Assign(support->Links[k]);
    ExpectSameLinks(*support, read, false);
    EXPECT_EQ(2, read.TypeCS);
    EXPECT_EQ(CVector3D(0, 0, 1), read.e1); // the stored user axes are left alone
}

TEST_F(LinksOporTest, DataFileReaderRules)
{
    SetVariantCount(2);
    struct Case {
        const char* text;
        bool ok;
        const char* error;
    };
    // A missing END, of the support or of a link block, makes the reader return false, whereas a
    // variant index past the end throws. With two variants the valid indexes are 0 and 1.
    const Case cases[] = {
        {"LINK,9,2\nSTIFF,5,1\nEND\nEND\n", true, nullptr}, // a bad direction's block is skipped
        {"DISP,1,2,3,4,5,6,2\nEND\n", false, "Нарушение дипазона"},
        {"TYPECS,1\nANGLE,15\n", false, nullptr},
        {"LINK,1,2\nSTIFF,5\n", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TLinksOpor support;
        TScratch file;
        file.Set(c.text);
        if (c.error != nullptr)
            EXPECT_THROW_TEXT(support.ReadDatRecords(file.File), c.error);
        else
            EXPECT_EQ(c.ok, support.ReadDatRecords(file.File));
        // In the first case a 5 for variant 1 sits in the block for direction 9; it must not land
        // in one of the real links.
        for (const TSupportLink& link : support.Links)
            EXPECT_EQ(0.0f, link.Pairs().At(1).Stiff);
    }
}

TEST_F(LinksOporTest, VariantsInsertDeleteAndUndo)
{
    TLinksOpor* support = MakeFilled(3);
    for (bool withUndo : {false, true}) {
        TLinksOpor copy;
        copy.Assign(*support);
        TUndoRecord undo;
        EXPECT_EQ(1, copy.InsertVariant(1, withUndo ? &undo : nullptr));
        EXPECT_EQ(4, copy.Displacements.GetCount());
        // The new variant is filled with zeros, unlike a cleared one, which becomes not given.
        EXPECT_EQ(0.0f, copy.Displacements.At(1).Values[0]);
        for (const TSupportLink& link : copy.Links) {
            ASSERT_EQ(4, link.Pairs().GetCount());
            EXPECT_EQ(0.0f, link.Pairs().At(1).Stiff);
        }
        // The record has content exactly when it was passed in.
        EXPECT_EQ(withUndo, !undo.IsEmpty());
    }
    EXPECT_THROW_TEXT(support->InsertVariant(4, nullptr), "Нарушение диапазона");

    const float elasticStiff = support->Links[2].Pairs().At(1).Stiff; // link 2 is elastic
    TUndoRecord undo;
    support->DeleteVariant(1, &undo);
    EXPECT_EQ(2, support->Displacements.GetCount());
    EXPECT_EQ(2, support->Links[2].Pairs().GetCount());
    TUndoRecord redo;
    // Undo must bring back the deleted values, not just the count: 11 for the displacement and 300
    // + 1 = 301 for the elastic link.
    Apply(undo, &redo);
    ASSERT_EQ(3, support->Displacements.GetCount());
    EXPECT_EQ(11.0f, support->Displacements.At(1).Values[0]);
    EXPECT_EQ(elasticStiff, support->Links[2].Pairs().At(1).Stiff);
    EXPECT_EQ(3, support->Links[0].Pairs().GetCount());

    // The target comes first, the source second: variant 0 now starts with 10 * 2 + 1 = 21.
    support->CopyVariant(0, 2);
    EXPECT_EQ(21.0f, support->Displacements.At(0).Values[0]);
    EXPECT_EQ(support->Links[4].Pairs().At(2).Stiff, support->Links[4].Pairs().At(0).Stiff);
    EXPECT_THROW_TEXT(support->CopyVariant(0, 3), "Нарушение дипазона");
    EXPECT_THROW_TEXT(support->ClearVariant(3), "Нарушение дипазона");
    support->ClearVariant(2);
    EXPECT_FALSE(IsLoadValueGiven(support->Displacements.At(2).Values[5]));
    EXPECT_FALSE(IsLoadValueGiven(support->Links[5].Pairs().At(2).Stiff));
}

TEST_F(LinksOporTest, MergeApplyAndUndefined)
{
    TLinksOpor* a = MakeFilled(2);
    TLinksOpor b;
    b.Assign(*a);
    // The reserved values are not copied, yet they count here.
    EXPECT_FALSE(a->MatchesGiven(&b));
    // Needed because Assign skips these values; without it, the comparison would stay false for
    // this reason alone.
    std::memcpy(b.Reserved, a->Reserved, sizeof b.Reserved);
    EXPECT_TRUE(a->MatchesGiven(&b));
    b.Displacements.At(1).Values[2] = -1.0f;
    b.Links[4].Type = 0;
    b.e2.z = 0.5f;
    EXPECT_FALSE(a->MatchesGiven(&b));

    TLinksOpor pattern;
    pattern.Assign(*a);
    // Fields that differ become not given and equal ones keep their value, separately for each
    // variant value and axis component.
    pattern.MarkDifferences(&b);
    EXPECT_FALSE(IsLoadValueGiven(pattern.Displacements.At(1).Values[2]));
    EXPECT_EQ(a->Displacements.At(1).Values[1], pattern.Displacements.At(1).Values[1]);
    EXPECT_FALSE(IsLoadValueGiven(pattern.Links[4].Type));
    EXPECT_FALSE(IsLoadValueGiven(pattern.e2.z));
    EXPECT_EQ(2, pattern.TypeCS);

    // Applying the merged template to b changes nothing; a given value does.
    TUndoRecord none;
    EXPECT_FALSE(b.ApplyGiven(&pattern, &none, 0));
    EXPECT_TRUE(none.IsEmpty());
    pattern.Angle = 45.0f;
    TUndoRecord undo;
    EXPECT_TRUE(b.ApplyGiven(&pattern, &undo, 0));
    // The changed angle is recorded as one undo entry for the support.
    EXPECT_EQ(1, undo.GetEntries().GetCount());
    b.AssignGiven(&pattern);
    EXPECT_EQ(45.0f, b.Angle);
    // The pattern's value here is not given, so AssignGiven leaves b's own -1 in place.
    EXPECT_EQ(-1.0f, b.Displacements.At(1).Values[2]);

    TLinksOpor shorter;
    shorter.SetVariantCount(1);
    // A template with fewer variants than the target is refused by an exception, not applied in
    // part.
    EXPECT_THROW_TEXT(b.ApplyGiven(&shorter, nullptr, 0), "Нарушение дипазона");

    pattern.SetUndefined();
    EXPECT_TRUE(pattern.IsUndefined());
    EXPECT_EQ(0.0f, pattern.e1.x); // the user axes keep their values
    EXPECT_FALSE(a->IsUndefined());
}

TEST_F(LinksOporTest, ResultCheckLiftOffAndOverload)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(3);
    auto* support = Put<TLinksOpor>(run->GetSection(1));
    support->Links[0].Type = 1;
    // One-way kind 1 holds while the load is negative, kind 2 while it is positive; see how -1 and
    // 1 pass in the cases below.
    support->Links[0].Oneway = 1;
    support->Links[1].Type = 2;
    support->Links[1].Oneway = 2;
    support->Links[2].Type = 1;
    support->Links[2].Dop1 = 10.0f;
    support->Links[3].Dop1 = 1.0f; // no link there: the limit still applies
    struct Case {
        float f[6];
        int kind;
        int lines;
        std::uint32_t mark;
    };
    // Overload compares the magnitude and includes equality: 9.9 against 10 passes, -10 does not.
    // A limit of 0 switches the test off, as in the case of kind 3.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, 1, 2, SupportMarkLiftOff},     // exactly 0 lifts off both ways
        {{-1, 1, 9.9f, 0, 0, 0}, 1, 0, 0},
        {{-1, 1, -10, 0, 0, 0}, 1, 1, SupportMarkOverload}, // equal to the limit
        {{-1, 1, -10, 0, 0, 0}, 3, 0, 0},                   // seismic: Dop2 = 0 is off
        {{1, 1, 0, 0, 0, 0}, 1, 1, SupportMarkLiftOff},
    };
    for (const Case& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        TSupportResultRecord record{};
        std::memcpy(record.Loads, c.f, sizeof c.f);
        result.SetRunSupports(1, {record});
        // Starts with low bits set, so the cases expecting 0 prove that the check replaces the old
        // mark and does not merely add to it.
        marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        TScratch file;
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        EXPECT_EQ(c.lines, result.CheckLineCount) << c.f[0] << " " << c.kind;
        EXPECT_EQ(c.mark, marks.FindRunRecord(1, 0)->Mark) << c.f[0];
    }
    // Bit 5 counts as lift-off, bit 8 does not.
    EXPECT_TRUE(HasLiftOffBits(0x20));
    EXPECT_FALSE(HasLiftOffBits(0x100));
}

TEST_F(LinksOporTest, SupportQueries)
{
    TLinksOpor support;
    bool active[6];
    support.GetActiveDirections(active);
    EXPECT_FALSE(active[0]);
    support.Links[4].Type = 1;
    support.Links[4].Oneway = 1;
    support.Links[4].Ktr1 = 0.3f;
    support.GetActiveDirections(active);
    EXPECT_TRUE(active[4]);
    EXPECT_TRUE(support.IsOneSided());
    EXPECT_FALSE(support.HasFriction()); // friction counts for elastic links only
    support.Links[4].Type = 2;
    EXPECT_TRUE(support.HasFriction());

    float angle = 0.0f;
    // A new support has system 0, which has no angle of its own; system 1 does.
    EXPECT_FALSE(support.GetLocalSystemAngle(angle));
    support.TypeCS = 1;
    support.Angle = 12.0f;
    EXPECT_TRUE(support.GetLocalSystemAngle(angle));
    EXPECT_EQ(12.0f, angle);
    support.TypeCS = 2;
    support.e1 = CVector3D(0, 0, 1);
    CVector3D x, y, z;
    // With the user system the axes come from e1 and its companions, even though this support has
    // no place on a run.
    support.GetAxes(x, y, z);
    EXPECT_EQ(CVector3D(0, 0, 1), x);
}

TEST_F(LinksOporTest, NamedQuantities)
{
    SetVariantCount(1);
    TLinksOpor support;
    TQuantityInfo system{};
    system.id = TLinksOpor::TypeCSQuantity;
    TQuantityInfo type{};
    // Quantity numbers advance by 9 from link to link, so 9 * 2 addresses Links[2]; adding 3 to
    // the stiffness number gives the gap.
    type.id = TLinksOpor::LinkTypeQuantity + 9 * 2;
    TQuantityInfo stiff{};
    stiff.id = TLinksOpor::LinkStiffQuantity + 9 * 2;
    TQuantityInfo gap{};
    gap.id = TLinksOpor::LinkStiffQuantity + 9 * 2 + 3;
    char buffer[64];
    EXPECT_TEXT_EQ("Глобальная", support.FormatValue(&system, buffer, sizeof buffer));
    // Names are accepted in lower case too.
    EXPECT_TRUE(support.SetValue(&system, "пользовательская", nullptr));
    EXPECT_EQ(2, support.TypeCS);
    EXPECT_TRUE(support.SetValue(&type, "Упругая", nullptr));
    EXPECT_EQ(2, support.Links[2].Type);
    EXPECT_TRUE(support.CanEdit(&stiff));
    support.Links[2].Pairs().At(0).Stiff = 1500.0f;
    // Only the beginning is compared, so the text may have something after the number.
    EXPECT_EQ(0u, std::string(support.FormatValue(&stiff, buffer, sizeof buffer)).find("1500"));
    support.Links[2].Type = 1;
    // Stiffness belongs to elastic links: once the type is rigid it can neither be edited nor
    // shown, while the gap stays editable.
    EXPECT_FALSE(support.CanEdit(&stiff));
    EXPECT_TRUE(support.CanEdit(&gap));
    EXPECT_TEXT_EQ("", support.FormatValue(&stiff, buffer, sizeof buffer));
    // A not-given stiffness of a template shows nothing.
    support.SetUndefined();
    // With the type not given the link might be elastic, so editing is allowed again.
    EXPECT_TRUE(support.CanEdit(&stiff));
    EXPECT_TEXT_EQ("", support.FormatValue(&stiff, buffer, sizeof buffer));
    EXPECT_TEXT_EQ("", support.FormatValue(&type, buffer, sizeof buffer));
    support.Links[2].Type = 0;
    EXPECT_FALSE(support.CanEdit(&gap));
    EXPECT_FALSE(support.IsValueEqual(&gap));
}

// The view's label of the own displacements of the current variant: X, Y, Z
// in the length group's list format, the rotations in the angle group's.
TEST_F(LinksOporTest, DisplacementLabelOfTheCurrentVariant)
{
    SetVariantCount(2);
    InitPipelineUnitGroups();
    CUnitGroup* angle = GetPipelineUnitGroup(4);
    // Remembered because the unit group is not owned by this test, and a changed unit would show
    // in whatever uses it next.
    const int previous = angle->GetCurrent();
    TLinksOpor support;
    TQuantityInfo disp{};
    disp.id = OporDispQuantity;
    const float u[6] = {1.0f, 2.0f, 3.0f, 0.0f, 0.5f, 0.0f};
    for (int d = 0; d < 6; ++d)
        support.Displacements.At(1).Values[d] = u[d];
    pipeline.CurrentVariant = 0;
    EXPECT_EQ(nullptr, support.GetEditFormat(&disp)); // all zero: no label
    pipeline.CurrentVariant = 1;
    EXPECT_TEXT_EQ("1.00, 2.00, 3.00\r\n0.00, 0.50, 0.00", support.GetEditFormat(&disp));
    angle->SetCurrent(1); // degrees: 0.5 rad
    // 0.5 * 180 / pi = 28.65; the lengths on the first line do not change with the angle unit.
    EXPECT_TEXT_EQ("1.00, 2.00, 3.00\r\n0.00, 28.65, 0.00", support.GetEditFormat(&disp));
    angle->SetCurrent(previous);
    TQuantityInfo other{};
    other.id = 1618;
    EXPECT_EQ(nullptr, support.GetEditFormat(&other));
    pipeline.CurrentVariant = 2;
    // Two variants make index 2 the first one out of range, which throws and does not return a
    // null label.
    EXPECT_THROW_TEXT(support.GetEditFormat(&disp), "Нарушение дипазона");
}

TEST_F(LinksOporTest, IterationReportLine)
{
    SetVariantCount(1);
    TSuperElement* run = MakeRun(3, 5, 8);
    auto* support = Put<TLinksOpor>(run->GetSection(2));
    // Negative states are listed as lift-off with their magnitude, so -3 in the second direction
    // prints as UY(3).
    const std::int32_t states[6] = {0, -3, 0, 0, 0, -1};
    // Z has values on both sides, 0.5 and 0.2, but prints only UZ+; X has just the minus side and
    // prints UX-.
    const float plus[6] = {0, 0, 0.5f, 0, 0, 0};
    const float minus[6] = {0.1f, 0, 0.2f, 0, 0, 0};
    const float eps[6] = {1, 0.5f, 0, 0, 0, 2};
    EXPECT_TEXT_EQ("Опора   2, уч-к №  1 (   5 -   8 ) Отрыв: UY(3),ROTZ(1). Перекр. зазоров: (UX-,UZ+). eps = "
                   "(1,0.5,0,0,0,2).\n",
                   support->FormatIterationLine(states, plus, minus, eps).c_str());
    const std::int32_t calm[6] = {};
    const float zero[6] = {};
    // With nothing to report, the lift-off and gap parts drop out and the eps list stays.
    EXPECT_TEXT_EQ("Опора   2, уч-к №  1 (   5 -   8 ) eps = (0,0,0,0,0,0).\n",
                   support->FormatIterationLine(calm, zero, zero, zero).c_str());
    TLinksOpor loose;
    // A support without a place has no run or section to name, so the line is empty.
    EXPECT_EQ("", loose.FormatIterationLine(calm, zero, zero, zero));
}
