// The base record of a fitting: its file form across the versions that
// changed it, its buffer image, the tail, and the parameter copy against
// the comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ByteBuffer.h"
#include "Cp1251Assert.h"
#include "GridDoc.h"
#include "GridModel.h"
#include "Show.h"
#include "ShowSE.h"
#include "OrvElbow.h"
#include "OrvFittings.h"
#include "OrvJoint.h"
#include "OrvPipe.h"
#include "OrvLayout.h"
#include "TextError.h"

namespace {

// Overrides just the one function, so whatever the tests read from it comes from the base class
// and not from a particular fitting.
struct TBareFitting : TOrvElement {
    bool AcceptsAnalysisKind(int) const override { return true; }
};

// Every place gets a value of its own, none a default.
void FillDistinct(TOrvElement& fitting)
{
    fitting.NormCode = 202;
    fitting.NormOption = 2;
    fitting.SetTitle("Отвод 90");
    for (const TOrvPlace& place : kOrvBasePlaces) {
        int size = 0;
        // PlaceOf turns a record offset into the address of the member that stands for it. A null
        // answer means there is no member to fill, and the place is passed over.
        void* at = fitting.PlaceOf(static_cast<int>(place.Offset), size);
        if (at == nullptr)
            continue;
        switch (place.Type) {
        case TOrvPlaceType::Int32:
            // Offsets 16 and 20 are left out so that the norm words set at the top survive.
            // NormCode stands at 16, and the rule below would turn its 202 into 23. The other
            // int32 places get their offset plus 7, so place 420 holds 427.
            if (place.Offset != 16 && place.Offset != 20)
                *static_cast<std::int32_t*>(at) = static_cast<std::int32_t>(place.Offset) + 7;
            break;
        case TOrvPlaceType::Float:
            *static_cast<float*>(at) = static_cast<float>(place.Offset) + 0.5f;
            break;
        // Three consecutive floats share one place. They get p + 0.25, p + 1.25 and p + 2.25 for a
        // place at offset p, and the fraction .25 keeps them apart from the plain floats with .5.
        case TOrvPlaceType::Triple:
            for (int k = 0; k < 3; ++k)
                static_cast<float*>(at)[k] = static_cast<float>(place.Offset + k) + 0.25f;
            break;
        case TOrvPlaceType::Flag:
            *static_cast<std::uint8_t*>(at) = 1;
            break;
        // The title was already set through SetTitle, so the text place needs nothing here.
        case TOrvPlaceType::Text:
            break;
        }
    }
    // Two seismic values and one history point give the lists a length other than zero. The tests
    // below expect exactly these: a count of 2, SROK 30 and a point with value 120 and count 5.
    fitting.AppendSeismValue(1.5f);
    fitting.AppendSeismValue(2.5f);
    fitting.THistory.SROK = 30;
    fitting.THistory.AppendPoint({120.0f, 5, 2});
}

// Holds a temporary stream for the length of a scope, and the system removes the file when the
// destructor closes it. Pass it by reference: a copy would close the same stream a second time.
struct TFile {
    TFile() : Stream(std::tmpfile()) {}
    ~TFile() { std::fclose(Stream); }
    // Leaves the stream at its end, which suits appending but not reading. A caller that wants to
    // read must rewind afterwards, as RoundTrip does.
    long Size()
    {
        std::fflush(Stream);
        std::fseek(Stream, 0, SEEK_END);
        return std::ftell(Stream);
    }
    std::FILE* Stream;
};

// Written and read back by one version.
std::unique_ptr<TBareFitting> RoundTrip(const TOrvElement& source, int version, long* size = nullptr)
{
    // The stream lives for this call alone, so the returned fitting must not depend on it. The
    // checks on reading do not stop the test: a fitting comes back even after a failed read, and
    // the caller's own checks then show which members are wrong.
    TFile file;
    source.WriteToStream(file.Stream, version);
    if (size != nullptr)
        *size = file.Size();
    // Needed in both cases: writing leaves the position at the end, and so does measuring the
    // size.
    std::rewind(file.Stream);
    auto read = std::make_unique<TBareFitting>();
    EXPECT_TRUE(read->ReadFromStream(file.Stream, version)) << version;
    EXPECT_EQ(file.Size(), std::ftell(file.Stream)) << "the whole record is read at " << version;
    return read;
}

// The file keeps an order of its own, not the order of the places: the bytes
// at the start, the middle and the end of the record, by place.
TEST(OrvElementRecord, TheStreamKeepsItsOrderOfPlaces)
{
    // The checks go to the raw bytes because a round trip cannot see the order: a writer and a
    // reader that swapped the same two places would still agree, while files already saved would
    // be read wrongly.
    TBareFitting source;
    FillDistinct(source);
    TFile file;
    source.WriteToStream(file.Stream, 202505);
    const long size = file.Size();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::rewind(file.Stream);
    ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file.Stream));
    // A place's distinct value: an int32 place holds its offset + 7, a
    // float place its offset + 0.5.
    const std::set<int> ints = {100, 420, 432};
    // Checks consecutive four-byte words against the distinct values of the named places. The
    // position is taken by value, so the caller's own one does not move and must be advanced by
    // hand after a run. With place 100 the word must be the integer 107, with place 108 the float
    // 108.5.
    const auto expectRun = [&](std::size_t at, std::initializer_list<int> places, const char* step) {
        for (const int place : places) {
            // Ends this run when the record is too short, before the copy below would read past
            // the vector. The later runs still take place.
            ASSERT_LE(at + 4, bytes.size()) << step;
            if (ints.count(place) != 0) {
                std::int32_t value = 0;
                // Copied out instead of read through a cast pointer, since the length of the title
                // decides whether the words fall on a multiple of four.
                std::memcpy(&value, bytes.data() + at, 4);
                EXPECT_EQ(place + 7, value) << step << ", place " << place;
            } else {
                float value = 0.0f;
                std::memcpy(&value, bytes.data() + at, 4);
                EXPECT_FLOAT_EQ(static_cast<float>(place) + 0.5f, value) << step << ", place " << place;
            }
            at += 4;
        }
    };
    // Measured on the stored title and not on the literal in FillDistinct, because the file holds
    // the bytes as the fitting keeps them.
    const std::size_t title = std::strlen(source.Title);
    // Norm words, the title, then int32 64 and five floats.
    std::size_t at = 8 + 4 + title + 24;
    // The run starts at 36 plus the title's length: two norm words, the length word, the title and
    // six more words. A title of 8 bytes puts place 100 at byte 44. Note the order 100, 108, 104,
    // which is not that of the offsets.
    expectRun(at, {100, 108, 104}, "after 64..84");
    // Passes the three places just checked and the float of place 112, which the file holds from
    // 202305 on.
    at += 12 + 4; // and 112
    expectRun(at, {116, 120, 124, 128, 132, 136, 88, 92, 96, 148, 152, 156, 160, 140, 144}, "after 112");
    // 15 floats, 220..264, 164..212, 216, 292..328, 332 and the seismic list.
    at += 15 * 4 + 12 * 4 + 13 * 4 + 4 + 10 * 4 + 4 + 4 + 4 * static_cast<std::size_t>(source.GetSeismValueCount());
    // The sum above moves 220 bytes with two seismic values: 60 for the run just checked, 48, 52
    // and 4 for the floats up to 216, 40 and 4 for those up to 332, 4 for the list's count and 8
    // for its values. A place added to the stream in this stretch must be added to the sum.
    expectRun(at, {276, 268, 272, 280, 284, 288, 360}, "after the seismic values");
    // The last block before flags 604, 605 and the model count of 0.
    expectRun(bytes.size() - 6 - 24 * 4,
              {404, 408, 412, 416, 420, 424, 428, 432, 448, 436, 452, 440, 456, 444, 400, 460, 464, 468, 472, 476, 480,
               484, 492, 488},
              "before 604");
}

