// The run block of the detail program's input file.
#include <cstdio>
#include <string>
#include <vector>

#include "Armature.h"
#include "Cp1251Assert.h"
#include "DetailSelectionFile.h"
#include "Elbow.h"
#include "Ground.h"
#include "JunctionTestSupport.h"
#include "Reducer.h"

namespace {

// Each test builds a run, writes it through Write and checks the returned text by whole lines or
// by leading key.
class DetailSelectionFileTest : public JunctionTest {
protected:
    // Returns the text on success. On a throw the partial text goes to written and the exception
    // travels on, so a test can check both. Either path ends in ReadBack, which closes the file.
    std::string Write(TSuperElement* run, TDetailFileOptions options = {})
    {
        std::FILE* file = std::tmpfile();
        // An EXPECT, because the fatal ASSERT macros return without a value and do not compile in
        // a function that returns a string.
        EXPECT_NE(nullptr, file);
        try {
            EXPECT_TRUE(run->WriteDetailRecords(file, options));
        } catch (...) {
            // Must come before the rethrow: after it the FILE pointer is gone, and with it the
            // text and the chance to close the file.
            written = ReadBack(file);
            throw;
        }
        return ReadBack(file);
    }
    // Takes over the file: it is closed on return and must not be used again.
    static std::string ReadBack(std::FILE* file)
    {
        std::string text;
        // The stream stands at its end after writing. The rewind also makes the switch from
        // writing to reading legal.
        std::rewind(file);
        // c is an int so that the byte 0xFF, the letter "я" in code page 1251, is not mistaken for
        // EOF.
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text.push_back(static_cast<char>(c));
        std::fclose(file);
        return text;
    }
    // Splits at newlines and keeps empty lines. Text after the last newline is dropped, so an
    // unfinished last line is not seen by Has or HasKey.
    static std::vector<std::string> Lines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::string line;
        for (char c : text) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        return lines;
    }
    // Compares the whole line: "S,6" is not found in "S,60" or in "DIS,6".
    static bool Has(const std::string& text, const std::string& line)
    {
        for (const std::string& l : Lines(text))
            if (l == line)
                return true;
        return false;
    }
    // The comma belongs to the search, so key "C" does not match a line "C11,5". A line without a
    // comma, such as "END", has no key here.
    static bool HasKey(const std::string& text, const std::string& key)
    {
        for (const std::string& l : Lines(text))
            if (l.rfind(key + ",", 0) == 0)
                return true;
        return false;
    }
    TSuperElement* OnePipe()
    {
        return AddRun(1, 2, CVector3D(), {CVector3D(1000.0f, 0.0f, 0.0f)});
    }
    std::string written; // what was written before a throw
};

// Compares the complete text, so the order of the lines, the blank lines and the number format are
// fixed too: 2.0e5 must come out as 200000 and 1.2e-5 as 1.2E-05.
TEST_F(DetailSelectionFileTest, OnePipeGivesTheWholeBlock)
{
    TSuperElement* run = OnePipe();
    TSegment* pipe = run->GetSection(0)->Segment;
    ASSERT_GE(pipe->Loads.GetCount(), 1);
    pipe->Loads[0].P = 2.5f;
    pipe->Loads[0].Tr = 150.0f;
    pipe->Loads[0].FI = 0.9f;
    // A TH of 1 is expected as TEMP_HIST,2 below.
    pipe->TH = 1;
    pipe->SigD = 140.0f;
    pipe->Er = 2.0e5f;
    pipe->Ex = 2.1e5f;
    pipe->Beta = 1.2e-5f;
    // Twenty characters go in, bounded by the size of the array; the MAT line is expected to carry
    // the first twelve.
    std::snprintf(pipe->MatName, sizeof pipe->MatName, "%s", "12345678901234567890");
    // With MatDB at zero no NMAT line appears.
    pipe->MatDB = 0;

    EXPECT_TEXT_EQ("*Участок №1 (1-2)\n"
                   "SE,1,1,2\n"
                   "NODES,2\n"
                   "NODE,1,0,0,0\n"
                   "NODE,2,1000,0,0\n"
                   "PIPE,1,2\n"
                   "IS_TEE,0\n"
                   "DH,159\n"
                   "S,6\n"
                   "C,0\n"
                   "len_eff,0\n"
                   "len,1000\n"
                   "P,2.5\n"
                   "T,150\n"
                   "FI,0.9\n"
                   "TEMP_HIST,2\n"
                   "MAT,123456789012\n"
                   "MatType,0\n"
                   "E,200000\n"
                   "E_cold,210000\n"
                   "POISSON,0.3\n"
                   "BETA,1.2E-05\n"
                   "SIGD,140\n"
                   "END\n\n"
                   "END\n\n",
                   Write(run));
}

