// The soil element and the soil property records: records, merge, data-file
// lines and the model check.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "Cp1251Assert.h"
#include "Ground.h"
#include "GroundProps.h"
#include "QuantityInfo.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UndoRecord.h"

namespace {
// One bit pattern marks a missing value in both kinds of field: as an integer it is the largest
// std::int32_t, as a float it is a NaN. A float marked this way has to be compared by its bits,
// since a NaN equals nothing.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;
constexpr int CurrentRelease = 202505;

float NotGivenFloat()
{
    return std::bit_cast<float>(NotGiven);
}

// The values differ from the defaults, and the start and end values differ from each other, so a
// field that is skipped or swapped in a round trip shows up. The bedding coefficients run from 10
// to 18.
void Fill(TGround& g)
{
    g.GrnExist = 1;
    g.LegacyDiameter = 530.0f;
    g.H1 = 1200.0f;
    g.H2 = 1500.0f;
    g.B = 900.0f;
    g.ReservedStart = 3.5f;
    g.ReservedEnd = 4.5f;
    g.KPH = 150.0f;
    g.KP = 2;
    g.GrnO = 1;
    g.GrnZ = 2;
    g.GrnB = 3;
    g.GostAlfaO = 60.0f;
    g.GostKbf = 0.95f;
    for (int i = 0; i < 9; ++i)
        g.Bedding[i] = 10.0f + i;
}

// Every field the record of the release carries, compared.
void ExpectSameTrench(const TGround& a, const TGround& b, bool withEnds = true, bool withGost = true)
{
    // LegacyDiameter and the bedding coefficients are left out here, and tests that depend on them
    // compare them separately.
    EXPECT_EQ(a.GrnExist, b.GrnExist);
    EXPECT_EQ(a.H1, b.H1);
    EXPECT_EQ(a.B, b.B);
    EXPECT_EQ(a.ReservedStart, b.ReservedStart);
    // A release that stores one height only cannot return H2, so the caller turns this part off
    // and checks what takes its place.
    if (withEnds) {
        EXPECT_EQ(a.H2, b.H2);
        EXPECT_EQ(a.ReservedEnd, b.ReservedEnd);
    }
    EXPECT_EQ(a.KPH, b.KPH);
    EXPECT_EQ(a.KP, b.KP);
    EXPECT_EQ(a.GrnO, b.GrnO);
    EXPECT_EQ(a.GrnZ, b.GrnZ);
    EXPECT_EQ(a.GrnB, b.GrnB);
    if (withGost) {
        EXPECT_EQ(a.GostAlfaO, b.GostAlfaO);
        EXPECT_EQ(a.GostKbf, b.GostKbf);
    }
}

TQuantityInfo Quantity(std::uint32_t id)
{
    TQuantityInfo q{};
    q.id = id;
    q.unitGroup = -1;
    return q;
}

std::string Format(TGround& g, std::uint32_t id)
{
    const TQuantityInfo q = Quantity(id);
    char buffer[64];
    // The result is copied into the string before the local buffer goes away, whether or not
    // FormatValue answers with a pointer into it.
    return g.FormatValue(&q, buffer, sizeof buffer);
}

// Lets a test demand that a message appears exactly once, which a plain search would not show.
int CountOf(const std::string& text, const char* part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}
} // namespace

class SoilTest : public SupportFixture {
protected:
    // A run of two sections: a pipe from section 0 with its soil there.
    TGround* MakeSoil(int variants = 1)
    {
        SetVariantCount(variants);
        TSuperElement* run = MakeRun(2);
        TSegment* pipe = run->GetSection(0)->Segment;
        // Nm is kept in the pipe's loads, one entry per variant. Without entries the releases that
        // store Nm could not be written.
        pipe->Loads.Resize(variants);
        return Put<TGround>(run->GetSection(0));
    }
    // The soil element has no Nm of its own, so tests reach it through the segment it lies on.
    TSegment* SegmentOf(const TGround* g) { return g->GetSegment(); }
};

