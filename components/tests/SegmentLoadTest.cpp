/*
 * Exercises a pipeline segment's block of 36 four-byte load values through its ways in and out:
 * the 164-byte project record, the 144-byte buffer, the comma-separated data-file records and the
 * undo snapshots. A second group of tests covers blocks in which some values are marked as not
 * given, and how such blocks are merged, compared and applied. The checks and most data-file tests
 * need a segment placed on a run, because their results depend on the pipeline's norm and on the
 * segment's kind and material; the storage tests use a block standing alone. Failed checks are
 * counted in the global CheckErrorCount as well as written to a file, so the fixture clears that
 * counter around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Armature.h"
#include "ComponentFixture.h"
#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "DocumentGlobals.h"
#include "FileBlocks.h"
#include "Ground.h"
#include "Pipe.h"
#include "UndoRecord.h"

namespace {
// One bit pattern marks both kinds of value. As an integer it is the largest 32-bit number; as a
// float it is a NaN, which compares unequal even to itself, so the mark has to be tested by its
// bits.
constexpr std::int32_t NotGiven = 0x7FFFFFFF;

// Copies the four bytes rather than casting the pointer, so the same helper reads float fields,
// integer fields and raw places in a byte buffer without aliasing or alignment trouble.
std::int32_t Bits(const void* value)
{
    std::int32_t bits;
    std::memcpy(&bits, value, 4);
    return bits;
}

bool IsNotGiven(const void* value)
{
    return Bits(value) == NotGiven;
}

// Writes the mark as raw bytes. Assigning NotGiven to a float field would convert the number to
// about 2.1e9 and lose the pattern.
void SetNotGiven(void* value)
{
    std::memcpy(value, &NotGiven, 4);
}

// Every value different, so that a swapped field shows.
void FillDistinct(TSegmentLoad& load)
{
    // The cast to the base comes first so that the pointer lands on the values themselves,
    // wherever the base lies inside TSegmentLoad. The loop then treats the base as 36 consecutive
    // floats, so a field added to it must stay four bytes wide and the count here must follow.
    float* values = reinterpret_cast<float*>(static_cast<TSegmentLoadValues*>(&load));
    for (int i = 0; i < 36; ++i)
        values[i] = 10.0f + static_cast<float>(i);
    // The three integer fields were just filled with float bits by the loop. They get real
    // integers here, also different from one another.
    load.NC = 5000;
    load.STEX = 2;
    load.TRANSP = 1;
}

std::string ReadAll(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The record keys of a data-file text, in order.
std::vector<std::string> Keys(const std::string& text)
{
    // A key is the part of a line before its first comma: "T,130,1" gives "T". A line without a
    // comma is taken whole.
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // When the last line has no newline, end is npos and the length is huge, but substr cuts
        // it at the end of the text.
        const std::string line = text.substr(at, end - at);
        keys.push_back(line.substr(0, line.find(',')));
        // Stepping past the newline lets a text that ends in one finish the loop, with no empty
        // key added at the end.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return keys;
}
} // namespace

// Gives the tests a pipeline with a chosen norm and number of variants, and a way to put one
// segment on it. A test that calls PlaceOnRun after changing the norm goes through Reset first.
class SegmentLoadTest : public ComponentTest {
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        CheckErrorCount = 0;
    }
    void TearDown() override
    {
        // Cleared again on the way out, so errors provoked on purpose here don't reach a later
        // test that reads the same global.
        CheckErrorCount = 0;
        ComponentTest::TearDown();
    }

    // Runs go before the pipeline they were built in.
    void Reset(int norm, int variants)
    {
        runs.clear();
        UsePipeline(norm, variants);
    }

    // A segment of the class at section 0 of a run numbered 7, with soil there when asked.
    template <class T>
    T* PlaceOnRun(bool soil)
    {
        // The run number and section index show up in the check messages as "№7(0)", which
        // CheckTestsUnderTheNorms compares literally.
        TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
        run->SetNumber(7);
        T* segment = new T();
        run->GetSection(0)->Segment = segment;
        if (soil)
            run->GetSection(0)->AttachElement(new TGround());
        // Relinking comes last, once both the segment and the optional soil hang on the section.
        run->GetSection(0)->RelinkElements();
        return segment;
    }
};

TEST_F(SegmentLoadTest, NewBlockHasTheDefaults)
{
    TSegmentLoad load;
    EXPECT_FLOAT_EQ(load.Kmat, 1.1f);
    EXPECT_FLOAT_EQ(load.Kiso, 1.2f);
    EXPECT_FLOAT_EQ(load.Kpro, 1.0f);
    EXPECT_EQ(load.NC, 1000);
    EXPECT_FLOAT_EQ(load.Kx, 0.5f);
    EXPECT_FLOAT_EQ(load.PipeNy, 2.4f);
    EXPECT_FLOAT_EQ(load.TDop_ppu, 0.04f);
    EXPECT_EQ(load.GetOwner(), nullptr);
    EXPECT_EQ(TSegmentLoad::GetDataSize(), 144);
}

TEST_F(SegmentLoadTest, ProjectRecordRestoresEveryValue)
{
    TSegmentLoad load;
    FillDistinct(load);
    TScratchFile file;
    load.WriteToStream(file.File);
    // 164 bytes are 41 values of four bytes: the 36 fields plus five insulation values that are
    // written twice.
    EXPECT_EQ(file.Size(), 164);
    file.Rewind();
    TSegmentLoad read;
    ASSERT_TRUE(read.ReadFromStream(file.File));
    // Comparing memory instead of fields makes the test exact to the bit and covers all 36 values
    // at once.
    EXPECT_EQ(std::memcmp(static_cast<TSegmentLoadValues*>(&read), static_cast<TSegmentLoadValues*>(&load), 144), 0);
}

// The 164-byte record laid out value by value in the record's own order
// (not the field order), read into the right fields and written again byte
// for byte.
TEST_F(SegmentLoadTest, ProjectRecordFollowsItsLayout)
{
    using V = TSegmentLoadValues;
    // Exactly one of the two member pointers is set in each slot, and it tells whether the four
    // bytes are a float or an integer.
    struct TSlot {
        float V::*Real;
        std::int32_t V::*Integer;
    };
    const TSlot order[] = {
        {&V::Tx, nullptr},       {&V::Tr, nullptr},       {&V::Te, nullptr},       {&V::P, nullptr},
        {&V::PipeQpro, nullptr}, {&V::PipeQ1, nullptr},   {&V::PipeQ2, nullptr},   {&V::PipeQ3, nullptr},
        {&V::PipeM3, nullptr},   {&V::Kmat, nullptr},     {&V::Kpro, nullptr},     {&V::Kiso, nullptr},
        {&V::FIU, nullptr},      {&V::FI, nullptr},       {&V::FIBW, nullptr},     {&V::Knmag, nullptr},
        {&V::Nmag, nullptr},     {&V::Ky, nullptr},       {&V::Kx, nullptr},       {&V::Ke, nullptr},
        {&V::E_ppu, nullptr},    {&V::SDop_ppu, nullptr}, {&V::TDop_ppu, nullptr}, {&V::EDop_pe, nullptr},
        {&V::SDop_pe, nullptr},  {&V::GAP, nullptr},      {nullptr, &V::NC},       {&V::Rcy, nullptr},
        {nullptr, &V::STEX},     {nullptr, &V::TRANSP},   {&V::E_ppu, nullptr},    {&V::SDop_ppu, nullptr},
        {&V::TDop_ppu, nullptr}, {&V::EDop_pe, nullptr},  {&V::SDop_pe, nullptr},  {&V::PipeNy, nullptr},
        {&V::Nm, nullptr},       {&V::fil, nullptr},      {&V::Resource, nullptr}, {&V::At2, nullptr},
        {&V::Bcy, nullptr},
    };
    static_assert(sizeof order / sizeof order[0] == 41);
    std::vector<char> bytes;
    auto put = [&bytes](const void* p) { bytes.insert(bytes.end(), static_cast<const char*>(p), static_cast<const char*>(p) + 4); };
    // Each slot gets a value from its position, so a misplaced read shows up as a wrong number:
    // slot 3 (P) holds 3.5 and slot 26 (NC) holds 126. Slots 30 to 34 reuse the numbers of slots
    // 20 to 24, so E_ppu is 20.5 both times. Halves are exact in a float, which allows plain
    // equality below.
    for (std::size_t k = 0; k < 41; ++k) {
        // The insulation values stand twice: the same value both times.
        const std::size_t first = k >= 30 && k < 35 ? k - 10 : k;
        if (order[k].Integer != nullptr) {
            const std::int32_t value = 100 + static_cast<std::int32_t>(first);
            put(&value);
        } else {
            const float value = 0.5f + static_cast<float>(first);
            put(&value);
        }
    }
    TScratchFile file;
    file.SetBytes(bytes);
    TSegmentLoad read;
    ASSERT_TRUE(read.ReadFromStream(file.File));
    for (std::size_t k = 0; k < 41; ++k) {
        const std::size_t first = k >= 30 && k < 35 ? k - 10 : k;
        if (order[k].Integer != nullptr)
            EXPECT_EQ(100 + static_cast<std::int32_t>(first), read.*(order[k].Integer)) << k;
        else
            EXPECT_EQ(0.5f + static_cast<float>(first), read.*(order[k].Real)) << k;
    }
    TScratchFile out;
    read.WriteToStream(out.File);
    // This holds only because both insulation copies were equal on input. The block keeps one
    // value for each pair and writes it to both places.
    EXPECT_TRUE(out.Bytes() == bytes);
}

TEST_F(SegmentLoadTest, SecondInsulationCopyWinsOnReading)
{
    TSegmentLoad load;
    load.E_ppu = 15.0f;
    TScratchFile file;
    load.WriteToStream(file.File);
    std::vector<char> bytes = file.Bytes();
    // E_ppu stands at value 21 and again at value 31.
    const float first = 99.0f, second = 33.0f;
    // Values are counted from 1 in the note above and from 0 in the offsets: value 21 starts at
    // byte 80, value 31 at byte 120.
    std::memcpy(bytes.data() + 20 * 4, &first, 4);
    std::memcpy(bytes.data() + 30 * 4, &second, 4);
    file.SetBytes(bytes);
    TSegmentLoad read;
    ASSERT_TRUE(read.ReadFromStream(file.File));
    EXPECT_FLOAT_EQ(read.E_ppu, 33.0f);
}

TEST_F(SegmentLoadTest, ShortProjectRecordIsRefusedAndTheBlockKept)
{
    TSegmentLoad load;
    FillDistinct(load);
    TScratchFile file;
    load.WriteToStream(file.File);
    std::vector<char> bytes = file.Bytes();
    // 100 bytes hold the first 25 values, so Tx and P are present in full and only the later ones
    // are missing. Reading must still leave the block untouched: a loader that filled fields as it
    // went would overwrite P before noticing the end.
    bytes.resize(100);
    file.SetBytes(bytes);
    TSegmentLoad read;
    read.P = 4.5f;
    EXPECT_FALSE(read.ReadFromStream(file.File));
    EXPECT_FLOAT_EQ(read.P, 4.5f);
    EXPECT_FLOAT_EQ(read.Tx, 0.0f);
    EXPECT_EQ(read.NC, 1000);
}

TEST_F(SegmentLoadTest, BufferFormIsTheValuesInFieldOrder)
{
    TSegmentLoad load;
    FillDistinct(load);
    std::vector<char> bytes(144);
    char* cursor = bytes.data();
    load.SaveToBuffer(cursor);
    // SaveToBuffer moves the caller's cursor past what it wrote, so several blocks can be stored
    // one after another. LoadFromBuffer does the same on reading.
    EXPECT_EQ(cursor, bytes.data() + 144);
    float p;
    // Field order differs from the project record for many values: NC is field 28 here, at byte
    // 112, but slot 26 there. P happens to be number 3 in both.
    std::memcpy(&p, bytes.data() + 3 * 4, 4);
    EXPECT_FLOAT_EQ(p, load.P);
    EXPECT_EQ(Bits(bytes.data() + 28 * 4), 5000);

    TSegmentLoad read;
    const char* in = bytes.data();
    read.LoadFromBuffer(in);
    EXPECT_EQ(in, bytes.data() + 144);
    EXPECT_EQ(std::memcmp(static_cast<TSegmentLoadValues*>(&read), bytes.data(), 144), 0);
}

TEST_F(SegmentLoadTest, SetUndefinedAndAssignGiven)
{
    TSegmentLoad templ;
    // SetUndefined marks the integer fields too, which makes the block a template where only the
    // values set afterwards count.
    templ.SetUndefined();
    for (int i = 0; i < 36; ++i)
        EXPECT_TRUE(IsNotGiven(reinterpret_cast<char*>(static_cast<TSegmentLoadValues*>(&templ)) + 4 * i)) << i;
    templ.P = 1.6f;
    templ.STEX = 3;
    TSegmentLoad load;
    load.Tx = -40.0f;
    // Only P and STEX are given in the template, so Tx keeps the value set above and Kmat its
    // default.
    load.AssignGiven(templ);
    EXPECT_FLOAT_EQ(load.P, 1.6f);
    EXPECT_EQ(load.STEX, 3);
    EXPECT_FLOAT_EQ(load.Tx, -40.0f);
    EXPECT_FLOAT_EQ(load.Kmat, 1.1f);
}

// Merging reduces several blocks to what they have in common: a value that differs becomes not
// given. A mark in the other block is not treated alike for all fields. Kiso stays at 1.3 when the
// other's is missing, while PipeQ1 is blanked in the same situation.
TEST_F(SegmentLoadTest, MarkDifferencesBlanksWhatDiffers)
{
    TSegmentLoad merged, other;
    merged.Tx = 20.0f;      // differs: blanked
    other.Tx = 25.0f;
    merged.P = 1.0f;        // equal: kept
    other.P = 1.0f;
    other.NC = 2000;        // integer differs: blanked
    merged.Kiso = 1.3f;     // other not given: tested only when the other's is given
    SetNotGiven(&other.Kiso);
    merged.PipeQ1 = 3.0f;   // own value given, other's not: differs
    SetNotGiven(&other.PipeQ1);
    SetNotGiven(&merged.PipeQ2); // own value not given: stays so
    other.PipeQ2 = 5.0f;
    merged.Resource = 1e5f; // own group, equal
    other.Resource = 1e5f;

    merged.MarkDifferences(other);
    EXPECT_TRUE(IsNotGiven(&merged.Tx));
    EXPECT_FLOAT_EQ(merged.P, 1.0f);
    EXPECT_EQ(merged.NC, NotGiven);
    EXPECT_FLOAT_EQ(merged.Kiso, 1.3f);
    EXPECT_TRUE(IsNotGiven(&merged.PipeQ1));
    EXPECT_TRUE(IsNotGiven(&merged.PipeQ2));
    EXPECT_FLOAT_EQ(merged.Resource, 1e5f);
    EXPECT_FLOAT_EQ(merged.Kmat, 1.1f);
}

// Only values given in the template are compared, so an untouched template differs from nothing.
// Fields disagree on what a missing value in the other block means: for Tr it is no difference,
// for PipeQpro it is one.
TEST_F(SegmentLoadTest, DiffersFromGiven)
{
    struct Case {
        const char* what;
        // The lambdas capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*prepare)(TSegmentLoad& templ, TSegmentLoad& other);
        bool differs;
    };
    const Case cases[] = {
        {"nothing given", [](TSegmentLoad&, TSegmentLoad&) {}, false},
        {"equal temperature", [](TSegmentLoad& t, TSegmentLoad& o) { t.Tr = o.Tr = 150.0f; }, false},
        {"other temperature",
         [](TSegmentLoad& t, TSegmentLoad& o) {
             t.Tr = 150.0f;
             o.Tr = 100.0f;
         },
         true},
        {"temperature not given in the other",
         [](TSegmentLoad& t, TSegmentLoad& o) {
             t.Tr = 150.0f;
             SetNotGiven(&o.Tr);
         },
         false},
        {"other cycle count",
         [](TSegmentLoad& t, TSegmentLoad& o) {
             t.NC = 10;
             o.NC = 11;
         },
         true},
        {"equal product weight", [](TSegmentLoad& t, TSegmentLoad& o) { t.PipeQpro = o.PipeQpro = 0.2f; }, false},
        {"other product weight",
         [](TSegmentLoad& t, TSegmentLoad& o) {
             t.PipeQpro = 0.2f;
             o.PipeQpro = 0.3f;
         },
         true},
        {"product weight not given in the other",
         [](TSegmentLoad& t, TSegmentLoad& o) {
             t.PipeQpro = 0.2f;
             SetNotGiven(&o.PipeQpro);
         },
         true},
    };
    for (const Case& c : cases) {
        TSegmentLoad templ, other;
        // Only the template is blanked. The other block keeps its defaults, so a row has to set
        // just the values it is about.
        templ.SetUndefined();
        c.prepare(templ, other);
        EXPECT_EQ(templ.DiffersFromGiven(other), c.differs) << c.what;
    }
    // Two blocks of the same values match: a vertex between two equal legs
    // can go.
    TSegmentLoad a, b;
    FillDistinct(a);
    FillDistinct(b);
    EXPECT_FALSE(a.DiffersFromGiven(b));
}

// RecordChanges saves the old state of the fields that a template is about to change and leaves
// the block as it is; AssignGiven makes the change afterwards. Calling them the other way round
// would find nothing left to record.
TEST_F(SegmentLoadTest, RecordChangesSnapshotsWithoutCopying)
{
    TSegmentLoad load, templ;
    templ.SetUndefined();
    templ.P = 2.5f;       // differs
    templ.Kmat = 1.1f;    // equal
    templ.TRANSP = 1;     // differs
    TUndoRecord undo;
    EXPECT_TRUE(load.RecordChanges(templ, &undo));
    // Three values are given but Kmat equals the default 1.1, so only P and TRANSP get an entry.
    EXPECT_EQ(undo.GetEntryCount(), 2);
    EXPECT_FLOAT_EQ(load.P, 0.0f);
    EXPECT_EQ(load.TRANSP, 0);
    std::vector<const void*> addresses;
    for (const TUndoEntry* entry : undo.GetEntries()) {
        EXPECT_EQ(entry->kind, UndoSnapshot);
        EXPECT_EQ(entry->GetSize(), 4u);
        addresses.push_back(entry->object);
    }
    // Each snapshot refers to the field's own address and covers four bytes, so the block must
    // stay where it is while the record is in use. The addresses are searched for, leaving the
    // order of entries free.
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), &load.P), addresses.end());
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), &load.TRANSP), addresses.end());

    load.AssignGiven(templ);
    TUndoRecord second;
    // After the assignment the template and the block agree, so the result is false and the record
    // stays empty. A caller can tell from this that there is nothing to undo.
    EXPECT_FALSE(load.RecordChanges(templ, &second));
    EXPECT_TRUE(second.IsEmpty());
}

TEST_F(SegmentLoadTest, CheckTestsUnderTheNorms)
{
    struct Case {
        const char* what;
        int norm;
        // Counted from 0, while the row descriptions count variants from 1: "variant 2" is index
        // 1.
        int variant;
        int analysis;
        void (*prepare)(TPipe& pipe, TSegmentLoad& load);
        int errors;
        const char* text; // a piece of the first line
    };
    const Case cases[] = {
        {"defaults pass", 1, 0, 1, [](TPipe&, TSegmentLoad& l) { l.GAP = 100.0f; }, 0, ""},
        {"resource of a database material", 1, 0, 2,
         [](TPipe& p, TSegmentLoad&) { p.MatDB = 1; }, 1, "Общие: Расчётный ресурс: "},
        {"resource of an own material", 1, 0, 2, [](TPipe&, TSegmentLoad&) {}, 0, ""},
        {"resource is no test under norm 2", 2, 0, 2, [](TPipe& p, TSegmentLoad&) { p.MatDB = 1; }, 0, ""},
        {"Kmat 0 in variant 2 passes", 2, 1, 2, [](TPipe&, TSegmentLoad& l) { l.Kmat = 0.0f; }, 0, ""},
        {"Kmat 0.9 in variant 2 fails", 2, 1, 2, [](TPipe&, TSegmentLoad& l) { l.Kmat = 0.9f; }, 1,
         "Коэффициент перегрузки по материалу: "},
        {"Kmat 0.9 in variant 1 is not tested", 2, 0, 2, [](TPipe&, TSegmentLoad& l) { l.Kmat = 0.9f; }, 0, ""},
        {"weld coefficients", 2, 0, 2,
         [](TPipe&, TSegmentLoad& l) {
             l.FIU = 0.0f;
             l.FI = 1.5f;
         },
         2, "поперечных сварных стыков"},
        {"no weld tests under norm 7", 7, 0, 2,
         [](TPipe&, TSegmentLoad& l) {
             l.FIU = 0.0f;
             l.FI = 1.5f;
         },
         0, ""},
        {"FIBW under norm 302", 302, 0, 2, [](TPipe&, TSegmentLoad& l) { l.FIBW = 0.0f; }, 1, "при изгибе"},
        {"polymer under norm 202", 202, 0, 2,
         [](TPipe& p, TSegmentLoad& l) {
             // Ke, Ky and Kx account for the three expected errors. FIU of 0 would make a fourth
             // if polymers were tested for it, as the weld row under norm 2 is.
             p.MatType = 6;
             l.FIU = 0.0f; // not tested for polymers
             l.Ke = 0.0f;
             l.Ky = -1.0f;
             l.Kx = 0.0f;
         },
         3, "деформационные свойства полимера"},
        {"steel under norm 202", 202, 0, 2, [](TPipe&, TSegmentLoad& l) { l.fil = 1.2f; }, 2,
         "колец жесткости"}, // and Bcy of 0
        {"GAP under norm 1 for a static run", 1, 0, 1, [](TPipe&, TSegmentLoad&) {}, 1, "Допускаемая амплитуда"},
        {"GAP not for static mode 3", 1, 0, 1,
         [](TPipe& p, TSegmentLoad&) { p.GetPipeline()->NRSta = 3; }, 0, ""},
        {"GAP for analysis 5", 8, 0, 5, [](TPipe&, TSegmentLoad&) {}, 1, "Допускаемая амплитуда"},
        {"cycle count under norm 2", 2, 0, 1, [](TPipe&, TSegmentLoad& l) { l.NC = NotGiven; }, 1,
         "Общие: Число циклов нагруженият: не задано значение\n"},
        {"cycle count not for analysis 2", 2, 0, 2, [](TPipe&, TSegmentLoad& l) { l.NC = NotGiven; }, 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh pipeline for each row keeps one row's changes from the next. Two variants are
        // needed because the rows use load blocks 0 and 1.
        Reset(c.norm, 2);
        // Set before prepare runs, so the row for static mode 3 can replace it.
        pipeline->NRSta = 1;
        TPipe* pipe = PlaceOnRun<TPipe>(false);
        // Bcy is also filled before prepare. Its 0 is the second of the two errors expected in the
        // steel row under norm 202.
        pipe->Loads[1].Bcy = pipe->Loads[0].Bcy = c.norm == 202 && c.errors == 0 ? 1.0f : 0.0f;
        TSegmentLoad& load = pipe->Loads[c.variant];
        c.prepare(*pipe, load);
        CheckErrorCount = 0;
        TScratchFile file;
        // Check reports through three channels that must agree: the return value is true only
        // without errors, the counter grows by one for each error, and the file stays empty when
        // all is well.
        EXPECT_EQ(load.Check(c.variant, file.File, c.analysis), c.errors == 0) << c.what;
        EXPECT_EQ(CheckErrorCount, c.errors) << c.what;
        const std::string text = ReadAll(file);
        if (c.errors == 0) {
            EXPECT_TRUE(text.empty()) << c.what << ": " << Cp1251ToUtf8(text);
            continue;
        }
        // rfind from position 0 tests for a prefix. The comparison works on the raw bytes of the
        // file; the conversion to UTF-8 only makes a failure readable.
        EXPECT_EQ(text.rfind("[Ошибка] Участок №7(0). ", 0), 0u) << c.what << ": " << Cp1251ToUtf8(text);
        EXPECT_NE(text.find(c.text), std::string::npos) << c.what << ": " << Cp1251ToUtf8(text);
    }
}

TEST_F(SegmentLoadTest, ResourceMessageNamesTheRange)
{
    Reset(3, 1);
    TPipe* pipe = PlaceOnRun<TPipe>(false);
    pipe->MatDB = 1;
    TScratchFile file;
    EXPECT_FALSE(pipe->Loads[0].Check(0, file.File, 2));
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("nResource"), std::string::npos) << Cp1251ToUtf8(text);
    EXPECT_NE(text.find("10000"), std::string::npos) << Cp1251ToUtf8(text);
    EXPECT_NE(text.find("400000"), std::string::npos) << Cp1251ToUtf8(text);
    // 200000 lies between the two limits named in the message. The counter still holds the first
    // error, so it is cleared before the second check.
    pipe->Loads[0].Resource = 200000.0f;
    CheckErrorCount = 0;
    EXPECT_TRUE(pipe->Loads[0].Check(0, file.File, 2));
    EXPECT_EQ(CheckErrorCount, 0);
}

TEST_F(SegmentLoadTest, DatRecordsOfAPipeInSoilUnderNorm3)
{
    Reset(3, 2);
    TPipe* pipe = PlaceOnRun<TPipe>(true);
    TSegmentLoad& load = pipe->Loads[1];
    load.Resource = 250000.0f;
    load.Tr = 130.0f;
    load.PipeQ2 = -0.25f;
    TScratchFile file;
    load.WriteDatRecords(1, file.File);
    const std::string text = ReadAll(file);
    // The order of the records is part of the test. The five from E_ppu to SIG_pe belong to a
    // segment in soil; the open-air rows of DatRecordsByKindAndNorm have none of them.
    const std::vector<std::string> expected = {"RESO", "TX",  "T",  "P",     "QPRO",   "Q",     "M3",
                                               "KMAT", "KISO", "KPRO", "FIU", "FI", "E_ppu", "S1_ppu",
                                               "T_ppu", "E_pe", "SIG_pe"};
    EXPECT_EQ(Keys(text), expected) << text;
    // Each record ends with the variant index passed to WriteDatRecords, here 1. Q gathers the
    // three distributed loads in one line, so PipeQ2 of -0.25 stands between two zeros.
    EXPECT_NE(text.find("RESO,250000,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("T,130,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Q,0,-0.25,0,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("KMAT,1.1,1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("T_ppu,0.04,1\n"), std::string::npos) << text;
}

// The norm, kind and material decide which records appear. A valve writes WPRO where a pipe writes
// QPRO and has no M3; under norm 202 a polymer gets KY, KX and KE, while steel gets FIBW, NC, Bci
// and AT2.
TEST_F(SegmentLoadTest, DatRecordsByKindAndNorm)
{
    struct Case {
        const char* what;
        int norm;
        int kind; // 101 pipe, 104 valve
        bool polymer;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"valve in the open", 3, 104, false,
         {"RESO", "TX", "T", "P", "WPRO", "Q", "KMAT", "KISO", "KPRO", "FIU", "FI"}},
        {"norm 7", 7, 101, false, {"TX", "TE", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "NC", "Rci"}},
        {"steel under norm 202", 202, 101, false,
         {"TX", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "FIU", "FI", "FIBW", "NC", "ny", "FIL", "Bci",
          "AT2"}},
        {"polymer under norm 202", 202, 101, true,
         {"TX", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "FIU", "FI", "KY", "KX", "KE", "ny", "FIL"}},
        {"norm 404", 404, 101, false,
         {"TX", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "FIU", "FI", "kn_mag", "n_mag", "STEX", "H2S"}},
        {"norm 302 in the open", 302, 101, false,
         {"TX", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "FIU", "FI", "FIBW"}},
        {"norm 8", 8, 101, false, {"TX", "T", "P", "QPRO", "Q", "M3", "KMAT", "KISO", "KPRO", "FIU", "FI", "GAP"}},
    };
    for (const Case& c : cases) {
        Reset(c.norm, 1);
        // Both branches are cast to the base, since pointers to two sibling classes have no common
        // type for the conditional operator.
        TSegment* segment = c.kind == 104 ? static_cast<TSegment*>(PlaceOnRun<TArmature>(false))
                                          : static_cast<TSegment*>(PlaceOnRun<TPipe>(false));
        segment->MatType = c.polymer ? 6 : 0;
        TScratchFile file;
        segment->Loads[0].WriteDatRecords(0, file.File);
        EXPECT_EQ(Keys(ReadAll(file)), c.keys) << c.what;
    }
}

TEST_F(SegmentLoadTest, DatNumbersIgnoreTheLocaleAndUseG)
{
    // This block has no segment behind it, so writing the records must also work without an owner.
    TSegmentLoad load;
    load.Tx = 1.0e7f;
    load.P = 0.000012f;
    load.NC = 12;
    TScratchFile file;
    load.WriteDatRecords(3, file.File);
    const std::string text = ReadAll(file);
    // The numbers have the form of printf's %G: 1.0e7 has too many digits for the default
    // precision of six and turns to an exponent, and 0.000012 does so because it is below 0.0001.
    // The E is a capital and the exponent has two digits.
    EXPECT_NE(text.find("TX,1E+07,3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("P,1.2E-05,3\n"), std::string::npos) << text;
}