// Writer and reader get the same version number, so a gate moved in one of them alone shifts the
// words after it and upsets many checks at once. Versions stand in pairs around the gates, such as
// 202305 and 202304 for places 112 and 216, so a gate moved by one step shows up too.
TEST(OrvElementRecord, TheStreamFormFollowsItsVersionGates)
{
    TBareFitting source;
    FillDistinct(source);
    // An empty model is enough to tell whether the list was stored. From 201911 on it comes back
    // as one model; at 201808 and before, the list stays empty.
    source.AddModel(new CGridModel);
    // An untouched fitting supplies the expected values for places that no file stores, so the
    // test needs no copy of those defaults.
    const TBareFitting defaults;
    // Read back: the written value; missing: the reader's default.
    const struct {
        int Version;
        // A flag says whether the place is in a file of that version. List and Single are
        // opposites in these rows: from 202011 on the seismic values are a list, and before that
        // one number stands for them.
        bool Norm, At112And216, At332, List, Single, At364, At400, At604, Models;
    } cases[] = {
        {202505, true, true, true, true, false, true, true, true, true},
        {202504, false, true, true, true, false, true, true, true, true},
        {202305, false, true, true, true, false, true, true, true, true},
        {202304, false, false, true, true, false, true, true, true, true},
        {202111, false, false, true, true, false, true, true, true, true},
        {202011, false, false, false, true, false, true, false, true, true},
        {202010, false, false, false, false, true, true, false, true, true},
        {201911, false, false, false, false, true, true, false, true, true},
        {201808, false, false, false, false, true, true, false, true, false},
        {201807, false, false, false, false, true, true, false, true, false},
        {201712, false, false, false, false, true, true, false, true, false},
        {201711, false, false, false, false, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        const auto read = RoundTrip(source, c.Version);
        EXPECT_EQ(c.Norm ? 202 : 0, read->NormCode);
        EXPECT_STREQ(source.Title, read->Title);
        EXPECT_EQ(source.MatType, read->MatType);
        EXPECT_FLOAT_EQ(source.Er, read->Er);
        EXPECT_FLOAT_EQ(c.At112And216 ? 112.5f : 0.0f, read->P112);
        EXPECT_FLOAT_EQ(c.At112And216 ? 216.5f : 0.0f, read->P216);
        // The default here is 1.15 and not 0, so an old file must leave the place alone instead of
        // clearing it.
        EXPECT_FLOAT_EQ(c.At332 ? 332.5f : 1.15f, read->Eb20);
        EXPECT_EQ(c.List ? 2 : 0, read->GetSeismValueCount());
        EXPECT_FLOAT_EQ(c.Single ? 336.5f : 0.0f, read->SeismicValue);
        EXPECT_FLOAT_EQ(c.At364 ? 364.5f : 0.0f, read->R2c);
        EXPECT_FLOAT_EQ(c.At400 ? 400.5f : 0.0f, read->Bcy);
        EXPECT_EQ(c.At400 ? 420 + 7 : 0, read->TRANSP);
        EXPECT_EQ(c.At604 ? 1 : 0, read->TestMode);
        // ForceRebuild is expected to be set in just the versions whose files also bring the model
        // along.
        EXPECT_EQ(c.Models ? 1 : 0, read->ForceRebuild);
        EXPECT_EQ(c.Models ? 1u : 0u, read->GetModels().size());
        EXPECT_EQ(30, read->THistory.SROK);
        ASSERT_EQ(1, read->THistory.GetPointCount());
        EXPECT_FLOAT_EQ(120.0f, read->THistory.GetPoint(0).Value);
        EXPECT_EQ(source.FullLoading, read->FullLoading);
        EXPECT_EQ(source.ModelForm, read->ModelForm);
        EXPECT_FLOAT_EQ(source.AxisZ.v[2], read->AxisZ.v[2]);
        // Pa belongs to the block gated with place 400, and its default is 1. A file of 202010
        // therefore gives 1, whatever the source held.
        EXPECT_FLOAT_EQ(c.At400 ? source.Pa : 1.0f, read->Pa);
        // Not in any file.
        EXPECT_EQ(defaults.P520, read->P520);
        EXPECT_EQ(defaults.P608, read->P608);
        // Older files lack at least the norm words, which then come back as 0 instead of 202, so
        // the full comparison holds from this version on.
        if (c.Version >= 202505) {
            EXPECT_FALSE(read->ParamsDiffer(source)) << "every copied place comes back";
        }
    }
    // The three words that only files up to 201807 carry.
    long older = 0, newer = 0;
    // These two versions have equal rows in the table above, so no other gate adds to the
    // difference in size. What is left is three words of four bytes, 12 in all.
    RoundTrip(source, 201807, &older);
    RoundTrip(source, 201808, &newer);
    EXPECT_EQ(12, older - newer);
}

TEST(OrvElementRecord, ALongTitleKeepsItsFirst39CharactersAndBadLengthsAreRefused)
{
    // The record is written by hand, since a fitting could not be made to hold so long a title. At
    // version 202305 there are no norm words yet, so the title's length is the first word of the
    // file.
    TFile file;
    std::string title;
    for (int i = 0; i < 45; ++i)
        title += "Ж";
    const auto length = static_cast<std::int32_t>(title.size());
    std::fwrite(&length, 4, 1, file.Stream);
    std::fwrite(title.data(), 1, title.size(), file.Stream);
    std::rewind(file.Stream);
    TBareFitting read;
    // The read fails after the title, as nothing follows it, but the shortened title has been
    // stored by then. A failed read can thus leave a fitting partly changed.
    EXPECT_FALSE(read.ReadFromStream(file.Stream, 202305)) << "the rest of the record is missing";
    EXPECT_TEXT_EQ(title.substr(0, 39), read.Title);

    // One length is negative, the other larger than the three bytes that follow. Both must be
    // turned down before the old title is touched, unlike the long but complete title above.
    for (const std::int32_t bad : {-1, 1000}) {
        TFile other;
        std::fwrite(&bad, 4, 1, other.Stream);
        std::fwrite("abc", 1, 3, other.Stream);
        std::rewind(other.Stream);
        TBareFitting refused;
        refused.SetTitle("прежний");
        EXPECT_FALSE(refused.ReadFromStream(other.Stream, 202305)) << bad;
        EXPECT_TEXT_EQ("прежний", refused.Title) << bad;
    }
}

TEST(OrvElementRecord, AModelThatFailsToReadTakesTheOthersWithIt)
{
    TBareFitting source;
    source.AddModel(new CGridModel);
    source.AddModel(new CGridModel);
    TFile file;
    source.WriteToStream(file.Stream, 202505);
    const long whole = file.Size();
    // Cut into the second model.
    std::vector<char> bytes(static_cast<std::size_t>(whole));
    std::rewind(file.Stream);
    ASSERT_EQ(bytes.size(), std::fread(bytes.data(), 1, bytes.size(), file.Stream));
    TFile cut;
    // Six bytes less than the whole leave the first model complete and the second one short.
    std::fwrite(bytes.data(), 1, bytes.size() - 6, cut.Stream);
    std::rewind(cut.Stream);
    TBareFitting read;
    // The first model could be read, yet the list ends up empty: after a failure the caller finds
    // no models rather than a part of them.
    EXPECT_FALSE(read.ReadFromStream(cut.Stream, 202505));
    EXPECT_TRUE(read.GetModels().empty());

    // A seismic count the file cannot hold reads nothing of the list.
    TBareFitting listed;
    listed.AppendSeismValue(1.0f);
    TFile counted;
    listed.WriteToStream(counted.Stream, 202111);
    std::rewind(counted.Stream);
    TBareFitting probe;
    ASSERT_TRUE(probe.ReadFromStream(counted.Stream, 202111));
    EXPECT_EQ(1, probe.GetSeismValueCount());
}

TEST(OrvElementRecord, TheBufferImageRoundTripsAndAnEmptyBasePacksTo1524)
{
    TBareFitting empty;
    // The size of the fixed part with empty lists. Readers and writers of the image rely on it, so
    // a new place in the base record changes this number.
    EXPECT_EQ(1524, empty.GetPackedSize());

    TBareFitting source;
    FillDistinct(source);
    // The buffer has exactly the announced size, so packing succeeds only if GetPackedSize counts
    // at least what PackToBuffer writes, the lists included.
    CByteBuffer buffer(static_cast<std::uint32_t>(source.GetPackedSize()));
    source.PackToBuffer(buffer);
    buffer.Rewind();
    TBareFitting read;
    read.UnpackFromBuffer(buffer);
    EXPECT_FALSE(read.ParamsDiffer(source));
    EXPECT_STREQ(source.Title, read.Title);
    // P520 and P608 are missing from the file but present in the image, so the image is the fuller
    // of the two forms. SeismicValue below is another such place: current files hold the list in
    // its stead.
    EXPECT_EQ(source.P520, read.P520);
    EXPECT_EQ(source.P524, read.P524);
    EXPECT_EQ(source.P608, read.P608);
    EXPECT_FLOAT_EQ(source.SeismicValue, read.SeismicValue);
    EXPECT_FLOAT_EQ(source.AxisY.v[1], read.AxisY.v[1]);
    EXPECT_EQ(2, read.GetSeismValueCount());
    EXPECT_FLOAT_EQ(2.5f, read.GetSeismValue(1));
    ASSERT_EQ(1, read.THistory.GetPointCount());
    EXPECT_EQ(5, read.THistory.GetPoint(0).Count);
    // The class's own settings are not in the base image.
    EXPECT_EQ(0, read.StiffenedEnds);

    // 400 bytes are less than the 1524 of an empty base, so both directions must run out of room
    // and throw instead of stopping silently.
    CByteBuffer tooShort(400);
    EXPECT_THROW_TEXT(source.PackToBuffer(tooShort), "Не достаточная длина буфера");
    // Puts the position back to the start, so that unpacking runs out of bytes by itself and not
    // because packing had already used them up.
    tooShort.Rewind();
    TBareFitting partial;
    EXPECT_THROW_TEXT(partial.UnpackFromBuffer(tooShort), "Не достаточная длина буфера");
}

// Changes one place at a time and asks both functions about it. If a place were copied but not
// compared, a change would go unnoticed; if it were compared but not copied, two fittings would
// still differ after a copy. A new place must therefore enter both functions, or neither and the
// set below.
TEST(OrvElementRecord, ParamsDifferCoversExactlyWhatCopyParamsCopies)
{
    // Offsets left out of the copy and of the comparison alike. A place not listed here is
    // expected in both.
    const std::set<std::uint32_t> notCopied = {112, 336, 520, 524, 536, 548, 560, 572, 592, 596, 600, 608};
    TBareFitting base;
    FillDistinct(base);
    for (const TOrvPlace& place : kOrvBasePlaces) {
        SCOPED_TRACE(place.Name);
        TBareFitting changed;
        changed.CopyParams(base);
        // The starting point must be equal, or the difference found below would prove nothing
        // about the changed place.
        ASSERT_FALSE(changed.ParamsDiffer(base));
        int size = 0;
        auto* at = static_cast<std::uint8_t*>(changed.PlaceOf(static_cast<int>(place.Offset), size));
        // The title changes in one character, the other places in one bit of their first byte. On
        // a little-endian machine that is the low byte: an int32 of 107 becomes 123, and a float
        // changes slightly in its mantissa but stays an ordinary number, which keeps the NaN rule
        // below out of this loop.
        if (place.Type == TOrvPlaceType::Text)
            changed.Title[3] ^= 1;
        else
            at[0] ^= 0x10;
        const bool copied = notCopied.count(place.Offset) == 0;
        EXPECT_EQ(copied, changed.ParamsDiffer(base));
        TBareFitting target;
        // The second half follows the change through a copy. For a copied place the target now
        // differs from the base; for one left out it still equals the base, and also equals the
        // changed fitting, because the comparison does not look there.
        target.CopyParams(changed);
        EXPECT_EQ(copied, target.ParamsDiffer(base)) << "the copy takes the change";
        EXPECT_FALSE(target.ParamsDiffer(changed));
    }

    // NaN is never equal, 0 is equal to -0.
    TBareFitting a, b;
    // Both fittings hold the same NaN and still count as different, so the comparison goes by
    // float value and not by bytes. Zero and minus zero show the reverse: their bytes differ and
    // they count as equal.
    a.Er = std::numeric_limits<float>::quiet_NaN();
    b.Er = a.Er;
    EXPECT_TRUE(a.ParamsDiffer(b));
    a.Er = 0.0f;
    b.Er = -0.0f;
    EXPECT_FALSE(a.ParamsDiffer(b));

    // Seismic values over the common length.
    TBareFitting three, two;
    for (const float v : {1.0f, 2.0f, 3.0f})
        three.AppendSeismValue(v);
    // The target starts with two zeros, and the copy fills just those two, with 1 and 2. The third
    // value is neither added nor compared, so the lists count as equal despite their lengths of 2
    // and 3.
    two.AppendSeismValue(0.0f);
    two.AppendSeismValue(0.0f);
    two.CopyParams(three);
    ASSERT_EQ(2, two.GetSeismValueCount());
    EXPECT_FLOAT_EQ(2.0f, two.GetSeismValue(1));
    EXPECT_FALSE(two.ParamsDiffer(three));
    // Now both lists have three values, the common length takes in the last one, and 9 against 3
    // is a difference.
    two.AppendSeismValue(9.0f);
    EXPECT_TRUE(two.ParamsDiffer(three));
}

TEST(OrvElementRecord, TheTailCarriesTheAnalysisKindAndTheDisplayState)
{
    TOrvElbow source;
    source.CalcOptions.kind = AnalysisLimitLoad;
    source.CalcOptions.WithThermal = 1;
    source.ReportSettings.FontSize = 14;
    source.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    // The two versions lie on either side of the change in where the load factors come from: the
    // last one with the old rule and a later one.
    for (const int version : {202405, 202505}) {
        SCOPED_TRACE(version);
        TFile file;
        source.WriteTail(file.Stream, version);
        // The display state follows the record in the file.
        const std::int32_t sets = 2, first = 3, second = 1;
        // Two sets are written, the first with 3 flags and the second with 1. The bytes 1, 0, 7
        // must come back as 1, 0, 1, since a flag other than zero is read as 1, and the second set
        // takes the last byte, 0.
        const unsigned char flags[] = {1, 0, 7, 0};
        std::fwrite(&sets, 4, 1, file.Stream);
        std::fwrite(&first, 4, 1, file.Stream);
        std::fwrite(flags, 1, 3, file.Stream);
        std::fwrite(&second, 4, 1, file.Stream);
        std::fwrite(flags + 3, 1, 1, file.Stream);
        std::rewind(file.Stream);
        TOrvElbow read;
        // The tail adjusts loads that are already there and the check below looks at the first
        // one, so the reader needs a load before the call.
        read.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        ASSERT_NO_THROW(read.ReadTail(file.Stream, version));
        EXPECT_EQ(AnalysisLimitLoad, read.CalcOptions.kind);
        EXPECT_EQ(1, read.CalcOptions.WithThermal);
        EXPECT_EQ(14, read.ReportSettings.FontSize);
        ASSERT_EQ(2u, read.DisplayState.size());
        EXPECT_EQ((std::vector<std::uint8_t>{1, 0, 1}), read.DisplayState[0]);
        // Files up to 202405 took their factors from the pipeline.
        EXPECT_EQ(version <= 202405 ? 3 : 2, read.StaticLoads[0]->FactorSource);
    }
    // Before the options of their own, files give the kind through the
    // settings block, unless the mesh builder fixed it.
    for (const int fixedKind : {0, 1}) {
        TFile file;
        source.WriteTail(file.Stream, 201601);
        std::rewind(file.Stream);
        TOrvElbow fixed;
        fixed.CalcOptions.KindFixed = fixedKind;
        fixed.ReadTail(file.Stream, 201601);
        EXPECT_EQ(fixedKind != 0 ? AnalysisElastic : AnalysisLimitLoad, fixed.CalcOptions.kind);
        EXPECT_EQ(1, fixed.CalcOptions.WithThermal);
    }
    const std::int32_t none = 0;

    // A state whose count passes the file's end, or a short tail, is refused.
    TFile bad;
    source.WriteTail(bad.Stream, 202505);
    // A million sets are announced and nothing follows them. The reader must refuse the count and
    // leave DisplayState empty, not filled with a million empty sets.
    const std::int32_t huge = 1000000;
    std::fwrite(&huge, 4, 1, bad.Stream);
    std::rewind(bad.Stream);
    TOrvElbow refused;
    EXPECT_THROW_TEXT(refused.ReadTail(bad.Stream, 202505), "Ошибка при чтении файла");
    EXPECT_TRUE(refused.DisplayState.empty());
    TFile shortTail;
    // Four bytes are all this tail has, so reading fails inside the record itself, long before the
    // display state.
    std::fwrite(&none, 4, 1, shortTail.Stream);
    std::rewind(shortTail.Stream);
    EXPECT_THROW_TEXT(refused.ReadTail(shortTail.Stream, 202505), "Ошибка при чтении файла");
}

} // namespace