TEST_F(SoilTest, NewElementHasTheDefaultsAndItsCheckNamesWhatIsMissing)
{
    TGround* g = MakeSoil();
    // A new element already has the trench model switched on but no dimensions or soils, which is
    // why the check below finds so much missing.
    EXPECT_EQ(1, g->GrnExist);
    EXPECT_EQ(45.0f, g->GostAlfaO);
    EXPECT_EQ(0.9f, g->GostKbf);
    EXPECT_EQ(0.0f, g->H1);
    EXPECT_EQ(0, g->GrnO);
    EXPECT_EQ(108, g->GetKindCode());

    TScratch listing;
    EXPECT_FALSE(g->CheckModel(listing.File, 0));
    const std::string text = listing.Text();
    // Two heights, the width and three soils make six. A width of 0 fails because it must be
    // greater than the casing diameter. No cushion is set, so its thickness is not asked for.
    EXPECT_EQ(6, CheckErrorCount);
    EXPECT_EQ(1, CountOf(text, "не задана высота засыпки в начале."));
    EXPECT_EQ(1, CountOf(text, "не задана высота засыпки в конце."));
    EXPECT_EQ(1, CountOf(text, "ширина траншеи меньше или равна диаметру кожуха изоляции."));
    EXPECT_EQ(1, CountOf(text, "не назначен грунт основания."));
    EXPECT_EQ(1, CountOf(text, "не назначен грунт засыпки."));
    EXPECT_EQ(1, CountOf(text, "не назначен грунт сбоку."));
    EXPECT_EQ(0, CountOf(text, "подушки"));
}

TEST_F(SoilTest, CheckOfCushionAndSoilNumbers)
{
    TGround* g = MakeSoil();
    // Two records in the list make 1 and 2 the valid soil numbers.
    pipeline.GroundPropsList.Append(new TGroundProps());
    pipeline.GroundPropsList.Append(new TGroundProps());
    Fill(*g);
    g->KP = 2;
    g->KPH = 0.0f;
    // 3 is past the end of the list and -1 before it, and both are reported as not found. That
    // differs from 0, which is reported as not assigned. GrnB = 2 is the last valid number and
    // draws no message.
    g->GrnO = 3;
    g->GrnZ = -1;
    g->GrnB = 2;
    TScratch listing;
    EXPECT_FALSE(g->CheckModel(listing.File, 0));
    const std::string text = listing.Text();
    EXPECT_EQ(3, CheckErrorCount);
    EXPECT_EQ(1, CountOf(text, "[Ошибка] Участок №1(0). Грунт: для компенсирующей подушки не задана толщина.\n"));
    EXPECT_EQ(1, CountOf(text, "[Ошибка] Участок №1(0). Грунт: грунт основания не обнаружен в списке грунтов.\n"));
    EXPECT_EQ(1, CountOf(text, "[Ошибка] Участок №1(0). Грунт: грунт засыпки не обнаружен в списке грунтов.\n"));

    // All in order: nothing to say.
    g->KPH = 100.0f;
    g->GrnO = 1;
    g->GrnZ = 2;
    // The counter still holds the 3 errors of the first check, so it is cleared by hand to show
    // the result of the second alone.
    CheckErrorCount = 0;
    TScratch clean;
    EXPECT_TRUE(g->CheckModel(clean.File, 0));
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ("", clean.Text());
}

TEST_F(SoilTest, BeddingModelOnlyWarnsOfZeroCoefficients)
{
    TGround* g = MakeSoil();
    // Model 2 uses the bedding coefficients, and those of a new element are zero. The check passes
    // with one warning for all nine, and the empty trench fields are not reported.
    g->GrnExist = 2;
    TScratch listing;
    EXPECT_TRUE(g->CheckModel(listing.File, 0));
    EXPECT_EQ(0, CheckErrorCount);
    EXPECT_EQ(1, CheckWarningCount);
    EXPECT_TEXT_EQ("[Предупреждение] Участок №1(0). Грунт: присутствуют нулевые коэффициенты постели.\n",
                   listing.Text());

    for (float& c : g->Bedding)
        c = 1.0f;
    CheckWarningCount = 0;
    TScratch clean;
    EXPECT_TRUE(g->CheckModel(clean.File, 0));
    EXPECT_EQ(0, CheckWarningCount);

    // An element that belongs to no section cannot be checked, and the answer is false whatever
    // its fields hold.
    TGround free;
    EXPECT_FALSE(free.CheckModel(clean.File, 0));
}