TEST_F(DetailSelectionFileTest, SegmentsWithoutGroupStillListTheirSections)
{
    // NODE lines count positions along the run: the end node is 2 in the model but third here, at
    // 500 + 500 = 1000, hence NODE,3,1000,0,0.
    TSuperElement* run = AddRun(1, 2, CVector3D(), {CVector3D(500.0f, 0.0f, 0.0f), CVector3D(500.0f, 0.0f, 0.0f)});
    ReplaceSegment(run, 0, new TArmature());
    ReplaceSegment(run, 1, new TArmature());
    std::string text = Write(run);
    EXPECT_TRUE(Has(text, "NODES,3"));
    EXPECT_TRUE(Has(text, "NODE,3,1000,0,0"));
    EXPECT_FALSE(HasKey(text, "PIPE"));
    // END and its two newlines are five characters, so equality means that the text finishes with
    // them.
    EXPECT_EQ(text.size() - 5, text.rfind("END\n\n")); // the closing END only

    TSuperElement* hidden = OnePipe();
    hidden->GetSection(0)->Segment->SetVisible(false);
    TDetailFileOptions visibleOnly;
    visibleOnly.VisibleOnly = 1;
    // Hiding drops the pipe group but not the NODE lines. The last check writes the same hidden
    // run without the option and gets the group back.
    text = Write(hidden, visibleOnly);
    EXPECT_TRUE(Has(text, "NODE,2,1000,0,0"));
    EXPECT_FALSE(HasKey(text, "PIPE"));
    EXPECT_TRUE(HasKey(Write(hidden), "PIPE"));
}

TEST_F(DetailSelectionFileTest, DiameterOptionAndMaterialNumber)
{
    TSuperElement* run = OnePipe();
    TSegment* pipe = run->GetSection(0)->Segment;
    struct Case {
        std::int32_t option;
        bool dh, du;
    };
    // Option 0 gives DH together with S, 1 gives the same 159 as DU, and 2 gives neither form.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        TDetailFileOptions options;
        options.DiameterOption = c.option;
        const std::string text = Write(run, options);
        EXPECT_EQ(c.dh, Has(text, "DH,159") && Has(text, "S,6")) << c.option;
        EXPECT_EQ(c.du, Has(text, "DU,159")) << c.option;
    }
    EXPECT_FALSE(HasKey(Write(run), "NMAT"));
    pipe->MatDB = 3;
    EXPECT_TRUE(Has(Write(run), "NMAT,3"));
}