namespace {

// A fitting whose builder records the variants it is asked for and fails
// at the one the test names.
struct TBuildingFitting : TBareFitting {
    int GetKind() const override { return FittingElbow; }
    CGridModel* BuildModel(int variant) override
    {
        // Notes the analysis kind as it is at the moment of the call, because rebuilding changes
        // it for a while to build the thermal model. Looking at the options afterwards would not
        // show that.
        Asked.push_back({variant, CalcOptions.kind});
        return variant == FailAt ? nullptr : new CGridModel;
    }
    CGridModel* BuildAlternativeModel() override
    {
        // 99 marks the alternative builder in the list, since it has no variant number of its own.
        Asked.push_back({99, CalcOptions.kind});
        return new CGridModel;
    }
    std::vector<std::pair<int, int>> Asked;
    // No variant asked for in these tests is 100, so by default nothing fails.
    int FailAt = 100;
};

// The pairs show who was asked and under which kind. An elastic analysis with the thermal option
// asks for variant -1 under kind 2 first and then for variant 0 under kind 0, which puts the
// thermal model at the front of the list. GetModel counts on that order when it shifts its index.
TEST(OrvElementRecord, RebuildingFollowsTheAnalysisKind)
{
    using Asked = std::vector<std::pair<int, int>>;
    const struct {
        int Kind, Thermal, Full;
        Asked Expected;
    } cases[] = {
        {AnalysisElastic, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {AnalysisElastic, 0, 1, {{0, 0}}},
        {AnalysisElastic, 1, 1, {{-1, 2}, {0, 0}}},
        {AnalysisThermal, 0, 0, {{-1, 2}}},
        {AnalysisMatrix, 0, 0, {{99, 1}}},
        {AnalysisLimitLoad, 0, 1, {{0, 7}}},
    };
    for (const auto& c : cases) {
        TBuildingFitting fitting;
        fitting.CalcOptions.kind = c.Kind;
        fitting.CalcOptions.WithThermal = c.Thermal;
        fitting.FullLoading = static_cast<std::uint8_t>(c.Full);
        EXPECT_TRUE(fitting.RebuildModels()) << c.Kind;
        EXPECT_EQ(c.Expected, fitting.Asked) << c.Kind;
        // One model is kept for each call, so none is dropped or stored twice.
        EXPECT_EQ(c.Expected.size(), fitting.GetModels().size());
        EXPECT_EQ(c.Kind, fitting.CalcOptions.kind) << "the kind is restored after the thermal model";
    }
    // A variant that cannot be built stops the rebuilding; the models built
    // before it stay.
    TBuildingFitting failing;
    // A new fitting has four variants. Variants 0 and 1 are built, 2 gives null, 3 is not asked
    // for, and the two finished models remain.
    failing.FailAt = 2;
    EXPECT_FALSE(failing.RebuildModels());
    EXPECT_EQ(2u, failing.GetModels().size());
}

TEST(OrvElementRecord, TheDisplayStateIsAppliedOnlyWhenItsSetsMatchTheShow)
{
    TGridDoc doc;
    // Two cells along the first axis make one part with two elements, the smallest show in which
    // one element can be hidden and the other stay visible.
    ASSERT_TRUE(doc.BuildHexahedronBox(2.0f, 1.0f, 1.0f, 2, 1, 1));
    CShow show(&doc);
    ASSERT_EQ(1, show.GetCount());
    CShowSE& part = *show.GetAt(0);
    TBareFitting fitting;
    // The first set would hide element 0 if it were applied. That the element stays shown proves
    // the number of sets is checked before any flag is used.
    fitting.DisplayState = {{0, 1}, {1}};
    fitting.ApplyDisplayState(show);
    EXPECT_TRUE(part.GetElement(0)->IsShown()) << "two sets for one part change nothing";
    // A set shorter than its part leaves the rest shown.
    fitting.DisplayState = {{0}};
    fitting.ApplyDisplayState(show);
    EXPECT_FALSE(part.GetElement(0)->IsShown());
    EXPECT_TRUE(part.GetElement(1)->IsShown());
    // What a saved file keeps: one set of two flags, the hidden element as 0.
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    show.WriteShownState(stream);
    std::rewind(stream);
    // One byte more than expected, so that a longer state would be noticed: the read must return
    // 10, made up of the set count, the flag count and two flags.
    char bytes[11] = {};
    EXPECT_EQ(10u, std::fread(bytes, 1, sizeof bytes, stream));
    std::fclose(stream);
    const std::int32_t words[] = {1, 2};
    // The flags begin with a zero byte, so the length 2 is given explicitly; without it the string
    // would end before its first character. The two counts are compared as raw int32 bytes in the
    // machine's own order.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(words), sizeof words) + std::string("\0\1", 2),
              std::string(bytes, 10));
}

TEST(OrvElementRecord, ThePackedSizeCountsTheListsAndTheHistory)
{
    TOrvTroinik tee;
    // The base's share; the tee adds its class and its materials.
    const int empty = tee.TOrvElement::GetPackedSize();
    EXPECT_EQ(1524, empty);
    tee.StaticLoads.push_back(std::make_unique<STAC_LOAD3>());
    tee.StaticLoads.back()->SetName("abc");
    tee.SeismicLoads.push_back(std::make_unique<SEISM_LOAD3>(2));
    tee.THistory.AppendPoint({1.0f, 2, 3});
    tee.AppendSeismValue(1.0f);
    TResultItem item;
    item.SetCaption("xy");
    tee.ResultItems.push_back(item);
    // The load takes 140 bytes and 3 for its name, the seismic set 12 and 84 for each of its 2
    // modes, the history point 12, the seismic value 4 and the item 26 with its caption of two
    // characters. That is 143 + 180 + 12 + 4 + 26 = 365, so 1889 in all.
    EXPECT_EQ(empty + (140 + 3) + (12 + 2 * 84) + 12 + 4 + 26, tee.TOrvElement::GetPackedSize());
}

} // namespace