TEST_F(SoilTest, CurrentReleaseRecordsAndBufferImageRoundTrip)
{
    TGround* g = MakeSoil();
    Fill(*g);

    TScratch file;
    g->WriteToStream(file.File, CurrentRelease);
    // Thirteen four-byte fields: the model, two heights, the width, two reserved values, the
    // cushion's thickness and type, three soil numbers and the two GOST values.
    EXPECT_EQ(52, file.Size());
    // The reported size is 4 more than the 52 bytes that the buffer image fills, so it must not be
    // used as the exact length of a trench image.
    EXPECT_EQ(56, g->GetDataSize());
    file.Rewind();
    TGround read(g->GetSection());
    ASSERT_TRUE(read.ReadFromStream(file.File, CurrentRelease));
    ExpectSameTrench(*g, read);

    char buffer[64] = {};
    char* out = buffer;
    // The pointer is passed by reference and moved past the image, so several elements can be put
    // into one buffer in a row. Loading moves its pointer in the same way.
    g->SaveToBuffer(out);
    EXPECT_EQ(52, out - buffer);
    TGround loaded;
    const char* in = buffer;
    loaded.LoadFromBuffer(in);
    EXPECT_EQ(52, in - buffer);
    ExpectSameTrench(*g, loaded);

    // The bedding model: the kind and nine coefficients, in both forms.
    g->GrnExist = 2;
    TScratch bedding;
    g->WriteToStream(bedding.File, CurrentRelease);
    EXPECT_EQ(40, bedding.Size());
    EXPECT_EQ(40, g->GetDataSize());
    bedding.Rewind();
    TGround readBedding;
    ASSERT_TRUE(readBedding.ReadFromStream(bedding.File, CurrentRelease));
    // The buffer is used again from its start. The new image is shorter, and the reader stops
    // after 40 bytes because the kind word tells it the layout.
    out = buffer;
    g->SaveToBuffer(out);
    EXPECT_EQ(40, out - buffer);
    TGround loadedBedding;
    in = buffer;
    loadedBedding.LoadFromBuffer(in);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g->Bedding[i], readBedding.Bedding[i]);
        EXPECT_EQ(g->Bedding[i], loadedBedding.Bedding[i]);
    }

    // Without a soil model the kind word stands alone.
    g->GrnExist = 0;
    TScratch none;
    g->WriteToStream(none.File, CurrentRelease);
    EXPECT_EQ(4, none.Size());
    EXPECT_EQ(4, g->GetDataSize());
}

