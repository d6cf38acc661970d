/*
 * Exercises a support link, a set of single fields plus an array of stiffness and damping pairs
 * indexed by load variant, through each way its values travel: project records, memory buffers,
 * data-file blocks and templates. Most tests fill a link with known values, pass it through one
 * operation and compare the result field by field. For project records the owner and the version
 * together choose the layout, so the owner is set before reading or writing. Refused input is
 * tested as well, mostly by checking that the target keeps what it had.
 */
#include "SupportLink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Cp1251Assert.h"
#include "Damper.h"
#include "DynLoadValues.h"
#include "LinksOpor.h"
#include "SupportFixture.h"
#include "UndoRecord.h"

namespace {
float NotGiven()
{
    // The marker comes from the load value code itself, so the tests don't depend on how it is
    // represented.
    float value = 0.0f;
    MarkLoadValueNotGiven(value);
    return value;
}

// A link with every field set apart, n pairs.
void Fill(TSupportLink& link, int n)
{
    // No two single fields share a value, so fields swapped in a layout show up in ExpectSame.
    // Pair 0 gets 1000 and 10, pair 1 gets 2000 and 20.
    link.Type = 2;
    link.Oneway = 1;
    link.Reserve = 9.5f;
    link.Pairs().Reset(n);
    for (int i = 0; i < n; ++i)
        link.Pairs().At(i) = TLinkPair{1000.0f * (i + 1), 10.0f * (i + 1)};
    link.Ktr1 = 0.1f;
    link.Ktr2 = 0.2f;
    link.Gap1 = 3.0f;
    link.Gap2 = 4.0f;
    link.Dop1 = 500.0f;
    link.Dop2 = 600.0f;
}

void ExpectSame(const TSupportLink& a, const TSupportLink& b)
{
    EXPECT_EQ(a.Type, b.Type);
    EXPECT_EQ(a.Oneway, b.Oneway);
    EXPECT_EQ(a.Reserve, b.Reserve);
    // Stops this helper when the counts differ, since the loop below indexes both arrays by a's
    // count. The calling test still goes on.
    ASSERT_EQ(a.Pairs().GetCount(), b.Pairs().GetCount());
    for (int i = 0; i < a.Pairs().GetCount(); ++i) {
        EXPECT_EQ(a.Pairs().At(i).Stiff, b.Pairs().At(i).Stiff) << i;
        EXPECT_EQ(a.Pairs().At(i).Damp, b.Pairs().At(i).Damp) << i;
    }
    EXPECT_EQ(a.Ktr1, b.Ktr1);
    EXPECT_EQ(a.Ktr2, b.Ktr2);
    EXPECT_EQ(a.Gap1, b.Gap1);
    EXPECT_EQ(a.Gap2, b.Gap2);
    EXPECT_EQ(a.Dop1, b.Dop1);
    EXPECT_EQ(a.Dop2, b.Dop2);
}

class SupportLinksTest : public SupportFixture {};
} // namespace

TEST_F(SupportLinksTest, NameTables)
{
    // The same index 2 reads differently for an ordinary link and for a damper's link. An index
    // outside a table gives nullptr.
    EXPECT_TEXT_EQ("Упругая", GetLinkTypeName(2));
    EXPECT_TEXT_EQ("Вязко-упругая", GetDamperLinkTypeName(2));
    EXPECT_TEXT_EQ("Против направления связи", GetLinkOnewayName(2));
    EXPECT_TEXT_EQ("Пользовательская", GetLinkSystemName(2));
    EXPECT_EQ(nullptr, GetLinkTypeName(3));
    EXPECT_EQ(nullptr, GetLinkSystemName(-1));
}

