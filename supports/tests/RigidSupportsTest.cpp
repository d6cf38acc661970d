/*
 * Tests four rigid pipe supports, sliding, guide, anchor and fixed, through their project records,
 * buffer images, copies, run images, data file blocks, model checks, result checks and editing
 * operations. The Fill overloads load a support with values that differ from field to field, a
 * writer and a reader carry them into a second support, and the ExpectSame overloads compare the
 * two. SetVariantCount has to run before a support is built, because a new support takes its
 * number of displacement records from it. The check tests instead put supports on a run or node
 * and compare the report text, the error counters and the marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CommonOpor.h"
#include "Cp1251Assert.h"
#include "Ground.h"
#include "NaprOpor.h"
#include "NepodvOpor.h"
#include "QuantityInfo.h"
#include "ResultFake.h"
#include "SlideOpor.h"
#include "SupportFixture.h"
#include "TextError.h"
#include "UpOpor.h"

namespace {

class RigidSupportsTest : public SupportFixture {};

// Gives the four bytes of the value as they lie in memory, so expected and written data share the
// byte order of the machine running the test.
std::string Word(std::int32_t value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// Distinct values in every field, per variant v distinct too.
void Fill(TSlideOpor& s)
{
    // With two variants this gives 10, 11, 12 and 20, 21, 22. The loop follows the support's own
    // count, so a support without variants gets no displacements here.
    for (int v = 0; v < s.Displacements.GetCount(); ++v)
        for (int d = 0; d < 3; ++d)
            s.Displacements.At(v).Values[d] = 10.0f * (v + 1) + d;
    // A new sliding support is one-sided with friction 0.3, so 0 here and 0.11 below show that a
    // reader stored the value and did not just leave the default.
    s.Oneway = 0;
    s.Ktr1 = 0.11f;
    s.Ktr2 = 0.12f;
    s.PdopSta = 500.0f;
    s.PdopSei = 700.0f;
    s.Ldop1 = 4.0f;
    s.Ldop2 = 5.0f;
}

void Fill(TNaprOpor& s)
{
    // Variant 0 gets 20, 21, 22 and variant 1 gets 40, 41, 42. Neither starts like variant 0 of
    // another support type, which helps to tell mixed-up data apart.
    for (int v = 0; v < s.Displacements.GetCount(); ++v)
        for (int d = 0; d < 3; ++d)
            s.Displacements.At(v).Values[d] = 20.0f * (v + 1) + d;
    s.Ktr = 0.21f;
    s.Ktr2 = 0.22f;
    s.Oneway = 1;
    s.PdopVertSta = 100.0f;
    s.PdopVertSei = 150.0f;
    s.PdopLatSta = 200.0f;
    s.PdopLatSei = 250.0f;
    s.Ldop = 7.0f;
}

void Fill(TMertvOpor& s)
{
    for (int v = 0; v < s.Displacements.GetCount(); ++v)
        for (int d = 0; d < 6; ++d)
            s.Displacements.At(v).Values[d] = 30.0f * (v + 1) + d;
    // The first index is the load component, the second picks the static (0) or seismic (1) limit.
    // Pdop[5][1] becomes 1000 + 50 + 1 = 1051, so a transposed or skipped limit shows up by its
    // number.
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < 2; ++k)
            s.Pdop[d][k] = 1000.0f + 10.0f * d + k;
}

void Fill(TNepodvOpor& s)
{
    for (int v = 0; v < s.Displacements.GetCount(); ++v)
        for (int d = 0; d < 3; ++d)
            s.Displacements.At(v).Values[d] = 40.0f * (v + 1) + d;
    // Same scheme as for the anchor but with three components: Pdop[2][1] becomes 2021.
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < 2; ++k)
            s.Pdop[d][k] = 2000.0f + 10.0f * d + k;
}

// Compares the first `variants` displacement records, three or six values long depending on the
// record type. Equality is exact because the values are copied, not computed. A failed ASSERT
// leaves just this helper; the calling ExpectSame still goes on to the other fields.
template <class Array>
void ExpectSameRecords(const Array& a, const Array& b, int variants)
{
    ASSERT_GE(a.GetCount(), variants);
    ASSERT_GE(b.GetCount(), variants);
    for (int v = 0; v < variants; ++v)
        for (std::size_t d = 0; d < std::size(a.At(v).Values); ++d)
            EXPECT_EQ(a.At(v).Values[d], b.At(v).Values[d]) << "variant " << v << " value " << d;
}

// Pass seismic = false for a record that does not carry PdopSei; the two supports then differ in
// that field by design, and the caller checks the reader's value itself.
void ExpectSame(const TSlideOpor& a, const TSlideOpor& b, int variants, bool seismic = true)
{
    ExpectSameRecords(a.Displacements, b.Displacements, variants);
    EXPECT_EQ(a.Oneway, b.Oneway);
    EXPECT_EQ(a.Ktr1, b.Ktr1);
    EXPECT_EQ(a.Ktr2, b.Ktr2);
    EXPECT_EQ(a.PdopSta, b.PdopSta);
    if (seismic) {
        EXPECT_EQ(a.PdopSei, b.PdopSei);
    }
    EXPECT_EQ(a.Ldop1, b.Ldop1);
    EXPECT_EQ(a.Ldop2, b.Ldop2);
}

// The two flags leave out fields that older records lack: `seismic` covers both seismic limits,
// `ldop` the Ldop value, which came in at a different release.
void ExpectSame(const TNaprOpor& a, const TNaprOpor& b, int variants, bool seismic = true, bool ldop = true)
{
    ExpectSameRecords(a.Displacements, b.Displacements, variants);
    EXPECT_EQ(a.Ktr, b.Ktr);
    EXPECT_EQ(a.Ktr2, b.Ktr2);
    EXPECT_EQ(a.Oneway, b.Oneway);
    EXPECT_EQ(a.PdopVertSta, b.PdopVertSta);
    EXPECT_EQ(a.PdopLatSta, b.PdopLatSta);
    if (seismic) {
        EXPECT_EQ(a.PdopVertSei, b.PdopVertSei);
        EXPECT_EQ(a.PdopLatSei, b.PdopLatSei);
    }
    if (ldop) {
        EXPECT_EQ(a.Ldop, b.Ldop);
    }
}

// limitPairs is how many limits per component are compared: 2 for static and seismic, 1 for static
// alone, 0 for a record without limits.
void ExpectSame(const TMertvOpor& a, const TMertvOpor& b, int variants, int limitPairs = 2)
{
    ExpectSameRecords(a.Displacements, b.Displacements, variants);
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < limitPairs; ++k)
            EXPECT_EQ(a.Pdop[d][k], b.Pdop[d][k]) << d << "," << k;
}

void ExpectSame(const TNepodvOpor& a, const TNepodvOpor& b, int variants, int limitPairs = 2)
{
    ExpectSameRecords(a.Displacements, b.Displacements, variants);
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k < limitPairs; ++k)
            EXPECT_EQ(a.Pdop[d][k], b.Pdop[d][k]) << d << "," << k;
}

// Writes one support and reads it into another at the same release. The rewind between the two is
// needed because both use one file position.
template <class T>
void WriteAndRead(const T& from, T& into, int release)
{
    TScratch file;
    from.WriteToStream(file.File, release);
    file.Rewind();
    ASSERT_TRUE(into.ReadFromStream(file.File, release)) << release;
    // A reader that took fewer bytes than were written would still succeed above; the leftover
    // byte shows up here.
    EXPECT_EQ(std::fgetc(file.File), EOF) << "the reader reads exactly what the writer wrote, " << release;
}

// Saves to memory and loads back. Both calls take the pointer by reference and move it past what
// they used, which is how the image length is measured.
template <class T>
void BufferRoundTrip(const T& from, T& into)
{
    // The filler is nonzero so that a byte the writer skipped cannot pass for a stored zero.
    std::vector<char> memory(static_cast<std::size_t>(from.GetDataSize()) + 1, '\x5A');
    char* w = memory.data();
    from.SaveToBuffer(w);
    // GetDataSize is an upper bound, not the exact length: a sliding support with three variants
    // reports 144 bytes and writes 68.
    ASSERT_LE(w - memory.data(), from.GetDataSize());
    const char* r = memory.data();
    into.LoadFromBuffer(r);
    // Compares addresses, not text: the loader must stop exactly where the writer stopped.
    EXPECT_EQ(w, r);
}

// --- project file ------------------------------------------------------------

TEST_F(RigidSupportsTest, ProjectRecordsRoundTripAtEveryRegime)
{
    SetVariantCount(2);
    // The releases sit on the layout boundaries. Above 202110 there is a record per variant; above
    // 201610 the fixed support has seismic limits, above 201212 the sliding and guide supports
    // have them; from 201110 the guide has Ldop; from 200511 the anchor has static limits.
    for (int release : {202505, 202110, 201610, 201212, 201110, 200511, 200510}) {
        const bool current = release > 202110;
        // Records up to 202110 hold a single displacement record, so just variant 0 can be
        // compared.
        const int variants = current ? 2 : 1;
        {
            TSlideOpor a, b;
            Fill(a);
            WriteAndRead(a, b, release);
            ExpectSame(a, b, variants, release > 201212);
            if (release <= 201212) {
                // The field is absent from this layout, so the value 700 of the source must not
                // turn up in the support that was read.
                EXPECT_EQ(0.0f, b.PdopSei);
            }
            if (!current) {
                EXPECT_EQ(0.0f, b.Displacements.At(1).Values[0]) << "only variant 0 is read";
            }
        }
        {
            TNaprOpor a, b;
            Fill(a);
            WriteAndRead(a, b, release);
            // At 201110 and 201212 the guide has Ldop but no seismic limits, hence the two
            // separate conditions.
            ExpectSame(a, b, variants, release > 201212, release >= 201110);
            if (release < 201110) {
                EXPECT_EQ(0.0f, b.Ldop);
            }
        }
        {
            TMertvOpor a, b;
            Fill(a);
            WriteAndRead(a, b, release);
            // Three stages for the anchor: both limits in per-variant records, static limits alone
            // from 200511 to 202110, and no limits at 200510.
            ExpectSame(a, b, variants, current ? 2 : (release >= 200511 ? 1 : 0));
            if (!current) {
                EXPECT_EQ(0.0f, b.Pdop[0][1]) << "no seismic limits before per-variant records";
            }
            if (release < 200511) {
                EXPECT_EQ(0.0f, b.Pdop[0][0]);
            }
        }
        {
            TNepodvOpor a, b;
            Fill(a);
            WriteAndRead(a, b, release);
            // The fixed support gained its seismic limits before the per-variant records: at
            // 202110 it has both limits but one displacement record.
            ExpectSame(a, b, variants, release > 201610 ? 2 : 1);
            if (release <= 201610) {
                EXPECT_EQ(0.0f, b.Pdop[2][1]);
            }
        }
    }
}

// The records in file order, word by word, as the layouts give them: a
// writer and reader that swapped two fields together would pass a round trip.
TEST_F(RigidSupportsTest, ProjectRecordsAndBufferImagesHoldTheirFieldsInLayoutOrder)
{
    // Two variants make the count word and the order of the records visible: variant 0 comes whole
    // before variant 1.
    SetVariantCount(2);
    const auto F = [](float v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    const auto I = [](std::int32_t v) { return Word(v); };
    const auto Floats = [&](std::initializer_list<float> values) {
        std::string bytes;
        for (float v : values)
            bytes += F(v);
        return bytes;
    };
    TSlideOpor slide;
    TNaprOpor guide;
    TMertvOpor anchor;
    TNepodvOpor fixed;
    Fill(slide);
    Fill(guide);
    Fill(anchor);
    Fill(fixed);
    // One expected layout. `support` points at one of the locals above and owns nothing. As an
    // example, the sliding record at 202505 has 14 words: the count, six displacements, Oneway and
    // six numbers. At 201212 it has 9, without the count, the second variant and the 700 of the
    // seismic limit.
    struct TCase {
        const char* what;
        const TElement* support;
        int release; // 0: the buffer image
        std::string bytes;
    } const cases[] = {
        {"sliding", &slide, 202505,
         I(2) + Floats({10, 11, 12, 20, 21, 22}) + I(0) + Floats({0.11f, 0.12f, 500, 700, 4, 5})},
        {"sliding", &slide, 201212, Floats({10, 11, 12}) + I(0) + Floats({0.11f, 0.12f, 500, 4, 5})},
        {"sliding", &slide, 0, I(2) + Floats({10, 11, 12, 20, 21, 22}) + I(0) + Floats({0.11f, 0.12f, 500, 700, 4, 5})},
        {"guide", &guide, 202505,
         I(2) + Floats({20, 21, 22, 40, 41, 42, 0.21f, 0.22f}) + I(1) + Floats({100, 150, 200, 250, 7})},
        {"guide", &guide, 201212, Floats({20, 21, 22, 0.21f, 0.22f}) + I(1) + Floats({100, 200, 7})},
        {"guide", &guide, 200510, Floats({20, 21, 22, 0.21f, 0.22f}) + I(1) + Floats({100, 200})},
        {"guide", &guide, 0, I(2) + Floats({20, 21, 22, 40, 41, 42, 0.21f, 0.22f}) + I(1) + Floats({100, 150, 200, 250, 7})},
        {"anchor", &anchor, 202505,
         I(2) + Floats({30, 31, 32, 33, 34, 35, 60, 61, 62, 63, 64, 65, 1000, 1001, 1010, 1011, 1020, 1021, 1030, 1031,
                        1040, 1041, 1050, 1051})},
        {"anchor", &anchor, 201212, Floats({30, 31, 32, 33, 34, 35, 1000, 1010, 1020, 1030, 1040, 1050})},
        {"anchor", &anchor, 200510, Floats({30, 31, 32, 33, 34, 35})},
        {"anchor", &anchor, 0,
         I(2) + Floats({30, 31, 32, 33, 34, 35, 60, 61, 62, 63, 64, 65, 1000, 1001, 1010, 1011, 1020, 1021, 1030, 1031,
                        1040, 1041, 1050, 1051})},
        {"fixed", &fixed, 202505, I(2) + Floats({40, 41, 42, 80, 81, 82, 2000, 2001, 2010, 2011, 2020, 2021})},
        {"fixed", &fixed, 201212, Floats({40, 41, 42, 2000, 2010, 2020})},
        {"fixed", &fixed, 0, I(2) + Floats({40, 41, 42, 80, 81, 82, 2000, 2001, 2010, 2011, 2020, 2021})},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.release);
        std::string written;
        if (c.release != 0) {
            TScratch file;
            c.support->WriteToStream(file.File, c.release);
            written = file.Text();
        } else {
            std::vector<char> memory(static_cast<std::size_t>(c.support->GetDataSize()));
            char* w = memory.data();
            c.support->SaveToBuffer(w);
            // Takes just the bytes up to the moved pointer, since the buffer is sized by the upper
            // bound and its tail is not part of the image.
            written.assign(memory.data(), w);
        }
        // The lengths must agree before the loop: substr throws when it starts beyond the end of a
        // string.
        ASSERT_EQ(c.bytes.size(), written.size());
        // Going by words of four bytes makes a failure name the field: word 7 of the current
        // sliding record is Oneway, after the count and six displacements.
        for (std::size_t k = 0; k < written.size(); k += 4)
            EXPECT_EQ(c.bytes.substr(k, 4), written.substr(k, 4)) << "word " << k / 4;
    }
}

// The old layout stores variant 0 without a count, so a support with no variants has nothing to
// write and nowhere to read into. Writing throws, while reading reports failure through its
// result.
TEST_F(RigidSupportsTest, OldRecordsNeedALoadVariant)
{
    TSlideOpor slide;
    slide.SetVariantCount(0);
    TScratch file;
    EXPECT_THROW_TEXT(slide.WriteToStream(file.File, 202110), "Нарушение дипазона");
    // 64 bytes are more than the 40 of a sliding record at 202110, so the refusal comes from the
    // missing variant and not from a short file.
    file.Set(std::string(64, '\0'));
    EXPECT_FALSE(slide.ReadFromStream(file.File, 202110));
}

// A refused read must leave the support as it was, which means the reader may not store fields
// before the whole record has proved readable.
TEST_F(RigidSupportsTest, BadProjectRecordsAreRefusedAndKeepTheSupport)
{
    SetVariantCount(1);
    TNaprOpor guide;
    Fill(guide);
    // Clone hands a new object to the caller. The reference below points into it, so `saved` has
    // to live to the end of the test.
    std::unique_ptr<TElement> saved(guide.Clone());
    const TNaprOpor& before = *dynamic_cast<TNaprOpor*>(saved.get());
    TScratch good;
    guide.WriteToStream(good.File, 202505);
    const std::string body = good.Text();
    // The body for one variant is 48 bytes. The third record ends after 45, so everything but the
    // last number can still be read, which is the hardest case for leaving the support untouched.
    const std::string records[] = {
        Word(-1) + body.substr(4),           // negative count
        Word(1 << 28) + body.substr(4),      // count beyond the file
        body.substr(0, body.size() - 3),     // cut short
        Word(1),                             // count without its record
    };
    for (const std::string& bytes : records) {
        TScratch file;
        file.Set(bytes);
        // The same guide goes through all four records, so damage from one would also show in the
        // checks after the next.
        EXPECT_FALSE(guide.ReadFromStream(file.File, 202505));
        ExpectSame(before, guide, 1);
        EXPECT_EQ(1, guide.Displacements.GetCount());
    }
}

// --- buffer image -------------------------------------------------------------

TEST_F(RigidSupportsTest, BufferImagesRoundTripAndShortOnesAreRefused)
{
    SetVariantCount(3);
    TSlideOpor s1, s2;
    Fill(s1);
    BufferRoundTrip(s1, s2);
    ExpectSame(s1, s2, 3);
    // 12 bytes per variant are three floats: 108 + 36 = 144. The anchor below adds 24 per variant
    // for its six floats, 124 + 72 = 196.
    EXPECT_EQ(108 + 12 * 3, s1.GetDataSize());

    TNaprOpor g1, g2;
    Fill(g1);
    BufferRoundTrip(g1, g2);
    ExpectSame(g1, g2, 3);
    EXPECT_EQ(108 + 12 * 3, g1.GetDataSize());

    TMertvOpor m1, m2;
    Fill(m1);
    BufferRoundTrip(m1, m2);
    ExpectSame(m1, m2, 3);
    EXPECT_EQ(124 + 24 * 3, m1.GetDataSize());

    TNepodvOpor f1, f2;
    Fill(f1);
    BufferRoundTrip(f1, f2);
    ExpectSame(f1, f2, 3);
    EXPECT_EQ(100 + 12 * 3, f1.GetDataSize());

    // A short image is refused and leaves the support as it was.
    std::vector<char> memory(static_cast<std::size_t>(s1.GetDataSize()));
    char* w = memory.data();
    s1.SaveToBuffer(w);
    // The real image length, 68 bytes here: the count, nine displacements, Oneway and six numbers.
    const std::size_t used = static_cast<std::size_t>(w - memory.data());
    TSlideOpor target;
    // 0 and 3 bytes do not hold the count; 20 bytes hold the count and part of the displacements,
    // which run from byte 4 to 40; 67 lacks just the last byte.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, std::size_t{20}, used - 1}) {
        const char* r = memory.data();
        EXPECT_THROW_TEXT(target.LoadFromBuffer(r, cut), "Не достаточная длина буфера");
        // The refused load may not move the caller's pointer, and the checks below expect the
        // values of a new support, such as friction 0.3.
        EXPECT_EQ(memory.data(), r);
        EXPECT_EQ(3, target.Displacements.GetCount());
        EXPECT_EQ(0.3f, target.Ktr1);
        EXPECT_EQ(0.0f, target.Displacements.At(0).Values[0]);
    }
    // A count larger than the bytes behind it.
    std::int32_t huge = 1 << 20;
    // Overwrites the count word in front of a valid image. 1048576 records of 12 bytes need far
    // more than the 68 bytes passed as the length, so the loader has to compare the count with the
    // length before reading.
    std::memcpy(memory.data(), &huge, sizeof huge);
    const char* r = memory.data();
    EXPECT_THROW_TEXT(target.LoadFromBuffer(r, used), "Не достаточная длина буфера");
}

// Compares with the default arguments, so seismic limits and Ldop are included. Each clone belongs
// to the caller and is held by a unique_ptr.
TEST_F(RigidSupportsTest, ClonesCarryEveryValue)
{
    SetVariantCount(2);
    TSlideOpor s;
    Fill(s);
    std::unique_ptr<TElement> sc(s.Clone());
    ExpectSame(s, *dynamic_cast<TSlideOpor*>(sc.get()), 2);
    TNaprOpor g;
    Fill(g);
    std::unique_ptr<TElement> gc(g.Clone());
    ExpectSame(g, *dynamic_cast<TNaprOpor*>(gc.get()), 2);
    TMertvOpor m;
    Fill(m);
    std::unique_ptr<TElement> mc(m.Clone());
    ExpectSame(m, *dynamic_cast<TMertvOpor*>(mc.get()), 2);
    TNepodvOpor f;
    Fill(f);
    std::unique_ptr<TElement> fc(f.Clone());
    ExpectSame(f, *dynamic_cast<TNepodvOpor*>(fc.get()), 2);
}

// --- general-support image of a run -------------------------------------------

// The run record keeps the sliding support's seismic limit and the guide's
// second friction, which the image used to drop.
TEST_F(RigidSupportsTest, RunImageKeepsEveryValue)
{
    SetVariantCount(2);
    // The four supports stand on sections 1 to 4, one per section, so each can be found again by
    // its section index in the copy.
    TSuperElement* run = MakeRun(6);
    auto* slide = Put<TSlideOpor>(run->GetSection(1));
    auto* guide = Put<TNaprOpor>(run->GetSection(2));
    auto* anchor = Put<TMertvOpor>(run->GetSection(3));
    auto* fixed = Put<TNepodvOpor>(run->GetSection(4));
    Fill(*slide);
    Fill(*guide);
    Fill(*anchor);
    Fill(*fixed);
    TScratch file;
    WriteCommonOporList(*run, file.File, 202505);
    file.Rewind();
    TSuperElement* copy = MakeRun(6);
    // The iterator state is shared and not tied to one run, so it is reset between writing the
    // first run and reading into the second.
    GetElementIteratorState().Reset();
    ASSERT_TRUE(ReadCommonOporList(*copy, file.File, 202505));
    auto* s = dynamic_cast<TSlideOpor*>(copy->GetSection(1)->Elements.First());
    auto* g = dynamic_cast<TNaprOpor*>(copy->GetSection(2)->Elements.First());
    auto* m = dynamic_cast<TMertvOpor*>(copy->GetSection(3)->Elements.First());
    auto* f = dynamic_cast<TNepodvOpor*>(copy->GetSection(4)->Elements.First());
    // dynamic_cast gives null for an empty section or another support type, so this has to hold
    // before the comparisons use the pointers.
    ASSERT_TRUE(s != nullptr && g != nullptr && m != nullptr && f != nullptr);
    ExpectSame(*slide, *s, 2);
    EXPECT_EQ(700.0f, s->PdopSei);
    ExpectSame(*guide, *g, 2);
    EXPECT_EQ(0.22f, g->Ktr2);
    ExpectSame(*anchor, *m, 2);
    ExpectSame(*fixed, *f, 2);
}

// Checks where the fields of a support land in the general support, whose arrays go by axis. The
// sliding support's vertical limit lands at index 1, and its Ldop1 at index 2 but Ldop2 at index
// 0, so the order is not the same on both sides.
TEST_F(RigidSupportsTest, ImageWritesTheGeneralSupportFields)
{
    SetVariantCount(1);
    TCommonOpor image;
    TSlideOpor slide;
    Fill(slide);
    slide.FillCommonOpor(&image);
    EXPECT_EQ(1.0f, image.Stiffness.At(0).Values[0]);
    EXPECT_EQ(0.0f, image.Stiffness.At(0).Values[2]);
    EXPECT_EQ(0, image.LCS);
    EXPECT_EQ(500.0f, image.Pdop[1][0]);
    EXPECT_EQ(4.0f, image.Ldop[2]);
    EXPECT_EQ(5.0f, image.Ldop[0]);

    TCommonOpor guideImage;
    TNaprOpor guide;
    Fill(guide);
    guide.FillCommonOpor(&guideImage);
    // The guide sets LCS to 1 where the sliding support above gives 0.
    EXPECT_EQ(1, guideImage.LCS);
    EXPECT_EQ(1.0f, guideImage.Stiffness.At(0).Values[1]);
    // Fy carries the vertical pair, Fx the lateral one.
    EXPECT_EQ(100.0f, guideImage.Pdop[1][0]);
    EXPECT_EQ(150.0f, guideImage.Pdop[1][1]);
    EXPECT_EQ(200.0f, guideImage.Pdop[0][0]);
    EXPECT_EQ(250.0f, guideImage.Pdop[0][1]);
    EXPECT_EQ(0.21f, guideImage.Ktr1);
    EXPECT_EQ(7.0f, guideImage.Ldop[2]);

    // A general support with fewer variants than the support is refused.
    TCommonOpor small;
    small.SetVariantCount(0);
    TSlideOpor two;
    two.SetVariantCount(2);
    // The image has no variants and the support has two. The refusal must leave the support's own
    // count alone, as the next check shows.
    EXPECT_THROW_TEXT(two.AssignFromCommonOpor(&small), "Нарушение дипазона");
    EXPECT_EQ(2, two.Displacements.GetCount());
}

// --- data file ------------------------------------------------------------------

TEST_F(RigidSupportsTest, DataFileBlocksAreWrittenAndReadBack)
{
    SetVariantCount(2);
    TSlideOpor slide;
    Fill(slide);
    TScratch file;
    slide.WriteDatRecords(file.File, 1);
    // DISP holds six numbers and then the variant index from 0; this support has three
    // displacements, so the other three are written as 0. Load limits and Ldop values do not
    // appear in the block, so the read-back below compares just displacements, Oneway and
    // friction.
    EXPECT_EQ("SLIDE_SUPPORT,0\nDISP,10,11,12,0,0,0,0\nDISP,20,21,22,0,0,0,1\nONEWAY,0\nCF_FRIC,0.11,0.12\nEND\n",
              file.Text());
    std::string text = file.Text();
    // The reader starts after the block name, so the first line is cut off before the text is read
    // back.
    file.Set(text.substr(text.find('\n') + 1));
    TSlideOpor back;
    ASSERT_TRUE(back.ReadDatRecords(file.File));
    ExpectSameRecords(slide.Displacements, back.Displacements, 2);
    EXPECT_EQ(0, back.Oneway);
    EXPECT_EQ(0.11f, back.Ktr1);
    EXPECT_EQ(0.12f, back.Ktr2);

    TNaprOpor guide;
    Fill(guide);
    TScratch gfile;
    guide.WriteDatRecords(gfile.File, 1);
    // The guide writes one friction number, Ktr. Its second coefficient 0.22 is not in the block.
    EXPECT_EQ("GUIDE_SUPPORT,0\nDISP,20,21,22,0,0,0,0\nDISP,40,41,42,0,0,0,1\nONEWAY,1\nCF_FRIC,0.21\nEND\n",
              gfile.Text());

    TMertvOpor anchor;
    Fill(anchor);
    TScratch afile;
    anchor.WriteDatRecords(afile.File, 1);
    // The anchor uses all six places of the DISP line and has no ONEWAY or CF_FRIC line.
    EXPECT_EQ("FIXED_SUPPORT,0\nDISP,30,31,32,33,34,35,0\nDISP,60,61,62,63,64,65,1\nEND\n", afile.Text());
    text = afile.Text();
    afile.Set(text.substr(text.find('\n') + 1));
    TMertvOpor anchorBack;
    ASSERT_TRUE(anchorBack.ReadDatRecords(afile.File));
    ExpectSameRecords(anchor.Displacements, anchorBack.Displacements, 2);

    TNepodvOpor fixed;
    Fill(fixed);
    TScratch ffile;
    fixed.WriteDatRecords(ffile.File, 1);
    EXPECT_EQ("ANC_SUPPORT,0\nDISP,40,41,42,0,0,0,0\nDISP,80,81,82,0,0,0,1\nEND\n", ffile.Text());
}

// The last number of a DISP line picks the variant, whatever the order or number of lines. An
// index outside the support's variants is refused instead of being moved to a valid one.
TEST_F(RigidSupportsTest, DispLinesGoToTheirVariantAndBadIndicesThrow)
{
    SetVariantCount(2);
    TSlideOpor slide;
    TNaprOpor guide;
    TNepodvOpor fixed;
    std::vector<TElement*> supports = {&slide, &guide, &fixed};
    // Finds the displacement values by the concrete type of the support. The pointer leads into
    // the support itself, so a later call sees what has been read since.
    auto record = [](TElement* e, int v) -> const float* {
        if (auto* s = dynamic_cast<TSlideOpor*>(e))
            return s->Displacements.At(v).Values;
        if (auto* g = dynamic_cast<TNaprOpor*>(e))
            return g->Displacements.At(v).Values;
        return dynamic_cast<TNepodvOpor*>(e)->Displacements.At(v).Values;
    };
    for (TElement* e : supports) {
        TScratch file;
        // A line starting with an asterisk is skipped. The single DISP line goes to variant 1, and
        // variant 0 must stay at 0.
        file.Set("* comment\nDISP,1,2,3,0,0,0,1\nEND\n");
        ASSERT_TRUE(e->ReadDatRecords(file.File));
        EXPECT_EQ(1.0f, record(e, 1)[0]);
        EXPECT_EQ(2.0f, record(e, 1)[1]);
        EXPECT_EQ(3.0f, record(e, 1)[2]);
        EXPECT_EQ(0.0f, record(e, 0)[0]);
        // With two variants the valid indices are 0 and 1: the lines give one too high, one
        // negative and none at all. A missing index counts as out of range and does not mean
        // variant 0.
        for (const char* bad : {"DISP,1,2,3,0,0,0,2\nEND\n", "DISP,1,2,3,0,0,0,-1\nEND\n", "DISP,1,2,3\nEND\n"}) {
            file.Set(bad);
            EXPECT_THROW_TEXT(e->ReadDatRecords(file.File), "Нарушение дипазона");
            EXPECT_EQ(1.0f, record(e, 1)[0]);
        }
    }
    TScratch fric;
    // One number in CF_FRIC sets Ktr and makes Ktr2 zero, although a new guide has a nonzero
    // second coefficient, as the node check below relies on.
    fric.Set("CF_FRIC,0.2\nONEWAY,1\nEND\n");
    ASSERT_TRUE(guide.ReadDatRecords(fric.File));
    EXPECT_EQ(0.2f, guide.Ktr);
    EXPECT_EQ(0.0f, guide.Ktr2);
    EXPECT_EQ(1, guide.Oneway);
}

// --- model check -----------------------------------------------------------------

TEST_F(RigidSupportsTest, NewSupportsAtANodeBreakTheNodeRules)
{
    TNode* node = pipeline.GetOrCreateNode(7);
    auto* slide = Put<TSlideOpor>(node);
    TScratch file;
    EXPECT_FALSE(slide->CheckModel(file.File, 0));
    EXPECT_EQ("[Ошибка] Узел №7. Опора скольжения/качения: в узле не может быть с трением или односторонней!\n"
              "         Перенесите опору в рядом расположенное сечение\n",
              file.Text());

    TNode* other = pipeline.GetOrCreateNode(8);
    auto* guide = Put<TNaprOpor>(other);
    TScratch gfile;
    // The counter adds up over checks, so it is set to 0 to count the warning of the next call
    // alone.
    CheckWarningCount = 0;
    EXPECT_FALSE(guide->CheckModel(gfile.File, 0));
    const std::string text = gfile.Text();
    // The search runs on the raw report bytes; the conversion to UTF-8 serves just the message of
    // a failing test.
    EXPECT_NE(std::string::npos, text.find("Перенесите опору")) << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find("[Предупреждение] Узел №8.")) << Cp1251ToUtf8(text);
    EXPECT_EQ(1, CheckWarningCount);

    // Its axial friction 0 and two-sided, the guide still has its second
    // coefficient at a node; on an inner section of a run it passes.
    guide->Ktr = 0.0f;
    guide->Oneway = 0;
    TScratch again;
    EXPECT_FALSE(guide->CheckModel(again.File, 0));
    EXPECT_NE(std::string::npos, again.Text().find("Перенесите опору"));
    TSuperElement* run = MakeRun(4);
    auto* inner = Put<TNaprOpor>(run->GetSection(1));
    TScratch onRun;
    EXPECT_TRUE(inner->CheckModel(onRun.File, 0));
    EXPECT_EQ("", onRun.Text());
}

TEST_F(RigidSupportsTest, OneSidedSlidingSupportInSoilIsAnError)
{
    TSuperElement* run = MakeRun(4);
    Put<TGround>(run->GetSection(1));
    auto* slide = Put<TSlideOpor>(run->GetSection(1));
    ASSERT_NE(nullptr, run->FindGroundAtSection(1));
    // The loop value is also the expected number of errors: 1 for a one-sided support, 0 for a
    // two-sided one. The soil stays in place, so Oneway alone decides the result.
    for (int oneway : {1, 0}) {
        slide->Oneway = oneway;
        CheckErrorCount = 0;
        TScratch file;
        EXPECT_EQ(oneway == 0, slide->CheckModel(file.File, 0));
        EXPECT_EQ(oneway == 1 ? "[Ошибка] Участок №1(1). Опора скольжения/качения: учёт односторонней опоры в грунте "
                                "не реализован.\n"
                              : "",
                  file.Text());
        EXPECT_EQ(oneway, CheckErrorCount);
    }
}

TEST_F(RigidSupportsTest, OneSidedSlidingSupportOnABuriedLegIsAnErrorAtEveryPoint)
{
    // Soil on the leg of section 1; the support stands on a point of that
    // leg, which carries no soil element itself.
    TSuperElement* run = MakeRun(4);
    Put<TGround>(run->GetSection(1));
    TSection* point = run->InsertSection(2);
    point->Distance = 400.0f;
    point->Increment = CVector3D();
    // The segment list depends on the sections, so it is rebuilt after the point has been inserted
    // and given its distance and zero increment.
    run->RebuildSegmentList();
    // Makes sure that a search at the point itself finds no soil. The error expected below can
    // then come just from the soil of the leg the point lies on.
    ASSERT_EQ(nullptr, run->FindGroundAtSection(2));
    auto* slide = Put<TSlideOpor>(point);
    slide->Oneway = 1;
    CheckErrorCount = 0;
    TScratch file;
    EXPECT_FALSE(slide->CheckModel(file.File, 0));
    EXPECT_EQ("[Ошибка] Участок №1(2). Опора скольжения/качения: учёт односторонней опоры в грунте не реализован.\n",
              file.Text());
    EXPECT_EQ(1, CheckErrorCount);
    // On the next leg, which has no soil, the same support passes.
    auto* other = Put<TSlideOpor>(run->GetSection(3));
    other->Oneway = 1;
    CheckErrorCount = 0;
    TScratch next;
    EXPECT_TRUE(other->CheckModel(next.File, 0));
    EXPECT_EQ("", next.Text());
    EXPECT_EQ(0, CheckErrorCount);
}

TEST_F(RigidSupportsTest, SlidingSupportAxesFollowTheHorizontalPipe)
{
    TSuperElement* straight = MakeRun(3);
    auto* along = Put<TSlideOpor>(straight->GetSection(1));
    EXPECT_FALSE(along->HasTurnedAxes());

    TSuperElement* skew = MakeRun(3);
    // The horizontal part of the increment is (1000, 1000), so x becomes about (0.707, 0.707, 0).
    // The slope of 500 does not count, and z stays straight up.
    for (int i = 0; i < 3; ++i)
        skew->GetSection(i)->Increment = CVector3D(1000.0f, 1000.0f, 500.0f);
    auto* turned = Put<TSlideOpor>(skew->GetSection(1));
    CVector3D x, y, z;
    turned->GetAxes(x, y, z);
    EXPECT_NEAR(0.0f, x.z, 1e-6f) << "x is horizontal";
    EXPECT_NEAR(x.x, x.y, 1e-5f);
    EXPECT_NEAR(1.0f, x.Length(), 1e-5f);
    EXPECT_EQ(1.0f, z.z);
    EXPECT_TRUE(turned->HasTurnedAxes());

    TSuperElement* vertical = MakeRun(3);
    // A vertical pipe has no horizontal part to take a direction from, so there is nothing to turn
    // the axes to.
    for (int i = 0; i < 3; ++i)
        vertical->GetSection(i)->Increment = CVector3D(0.0f, 0.0f, 1000.0f);
    auto* riser = Put<TSlideOpor>(vertical->GetSection(1));
    EXPECT_FALSE(riser->HasTurnedAxes()) << "a vertical pipe keeps the global axes";
}

TEST_F(RigidSupportsTest, SlidingSupportAtAnElbowMiddle)
{
    TSuperElement* run = MakeRun(4);
    TElbow* elbow = PutElbow(run);
    // The middle of an elbow is numbered by the bitwise complement of its start section: ~1 is -2,
    // which cannot clash with an ordinary index from 0 upwards.
    ASSERT_EQ(~1, elbow->GetMiddleSection()->GetIndex());
    auto* slide = Put<TSlideOpor>(elbow->GetMiddleSection());
    // The middle's increment (300, 0, 0) plus the end's (0, 1000, 0).
    CVector3D x, y, z;
    slide->GetAxes(x, y, z);
    // a and b are the direction of the summed increment (300, 1000, 0), whose length is about
    // 1044: roughly 0.287 and 0.958. The y axis is this turned by a quarter, (-b, a, 0).
    const float a = 300.0f / std::sqrt(300.0f * 300.0f + 1000.0f * 1000.0f);
    const float b = 1000.0f / std::sqrt(300.0f * 300.0f + 1000.0f * 1000.0f);
    EXPECT_NEAR(a, x.x, 1e-5f);
    EXPECT_NEAR(b, x.y, 1e-5f);
    EXPECT_NEAR(-b, y.x, 1e-5f);
    EXPECT_NEAR(a, y.y, 1e-5f);
    EXPECT_EQ(CVector3D(0, 0, 1), z);
    EXPECT_TRUE(slide->HasTurnedAxes());
    // A spring support under the pipe takes the same axes.
    TUpOpor spring;
    // The spring is attached without being put into the section's element list, so it stays a
    // local object.
    spring.AttachToSection(elbow->GetMiddleSection());
    CVector3D sx, sy, sz;
    spring.GetAxes(sx, sy, sz);
    EXPECT_EQ(x, sx);
    EXPECT_EQ(y, sy);
    EXPECT_TRUE(spring.HasTurnedAxes());
    // At the elbow's start only the middle's increment counts.
    auto* before = Put<TSlideOpor>(run->GetSection(1));
    before->GetAxes(x, y, z);
    EXPECT_NEAR(1.0f, x.x, 1e-6f);
    EXPECT_NEAR(0.0f, x.y, 1e-6f);

    // Soil at the elbow's start reaches its middle; the line names the elbow.
    run->GetSection(1)->Elements.Remove(before);
    delete before;
    Put<TGround>(run->GetSection(1));
    CheckErrorCount = 0;
    TScratch file;
    EXPECT_FALSE(slide->CheckModel(file.File, 0));
    EXPECT_EQ("[Ошибка] Участок №1(1 отвод). Опора скольжения/качения: учёт односторонней опоры в грунте не реализован.\n",
              file.Text());
    EXPECT_EQ(1, CheckErrorCount);
}

// --- result checks ------------------------------------------------------------------

struct TResultCase {
    // In the cases below 1 stands for static results and 3 for seismic ones; the kind decides
    // which limits apply.
    int kind;
    // Copied byte for byte into the result record, so the length has to match its Loads array.
    float loads[6];
    const char* expected; // null: no line
    // The mark the check must leave behind; 0 when nothing is reported.
    std::uint32_t mark;
};

// Runs one support through a list of loads. `result` supplies the loads, `marks` receives the
// outcome, and both must hold a record at the same place, a node or run 1. Objects are built anew
// for each case, so neither text nor marks carry over.
void RunResultCases(TSupport* support, bool atNode, const std::vector<TResultCase>& cases)
{
    for (const TResultCase& c : cases) {
        TResultFake result;
        TResultFake marks;
        result.AnalysisKind = c.kind;
        result.SetKindLabel("T");
        TSupportResultRecord record;
        std::memcpy(record.Loads, c.loads, sizeof record.Loads);
        if (atNode) {
            result.SetNodeSupports({support->GetNode()->GetNumber()}, {record});
            // The mark starts at 0xFF, so an expected 0 proves that the check clears it when it
            // finds nothing.
            marks.SetNodeSupports(result.SupportNodeNumbers, {TSupportResultRecord{{}, 0xFF}});
        } else {
            result.SetRunSupports(1, {record});
            marks.SetRunSupports(1, {TSupportResultRecord{{}, 0xFF}});
        }
        TScratch file;
        // The iterator state outlives a call, so it is reset before each check.
        GetElementIteratorState().Reset();
        support->CheckResultLoads(1, &result, &marks, file.File);
        const std::string expected = c.expected != nullptr ? c.expected : "";
        // The whole text is compared, so a second line for the same support fails too.
        EXPECT_EQ(expected, file.Text()) << c.kind << " " << Cp1251ToUtf8(file.Text());
        EXPECT_EQ(c.mark, atNode ? marks.NodeSupports[0].Mark : marks.FindRunRecord(1, 0)->Mark);
    }
}

TEST_F(RigidSupportsTest, AnchorReportsItsFirstOverloadOnly)
{
    TSuperElement* run = MakeRun(3);
    auto* anchor = Put<TMertvOpor>(run->GetSection(1));
    // In the first case 11 and -12 both exceed 10, yet one line is expected; the sign does not
    // matter. In the seismic case 99 meets a limit of 0, which means no limit, and just the sixth
    // load reaches its limit of 3.
    anchor->Pdop[0][0] = 10.0f;
    anchor->Pdop[1][0] = 10.0f;
    anchor->Pdop[5][1] = 3.0f;
    const char* overload = "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    RunResultCases(anchor, false,
                   {
                       {1, {11, -12, 0, 0, 0, 0}, overload, SupportMarkOverload},
                       {1, {-10, 0, 0, 0, 0, 0}, overload, SupportMarkOverload}, // equal is over
                       {1, {9, 9, 1e6f, 1e6f, 1e6f, 1e6f}, nullptr, 0},          // 0: no limit
                       {3, {99, 99, 0, 0, 0, 3}, overload, SupportMarkOverload},  // seismic pair
                   });
}

TEST_F(RigidSupportsTest, SlidingSupportLiftOffOnlyInStaticResults)
{
    TSuperElement* run = MakeRun(3);
    auto* slide = Put<TSlideOpor>(run->GetSection(1));
    // The limits differ so that the kind shows: a load of -20 reaches the seismic limit but would
    // stay below the static 50. A positive third load points up and counts as lift-off in static
    // results, while 0 does not.
    slide->PdopSta = 50.0f;
    slide->PdopSei = 20.0f;
    const char* liftOff = "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n";
    const char* overload = "[T] Участок №1(1). Превышение допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    RunResultCases(slide, false,
                   {
                       {1, {0, 0, 0, 0, 0, 0}, nullptr, 0},
                       {1, {0, 0, 1, 0, 0, 0}, liftOff, SupportMarkLiftOff},
                       {1, {0, 0, -50, 0, 0, 0}, overload, SupportMarkOverload},
                       {3, {0, 0, 1, 0, 0, 0}, nullptr, 0},
                       {3, {0, 0, -20, 0, 0, 0}, overload, SupportMarkOverload},
                   });
    // A two-sided support holds the pipe down, so an upward load is not lift-off but gets its own
    // message and mark.
    slide->Oneway = 0;
    RunResultCases(slide, false,
                   {{1,
                     {0, 0, 2, 0, 0, 0},
                     "[T] Участок №1(1). Вертикальная нагрузка вверх. Рабочее состояние (LOAD1)\n",
                     SupportMarkUpwardLoad}});
}

TEST_F(RigidSupportsTest, GuideAtANodeSwapsItsLimitsAndNeverLiftsOff)
{
    TNode* node = pipeline.GetOrCreateNode(4);
    auto* guide = Put<TNaprOpor>(node);
    // One-sided on purpose: the silence in the last case then comes from standing at a node, not
    // from the support being two-sided.
    guide->Oneway = 1;
    // At the node the first load is lateral and the second vertical. With loads 50 and 10, the
    // vertical 10 reaches its limit while 50 stays below 100; matching them in plain order would
    // compare 50 with 10.
    guide->PdopVertSta = 10.0f;
    guide->PdopLatSta = 100.0f;
    const char* vertical =
        "[T] Узел №4. Превышение вертикальгной допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    const char* lateral = "[T] Узел №4. Превышение боковой допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    RunResultCases(guide, true,
                   {
                       {1, {50, 10, 0, 0, 0, 0}, vertical, SupportMarkOverload},
                       {1, {100, 5, 5, 0, 0, 0}, lateral, SupportMarkOverload},
                       {1, {-5, -5, 5, 0, 0, 0}, nullptr, 0},
                   });
}

// Across a straight pipe along X the first place axis is lateral (Y) and the
// second vertical (up): the limits and the lift-off follow the vertical one.
TEST_F(RigidSupportsTest, GuideOnAStraightRunTakesItsVerticalLoadFromTheVerticalAxis)
{
    TSuperElement* run = MakeRun(3);
    // The geometry is updated before the place axes are asked for, since they follow the direction
    // of the pipe.
    run->UpdateGeometry();
    auto* guide = Put<TNaprOpor>(run->GetSection(1));
    guide->Oneway = 1;
    guide->PdopVertSta = 10.0f;
    guide->PdopLatSta = 100.0f;
    CVector3D e1, e2, e3;
    guide->GetPlaceAxes(e1, e2, e3);
    // The loads below are given along these axes, so the cases make sense just while the first is
    // Y and the second Z; the test stops here otherwise.
    ASSERT_EQ(1.0f, e1.y);
    ASSERT_EQ(1.0f, e2.z);
    const char* liftOff = "[T] Участок №1(1). Отрыв от опоры. Рабочее состояние (LOAD1)\n";
    const char* vertical =
        "[T] Участок №1(1). Превышение вертикальгной допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    const char* lateral = "[T] Участок №1(1). Превышение боковой допускаемой нагрузки. Рабочее состояние (LOAD1)\n";
    // The second load is vertical, positive upwards: 1 is lift-off, -5 is within the limit of 10
    // and -10 reaches it. The lateral load counts by magnitude, so -100 reaches 100.
    RunResultCases(guide, false,
                   {
                       {1, {50, -5, 0, 0, 0, 0}, nullptr, 0},
                       {1, {5, 1, 0, 0, 0, 0}, liftOff, SupportMarkLiftOff},
                       {1, {5, -10, 0, 0, 0, 0}, vertical, SupportMarkOverload},
                       {1, {-100, -5, 0, 0, 0, 0}, lateral, SupportMarkOverload},
                   });
}

// --- load variants and multiple selection -----------------------------------------------

TEST_F(RigidSupportsTest, VariantOperationsKeepRecordsInTheirVariant)
{
    SetVariantCount(2);
    TMertvOpor anchor;
    Fill(anchor);
    TUndoRecord undo;
    // Inserting at 1 adds an empty record there and moves the old variant 1 to 2, which is why 60
    // is found at index 2 afterwards.
    EXPECT_EQ(1, anchor.InsertVariant(1, &undo));
    ASSERT_EQ(3, anchor.Displacements.GetCount());
    EXPECT_EQ(0.0f, anchor.Displacements.At(1).Values[0]);
    EXPECT_EQ(60.0f, anchor.Displacements.At(2).Values[0]);
    // The target comes first, then the source: variant 1 takes the values of variant 2, so its
    // last one is 60 + 5 = 65.
    anchor.CopyVariant(1, 2);
    EXPECT_EQ(65.0f, anchor.Displacements.At(1).Values[5]);
    // The indices are 0 to 2 now, so 3 is refused as a target.
    EXPECT_THROW_TEXT(anchor.CopyVariant(3, 0), "Нарушение дипазона");
    EXPECT_THROW_TEXT(anchor.InsertVariant(5, nullptr), "Нарушение диапазона");
    anchor.DeleteVariant(0, &undo);
    EXPECT_EQ(2, anchor.Displacements.GetCount());
    // One entry from the insertion and one from the deletion; the copies were not given an undo
    // record.
    EXPECT_EQ(2, undo.GetEntries().GetCount());
}

TEST_F(RigidSupportsTest, MultipleSelectionUsesTheNotGivenRule)
{
    SetVariantCount(1);
    TSlideOpor a, b;
    Fill(a);
    Fill(b);
    // The two supports differ in Ktr2 and Oneway alone, so exactly these become "not given" in the
    // template.
    b.Ktr2 = 0.9f;
    b.Oneway = 1;
    TSlideOpor templ;
    templ.AssignGiven(&a);
    // The order matters: the template first takes the values of one support, then drops those in
    // which the next one differs. What remains is common to both, so both match it.
    templ.MarkDifferences(&b);
    EXPECT_FALSE(templ.IsUndefined());
    EXPECT_TRUE(templ.MatchesGiven(&a));
    EXPECT_TRUE(templ.MatchesGiven(&b));
    templ.Ktr1 = 0.5f;
    EXPECT_FALSE(templ.MatchesGiven(&a));
    TUndoRecord undo;
    // The result says whether the support differs from the template in a given value. Ktr1 is 0.11
    // against 0.5, so it is true; after AssignGiven they agree and the same call returns false.
    EXPECT_TRUE(a.ApplyGiven(&templ, &undo, 4));
    a.AssignGiven(&templ);
    EXPECT_EQ(0.5f, a.Ktr1);
    EXPECT_EQ(0.12f, a.Ktr2) << "a not-given value leaves the target alone";
    EXPECT_FALSE(a.ApplyGiven(&templ, nullptr, 4));
    templ.SetUndefined();
    EXPECT_TRUE(templ.IsUndefined());
}

TEST_F(RigidSupportsTest, OneSidedAndFrictionTexts)
{
    TSlideOpor slide;
    TQuantityInfo oneway{};
    // The quantity is picked by its id; the other members stay zero.
    oneway.id = TSlideOpor::OnewayQuantity;
    char buffer[32];
    EXPECT_TEXT_EQ("Да", slide.FormatValue(&oneway, buffer, sizeof buffer));
    EXPECT_TRUE(slide.SetValue(&oneway, "Нет", nullptr));
    EXPECT_EQ(0, slide.Oneway);
    TQuantityInfo friction{};
    friction.id = TCommonOpor::FrictionViewQuantity;
    EXPECT_TEXT_EQ("(0.3, 0.3)", slide.GetEditFormat(&friction));
    TNaprOpor guide;
    guide.Ktr = 0.0f;
    guide.Ktr2 = 0.0f;
    // With both coefficients 0 there is no format to edit by, so null is returned.
    EXPECT_EQ(nullptr, guide.GetEditFormat(&friction));
    EXPECT_FALSE(guide.HasFriction());
    // One nonzero coefficient is enough to count as friction, here the second with the first still
    // at 0.
    guide.Ktr2 = 0.1f;
    EXPECT_TRUE(guide.HasFriction());
}

} // namespace