TEST_F(SoilTest, OlderReleasesRoundTripWithTheirFields)
{
    struct Case {
        int release;
        long size;
        bool ends;   // H2 and the reserved end value stored
        bool gost;   // GostAlfaO and GostKbf stored
        bool nm;     // Nm of variant 0 stored
        bool legacy; // the legacy casing diameter stored
    };
    // The base is nine fields, 36 bytes, as in 200801. Nm and the legacy diameter add 4 bytes
    // each, the two end values 8, and the two GOST values 8. For 201606 this makes 36 + 8 + 8 + 4
    // = 56, and for 202111, without Nm, 52.
    const Case cases[] = {
        {200405, 44, false, false, true, true},  {200500, 44, false, false, true, true},
        {200601, 44, false, false, true, true},  {200603, 40, false, false, false, true},
        {200801, 36, false, false, false, false}, {200909, 44, true, false, false, false},
        {201606, 56, true, true, true, false},   {202110, 56, true, true, true, false},
        {202111, 52, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        TGround* g = MakeSoil();
        Fill(*g);
        SegmentOf(g)->Loads[0].Nm = 0.8f;
        TScratch file;
        g->WriteToStream(file.File, c.release);
        EXPECT_EQ(c.size, file.Size());

        // Nm is changed between writing and reading. If the record holds it, the read brings back
        // 0.8, otherwise the 0.1 stays.
        SegmentOf(g)->Loads[0].Nm = 0.1f;
        file.Rewind();
        // The reading element needs the same section, because a stored Nm is put into the loads of
        // the segment there.
        TGround read(g->GetSection());
        ASSERT_TRUE(read.ReadFromStream(file.File, c.release));
        ExpectSameTrench(*g, read, c.ends, c.gost);
        EXPECT_EQ(c.legacy ? 530.0f : 0.0f, read.LegacyDiameter);
        EXPECT_EQ(c.nm ? 0.8f : 0.1f, SegmentOf(g)->Loads[0].Nm);
        if (!c.ends) {
            // Where only one height is stored it serves both ends, so H2 becomes 1200, not the
            // 1500 that was written from. The reserved value is treated alike.
            EXPECT_EQ(read.H1, read.H2);
            EXPECT_EQ(read.ReservedStart, read.ReservedEnd);
        }
        if (!c.gost) {
            // Values the record lacks come out as the defaults of a new element, not as the 60 and
            // 0.95 of the writer.
            EXPECT_EQ(45.0f, read.GostAlfaO);
            EXPECT_EQ(0.9f, read.GostKbf);
        }
        // The size check above covers the writer alone. This one shows that the reader consumed
        // the same number of bytes, without which the next record in a project would be read from
        // the wrong place.
        EXPECT_EQ(EOF, std::fgetc(file.File)) << "the reader left bytes behind";
    }
}

// A NaN in a stored dimension leaves the element without a soil model, every
// field 0, and the record is still read; a short record is refused.
TEST_F(SoilTest, NanRecordResetsTheElementAndAShortOneIsRefused)
{
    TGround* g = MakeSoil();
    Fill(*g);
    TScratch file;
    g->WriteToStream(file.File, CurrentRelease);
    std::string bytes = file.Text();

    TGround before;
    Fill(before);
    // A height that occurs nowhere in the record, so a target that has been partly overwritten can
    // be told from one left alone.
    before.H1 = 77.0f;

    // H1 is the second word, the trench width the third.
    for (std::size_t offset : {4u, 8u}) {
        std::string damaged = bytes;
        const float nan = std::nanf("");
        std::memcpy(damaged.data() + offset, &nan, sizeof nan);
        TScratch bad;
        bad.Set(damaged);
        TGround target;
        // The target starts with filled fields. The zeros below therefore come from the reset and
        // not from a new element.
        target.Assign(before);
        EXPECT_TRUE(target.ReadFromStream(bad.File, CurrentRelease)) << offset;
        EXPECT_EQ(0, target.GrnExist) << offset;
        for (float value : {target.LegacyDiameter, target.H1, target.H2, target.B, target.ReservedStart,
                            target.ReservedEnd, target.KPH, target.GostAlfaO, target.GostKbf, target.Bedding[0],
                            target.Bedding[8]})
            EXPECT_EQ(0.0f, value) << offset;
        for (std::int32_t value : {target.KP, target.GrnO, target.GrnZ, target.GrnB})
            EXPECT_EQ(0, value) << offset;
        // The position must be at the end of the record even though its contents are rejected, so
        // that reading can go on with what follows.
        EXPECT_EQ(std::uint64_t(file.Size()), std::uint64_t(std::ftell(bad.File))) << "the record is read whole";
    }
    TScratch cut;
    // 30 bytes end inside the eighth of thirteen fields. The seven fields before it are complete,
    // yet none of them may reach the target.
    cut.Set(bytes.substr(0, 30));
    TGround target;
    target.Assign(before);
    EXPECT_FALSE(target.ReadFromStream(cut.File, CurrentRelease));
    ExpectSameTrench(before, target);
}

TEST_F(SoilTest, OldNmWithoutVariantsThrowsTheRangeText)
{
    TGround* g = MakeSoil();
    // The record of 201606 holds the Nm of variant 0, and with no variants there is no such value
    // to write.
    SegmentOf(g)->Loads.Resize(0);
    TScratch file;
    EXPECT_THROW_TEXT(g->WriteToStream(file.File, 201606), "Нарушение дипазона");
    // The reader answers false for the same record.
    TGround other;
    Fill(other);
    TScratch good;
    // This element lies on no segment, yet the record is written without an exception. It is a
    // complete record, so the refusal below comes from the reading side, where the loads are
    // empty.
    other.WriteToStream(good.File, 202110);
    good.Rewind();
    EXPECT_FALSE(g->ReadFromStream(good.File, 202110));
}

TEST_F(SoilTest, DataFileLinesRoundTripPerVariant)
{
    TGround* g = MakeSoil(3);
    Fill(*g);
    g->KPH = 0.25f;
    g->ReservedStart = g->ReservedEnd = 0.0f; // not in the data file
    // Gives 0.5, 0.6 and 0.7, so a value that lands in the wrong variant is noticed.
    for (int i = 0; i < 3; ++i)
        SegmentOf(g)->Loads[i].Nm = 0.5f + 0.1f * static_cast<float>(i);
    TScratch file;
    // Variant 0 is written without an index, the others with theirs. The values for the start and
    // the end share one line, H_tr.
    g->WriteDatRecords(file.File, 0);
    EXPECT_EQ("GROUND,1,\nNm,0.5\nNm,0.6,1\nNm,0.7,2\nH_tr,1200,1500\nB_tr,900,\nTYPEKP,2,\nH_kp,0.25,\n"
              "nGrn,1,2,3,\n",
              file.Text());

    TGround* target = MakeSoil(3);
    // A second run of its own; its segment starts with other Nm values.
    std::string text = file.Text();
    std::size_t at = 0;
    int soilLines = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        at = end + 1;
        // The keys are written in mixed case, while the reader is given upper-case lines here and
        // in the direct calls below.
        for (char& ch : line)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        soilLines += target->ReadDatLine(line.c_str()) ? 1 : 0;
    }
    // All nine lines written have to be recognised: the GROUND line, three Nm, two trench lines,
    // two for the cushion and the soil numbers.
    EXPECT_EQ(9, soilLines);
    // The GOST values are not among the lines, so they are left out of the comparison.
    ExpectSameTrench(*g, *target, true, false);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SegmentOf(g)->Loads[i].Nm, SegmentOf(target)->Loads[i].Nm);

    // False means that the line belongs to something else. An Nm line with a variant outside 0 to
    // 2 does belong here, so it throws instead.
    EXPECT_FALSE(target->ReadDatLine("PIPE,1,2"));
    EXPECT_THROW_TEXT(target->ReadDatLine("NM,0.5,3"), "Нарушение дипазона");
    EXPECT_THROW_TEXT(target->ReadDatLine("NM,0.5,-1"), "Нарушение дипазона");

    // No cushion, no cushion line.
    g->KP = 0;
    TScratch plain;
    g->WriteDatRecords(plain.File, 0);
    EXPECT_EQ(std::string::npos, plain.Text().find("H_kp"));
}