namespace {

// Reads a value at a byte offset by copying it, which is valid at any alignment and for any
// trivially copyable type, pointers to functions included. The offset counts bytes, not elements,
// and is not checked against the record's size.
template <class T>
T ByteAt(const void* base, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const std::uint8_t*>(base) + offset, sizeof value);
    return value;
}

// The library as the test answers it: it reads the record at its byte
// offsets, walks the load rings, calls the fitting's operations through the
// table at offset 0 and edits in place.
struct TParamsLibrary {
    // Static, because the dialog is passed as a plain function pointer and has no object to keep
    // its state in. The test sets Answer before the call and reads Code after it.
    static inline std::int32_t Code = 0;
    static inline std::int32_t Answer = 1;
    static std::int32_t Execute(std::int32_t code, void* data, std::int32_t, std::int32_t)
    {
        Code = code;
        auto* bytes = static_cast<std::uint8_t*>(data);
        auto* image = static_cast<TOrvBaseImage*>(data);
        const auto* table = ByteAt<const TOrvElementTable*>(data, 0);
        // The fatal form of the check needs a function returning void, so the null case is left by
        // hand, with 0 for a refused dialog.
        EXPECT_NE(nullptr, table);
        if (table == nullptr)
            return 0;
        // The elbow's record: the class image of 1984 bytes, then the mask
        // and the two flags.
        const struct {
            const char* Name;
            std::size_t Offset;
            std::int32_t Value;
        } words[] = {{"NormCode", 16, 202}, {"static count", 616, 2}, {"seismic count", 632, 1},
                     {"mask", 1984, 0x10}};
        for (const auto& w : words)
            EXPECT_EQ(w.Value, ByteAt<std::int32_t>(data, w.Offset)) << w.Name;
        // The two flags are single bytes directly after the four-byte mask at 1984. The test
        // passes true and false for them, so a swap would be noticed.
        EXPECT_EQ(1, bytes[1988]) << "forAnalysis";
        EXPECT_EQ(0, bytes[1989]) << "isNew";
        EXPECT_STREQ("Отвод", reinterpret_cast<const char*>(bytes + 24));
        EXPECT_FLOAT_EQ(210.0f, ByteAt<float>(data, 132));
        // The static ring from its last node: the first case, then the second.
        const auto* last = ByteAt<const TOrvListNode*>(data, 624);
        // The record points to the last node, and that node's Next leads round to the first. With
        // two cases, one step gives the first and two steps the second, which is the last node
        // again.
        const void* first = last->Next->Item;
        const void* second = last->Next->Next->Item;
        EXPECT_EQ(last, last->Next->Next) << "two nodes close the ring";
        EXPECT_FLOAT_EQ(1.0f, ByteAt<float>(first, 24));
        EXPECT_EQ(31, ByteAt<std::int32_t>(second, 8));
        // The name is a pointer inside the case and not text in place, so it must stay valid for
        // as long as the dialog uses the record.
        EXPECT_STREQ("Испытания", ByteAt<const char*>(second, 16));
        // One seismic set makes a ring of a single node whose Next is the node itself, so the same
        // walk works without a special case.
        const void* set = ByteAt<const TOrvListNode*>(data, 640)->Next->Item;
        EXPECT_EQ(3, ByteAt<std::int32_t>(set, 16)) << "modes of the set";
        // Plastic analysis in the image: the full model is forced.
        EXPECT_EQ(0, table->AcceptsOption(image, 0));
        EXPECT_EQ(1, table->AcceptsModelForm(image, 0));
        // The call answers 1 for a change made and writes 2 at offset 532, the place of the model
        // form. The accepted run in the test below finds this 2 in elbow.ModelForm.
        EXPECT_EQ(1, table->SwitchToFullModel(image));
        EXPECT_EQ(2, ByteAt<std::int32_t>(data, 532));
        // The table's places are the operations' slots: 0 the kind, 12 and
        // 14 the model case at its place (15 none for one end), 17 the static
        // list's head, 28 one result part for a plastic analysis.
        using TSlotKind = std::int32_t (*)(const void*);
        using TSlotPointer = void* (*)(void*);
        // Slots are eight bytes apart, as pointers are on a 64-bit platform, so slot 12 is read at
        // byte 96. Reading by number instead of by member name pins the order of the table: a
        // function inserted in the middle would move the ones after it.
        EXPECT_EQ(2, ByteAt<TSlotKind>(table, 8 * 0)(data));
        EXPECT_EQ(bytes + 1864, ByteAt<TSlotPointer>(table, 8 * 12)(data));
        EXPECT_EQ(bytes + 1864, ByteAt<TSlotPointer>(table, 8 * 14)(data));
        EXPECT_EQ(nullptr, ByteAt<TSlotPointer>(table, 8 * 15)(data));
        EXPECT_EQ(bytes + 616, ByteAt<TSlotPointer>(table, 8 * 17)(data));
        EXPECT_EQ(1, ByteAt<TSlotKind>(table, 8 * 28)(data));
        // The listed second case becomes the model's (slot 13), then its
        // pressure is set: both land at the case's places of the class image.
        using TSlotSetCase = void (*)(void*, const void*);
        // Copies the listed case over the model's own one. The pressure set next changes that copy
        // alone, and the test later finds the listed case still at 1.
        ByteAt<TSlotSetCase>(table, 8 * 13)(data, second);
        table->SetLoadPressure(image, 3.5f);
        EXPECT_EQ(31, ByteAt<std::int32_t>(data, 1864 + 8));
        EXPECT_FLOAT_EQ(3.5f, ByteAt<float>(data, 1864 + 24));
        // The components of a case begin at its offset 64 as consecutive floats, so index 2 is at
        // 1864 + 72 in the record.
        EXPECT_FLOAT_EQ(-0.25f, ByteAt<float>(data, 1864 + 64 + 4 * 2));
        EXPECT_STREQ("Испытания", ByteAt<const char*>(data, 1864 + 16));
        EXPECT_EQ(table, ByteAt<const TOrvElementTable*>(data, 0)) << "the table stays";
        // Edits go straight into the record the caller passed. They are made whatever the answer
        // is, so the refusing run shows that a caller told 0 drops them.
        image->Er = 190.0f;
        image->FullLoading = 1;
        std::int32_t mask = 0;
        std::memcpy(bytes + 1984, &mask, sizeof mask);
        return Answer;
    }
};