TEST_F(SupportLinksTest, ProjectRecordRoundTripsForEachRegime)
{
    TLinksOpor owner;
    TDamper damper;
    struct Case {
        const TElement* owner;
        int version;
        long size;
        bool allPairs;
    };
    // The full layout takes 40 bytes plus 8 for each pair, here 64. The old one has a fixed size,
    // 40 bytes, or 44 for a damper, whose single damping value adds 4. For the ordinary owner the
    // full layout is already in use at 202111, while at 202110 both owners still get the old one.
    const Case cases[] = {
        {&owner, 202111, 40 + 8 * 3, true},
        {&owner, 202110, 40, false},
        {&damper, 202110, 44, false},
        {&damper, 202505, 40 + 8 * 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TSupportLink link;
        link.SetOwner(c.owner);
        Fill(link, 3);
        TScratch file;
        link.WriteToStream(file.File, c.version);
        EXPECT_EQ(c.size, file.Size());
        file.Rewind();

        TSupportLink back;
        back.SetOwner(c.owner);
        // The old layout fills only the first pair, so the array must have its size before
        // reading. The zeros set here are what pairs 1 and 2 are later checked for.
        back.Pairs().Reset(3);
        ASSERT_TRUE(back.ReadFromStream(file.File, c.version));
        // Reading must consume exactly the record, or whatever follows it in a stream would be
        // read from the wrong place.
        EXPECT_EQ(c.size, std::ftell(file.File));
        if (c.allPairs) {
            ExpectSame(link, back);
            continue;
        }
        // The old layout carries the first variant only; the others keep
        // what the owner gave them, the damping only for a damper.
        EXPECT_EQ(1000.0f, back.Pairs().At(0).Stiff);
        EXPECT_EQ(c.owner == &damper ? 10.0f : 0.0f, back.Pairs().At(0).Damp);
        for (int i = 1; i < 3; ++i) {
            EXPECT_EQ(0.0f, back.Pairs().At(i).Stiff);
            EXPECT_EQ(0.0f, back.Pairs().At(i).Damp);
        }
        EXPECT_EQ(link.Type, back.Type);
        EXPECT_EQ(link.Dop2, back.Dop2);
        EXPECT_EQ(link.Gap1, back.Gap1);
    }
}

TEST_F(SupportLinksTest, BadRecordsAreRefusedAndTheLinkKept)
{
    TSupportLink source;
    Fill(source, 2);
    TScratch file;
    source.WriteToStream(file.File, 202505);
    const std::string whole = file.Text();

    std::string negative = whole;
    const std::int32_t minusOne = -1;
    // The pair count lies at byte 12, after three 4-byte fields. It is overwritten with -1 here
    // and with 16777216 below, far more pairs than the 56-byte record holds.
    std::memcpy(negative.data() + 12, &minusOne, 4);
    std::string huge = whole;
    const std::int32_t many = 1 << 24;
    std::memcpy(huge.data() + 12, &many, 4);
    for (const std::string& bytes : {whole.substr(0, whole.size() - 1), negative, huge, std::string()}) {
        TSupportLink link;
        // One pair and a gap of 77 differ from the record's two pairs and gap of 3, so a partly
        // applied read would be noticed.
        Fill(link, 1);
        link.Gap1 = 77.0f;
        file.Set(bytes);
        EXPECT_FALSE(link.ReadFromStream(file.File, 202505));
        EXPECT_EQ(77.0f, link.Gap1);
        EXPECT_EQ(1, link.Pairs().GetCount());
        EXPECT_EQ(1000.0f, link.Pairs().At(0).Stiff);
    }

    // Without pairs the old layout can be neither read nor written.
    TSupportLink empty;
    // The complete record is put back so that the refusal comes from the missing pairs and not
    // from a short file.
    file.Set(whole);
    EXPECT_FALSE(empty.ReadFromStream(file.File, 202110));
    EXPECT_THROW_TEXT(empty.WriteToStream(file.File, 202110), "Нарушение дипазона");
}

TEST_F(SupportLinksTest, BufferImageIsExactAndBounded)
{
    for (int n : {0, 1, 4}) {
        TSupportLink link;
        Fill(link, n);
        ASSERT_EQ(40 + 8 * n, link.GetDataSize());
        std::vector<char> bytes(static_cast<std::size_t>(link.GetDataSize()));
        char* cursor = bytes.data();
        link.SaveToBuffer(cursor);
        // Saving moves the caller's pointer just past the image, so the distance covered must
        // equal GetDataSize: 40, 48 or 72 bytes.
        EXPECT_EQ(bytes.data() + bytes.size(), cursor);

        TSupportLink back;
        // Two pairs match none of the tested counts, so loading has to take the count from the
        // image, shrinking the array to 0 or 1 or growing it to 4.
        back.Pairs().Reset(2);
        const char* in = bytes.data();
        back.LoadFromBuffer(in, bytes.size());
        EXPECT_EQ(bytes.data() + bytes.size(), in);
        ExpectSame(link, back);

        // One byte short: refused, nothing changed.
        TSupportLink kept;
        // The image holds 4 for this gap, so a load that wrote before checking the length would
        // change the 5.
        kept.Gap2 = 5.0f;
        in = bytes.data();
        EXPECT_THROW_TEXT(kept.LoadFromBuffer(in, bytes.size() - 1), "Не достаточная длина буфера");
        EXPECT_EQ(bytes.data(), in);
        EXPECT_EQ(5.0f, kept.Gap2);
    }
}

TEST_F(SupportLinksTest, DiffersAndMerge)
{
    TSupportLink a;
    TSupportLink b;
    Fill(a, 2);
    Fill(b, 2);
    EXPECT_TRUE(a.Equals(b));
    // Two not-given gaps differ; two not-given stiffnesses do not.
    a.Gap1 = b.Gap1 = NotGiven();
    EXPECT_TRUE(a.Differs(b));
    // The gaps are made equal again first, so that only the stiffnesses can decide the next
    // result.
    a.Gap1 = b.Gap1 = 3.0f;
    a.Pairs().At(0).Stiff = b.Pairs().At(0).Stiff = NotGiven();
    EXPECT_FALSE(a.Differs(b));
    b.Pairs().At(1).Damp = 1.0f;
    EXPECT_TRUE(a.Differs(b));

    TSupportLink t;
    TSupportLink u;
    Fill(t, 2);
    Fill(u, 2);
    t.Pairs().At(0).Stiff = 1000.0f;
    u.Pairs().At(0).Stiff = 2000.0f;
    t.Type = 1;
    u.Type = 2;
    // Marks as not given each value in t that disagrees with u and leaves the rest: stiffness 0
    // (1000 against 2000) and Type (1 against 2) are marked, while stiffness 1 is 2000 in both and
    // stays.
    t.MarkDifferences(u);
    EXPECT_FALSE(IsLoadValueGiven(t.Pairs().At(0).Stiff));
    EXPECT_EQ(2000.0f, t.Pairs().At(1).Stiff);
    EXPECT_FALSE(IsLoadValueGiven(t.Type));
    EXPECT_EQ(1, t.Oneway);
    EXPECT_EQ(0.1f, t.Ktr1);

    TSupportLink shorter;
    Fill(shorter, 1);
    // The three operations that combine two links need equal pair counts; two pairs against one
    // throws.
    EXPECT_THROW_TEXT(t.MarkDifferences(shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(t.AssignGiven(shorter), "Нарушение дипазона");
    EXPECT_THROW_TEXT(t.ApplyGiven(shorter, nullptr), "Нарушение дипазона");
}

TEST_F(SupportLinksTest, ApplyingATemplateRecordsOnlyWhatChanges)
{
    TSupportLink link;
    link.Pairs().Reset(2);
    TSupportLink pattern;
    pattern.Pairs().Reset(2);
    // Everything in the template becomes not given, so after the next assignment Ktr1 is the one
    // value it can pass on, hence the single undo entry.
    pattern.SetUndefined();
    EXPECT_TRUE(pattern.IsUndefined());
    pattern.Ktr1 = 0.3f;

    TUndoRecord undo;
    EXPECT_TRUE(link.ApplyGiven(pattern, &undo));
    EXPECT_EQ(1, undo.GetEntries().GetCount());
    link.AssignGiven(pattern);
    EXPECT_EQ(0.3f, link.Ktr1);
    // Comparing with a default link that has only Ktr1 changed shows that the template's not-given
    // fields did not overwrite anything.
    TSupportLink fresh;
    fresh.Pairs().Reset(2);
    fresh.Ktr1 = 0.3f;
    ExpectSame(fresh, link);
    // Applied again nothing differs.
    TUndoRecord second;
    EXPECT_FALSE(link.ApplyGiven(pattern, &second));
    EXPECT_TRUE(second.IsEmpty());

    // Clearing a variant marks its values as not given instead of setting them to zero. With two
    // pairs, index 2 is already out of range.
    link.ClearVariant(1);
    EXPECT_FALSE(IsLoadValueGiven(link.Pairs().At(1).Damp));
    EXPECT_THROW_TEXT(link.ClearVariant(2), "Нарушение дипазона");
}

TEST_F(SupportLinksTest, PairArrayFollowsTheVariants)
{
    TSupportLink link;
    Fill(link, 2);
    // Inserting at 1 moves the old pair 1, with stiffness 2000, to index 2.
    link.Pairs().Insert(1, TLinkPair{});
    EXPECT_EQ(3, link.Pairs().GetCount());
    EXPECT_EQ(0.0f, link.Pairs().At(1).Stiff);
    EXPECT_EQ(2000.0f, link.Pairs().At(2).Stiff);
    EXPECT_THROW_TEXT(link.Pairs().Insert(5, TLinkPair{}), "Нарушение диапазона");
    // An index past the end makes Delete return false, whereas Insert throws.
    EXPECT_FALSE(link.Pairs().Delete(3));
    EXPECT_TRUE(link.Pairs().Delete(0));
    // After the deletion the stiffnesses are 0 and 2000; growing to 4 keeps them in place and
    // appends zeros.
    link.Pairs().Resize(4);
    EXPECT_EQ(2000.0f, link.Pairs().At(1).Stiff);
    EXPECT_EQ(0.0f, link.Pairs().At(3).Stiff);
}

TEST_F(SupportLinksTest, DataFileBlock)
{
    struct Case {
        const char* text;
        bool ends;
        float stiff0, stiff1;
    };
    // The optional second number of STIFF is the variant index, 0 when left out, so the first
    // block puts 5000 in pair 1 and 7000 in pair 0. Comments, blank lines, surrounding spaces,
    // lower case and unknown keywords are tolerated. The result is true only when END is reached.
    const Case cases[] = {
        {"STIFF,5000,1\nSTIFF,7000\nEND\n", true, 7000.0f, 5000.0f},
        {"* comment\n\n  stiff,7000  \nNOSUCH,1\nEND\n", true, 7000.0f, 0.0f},
        {"STIFF,7000\n", false, 7000.0f, 0.0f}, // the file ends: what was read stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TSupportLink link;
        link.Pairs().Reset(2);
        TScratch file;
        file.Set(c.text);
        EXPECT_EQ(c.ends, link.ReadDatBlock(file.File));
        EXPECT_EQ(c.stiff0, link.Pairs().At(0).Stiff);
        EXPECT_EQ(c.stiff1, link.Pairs().At(1).Stiff);
    }

    TSupportLink link;
    link.Pairs().Reset(1);
    TScratch file;
    // DEMPF without an index goes to variant 0, while CF_FRIC and GAP each fill two fields from
    // one line.
    file.Set("DEMPF,12\nCF_FRIC,0.3,0.4\nONEWAY,2\nGAP,1.5,2.5\nEND\n");
    ASSERT_TRUE(link.ReadDatBlock(file.File));
    EXPECT_EQ(12.0f, link.Pairs().At(0).Damp);
    EXPECT_EQ(0.3f, link.Ktr1);
    EXPECT_EQ(0.4f, link.Ktr2);
    EXPECT_EQ(2, link.Oneway);
    EXPECT_EQ(1.5f, link.Gap1);
    EXPECT_EQ(2.5f, link.Gap2);

    // Index 4 on a link with one pair throws; the block does not enlarge the array.
    file.Set("STIFF,1,4\nEND\n");
    EXPECT_THROW_TEXT(link.ReadDatBlock(file.File), "Нарушение дипазона");
}