TEST_F(SoilTest, DisplayTextsOfTheSoilQuantities)
{
    TGround g;
    g.GrnZ = 0;
    EXPECT_TEXT_EQ("Не задан", Format(g, 1300));
    g.GrnZ = 2;
    EXPECT_TEXT_EQ("Грунт №2", Format(g, 1300));
    g.GrnO = 5;
    EXPECT_TEXT_EQ("Грунт №5", Format(g, 1298));
    // A value that has not been given shows as an empty text, which keeps it apart from 0, shown
    // as not assigned.
    g.GrnB = NotGiven;
    EXPECT_EQ("", Format(g, 1299));
    // The codes 0 to 3 have names. One on either side of that range gives an empty text, not an
    // error.
    const struct {
        std::int32_t kp;
        const char* text;
    } cushions[] = {{0, "Нет"}, {1, "Мягкая"}, {2, "Средняя"}, {3, "Жёсткая"}, {4, ""}, {-1, ""}};
    for (const auto& c : cushions) {
        g.KP = c.kp;
        EXPECT_TEXT_EQ(c.text, Format(g, 1301));
    }
    // The display tells only whether there is a soil model, so model 2 reads the same as a plain
    // yes.
    g.GrnExist = 2;
    EXPECT_TEXT_EQ("Есть", Format(g, 1297));
    g.GrnExist = 0;
    EXPECT_TEXT_EQ("Нет", Format(g, 1297));
}

