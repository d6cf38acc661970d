/*
 * Checks the text records of a pipeline segment in both directions: WriteDatRecords turns a
 * segment into lines of a key and its values, and ReadDatRecord takes one such line back into a
 * segment. A test first calls Reset to choose the norm, the variant count and the pipeline
 * settings, then builds its segments, fills them and passes them through Write, which returns the
 * output as a string. The string is then searched by key, compared whole, or handed line by line
 * to a second segment by ReadBack. Norm, kind of calculation and the settings of the shared
 * pipeline decide which lines appear, so the same segment can give different texts within one
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ComponentFixture.h"
#include "Cp1251Assert.h"
#include "DatRecordLine.h"
#include "Ground.h"
#include "TextError.h"

namespace {
std::string ReadAll(TScratchFile& file)
{
    const std::vector<char> bytes = file.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

// Splits at line feeds and keeps empty lines in the middle, but a final line feed adds no empty
// entry. "a\nb" and "a\nb\n" both give "a" and "b".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // When no line feed is left, end is npos and the count becomes huge; substr cuts it to
        // what remains, so an unfinished last line is kept whole.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// One key per line in the order written, repeats included, so that tests can check order and
// neighbours. "TX,20,1" gives "TX"; a line without a comma is its own key.
std::vector<std::string> Keys(const std::string& text)
{
    std::vector<std::string> keys;
    for (const std::string& line : Lines(text))
        keys.push_back(line.substr(0, line.find(',')));
    return keys;
}

// Compares whole keys with regard to case: "R1" does not count "R1x" or "R1i", and "MAT" does not
// count "TYPEMAT" or "NMAT".
int CountKey(const std::string& text, const std::string& key)
{
    int count = 0;
    for (const std::string& k : Keys(text))
        count += k == key ? 1 : 0;
    return count;
}

bool HasKey(const std::string& text, const std::string& key)
{
    return CountKey(text, key) > 0;
}

// Every real of the material, attribute and load blocks a different value
// that %G writes exactly; the integers set apart as well.
void FillDistinct(TSegment& segment, int matType)
{
    float step = 1.5f;
    // step is captured by reference, so the series runs on from block to block: 1.5, 1.75, 2 and
    // so forth, with no value used twice. Steps of a quarter have exact binary forms. The block is
    // treated as plain four-byte cells, so a field of another size among the filled ones would
    // break this helper.
    auto fill = [&step](void* block, std::size_t size) {
        float* values = static_cast<float*>(block);
        for (std::size_t i = 0; i < size / 4; ++i, step += 0.25f)
            values[i] = step;
    };
    TMaterialValues& material = segment;
    // Starts at Er and runs to the end of the structure; what stands before Er is left alone. A
    // field moved across Er changes what gets filled.
    fill(&material.Er, sizeof(TMaterialValues) - offsetof(TMaterialValues, Er));
    segment.MatDB = 0;
    std::strcpy(segment.MatName, "STEEL20");
    segment.MatType = matType;
    segment.PolymerFlag = matType > 5 ? 1 : 0;
    TSegmentAttribValues& attrib = segment;
    fill(&attrib, sizeof attrib);
    // Integers are assigned after the fill, which writes float bit patterns over the whole block;
    // set earlier, they would be lost. The same order holds for the load integers below.
    segment.TypeIso = 1;
    segment.TH = 2;
    for (int i = 0; i < segment.Loads.GetCount(); ++i) {
        TSegmentLoadValues& load = segment.Loads[i];
        fill(&load, sizeof load);
        // Integers differ from variant to variant, so a value that lands in the wrong variant
        // changes the text: NC is 100, 101, 102 for three variants.
        load.NC = 100 + i;
        load.STEX = 1 + i;
        load.TRANSP = 2 + i;
    }
}

// The values no common record carries back: the reference to the material
// list, XIP, and the load values the kind readers or nobody take.
void CopyUnread(const TSegment& from, TSegment& to)
{
    to.MatDB = from.MatDB;
    to.XIP = from.XIP;
    for (int i = 0; i < from.Loads.GetCount(); ++i) {
        TSegmentLoad& t = to.Loads[i];
        const TSegmentLoad& f = from.Loads[i];
        t.Resource = f.Resource;
        t.PipeQpro = f.PipeQpro;
        t.PipeQ1 = f.PipeQ1;
        t.PipeQ2 = f.PipeQ2;
        t.PipeQ3 = f.PipeQ3;
        t.PipeM3 = f.PipeM3;
        t.PipeNy = f.PipeNy;
        t.fil = f.fil;
    }
}

// Hands every line of a data-file text to the common reader, prepared as the
// kind readers prepare them; answers the keys the reader did not take.
std::vector<std::string> ReadBack(const std::string& text, TSegment& segment)
{
    TScratchFile file;
    std::fwrite(text.data(), 1, text.size(), file.File);
    // Writing leaves the position at the end of the file; reading has to start from the beginning.
    file.Rewind();
    // One entry per refused line, so a key refused for three variants is listed three times. An
    // exception from the reader is not caught here and ends the test.
    std::vector<std::string> refused;
    TDatRecordLine line;
    while (line.ReadNext(file.File))
        if (!segment.ReadDatRecord(line.GetText().c_str()))
            refused.push_back(line.GetText().substr(0, line.GetText().find(',')));
    return refused;
}
} // namespace

// Fixture that adds no state of its own: it works on the runs and the pipeline of ComponentTest,
// and its helpers must be called in the order Reset, build a segment, Write.
class SegmentDatTest : public ComponentTest {
protected:
    // Can be called several times in one test. Segments are built after it, because a new segment
    // gets its load variants from the pipeline set here: after Reset(2, 3) Loads[0] to Loads[2]
    // can be used at once. Pointers obtained from PlaceInSoil are fetched anew after each call, as
    // the runs are cleared.
    void Reset(int norm, int variants)
    {
        runs.clear();
        UsePipeline(norm, variants);
        // Defaults under which the optional lines can appear; tests that need other values change
        // them after Reset, since another Reset puts these back.
        pipeline->NRSta = 10;
        pipeline->cDopRe = 3;
        pipeline->TypeTemp = 1;
    }

    std::string Write(TSegment& segment, int kind)
    {
        // A fresh file for each call, so the returned text holds the records of this one write and
        // nothing from earlier calls.
        TScratchFile file;
        segment.WriteDatRecords(file.File, kind);
        return ReadAll(file);
    }

    // A segment at section 0 of a run, with a soil element there.
    TKindSegment* PlaceInSoil()
    {
        TSuperElement* run = MakeRun({0.0f, 0.0f}, {});
        auto* segment = new TKindSegment(101);
        run->GetSection(0)->Segment = segment;
        run->GetSection(0)->AttachElement(new TGround());
        // Relinking comes last, when both the segment and the soil element are in place.
        run->GetSection(0)->RelinkElements();
        return segment;
    }
};

// What the writer puts out, read back and written again, gives the same
// records: each value went back to its own field and variant.
TEST_F(SegmentDatTest, RecordsReadBackIntoTheirOwnFieldsUnderEveryNorm)
{
    struct Case {
        int Norm;
        int MatType;
        float Sigx; // 202 metals: allowable stresses or the strength set
    };
    // Fifteen cases with four kinds each make sixty round trips. Norm 202 stands three times: a
    // metal with positive Sigx, a metal with negative Sigx, and a polymer of type 7.
    const Case cases[] = {{0, 2, 1.0f},   {1, 2, 1.0f},   {2, 2, 1.0f},   {3, 2, 1.0f},   {4, 2, 1.0f},
                          {7, 2, 1.0f},   {8, 2, 1.0f},   {302, 2, 1.0f}, {402, 2, 1.0f}, {403, 2, 1.0f},
                          {404, 2, 1.0f}, {702, 2, 1.0f}, {202, 2, 1.0f}, {202, 2, -1.0f}, {202, 7, 1.0f}};
    for (const Case& c : cases) {
        for (int kind : {1, 2, 4, 5}) {
            SCOPED_TRACE("norm " + std::to_string(c.Norm) + " type " + std::to_string(c.MatType) + " sigx " +
                         std::to_string(c.Sigx) + " kind " + std::to_string(kind));
            Reset(c.Norm, 3);
            TKindSegment source(104);
            FillDistinct(source, c.MatType);
            // A positive Sigx in the table is just a marker and is not stored, so the filled,
            // distinct value stays. The negative one has to be set after FillDistinct, which would
            // overwrite it.
            if (c.Sigx < 0.0f)
                source.Sigx = c.Sigx;
            const std::string written = Write(source, kind);

            TKindSegment read(104);
            CopyUnread(source, read);
            const std::vector<std::string> refused = ReadBack(written, read);
            // The list of permitted refusals keeps the test honest: a key that the reader stops
            // taking fails here by name, even where the text comparison would be hard to
            // interpret.
            for (const std::string& key : refused)
                EXPECT_TRUE(key == "XIP" || key == "RESO" || key == "WPRO" || key == "Q" ||
                            key == "NY" || key == "FIL")
                    << key;
            // Comparing texts covers all written fields at once. Because the filled values differ,
            // two fields swapped by the reader swap their numbers in the second text, and a value
            // dropped by it shows as a default.
            EXPECT_EQ(Write(read, kind), written);
        }
    }
}

// Values differ per variant, Tx being 10, 20, 30 and NC 500, 1000, 1500, so a reader that ignored
// the variant number at the end of the line would leave the wrong one behind.
TEST_F(SegmentDatTest, PerVariantValuesGoBackToEachVariant)
{
    Reset(2, 3);
    TKindSegment source(101);
    for (int i = 0; i < 3; ++i) {
        source.Loads[i].Tx = 10.0f * static_cast<float>(i + 1);
        source.Loads[i].P = 1.5f + static_cast<float>(i);
        source.Loads[i].NC = 500 * (i + 1);
    }
    TKindSegment read(101);
    ReadBack(Write(source, 1), read);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(read.Loads[i].Tx, source.Loads[i].Tx) << i;
        EXPECT_FLOAT_EQ(read.Loads[i].P, source.Loads[i].P) << i;
        EXPECT_EQ(read.Loads[i].NC, source.Loads[i].NC) << i;
    }
}

// A norm 202 polymer writes two lines under the key EX, first Ex and later Ep, and nothing in the
// key tells them apart. The reader has to sort them out, with 1200 ending in Ex and 350 in Ep,
// both for own material and for a reference to the list.
TEST_F(SegmentDatTest, Norm202PolymerKeepsColdAndCreepModuli)
{
    for (int db : {0, 1}) {
        SCOPED_TRACE(db);
        Reset(202, 2);
        TKindSegment source(101);
        source.MatType = 7;
        source.MatDB = db;
        source.Ex = 1200.0f;
        source.Ep = 350.0f;
        const std::string written = Write(source, 1);
        EXPECT_EQ(CountKey(written, "EX"), 2);
        TKindSegment read(101);
        read.MatType = 7; // the grade's type; a reference carries none
        ReadBack(written, read);
        EXPECT_FLOAT_EQ(read.Ex, 1200.0f);
        EXPECT_FLOAT_EQ(read.Ep, 350.0f);
    }
    // Under the other norms EX is the cold modulus, polymer or not.
    Reset(1, 1);
    TKindSegment other(101);
    other.MatType = 7;
    EXPECT_TRUE(other.ReadDatRecord("EX,210000,"));
    EXPECT_FLOAT_EQ(other.Ex, 210000.0f);
}

TEST_F(SegmentDatTest, ReaderEdgeCases)
{
    Reset(1, 3);
    TKindSegment segment(101);

    EXPECT_TRUE(segment.ReadDatRecord("PD,1.5,"));
    EXPECT_FLOAT_EQ(segment.PD1, 1.5f);
    // Values missing from the line read as 0 in a fresh segment.
    EXPECT_FLOAT_EQ(segment.PD2, 0.0f);
    EXPECT_FLOAT_EQ(segment.PD3, 0.0f);
    EXPECT_TRUE(segment.ReadDatRecord("TD,100,200,300,"));
    EXPECT_FLOAT_EQ(segment.TD3, 300.0f);

    // The name is stored without its quotes and in capitals, Cyrillic included. It is cut at 39
    // characters, here from 43. With the closing quote missing, the opening one stays part of the
    // name.
    EXPECT_TRUE(segment.ReadDatRecord("MAT,\"ст20 сталь\","));
    EXPECT_TEXT_EQ("СТ20 СТАЛЬ", segment.MatName);
    EXPECT_TRUE(segment.ReadDatRecord("MAT,\"1234567890123456789012345678901234567890123\","));
    EXPECT_EQ(std::strlen(segment.MatName), 39u);
    EXPECT_TRUE(segment.ReadDatRecord("MAT,\"HALF,"));
    EXPECT_STREQ(segment.MatName, "\"HALF");

    // The last field is the variant, counted from 0; left empty it means variant 0. So "TX,20,"
    // goes to Loads[0] and "TX,30,2" to Loads[2].
    EXPECT_TRUE(segment.ReadDatRecord("TX,20,"));
    EXPECT_FLOAT_EQ(segment.Loads[0].Tx, 20.0f);
    EXPECT_TRUE(segment.ReadDatRecord("TX,30,2"));
    EXPECT_FLOAT_EQ(segment.Loads[2].Tx, 30.0f);
    EXPECT_TRUE(segment.ReadDatRecord("STEX,2,1"));
    EXPECT_EQ(segment.Loads[1].STEX, 2);

    // The file holds TH plus one: 0 is read as -1 and 4 as 3. The second line also shows that the
    // case of the key does not matter to the reader.
    EXPECT_TRUE(segment.ReadDatRecord("T_TH,0,"));
    EXPECT_EQ(segment.TH, -1);
    EXPECT_TRUE(segment.ReadDatRecord("t_th,4,"));
    EXPECT_EQ(segment.TH, 3);
    EXPECT_TRUE(segment.ReadDatRecord("NC,777,"));
    EXPECT_EQ(segment.Loads[0].NC, 777);

    // The material number comes back as written; a negative one is refused.
    EXPECT_TRUE(segment.ReadDatRecord("NMAT,5,"));
    EXPECT_EQ(segment.MatDB, 5);
    EXPECT_THROW_TEXT(segment.ReadDatRecord("NMAT,-2,"), "Нарушение дипазона");
    EXPECT_EQ(segment.MatDB, 5);
    // Two kinds of refusal must stay apart: false means that the key is not one for this reader
    // and another may take it, while an exception means that the key is known but its value is
    // bad.
    EXPECT_FALSE(segment.ReadDatRecord("TP,5,"));
    EXPECT_FALSE(segment.ReadDatRecord("XIP,5,"));
    EXPECT_FALSE(segment.ReadDatRecord("WHATEVER,5,"));
}

// A refused line throws before anything is stored.
TEST_F(SegmentDatTest, BadValuesAreRefusedAndTheSegmentKept)
{
    Reset(1, 3);
    TKindSegment segment(101);
    segment.Loads[0].Tx = 7.0f;
    segment.Loads[1].Tx = 8.0f;
    segment.Beta = 1.25e-5f;
    segment.TH = 1;
    // Raw bytes from the start of Loads[0], taken after the values above are set, so that a change
    // to a field no check names is noticed too.
    const std::vector<char> before(reinterpret_cast<const char*>(&segment.Loads[0]),
                                   reinterpret_cast<const char*>(&segment.Loads[0]) + 144);

    // With three variants the valid numbers are 0 to 2; 3 is the first one refused.
    EXPECT_THROW_TEXT(segment.ReadDatRecord("TX,20,5"), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.ReadDatRecord("TX,20,-1"), "Нарушение дипазона");
    EXPECT_THROW_TEXT(segment.ReadDatRecord("NC,20,3"), "Нарушение дипазона");
    EXPECT_FLOAT_EQ(segment.Loads[0].Tx, 7.0f);

    // Each line breaks a different limit. 1E999 is too large even for a double, -1E40 fits a
    // double but not a float, 99999999999 and 1E20 do not fit a 32-bit integer, and -2147483648
    // fits but leaves no room for the one that T_TH takes off.
    const char* malformed[] = {"TX,1E999,1", "TX,NAN,0", "BETA,INF,", "BETA,-1E40,", "T_TH,-2147483648,",
                               "TYPEMAT,99999999999,", "STEX,1E20,0"};
    for (const char* line : malformed) {
        SCOPED_TRACE(line);
        try {
            segment.ReadDatRecord(line);
            ADD_FAILURE() << "accepted";
        } catch (const CTextError& error) {
            // The message has to quote the offending line in full, so that the user can find it in
            // the data file.
            EXPECT_NE(error.Text().find("Неверное число"), std::string::npos);
            EXPECT_NE(error.Text().find(line), std::string::npos);
        }
    }
    // These fields are the targets of the refused lines: TX for variant 1, BETA and T_TH. The
    // lines for variant 0 are covered by the byte comparison.
    EXPECT_FLOAT_EQ(segment.Loads[1].Tx, 8.0f);
    EXPECT_FLOAT_EQ(segment.Beta, 1.25e-5f);
    EXPECT_EQ(segment.TH, 1);
    EXPECT_EQ(std::memcmp(before.data(), &segment.Loads[0], 144), 0);

    // Text that is no number reads as 0, as the C conversions read it.
    EXPECT_TRUE(segment.ReadDatRecord("BETA,ABC,"));
    // Beta held 1.25e-5 until now, so the 0 shows that the value was really stored.
    EXPECT_FLOAT_EQ(segment.Beta, 0.0f);

    // With no variants, even the empty variant field, which means 0, is out of range. KMAT names
    // no variant but is refused in the same way.
    TKindSegment empty(101);
    empty.SetVariantCount(0);
    EXPECT_THROW_TEXT(empty.ReadDatRecord("NC,5,"), "Нарушение дипазона");
    EXPECT_THROW_TEXT(empty.ReadDatRecord("KMAT,1.2,"), "Нарушение дипазона");
}

// A MatDB above 0 replaces the material's own lines with a single NMAT line, while the settings of
// the segment itself, such as PD or T_TH, are still written. Which strength keys disappear depends
// on the norm, hence the second half under norm 7.
TEST_F(SegmentDatTest, MaterialReferenceWritesNoOwnValues)
{
    Reset(4, 1);
    TKindSegment segment(101);
    segment.MatDB = 2;
    const std::string text = Write(segment, 1);
    EXPECT_TRUE(HasKey(text, "NMAT"));
    for (const char* key : {"MAT", "TYPEMAT", "BETA", "EX", "ER", "PUAS", "R1", "R2", "R1x", "R2x", "R1i", "R2i"})
        EXPECT_FALSE(HasKey(text, key)) << key;
    for (const char* key : {"m_mag", "k1_mag", "k2_mag", "AlfaD", "BetaD", "T_TH", "DGIDR", "PD", "TD"})
        EXPECT_TRUE(HasKey(text, key)) << key;
    // The reference reads back: the same lines come out again.
    TKindSegment back(101);
    const std::vector<std::string> refused = ReadBack(text, back);
    EXPECT_EQ(2, back.MatDB);
    EXPECT_EQ(std::find(refused.begin(), refused.end(), "NMAT"), refused.end());
    EXPECT_EQ(text, Write(back, 1));

    Reset(7, 1);
    TKindSegment seven(101);
    seven.MatDB = 1;
    const std::string text7 = Write(seven, 1);
    for (const char* key : {"ZR", "ZX", "AR", "AX"})
        EXPECT_FALSE(HasKey(text7, key)) << key;
    for (const char* key : {"n_sig", "n_N", "K_sig"})
        EXPECT_TRUE(HasKey(text7, key)) << key;
}

TEST_F(SegmentDatTest, WriterEdgeCases)
{
    Reset(0, 1);
    TKindSegment segment(101);
    // A segment without a material name gets no MAT line at all.
    EXPECT_FALSE(HasKey(Write(segment, 1), "MAT"));
    std::strcpy(segment.MatName, "ABCDEFGHIJKLMNOPQRST");
    {
        const std::string text = Write(segment, 1);
        // Guards the loop: without it the test would pass if no MAT line were written. The writer
        // cuts names to 12 characters, although the reader stores up to 39, so a longer name does
        // not survive a round trip.
        bool found = false;
        for (const std::string& line : Lines(text))
            if (line.rfind("MAT,", 0) == 0) {
                EXPECT_EQ(line, "MAT,\"ABCDEFGHIJKL\",");
                found = true;
            }
        EXPECT_TRUE(found);
    }
    // Norm 0, vibration, own material: RMT in the strength values and again after SIGM1.
    EXPECT_EQ(CountKey(Write(segment, 4), "RMT"), 2);

    // cDopRe sets how many values PD and TD carry: 0 drops both lines, 2 gives "PD,0,0,". The
    // pipeline is read at write time, so the same segment can be written again after the change.
    pipeline->cDopRe = 0;
    EXPECT_FALSE(HasKey(Write(segment, 1), "PD"));
    EXPECT_FALSE(HasKey(Write(segment, 1), "TD"));
    pipeline->cDopRe = 2;
    EXPECT_NE(Write(segment, 1).find("PD,0,0,\n"), std::string::npos);

    Reset(3, 1);
    TKindSegment three(101);
    // The reverse of the reader's shift: -1 is written as 0.
    three.TH = -1;
    EXPECT_NE(Write(three, 1).find("T_TH,0,\n"), std::string::npos);
    EXPECT_FALSE(HasKey(Write(three, 2), "T_TH"));
    EXPECT_FALSE(HasKey(Write(three, 2), "SIGX"));
    EXPECT_TRUE(HasKey(Write(three, 5), "T_TH"));
    // Changed last, because the checks above rely on the value from Reset. With 4, T_TH disappears
    // even for kind 1.
    pipeline->NRSta = 4;
    EXPECT_FALSE(HasKey(Write(three, 1), "T_TH"));

    Reset(1, 1);
    TKindSegment one(101);
    EXPECT_TRUE(HasKey(Write(one, 1), "SIGX"));
    EXPECT_FALSE(HasKey(Write(one, 2), "SIGX"));
    EXPECT_FALSE(HasKey(Write(one, 2), "SIGD"));
}

// Some lines take a value from Loads[0], such as TE under norm 702 and KE for a norm 202 polymer.
// With no variants these writes must throw, whereas a norm 202 metal needs no such value and is
// written normally.
TEST_F(SegmentDatTest, RecordsThatNeedVariantZeroRefuseASegmentWithout)
{
    Reset(702, 1);
    TKindSegment valve(104);
    valve.SetVariantCount(0);
    TScratchFile file;
    EXPECT_THROW_TEXT(valve.WriteDatRecords(file.File, 1), "Нарушение дипазона");

    Reset(202, 1);
    TKindSegment polymer(101);
    polymer.MatType = 6;
    polymer.SetVariantCount(0);
    EXPECT_THROW_TEXT(polymer.WriteDatRecords(file.File, 1), "Нарушение дипазона");
    TKindSegment metal(101);
    metal.SetVariantCount(0);
    EXPECT_NO_THROW(metal.WriteDatRecords(file.File, 1));
}

// Soil lines run from GROUND to nGrn. They close the text under the norms tried here, right after
// TYPEISO under norm 3, and under norm 202 they appear a second time ahead of the loads.
TEST_F(SegmentDatTest, SoilRecordsFollowTheCommonOnes)
{
    Reset(3, 2);
    TKindSegment* segment = PlaceInSoil();
    segment->TypeIso = 2;
    std::string text = Write(*segment, 1);
    std::vector<std::string> keys = Keys(text);
    const auto typeIso = std::find(keys.begin(), keys.end(), "TYPEISO");
    ASSERT_NE(typeIso, keys.end());
    EXPECT_EQ(*(typeIso + 1), "GROUND");
    EXPECT_EQ(keys.back(), "nGrn");
    EXPECT_NE(text.find("TYPEISO,2,\n"), std::string::npos);

    Reset(1, 1);
    segment = PlaceInSoil();
    text = Write(*segment, 1);
    EXPECT_FALSE(HasKey(text, "TYPEISO"));
    EXPECT_EQ(CountKey(text, "GROUND"), 1);

    // Norm 202: once before the load records and once at the end.
    Reset(202, 1);
    segment = PlaceInSoil();
    text = Write(*segment, 1);
    keys = Keys(text);
    EXPECT_EQ(CountKey(text, "GROUND"), 2);
    const auto firstSoil = std::find(keys.begin(), keys.end(), "GROUND");
    const auto firstLoad = std::find(keys.begin(), keys.end(), "TX");
    EXPECT_LT(firstSoil, firstLoad);
    EXPECT_EQ(keys.back(), "nGrn");

    Reset(1, 1);
    // This segment belongs to no section, so there is no soil element to find and no soil lines.
    TKindSegment free(101);
    EXPECT_FALSE(HasKey(Write(free, 1), "GROUND"));
}

TEST_F(SegmentDatTest, Norm202LinesInOrder)
{
    Reset(202, 1);
    TKindSegment metal(101);
    metal.MatType = 2;
    metal.Sigx = 100.0f;
    metal.SigD = 90.0f;
    std::vector<std::string> keys = Keys(Write(metal, 1));
    const std::vector<std::string> head(keys.begin(), keys.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"TYPEMAT", "PUAS", "ER", "TX"}));
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "GG") != keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "R21") == keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "Aci") != keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "ETA1") != keys.end());

    // SigD switches the metal between two sets: at 90 the text has GG and no R21, at 0 it loses GG
    // and gains R1i and Tau2.
    metal.SigD = 0.0f;
    keys = Keys(Write(metal, 1));
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "GG") == keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "R1i") != keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "Tau2") != keys.end());

    TKindSegment polymer(101);
    polymer.MatType = 6;
    keys = Keys(Write(polymer, 2));
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "T_TH") == keys.end());
    // Kinds 2 and 3 differ in T_TH for a polymer. Aci and NV, which belong to metals here, stay
    // out.
    keys = Keys(Write(polymer, 3));
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "T_TH") != keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "Aci") == keys.end());
    EXPECT_TRUE(std::find(keys.begin(), keys.end(), "NV") == keys.end());
}

namespace {
// Values that "%G" writes as they stand, each its own.
void FillNamed(TSegment& s, int matType)
{
    std::strcpy(s.MatName, "STEEL20");
    s.MatType = matType;
    s.Beta = 1.5f, s.Ex = 2.5f, s.Er = 3.5f, s.Puass = 0.25f, s.Ep = 90.0f;
    s.Rpt = 11, s.Rmt = 12, s.Rmtt = 13, s.Rptg = 14, s.Rmtg = 15, s.GG = 16, s.SigD = 17, s.Sigx = 18, s.Slim = 19;
    s.AT = 0.75f, s.R1x = 21, s.R2x = 22, s.R1n = 23, s.R2n = 24, s.R1i = 25, s.R2i = 26;
    s.Zx = 31, s.Zr = 32, s.Ax = 33, s.Ar = 34;
    s.R21 = 41, s.R202 = 42, s.R21x = 43, s.R202x = 44, s.Rp = 45, s.Ebt = 46, s.Eb20 = 47;
    s.R1c = 48, s.R2c = 49, s.Tau1 = 50, s.Tau2 = 51, s.XIP = 52;
    s.A1 = 61, s.A2 = 62, s.B1 = 63, s.B2 = 64, s.G1 = 65, s.G2 = 66, s.J1 = 67, s.J2 = 68;
    s.K1 = 71, s.K2 = 72, s.K3 = 73, s.K4 = 74, s.Sigm1 = 80, s.Xi = 0.125f, s.Delm = 0.375f;
    s.TypeIso = 3, s.WinkIso = 101, s.DGIDR = 102, s.PGIDR = 103, s.TGIDR = 104;
    s.PD1 = 105, s.PD2 = 106, s.PD3 = 107, s.TD1 = 108, s.TD2 = 109, s.TD3 = 110, s.TH = 4, s.Acy = 111;
    s.Nsig = 112, s.Nn = 113, s.Ksig = 114, s.Mmag = 115, s.K1mag = 116, s.K2mag = 117;
    s.Nv = 118, s.Nt = 119, s.Ndp = 120, s.Np = 121, s.Nvi = 122, s.Nti = 123, s.Eta1 = 0.875f;
    s.Kc = 124, s.Kp = 125, s.KU = 126, s.AlfaSig = 127, s.kZa = 128, s.ALFAD = 129, s.BETAD = 130;
    // Some cases have no variants, where Loads[0] does not exist. The variant count must therefore
    // be set before this call.
    if (s.Loads.GetCount() > 0) {
        s.Loads[0].Te = 140;
        s.Loads[0].Ke = 141;
    }
}

// Shared pieces of the expected texts, with the numbers of FillNamed for type 2. Norm 202 metals
// write the same fields in another order and with repeats, so their lines are spelled out in the
// case.
const char OwnMetal[] = "MAT,\"STEEL20\",\nTYPEMAT,2,\nBETA,1.5,\nEX,2.5,\nER,3.5,\nPUAS,0.25,\n";
const char Tail[] = "AlfaD,129,\nBetaD,130,\n";
} // namespace

// The records of a segment, line for line as the formats lay them out; the
// load records (their own writer's) stand where "@" is.
TEST_F(SegmentDatTest, WrittenRecordsLineForLine)
{
    struct Case {
        const char* What;
        int Norm, Kind, NRSta, cDopRe, MatType, MatDB, Variants;
        float SigD;
        std::string Text;
    };
    // The settings of a case explain its lines: cDopRe 1 gives "PD,105,", 2 gives "PD,105,106,",
    // MatDB 3 gives NMAT in place of the own values, and SigD 0 selects the strength set of a norm
    // 202 metal. For the polymer, EX comes first as 2.5 from Ex and later as 90 from Ep.
    const Case cases[] = {
        {"norm 0, vibration", 0, 4, 10, 3, 2, 0, 0, 17,
         std::string(OwnMetal) + "RPT,11,\nRMT,12,\nSIGM1,80,\nRMT,12,\nXI,0.125,\nDELM,0.375,\n" + Tail},
        {"norm 4, statics with the test and three modes", 4, 1, 10, 3, 2, 0, 0, 17,
         std::string("DGIDR,102,\nPGIDR,103,\nTGIDR,104,\nR1i,25,\nR2i,26,\nPD,105,106,107,\nTD,108,109,110,\n") +
             OwnMetal +
             "T_TH,5,\nR1,23,\nR2,24,\nR1x,21,\nR2x,22,\nm_mag,115,\nk1_mag,116,\nk2_mag,117,\n" + Tail},
        {"norm 7, statics", 7, 1, 10, 1, 2, 0, 0, 17,
         std::string("DGIDR,102,\nPGIDR,103,\nTGIDR,104,\nR2i,26,\nPD,105,\nTD,108,\n") + OwnMetal +
             "R1,23,\nR2,24,\nR1x,21,\nR2x,22,\nZR,32,\nZX,31,\nAR,34,\nAX,33,\nn_sig,112,\nn_N,113,\nK_sig,114,\n" +
             Tail},
        {"norm 702, a material of the list", 702, 1, 0, 2, 2, 3, 1, 17,
         std::string("@PD,105,106,\nTD,108,109,\nNMAT,3,\n") +
             "TE,140,\nKU,126,\nAlfaSig,127,\nkZa,128,\nn_sig,112,\nn_N,113,\n" + Tail},
        {"norm 202, a metal by its strength set", 202, 1, 10, 1, 2, 0, 0, 0,
         std::string("TYPEMAT,2,\nPUAS,0.25,\nER,3.5,\nWINKI,101,\nDGIDR,102,\nPGIDR,103,\nTGIDR,104,\nPD,105,\n"
                     "TD,108,\nMAT,\"STEEL20\",\nTYPEMAT,2,\nBETA,1.5,\nPUAS,0.25,\nEX,2.5,\nER,3.5,\n") +
             "R1,23,\nR2,24,\nR21,41,\nR202,42,\nR1x,21,\nR2x,22,\nR21x,43,\nR202x,44,\nRMTT,13,\nRP,45,\n"
             "EPS1,46,\nEPS1x,47,\nR1C,48,\nR2C,49,\nTau1,50,\nTau2,51,\nR1i,25,\nR2i,26,\nXI,0.125,\n"
             "DELM,0.375,\nT_TH,5,\nAci,111,\nNV,118,\nNT,119,\nNDP,120,\nNP,121,\nNVI,122,\nNTI,123,\n"
             "N_N,113,\nN_SIG,112,\nETA1,0.875,\n" +
             Tail},
        {"norm 202, a polymer in vibration", 202, 4, 0, 1, 7, 0, 1, 17,
         std::string("TYPEMAT,7,\nPUAS,0.25,\nKE,141,\nEX,2.5,\n@WINKI,101,\nMAT,\"STEEL20\",\nTYPEMAT,7,\n"
                     "BETA,1.5,\nPUAS,0.25,\nEX,90,\nAp1,61,\nAp2,62,\nBp1,63,\nBp2,64,\nGp1,65,\nGp2,66,\n"
                     "Jp1,67,\nJp2,68,\nK1,71,\nK2,72,\nK3,73,\nK4,74,\nKC,124,\nKPr,125,\nT_TH,5,\nR1,23,\n"
                     "SIGM1,80,\n") +
             Tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Reset(c.Norm, 1);
        pipeline->NRSta = c.NRSta;
        pipeline->cDopRe = c.cDopRe;
        TKindSegment segment(101);
        segment.SetVariantCount(c.Variants);
        FillNamed(segment, c.MatType);
        segment.MatDB = c.MatDB;
        // Must follow FillNamed, which sets SigD to 17 and would undo the 0 of the strength set
        // case.
        segment.SigD = c.SigD;
        std::string expected = c.Text;
        // The load text comes from the load's own writer, so this comparison checks where it
        // stands and not what it says. Cases with "@" need one variant, because Loads[0] is used
        // here.
        if (const std::size_t at = expected.find('@'); at != std::string::npos) {
            TScratchFile loads;
            segment.Loads[0].WriteDatRecords(0, loads.File);
            expected.replace(at, 1, ReadAll(loads));
        }
        EXPECT_EQ(expected, Write(segment, c.Kind));
    }
}