TEST_F(DetailSelectionFileTest, NormDecidesTheStrengthLines)
{
    TSuperElement* run = OnePipe();
    TSegment* pipe = run->GetSection(0)->Segment;
    pipe->Loads[0].Ky = 0.8f;
    pipe->Loads[0].Kx = 0.6f;
    pipe->Loads[0].PipeNy = 2.2f;
    struct Case {
        int norm;
        std::int32_t matType;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // The norm selects the group of strength lines, and under 202 the material type selects
    // further. The absent keys catch lines leaking in from another branch.
    const Case cases[] = {
        {0, 0, {"RMT", "RPT", "RMTT", "C"}, {"SIGD", "C11"}},
        {2, 0, {"SLIM", "AT"}, {"SIGD"}},
        {3, 0, {"SIGD", "TYPEISO"}, {"RMT"}},
        {404, 0, {"R1n", "R2n", "n", "m", "kn", "k1", "k2", "TRANSP"}, {"SIGD"}},
        {302, 0, {"Fu", "Fy", "C11", "C12", "C2"}, {"C", "C3", "Fd"}},
        {702, 0, {"Fu", "Fy", "Fd", "Fcr", "sf_work_cond", "C3", "DELTA1", "DELTA2"}, {"C"}},
        {202, 7, {"A1", "J1", "A2", "J2", "sf_u_cold", "sf_gasket", "sf_stabil"}, {"SF_U"}},
        {202, 6, {"A1", "B1", "G1", "J1", "sf_chem_resist"}, {"A2", "J2", "SF_U"}},
        {202, 5, {"SIGD", "SF_U", "SF_Y", "SF_D", "SF_CR", "sf_stabil"}, {"A1", "sf_u_cold"}},
        {5, 0, {"MatType"}, {"RMT", "SIGD", "Fu", "TYPEISO", "TRANSP"}},
    };
    for (const Case& c : cases) {
        pipeline->NormCode = c.norm;
        pipe->MatType = c.matType;
        const std::string text = Write(run);
        for (const std::string& key : c.present)
            EXPECT_TRUE(HasKey(text, key)) << c.norm << " " << c.matType << " " << key;
        for (const std::string& key : c.absent)
            EXPECT_FALSE(HasKey(text, key)) << c.norm << " " << c.matType << " " << key;
    }
    // Three different values, so that a swap of Ky, Kx and PipeNy between the three lines would
    // show.
    pipeline->NormCode = 202;
    pipe->MatType = 7;
    const std::string text = Write(run);
    EXPECT_TRUE(Has(text, "sf_work_cond,0.8"));
    EXPECT_TRUE(Has(text, "sf_chem_resist,0.6"));
    EXPECT_TRUE(Has(text, "sf_stabil,2.2"));
}

TEST_F(DetailSelectionFileTest, ElbowAndReducerGroups)
{
    const CVector3D leg(1000.0f, 0.0f, 0.0f);
    // Section 0 keeps its pipe, so the elbow at 1 joins positions 2 and 3 and the reducer at 2
    // joins 3 and 4. The elbow's middle point follows its two positions on the ELBOW line.
    TSuperElement* run = AddRun(1, 2, CVector3D(), {leg, CVector3D(0.0f, 1000.0f, 0.0f), leg});
    auto* elbow = new TElbow();
    elbow->R = 300.0f;
    elbow->ElbowType = 2;
    elbow->Dh = 219.0f;
    elbow->MiddlePoint = CVector3D(1.0f, 2.0f, 3.0f);
    ReplaceSegment(run, 1, elbow);
    auto* reducer = new TReducer();
    reducer->Dh1 = 219.0f;
    reducer->Dh2 = 159.0f;
    reducer->S1 = 8.0f;
    reducer->S2 = 6.0f;
    // Insulation counts on both sides: 219 + 2 * 50 = 319 and 159 + 2 * 50 = 259 in the DISO line.
    reducer->Siso = 50.0f;
    ReplaceSegment(run, 2, reducer);
    TGround* soil = reducer->GetOrCreateGround();
    ASSERT_NE(nullptr, soil);
    soil->GrnO = 1;
    soil->GrnZ = 2;
    soil->GrnB = 3;
    soil->H1 = 1.5f;
    soil->H2 = 1.7f;

    pipeline->NormCode = 3;
    const std::string text = Write(run);
    EXPECT_TRUE(Has(text, "ELBOW,2,3,1,2,3"));
    EXPECT_TRUE(Has(text, "R,300"));
    EXPECT_TRUE(Has(text, "TYPE,2"));
    EXPECT_TRUE(Has(text, "REDUCER,3,4"));
    EXPECT_TRUE(Has(text, "DHe,159"));
    EXPECT_TRUE(Has(text, "S,8,6"));
    EXPECT_TRUE(Has(text, "DISO,319,259"));
    EXPECT_TRUE(Has(text, "GROUND,1,3,2")); // base 1, side 3, backfill 2
    EXPECT_TRUE(Has(text, "H_TR,1.5,1.7"));
    // The elbow group has no length line; the pipe and the reducer one each.
    int lengths = 0;
    // The comma in the prefix keeps len_eff lines out of the count.
    for (const std::string& line : Lines(text))
        lengths += line.rfind("len,", 0) == 0 ? 1 : 0;
    EXPECT_EQ(2, lengths);
}

TEST_F(DetailSelectionFileTest, MissingLoadRecordStopsTheBlock)
{
    TSuperElement* run = OnePipe();
    run->GetSection(0)->Segment->Loads.Resize(0);
    // Write has stored the partial text by the time the exception arrives here. It shows that the
    // group was opened and that writing stopped before the P line.
    EXPECT_THROW_TEXT(Write(run), "Нарушение дипазона");
    EXPECT_TRUE(HasKey(written, "PIPE"));
    EXPECT_FALSE(HasKey(written, "P"));
}

} // namespace