TEST_F(SoilTest, MergeMarksDifferencesAndUndoRestoresEveryAppliedField)
{
    TGround a;
    Fill(a);
    TGround b;
    Fill(b);
    b.H1 = 1.0f;
    b.KP = 3;
    b.Bedding[4] = 99.0f;

    TGround merged;
    merged.Assign(a);
    // Fields that differ from b are overwritten with the marker, and equal ones keep their value.
    // Here H1, KP and one coefficient are marked, so the merged element as a whole is not
    // undefined.
    merged.MarkDifferences(&b);
    // The bits are compared, because the marker read as a float is a NaN and would fail a normal
    // comparison even against itself.
    EXPECT_EQ(NotGiven, std::bit_cast<std::int32_t>(merged.H1));
    EXPECT_EQ(NotGiven, merged.KP);
    EXPECT_EQ(NotGiven, std::bit_cast<std::int32_t>(merged.Bedding[4]));
    EXPECT_EQ(a.H2, merged.H2);
    EXPECT_EQ(a.GrnO, merged.GrnO);
    EXPECT_FALSE(merged.IsUndefined());

    // A template that gives only H2 and a bedding coefficient.
    TGround page;
    page.SetUndefined();
    EXPECT_TRUE(page.IsUndefined());
    page.H2 = 2000.0f;
    page.Bedding[0] = 5.0f;
    EXPECT_FALSE(a.MatchesGiven(&page));

    TGround target;
    Fill(target);
    TGround original;
    original.Assign(target);
    TUndoRecord undo;
    // The undo entries have to be made before AssignGiven overwrites the fields, or they would
    // hold the new values.
    EXPECT_TRUE(target.ApplyGiven(&page, &undo, 63));
    // H2, the bedding coefficient, and the legacy diameter, which SetUndefined
    // leaves given.
    EXPECT_EQ(3, undo.GetEntries().GetCount());
    target.AssignGiven(&page);
    // The page's diameter of 0 counts as given, so it replaces the 530. This is why the undo needs
    // a third entry.
    EXPECT_EQ(0.0f, target.LegacyDiameter);
    EXPECT_EQ(2000.0f, target.H2);
    EXPECT_EQ(5.0f, target.Bedding[0]);
    EXPECT_EQ(original.H1, target.H1);
    for (const TUndoEntry* entry : undo.GetEntries())
        entry->Restore();
    ExpectSameTrench(original, target);
    EXPECT_EQ(original.Bedding[0], target.Bedding[0]);
    EXPECT_EQ(original.LegacyDiameter, target.LegacyDiameter);

    // An element of another class is refused by these three calls, so a soil template cannot be
    // mixed up with a pipe's.
    TPipe pipe;
    EXPECT_FALSE(target.ApplyGiven(&pipe, &undo, 63));
    EXPECT_FALSE(target.MatchesGiven(&pipe));
    EXPECT_FALSE(target.IsSameClass(&pipe));
}

TEST_F(SoilTest, MatchesGivenByModelKind)
{
    TGround a;
    Fill(a);
    TGround b;
    b.Assign(a);
    EXPECT_TRUE(a.MatchesGiven(&b));
    EXPECT_FALSE(a.DiffersFrom(b));
    b.Bedding[3] = 0.0f; // not part of the trench model
    EXPECT_TRUE(a.MatchesGiven(&b));
    b.GostKbf = 0.5f;
    EXPECT_FALSE(a.MatchesGiven(&b));
    // With model 2 the coefficients are compared, and the 0 set above no longer matches the 13.
    // Once it is restored the elements match although GostKbf still differs.
    a.GrnExist = b.GrnExist = 2;
    EXPECT_FALSE(a.MatchesGiven(&b));
    b.Bedding[3] = a.Bedding[3];
    EXPECT_TRUE(a.MatchesGiven(&b));
    // Without a soil model there is nothing left to compare, so elements with different trench
    // values match.
    a.GrnExist = b.GrnExist = 0;
    EXPECT_TRUE(a.MatchesGiven(&b));
    a.GrnExist = b.GrnExist = 1;
    b.Assign(a);
    // The same marker on both sides is not skipped as a value not given. The trench model compares
    // the heights as floats, and the result is false.
    a.H1 = b.H1 = NotGivenFloat(); // a NaN is never equal

    EXPECT_FALSE(a.MatchesGiven(&b));
}

TEST_F(SoilTest, CloneCopiesEveryFieldWithoutThePlace)
{
    TGround* g = MakeSoil();
    Fill(*g);
    TElement* copy = g->Clone();
    auto* soil = dynamic_cast<TGround*>(copy);
    ASSERT_NE(nullptr, soil);
    // The copy belongs to no section, so it can be placed elsewhere without pointing back to the
    // original's pipe.
    EXPECT_EQ(nullptr, soil->GetSection());
    ExpectSameTrench(*g, *soil);
    EXPECT_EQ(g->LegacyDiameter, soil->LegacyDiameter);
    EXPECT_EQ(g->Bedding[8], soil->Bedding[8]);
    // Both pairs are exchanged, the heights and the reserved values. The original is not touched,
    // which makes it the reference for the checks.
    soil->SwapEnds();
    EXPECT_EQ(g->H2, soil->H1);
    EXPECT_EQ(g->ReservedStart, soil->ReservedEnd);
    // The clone is in no section, so the test owns it and has to delete it.
    delete copy;
}