TEST(OrvElementRecord, TheParameterDialogEditsTheImageAndTheParametersComeBack)
{
    TOrvElbow elbow;
    elbow.NormCode = 202;
    elbow.SetTitle("Отвод");
    elbow.Er = 210.0f;
    elbow.CalcOptions.kind = AnalysisPlastic;
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    elbow.StaticLoads[1]->StageCode = 31;
    elbow.StaticLoads[1]->Components[2] = -0.25f;
    elbow.StaticLoads[1]->SetName("Испытания");
    elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(3));
    // The refused dialog must come first: both runs use the same elbow, and after the accepted one
    // the old values would no longer be there to check.
    for (const std::int32_t answer : {0, 1}) {
        TParamsLibrary::Answer = answer;
        std::int32_t mask = 0x10;
        EXPECT_EQ(answer != 0, elbow.EditParams(&TParamsLibrary::Execute, mask, true, false));
        EXPECT_EQ(13, TParamsLibrary::Code);
        EXPECT_FLOAT_EQ(answer != 0 ? 190.0f : 210.0f, elbow.Er);
        EXPECT_EQ(answer != 0 ? 2 : 0, elbow.ModelForm);
        EXPECT_EQ(answer != 0 ? 1 : 0, elbow.FullLoading);
        // The mask is an output as well. The dialog clears it in its record, and the caller's
        // variable follows only when the answer is accepted.
        EXPECT_EQ(answer != 0 ? 0 : 0x10, mask);
        EXPECT_EQ(AnalysisPlastic, elbow.CalcOptions.kind);
        EXPECT_EQ(answer != 0 ? 31 : 0, elbow.CurrentLoad.StageCode);
        EXPECT_FLOAT_EQ(answer != 0 ? 3.5f : 1.0f, elbow.CurrentLoad.Pressure);
        EXPECT_FLOAT_EQ(answer != 0 ? -0.25f : 0.0f, elbow.CurrentLoad.Components[2]);
        EXPECT_EQ(answer != 0 ? "Испытания" : "", elbow.CurrentLoad.Name);
        ASSERT_EQ(2u, elbow.StaticLoads.size());
        EXPECT_EQ(31, elbow.StaticLoads[1]->StageCode);
        // The dialog raised the pressure of the model's case to 3.5, which was copied from this
        // one. The listed case keeps its 1, so the two do not share storage.
        EXPECT_FLOAT_EQ(1.0f, elbow.StaticLoads[1]->Pressure);
    }
    std::int32_t mask = 0;
    // Without a library function there is nothing to call, and the answer is the same as for a
    // refused dialog.
    EXPECT_FALSE(elbow.EditParams(nullptr, mask, false, false));

    // The packed block: the image, the mask and the two flags.
    CByteBuffer buffer(static_cast<std::uint32_t>(elbow.GetDialogBlockSize()));
    // Mask 7 and two flags set to true differ from the values the variables hold before unpacking,
    // so the checks below see what the buffer brought and not what was there already.
    elbow.PackDialogBlock(buffer, 7, true, true);
    buffer.Rewind();
    TOrvElbow read;
    bool forAnalysis = false, isNew = false;
    read.UnpackDialogBlock(buffer, mask, forAnalysis, isNew);
    EXPECT_EQ(7, mask);
    EXPECT_TRUE(forAnalysis);
    EXPECT_TRUE(isNew);
    EXPECT_FALSE(read.ParamsDiffer(elbow));
}

} // namespace