// ------------------------------------------------------ soil property records

namespace {
// The name contains a comma, which also separates values in the data file, so the block can be
// read back only if the quotes around the name are respected. Soil type 3 differs from the default
// 1.
TGroundProps MakeProps()
{
    TGroundProps p;
    p.E = 12.5f;
    p.NU = 0.3f;
    p.EPS = 0.6f;
    p.PHI = 28.0f;
    p.RHO = 1.8f;
    p.S = 0.01f;
    p.R = 0.25f;
    p.C = 40.0f;
    p.THETA[0] = 63.0f;
    p.THETA[1] = 45.0f;
    p.THETA[2] = 30.0f;
    p.GRNTYPE = 3;
    p.SetName("Суглинок, тугопластичный");
    return p;
}

void ExpectSameProps(const TGroundProps& a, const TGroundProps& b)
{
    EXPECT_EQ(a.E, b.E);
    EXPECT_EQ(a.NU, b.NU);
    EXPECT_EQ(a.EPS, b.EPS);
    EXPECT_EQ(a.PHI, b.PHI);
    EXPECT_EQ(a.RHO, b.RHO);
    EXPECT_EQ(a.S, b.S);
    EXPECT_EQ(a.R, b.R);
    EXPECT_EQ(a.C, b.C);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.THETA[i], b.THETA[i]);
    EXPECT_EQ(a.GRNTYPE, b.GRNTYPE);
    EXPECT_EQ(a.NAME, b.NAME);
    // Equals is checked after the separate fields, so a failure here alone points to the
    // comparison and not to the reading or writing.
    EXPECT_TRUE(a.Equals(b));
}
} // namespace

TEST(SoilPropsTest, DefaultsAndEquality)
{
    TGroundProps p;
    EXPECT_EQ(1, p.GRNTYPE);
    EXPECT_EQ(0.0f, p.E);
    EXPECT_EQ(nullptr, p.GetName());

    TGroundProps named;
    // An empty name is not the same as no name: the two records differ until the name is removed
    // again with a null pointer.
    named.SetName("");
    EXPECT_FALSE(p.Equals(named));
    EXPECT_TRUE(p.Differs(named));
    named.SetName(nullptr);
    EXPECT_TRUE(p.Equals(named));

    TGroundProps full = MakeProps();
    TGroundProps copy;
    copy.Assign(full);
    EXPECT_TRUE(copy.Equals(full));
    copy.THETA[2] = 31.0f;
    EXPECT_FALSE(copy.Equals(full));
    copy.Assign(full);
    copy.E = std::nanf("");
    // Both records now hold a NaN in E and agree in the rest, and they still count as different.
    full.E = copy.E;
    EXPECT_FALSE(copy.Equals(full));
}

TEST(SoilPropsTest, ProjectRecordAndBufferRoundTrip)
{
    const TGroundProps p = MakeProps();
    TScratch file;
    p.WriteToStream(file.File, CurrentRelease);
    // Twelve values of 4 bytes and the 4-byte length of the name, then the name without a closing
    // zero.
    EXPECT_EQ(52 + static_cast<long>(p.NAME->size()), file.Size());
    file.Rewind();
    TGroundProps read;
    ASSERT_TRUE(read.ReadFromStream(file.File, CurrentRelease));
    ExpectSameProps(p, read);

    std::vector<char> buffer(static_cast<std::size_t>(p.GetDataSize()));
    char* out = buffer.data();
    p.SaveToBuffer(out);
    // For these records the reported size is exact, so a buffer of that size is filled to its last
    // byte.
    EXPECT_EQ(p.GetDataSize(), out - buffer.data());
    TGroundProps loaded;
    const char* in = buffer.data();
    loaded.LoadFromBuffer(in);
    ExpectSameProps(p, loaded);
}

TEST(SoilPropsTest, NamesByRelease)
{
    TGroundProps unnamed = MakeProps();
    unnamed.SetName(nullptr);
    TScratch file;
    // The same bytes are read below as two different releases, so the difference comes from the
    // release number passed to the reader.
    unnamed.WriteToStream(file.File, CurrentRelease);

    // Up to release 200401 there is no name part to read.
    file.Rewind();
    TGroundProps old;
    ASSERT_TRUE(old.ReadFromStream(file.File, 200401));
    EXPECT_EQ(nullptr, old.GetName());
    // Later ones always make a name, an empty one for length 0.
    file.Rewind();
    TGroundProps later;
    ASSERT_TRUE(later.ReadFromStream(file.File, 200402));
    // A missing name is stored like an empty one, and after reading the two can no longer be told
    // apart.
    ASSERT_NE(nullptr, later.GetName());
    EXPECT_STREQ("", later.GetName());
}

TEST(SoilPropsTest, BadNameLengthIsRefusedAndTheRecordKept)
{
    const TGroundProps p = MakeProps();
    TScratch file;
    p.WriteToStream(file.File, CurrentRelease);
    std::string bytes = file.Text();
    for (std::int32_t length : {-1, 1000000}) {
        std::string bad = bytes;
        // The length of the name lies at byte 48, after the twelve values. One length is negative,
        // the other larger than the rest of the file.
        std::memcpy(bad.data() + 48, &length, sizeof length);
        TScratch damaged;
        damaged.Set(bad);
        TGroundProps target = MakeProps();
        target.E = 99.0f;
        EXPECT_FALSE(target.ReadFromStream(damaged.File, CurrentRelease));
        // E comes before the bad length in the record and still keeps its 99, so the values are
        // taken over only after the name has been read.
        EXPECT_EQ(99.0f, target.E);
        EXPECT_EQ(nullptr, target.GetName()); // a failed read frees the name
    }
}

TEST(SoilPropsTest, DataFileBlockRoundTripKeepsTheNameAsWritten)
{
    const TGroundProps p = MakeProps();
    TScratch file;
    p.WriteDatRecords(file.File, 2);
    const std::string text = file.Text();
    EXPECT_EQ(0u, text.find("GROUND,2\nNAME,\""));
    EXPECT_NE(std::string::npos, text.find("GRNTYPE,3\nE,12.5\nNU,0.3\nEPS,0.6\nPHI,28\nRHO,1.8\nS,0.01\nR,0.25\nC,40\n"
                                           "THETA,63,45,30\nEND\n"));

    // The reader starts after the "GROUND" line.
    TScratch block;
    // The caller has already consumed the GROUND line with the number of the record, so the block
    // is handed over from its second line.
    block.Set(text.substr(text.find('\n') + 1));
    TGroundProps read;
    ASSERT_TRUE(read.ReadDatRecords(block.File));
    ExpectSameProps(p, read);

    TScratch cut;
    // Both lines are valid, but END is missing, and the answer is false.
    cut.Set("NAME,\"x\"\nE,3\n");
    TGroundProps partial;
    EXPECT_FALSE(partial.ReadDatRecords(cut.File));
    EXPECT_FALSE(partial.ReadDatRecords(nullptr));
}

TEST(SoilPropsTest, SoilTypeTable)
{
    EXPECT_EQ(5, GetSoilTypeCodeByLabel("5 - глина текучая"));
    // The label has to be one from the table, and a number at its start is not enough. 0 stands
    // for no such type.
    EXPECT_EQ(0, GetSoilTypeCodeByLabel("6 - нет такого"));
    // Positions run from 0 to 4 and codes from 1 to 5, so position 2 is code 3 and position 5 is
    // already outside.
    EXPECT_EQ(3, GetSoilTypeCodeAt(2));
    EXPECT_EQ(0, GetSoilTypeCodeAt(5));
    EXPECT_EQ(0, GetSoilTypeCodeAt(-1));
    EXPECT_EQ(0, GetSoilTypeIndex(1));
    // An unknown code gives -1 here and not 0, because 0 is the position of the first type.
    EXPECT_EQ(-1, GetSoilTypeIndex(7));
    EXPECT_TEXT_EQ("1 - пески маловлажные и растительный грунт", GetSoilTypeLabel(1));
    EXPECT_EQ(nullptr, GetSoilTypeLabel(0));
}