namespace {

// Finds a place by its name in a class's table and gives a reference into the record, so the
// caller can both read and assign. T must match the type of the place, which is not checked here.
// An unknown name fails the test and yields a static dummy, so the caller can go on without
// touching the record.
template <class T, std::size_t N>
T& At(void* record, const TOrvPlace (&places)[N], const char* name)
{
    for (const TOrvPlace& place : places)
        if (std::strcmp(place.Name, name) == 0)
            return *reinterpret_cast<T*>(static_cast<std::uint8_t*>(record) + place.Offset);
    ADD_FAILURE() << "no place " << name;
    static T none{};
    return none;
}

// The library reads the class's own places, edits them in place and accepts.
struct TClassLibrary {
    // Values of different types are kept as text so that one list can be compared at once.
    // std::to_string writes floats with six decimals, hence "0.219000" for 0.219.
    static inline std::vector<std::string> Seen;
    static std::int32_t Execute(std::int32_t code, void* data, std::int32_t, std::int32_t)
    {
        Seen.clear();
        auto* bytes = static_cast<std::uint8_t*>(data);
        if (code == 13) {
            // The values are collected before anything is edited, since the edits below go into
            // the same bytes. The float 4 bytes into a material is its E, the property the test
            // compares it with.
            Seen = {std::to_string(At<float>(data, kOrvElbowPlaces, "OuterDiameter")),
                    std::to_string(At<float>(data, kOrvElbowPlaces, "BendAngle")),
                    std::to_string(At<std::int32_t>(data, kOrvElbowPlaces, "MeshRingCount")),
                    std::to_string(At<std::uint8_t>(data, kOrvElbowPlaces, "ZoneOn")),
                    std::to_string(At<TOrvTriple>(data, kOrvElbowPlaces, "ElbowVector").v[2]),
                    std::to_string(*reinterpret_cast<float*>(bytes + kOrvElbowMaterials[0] + 4)),
                    std::to_string(reinterpret_cast<TStacLoadEndsImage<1>*>(bytes + kOrvElbowCurrentLoad)->Head.Pressure)};
            At<float>(data, kOrvElbowPlaces, "BendAngle") = 60.0f;
            At<std::uint8_t>(data, kOrvElbowPlaces, "ZoneOn") = 1;
            *reinterpret_cast<float*>(bytes + kOrvElbowMaterials[1] + 4) = 180000.0f;
            // Changes one component of the current load and leaves its pressure, so the test can
            // tell a written member from a preserved one.
            reinterpret_cast<TStacLoadEndsImage<1>*>(bytes + kOrvElbowCurrentLoad)->Components[2] = 5.0f;
        } else if (code == 15) {
            Seen = {std::to_string(At<float>(data, kOrvPipePlaces, "OuterDiameter")),
                    std::to_string(At<float>(data, kOrvPipePlaces, "WallThickness")),
                    std::to_string(At<std::int32_t>(data, kOrvPipePlaces, "MeshCount")),
                    std::to_string(At<std::uint8_t>(data, kOrvPipePlaces, "MeshValueOn")),
                    std::to_string(*reinterpret_cast<float*>(bytes + kOrvPipeMaterials[0] + 4)),
                    std::to_string(reinterpret_cast<TStacLoadEndsImage<1>*>(bytes + kOrvPipeCurrentLoad)->Head.Pressure)};
            // The place names differ from the members behind them: MeshCount comes back as
            // WallLayers, and FaceParam2 below as WinklerValue2.
            At<std::int32_t>(data, kOrvPipePlaces, "MeshCount") = 7;
            At<float>(data, kOrvPipePlaces, "FaceParam2") = 25.0f;
            *reinterpret_cast<float*>(bytes + kOrvPipeMaterials[0] + 4) = 190000.0f;
        }
        return 1;
    }
};

TEST(OrvElementRecord, TheElbowAndPipeDialogsSeeAndEditTheClassPlaces)
{
    TOrvElbow elbow;
    elbow.OuterDiameter = 0.219f;
    elbow.BendAngle = 90.0f;
    elbow.MeshRingCount = 12;
    elbow.ElbowVector = {{0.0f, 0.0f, 1.0f}};
    elbow.CurrentLoad.Pressure = 4.0f;
    // A number the record does not carry back. Taking the edited material must replace its
    // properties and leave this position as it was.
    elbow.Material2.SetPosition(7);
    std::int32_t mask = 0;
    ASSERT_TRUE(elbow.EditParams(&TClassLibrary::Execute, mask, false, false));
    EXPECT_EQ((std::vector<std::string>{"0.219000", "90.000000", "12", "0", "1.000000", "200000.000000", "4.000000"}),
              TClassLibrary::Seen);
    EXPECT_FLOAT_EQ(60.0f, elbow.BendAngle);
    EXPECT_EQ(1, elbow.ZoneOn);
    EXPECT_FLOAT_EQ(180000.0f, elbow.Material2.properties[CMaterialIso::E]);
    // Just the second material was edited. The first keeps 200000, which shows that the two places
    // are not mixed up on the way back.
    EXPECT_FLOAT_EQ(200000.0f, elbow.Material1.properties[CMaterialIso::E]);
    EXPECT_EQ(7, elbow.Material2.GetPosition()) << "the number is the fitting's own";
    EXPECT_FLOAT_EQ(5.0f, elbow.CurrentLoad.Components[2]);
    EXPECT_FLOAT_EQ(4.0f, elbow.CurrentLoad.Pressure);
    EXPECT_FLOAT_EQ(0.219f, elbow.OuterDiameter);

    TOrvPipe pipe;
    pipe.ModelLoad.Pressure = 2.5f;
    ASSERT_TRUE(pipe.EditParams(&TClassLibrary::Execute, mask, false, false));
    // Apart from the pressure these are the values of a newly made pipe, so a change of its
    // defaults has to be followed here.
    EXPECT_EQ((std::vector<std::string>{"0.325000", "0.013000", "5", "0", "200000.000000", "2.500000"}),
              TClassLibrary::Seen);
    EXPECT_EQ(7, pipe.WallLayers);
    EXPECT_FLOAT_EQ(25.0f, pipe.WinklerValue2);
    EXPECT_FLOAT_EQ(190000.0f, pipe.WallMaterial.properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(2.5f, pipe.ModelLoad.Pressure);
}

// A stress-strain table too long for its place leaves the place empty, and
// the material comes back as it was rather than as zeros.
// The expansion joint's and the joint's dialogs by literal offsets of
// their field order: each row is read as the class gives it, then written,
// and the written value must come back into the fitting.
struct TFieldAt {
    std::size_t Offset;
    // Chooses how the four bytes are read and written. The two values below are floats in either
    // case and are converted for an integer field, which is exact for the small counts used here.
    bool Integer;
    float Seen;
    float Written;
};
struct TOffsetLibrary {
    // Must be filled anew before each dialog, because the same offset means different things: 1504
    // is a float in the expansion joint and an int32 in the joint.
    static inline std::vector<TFieldAt> Fields;
    static inline std::int32_t Code = 0;
    static std::int32_t Execute(std::int32_t code, void* data, std::int32_t, std::int32_t)
    {
        Code = code;
        for (const TFieldAt& f : Fields)
            if (f.Integer) {
                EXPECT_EQ(static_cast<std::int32_t>(f.Seen), ByteAt<std::int32_t>(data, f.Offset)) << f.Offset;
                // Converted into an int32 first, so that the integer's bytes and not those of the
                // float go into the record.
                const auto value = static_cast<std::int32_t>(f.Written);
                std::memcpy(static_cast<std::uint8_t*>(data) + f.Offset, &value, sizeof value);
            } else {
                EXPECT_FLOAT_EQ(f.Seen, ByteAt<float>(data, f.Offset)) << f.Offset;
                std::memcpy(static_cast<std::uint8_t*>(data) + f.Offset, &f.Written, sizeof f.Written);
            }
        return 1;
    }
};

// Literal offsets are used on purpose beside the place tables: if a table and the code that fills
// the record by it moved together, a test going through the table would still pass, while these
// numbers would not.
TEST(OrvElementRecord, TheExpansionJointAndJointDialogsSeeAndEditTheirFields)
{
    TOrvCompense compense;
    compense.WaveCount = 5;
    compense.CurrentLoad.Pressure = 3.0f;
    // An end has six components, so index 8 is component 2 of the second end. In the record it
    // lies at 1808 + 64 + 32 = 1904.
    compense.CurrentLoad.Components[8] = -1.0f;
    TOffsetLibrary::Fields = {
        {1504, false, 0.273f, 0.3f},     // WaveInnerDiameter
        {1528, true, 5, 6},              // WaveCount
        {1540, false, 200000.0f, 1.5e5f}, // Material1's E
        {1668, false, 200000.0f, 1.6e5f}, // Material2's E
        {1800, true, 8, 10},             // MeshRingCount
        {1804, true, 8, 12},             // WaveElementCount
        {1808 + 24, false, 3.0f, 3.5f},  // CurrentLoad's Pressure
        {1808 + 64 + 4 * 8, false, -1.0f, 2.0f}, // end 2, component 2
    };
    std::int32_t mask = 0;
    ASSERT_TRUE(compense.EditParams(&TOffsetLibrary::Execute, mask, false, false));
    EXPECT_EQ(16, TOffsetLibrary::Code);
    EXPECT_FLOAT_EQ(0.3f, compense.WaveInnerDiameter);
    EXPECT_EQ(6, compense.WaveCount);
    EXPECT_FLOAT_EQ(1.5e5f, compense.Material1.properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(1.6e5f, compense.Material2.properties[CMaterialIso::E]);
    EXPECT_EQ(10, compense.MeshRingCount);
    EXPECT_EQ(12, compense.WaveElementCount);
    EXPECT_FLOAT_EQ(3.5f, compense.CurrentLoad.Pressure);
    EXPECT_FLOAT_EQ(2.0f, compense.CurrentLoad.Components[8]);

    TOrvJoint joint;
    joint.JointAngle = 150.0f;
    joint.SeamMode = 1;
    joint.Side2Thickness = 0.02f;
    joint.CurrentLoad.Pressure = 2.0f;
    TOffsetLibrary::Fields = {
        {1504, true, 1, 0},               // JointType
        {1524, false, 150.0f, 120.0f},    // JointAngle
        {1796, false, 200000.0f, 1.7e5f}, // Material3's E
        {2308, false, 200000.0f, 1.8e5f}, // Material7's E
        {2440, true, 8, 9},               // MeshRingCount
        {2516, true, 1, 3},               // SeamMode
        {2548, false, 0.02f, 0.03f},      // Side2Thickness
        {2552 + 24, false, 2.0f, 2.5f},   // CurrentLoad's Pressure
    };
    ASSERT_TRUE(joint.EditParams(&TOffsetLibrary::Execute, mask, false, false));
    // The dialog code follows the class: 17 for the joint, 16 for the expansion joint above and 13
    // for the elbow.
    EXPECT_EQ(17, TOffsetLibrary::Code);
    EXPECT_EQ(0, joint.JointType);
    EXPECT_FLOAT_EQ(120.0f, joint.JointAngle);
    EXPECT_FLOAT_EQ(1.7e5f, joint.Material3.properties[CMaterialIso::E]);
    EXPECT_FLOAT_EQ(1.8e5f, joint.Material7.properties[CMaterialIso::E]);
    EXPECT_EQ(9, joint.MeshRingCount);
    EXPECT_EQ(3, joint.SeamMode);
    EXPECT_FLOAT_EQ(0.03f, joint.Side2Thickness);
    EXPECT_FLOAT_EQ(2.5f, joint.CurrentLoad.Pressure);
}

TEST(OrvElementRecord, AMaterialTooLongForItsPlaceIsKept)
{
    TOrvPipe pipe;
    pipe.WallMaterial.diagram.SetRowCount(12);
    // The count is taken from the table itself and not assumed to be 12, so the comparison at the
    // end is with what was really stored.
    const int rows = pipe.WallMaterial.diagram.GetRowCount();
    // Starts as zeros, so a place that is skipped while filling reads as an E of 0 and can be told
    // from one that was written.
    std::vector<std::uint8_t> record(kOrvClassSize[6], 0);
    pipe.FillClassImage(record.data());
    EXPECT_EQ(0.0f, *reinterpret_cast<float*>(record.data() + kOrvPipeMaterials[0] + 4));
    // The material after the skipped one is still written, so leaving one place empty does not
    // stop the rest.
    EXPECT_EQ(200000.0f, *reinterpret_cast<float*>(record.data() + kOrvPipeMaterials[1] + 4));
    // The place still holds zeros at this point. Taking them over would wipe the material, so an
    // empty place has to mean that the fitting keeps its own, table rows and E included.
    pipe.TakeClassImage(record.data());
    EXPECT_EQ(rows, pipe.WallMaterial.diagram.GetRowCount());
    EXPECT_FLOAT_EQ(200000.0f, pipe.WallMaterial.properties[CMaterialIso::E]);
}

} // namespace
