// The report job as Myrden reads it: the header in its order, the records
// of the item kinds with their wrapped lists, and the notices and refusals
// of what cannot be written.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "DocumentFixture.h"
#include "ReportItems.h"
#include "ReportJobWriter.h"
#include "ReportRun.h"
#include "SummaryTables.h"
#include "TextError.h"
#include "UnitTables.h"

namespace {
// What the writer puts into a memory stream.
template <class Write> std::string Written(Write write)
{
    // open_memstream owns these two until the stream is closed: data is a malloc'ed buffer that
    // the caller must free, and both values are settled only after a flush or fclose.
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    // A writer that throws still has its stream closed and its bytes freed.
    struct TClose {
        // References, not copies, so the destructor sees the null that is set after the normal
        // close and does not close the stream twice.
        std::FILE*& out;
        char*& data;
        // Runs after the returned string has been built, so freeing the buffer here cannot hurt
        // the result. When the write throws, out is still set and is closed first, because closing
        // may still touch the buffer.
        ~TClose()
        {
            if (out != nullptr)
                std::fclose(out);
            std::free(data);
        }
    } close{out, data};
    write(out);
    // The close must come before data and size are read. The null that follows tells the guard
    // that only the buffer is left to release.
    std::fclose(out);
    out = nullptr;
    // Built from the size rather than up to the first zero byte, so a stray zero in the output
    // would show up in a comparison.
    return std::string(data, size);
}

// Runs the record writer for one item and returns its text. The nouns it collects on the way
// replace the caller's string instead of being added to it, so a caller that wants several items'
// nouns joins them itself; after a throw the caller's string is unchanged.
std::string Records(const TReportItem& item, const TReportJobContext& job, std::string* nouns = nullptr)
{
    std::string collected;
    const std::string text = Written([&](std::FILE* out) { WriteReportItemRecords(out, item, job, collected); });
    if (nouns != nullptr)
        *nouns = collected;
    return text;
}

// Counts up from 0, so Range(11) ends at 10: one value more than a Number line holds, which forces
// the wrap in the seismic lists.
std::vector<std::int32_t> Range(int count)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i)
        values.push_back(i);
    return values;
}

class ReportJobTest : public testing::Test {
protected:
    // The header test reads the current unit names out of PipelineUnitGroups, so the groups have
    // to be set up before a test body runs.
    void SetUp() override { InitPipelineUnitGroups(); }
};
} // namespace

TEST_F(ReportJobTest, TheComposersHeaderNamesTheFilesTheUnitsThePageAndTheFontInItsOrder)
{
    TReportJobContext job;
    job.KepName = "/r/report.kep";
    job.OutName = "/r/ST_1.xlsx";
    job.PrjName = "/p/Пример";
    job.LogName = "/r/report.log";
    job.EndlessHeight = 0;
    job.WritePaper = true;
    job.PaperOrient = 1;
    job.PaperCode = 9;
    job.FontName = "Arial";
    job.FontSize = 12;
    // The last argument false asks for the composer's header; true, further down, asks for that of
    // the fixed reports.
    const std::string text = Written([&](std::FILE* out) { WriteReportJobHeader(out, job, false); });
    std::string expected = "KEPNAME,\"/r/report.kep\"\r\nOUTNAME,\"/r/ST_1.xlsx\"\r\nPRJNAME,\"/p/Пример\"\r\n"
                           "LOGNAME,\"/r/report.log\"\r\n";
    // The order of the rows is the order of the UNIT lines, while the numbers index
    // PipelineUnitGroups and do not rise steadily: ANGLE uses group 4 between FREQ and TEMP, and
    // RIGID_LINEAR and FLEX share group 11.
    const std::pair<const char*, int> units[] = {
        {"GEOM", 0},         {"SIZE", 1},          {"IMOMENT", 3},      {"AREA", 2},          {"DISTR_LOAD", 5},
        {"STRESS", 6},       {"DENSITY", 7},       {"UNIT_WEIGHT", 8},  {"FORCE", 9},         {"MOMENT", 10},
        {"RIGID_LINEAR", 11}, {"FLEX", 11},         {"RIGID_ANGULAR", 12}, {"FREQ", 13},       {"ANGLE", 4},
        {"TEMP", 14},        {"ACCEL", 15},        {"KC", 17},          {"DAMP_LINEAR", 18},  {"DAMP_ANGULAR", 19},
        {"VELO_LINEAR", 24}, {"VELO_ANGULAR", 25}, {"ACCEL_LINEAR", 26}, {"ACCEL_ANGULAR", 27}};
    // The unit name is looked up at run time, so the expectation follows whichever unit is current
    // and pins only the pairing of quantity and group.
    for (const auto& [quantity, group] : units)
        expected += std::string("UNIT,") + quantity + "," + PipelineUnitGroups[group].GetCurrentName() + "\r\n";
    expected += "ENDLESSWIDTH,1\r\nENDLESSHEIGHT,0\r\nPAPER_ORIENT,1\r\nPAPER_SIZE,9\r\nSHOWREPORT,0\r\nPAGENUMBER,1\r\n"
                "FONT_NAME,\"Arial\"\r\nFONT_SIZE,12\r\n";
    // One comparison of the whole text, so a record that is added, moved or ended without a
    // carriage return fails here.
    EXPECT_EQ(text, expected);

    // No paper chosen: the orientation stays, the size goes; the fixed
    // reports have neither and never split pages.
    job.PaperCode = -1;
    // Code -1 stands for no choice. WritePaper is still true, so the orientation line stays and
    // only the size line is dropped.
    const std::string unchosen = Written([&](std::FILE* out) { WriteReportJobHeader(out, job, false); });
    EXPECT_NE(unchosen.find("PAPER_ORIENT,1\r\n"), std::string::npos);
    EXPECT_EQ(unchosen.find("PAPER_SIZE"), std::string::npos);
    job.LogName.clear();
    // Only the flag and the emptied log name differ from the call before, so the missing
    // PAPER_ORIENT is due to the flag. It also overrides EndlessHeight: the job holds 0 and the
    // record says 1.
    const std::string fixed = Written([&](std::FILE* out) { WriteReportJobHeader(out, job, true); });
    EXPECT_EQ(fixed.find("PAPER_"), std::string::npos);
    EXPECT_EQ(fixed.find("LOGNAME"), std::string::npos);
    EXPECT_NE(fixed.find("ENDLESSHEIGHT,1\r\n"), std::string::npos);
}

TEST_F(ReportJobTest, RecordsOfTheKindsCarryTheirOptionsAndWrapTheirLists)
{
    TReportJobContext job;
    job.ResultType = 1;
    TReportDisplItem displ(20, "");
    displ.Marker = 3;
    displ.Lcs = 1;
    displ.DisplType = 3;
    // Deliberately not in rising order: the stages are written as the item lists them, 4 before 1.
    displ.Stages = {4, 1};
    EXPECT_EQ(Records(displ, job), "TABLE,DISPL_STAGE\r\nMODULE,STAC\r\nMARKER,3\r\nLCS,1\r\nTYPE,3\r\nINDSTAGE,4,1\r\nEND\r\n");

    TReportItem stress(17, "");
    // Eleven stages stay on one INDSTAGE line, unlike the Number and ASSORT lists below, which
    // wrap.
    stress.Stages = Range(11);
    EXPECT_EQ(Records(stress, job), "TABLE,STRESS_STAGE\r\nMODULE,STAC\r\nMARKER,0\r\nINDSTAGE,0,1,2,3,4,5,6,7,8,9,10\r\nEND\r\n");
    // Without stages the line is left out, except for the compensators.
    stress.Stages.clear();
    EXPECT_EQ(Records(stress, job).find("INDSTAGE"), std::string::npos);
    // Kind 33 keeps a bare INDSTAGE line for an empty list, and has no MARKER line.
    TReportItem compensators(33, "");
    EXPECT_EQ(Records(compensators, job), "TABLE,DISPL_STAGE_COMP\r\nMODULE,STAC\r\nINDSTAGE\r\nEND\r\n");

    // Pipe sizes go ten to an ASSORT line, so eleven of them give a full line and a second one
    // holding just 110x4.5.
    for (int i = 0; i < 11; ++i)
        job.PipeSortaments.push_back(PipeSortament{static_cast<float>(100 + i), 4.5f});
    // Elbows go four to a line. The member set last is printed first: {219, 8, 300} becomes
    // 300x219x8, and the fifth elbow starts a new line.
    for (int i = 0; i < 5; ++i)
        job.ElbowSortaments.push_back(ElbowSortament{219.0f, 8.0f, static_cast<float>(300 + i)});
    TReportItem pipes(7, "");
    EXPECT_EQ(Records(pipes, job), "TABLE,STRESS_MAX_PIPE_ASSORT\r\nMODULE,STAC\r\n"
                                   "ASSORT,100x4.5,101x4.5,102x4.5,103x4.5,104x4.5,105x4.5,106x4.5,107x4.5,108x4.5,"
                                   "109x4.5\r\nASSORT,110x4.5\r\nMARKER,0\r\nPRIM,0\r\nEND\r\n");
    TReportItem elbows(8, "");
    EXPECT_EQ(Records(elbows, job), "TABLE,STRESS_MAX_ELBOW_ASSORT\r\nMODULE,STAC\r\n"
                                    "ASSORT,300x219x8,301x219x8,302x219x8,303x219x8\r\nASSORT,304x219x8\r\n"
                                    "MARKER,0\r\nPRIM,0\r\nEND\r\n");

    job.ResultType = 3;
    // For kind 205 the numbers come from the job, not from the item, whose own stage list is left
    // empty here. Ten fit on a line, so the value 10 moves to a second Number line.
    job.MgsActions = Range(11);
    TReportItem mgs(205, "");
    EXPECT_EQ(Records(mgs, job), "TABLE,MGS\r\nMODULE,SEISM\r\nNumber,0,1,2,3,4,5,6,7,8,9\r\nNumber,10\r\nEND\r\n");
    job.ResultType = 2;
    // 0.75 has an exact binary form, so the printed value cannot differ through rounding.
    job.FormEps = 0.75f;
    TReportItem maxima(202, "");
    maxima.Stages = {1, 3};
    EXPECT_EQ(Records(maxima, job), "TABLE,FORM_MAX_VALUE\r\nMODULE,FORM\r\nFEPS,0.75\r\nNFREQ,1,3\r\nEND\r\n");

    // The selected section's tables need a section.
    job.ResultType = 4;
    TReportDVAItem dva(210, "");
    // Only the middle of the three DVA switches is turned off, which gives DVA,1,0,1 and shows the
    // position of ShowV in the record.
    dva.ShowV = 0;
    // HasSection is still false, so the item writes nothing, not even an empty table. The same
    // item produces its full record once the section is given.
    EXPECT_EQ(Records(dva, job), "");
    job.HasSection = true;
    job.SectionRun = 7;
    job.SectionIndex = 2;
    EXPECT_EQ(Records(dva, job), "TABLE,DVA\r\nMODULE,VIBR\r\nNSEC,7,2\r\nLCS,0\r\nTYPE,1\r\nDVA,1,0,1\r\nPRIM,0\r\nEND\r\n");

    // The input data: the parts the model has.
    job.LoadVariantCount = 2;
    TReportItem initial(1, "");
    EXPECT_EQ(Records(initial, job), "TABLE,INITIAL_DATA\r\nEND\r\nTABLE,INITIAL_DATA_LOAD_VAR\r\nEND\r\n"
                                     "TABLE,INITIAL_DATA_COORD\r\nEND\r\nTABLE,INITIAL_DATA_COUNT\r\nEND\r\n");
}

TEST_F(ReportJobTest, WithStaticsTablesWithoutStaticResultsAreNamedInTheNoticeInstead)
{
    TReportJobContext job;
    job.ResultType = 3;
    // The maximum condition is on while static results are not marked available, so the writer
    // leaves out the with-statics table and hands back a noun for the notice.
    job.MaxCondition = true;
    std::string nouns;
    std::string both;
    TReportItem springs(11, "");
    TReportItem supports(12, "");
    std::string text = Records(springs, job, &nouns);
    both = nouns;
    EXPECT_EQ(text.find("WITH_STAC"), std::string::npos);
    EXPECT_NE(text.find("TABLE,LOAD_MAX_SPRING_HANGER\r\n"), std::string::npos);
    // Compared letter by letter, including the two spaces before the noun. One noun gives the
    // singular sentence, and two joined by a comma give the plural one.
    EXPECT_EQ(WithStaticsNotice(nouns), "Таблица максимальных нагрузок с учетом статики на  пружинные подвески "
                                        "сфорирована не будет.\nОтсутствуют результаты статического расчёта.");
    std::string more;
    Records(supports, job, &more);
    both += "," + more;
    EXPECT_EQ(WithStaticsNotice(both), "Таблицы максимальных нагрузок с учетом статики на пружинные подвески, опорные "
                                       "конструкции сфорированы не будут.\nОтсутствуют результаты статического расчёта.");
    // With no nouns there is no notice at all, so a caller can test the result for being empty.
    EXPECT_EQ(WithStaticsNotice(""), "");

    job.WithStaticsAvailable = true;
    // nouns still holds the springs' words from the first call. Records overwrites it, so finding
    // it empty below shows that nothing was collected this time.
    text = Records(supports, job, &nouns);
    EXPECT_NE(text.find("TABLE,LOAD_SUPPORT_WITH_STAC\r\nMODULE,SEISM\r\nMARKER,0\r\nPRIM,0\r\nEND\r\n"), std::string::npos);
    EXPECT_TRUE(nouns.empty());
}

TEST_F(ReportJobTest, SeismicSourcesByKindAndAnActionWithoutASourceStopsTheJob)
{
    TReportJobContext job;
    job.ResultType = 3;
    TReportSeismAction projections;
    // Kind 11 writes three scales and one angle, so the untouched scales appear as 1:
    // SCALE,1,0.5,1 and ANGLE,30. Kind 12 is the reverse, with one scale and three angles: SCALE,2
    // and ANGLE,0,0,45.
    projections.SourceKind = 11;
    projections.Scale[1] = 0.5f;
    projections.Angle[0] = 30.0f;
    TReportSeismAction modulus;
    modulus.SourceKind = 12;
    modulus.Scale[0] = 2.0f;
    modulus.Angle[2] = 45.0f;
    job.SeismActions = {projections, modulus};
    TReportItem sources(204, "");
    EXPECT_EQ(Records(sources, job), "TABLE,SEISM_SOURCE\r\nNUMBER,1\r\nSCALE,1,0.5,1\r\nANGLE,30\r\nEND\r\n"
                                     "TABLE,SEISM_SOURCE\r\nNUMBER,2\r\nSCALE,2\r\nANGLE,0,0,45\r\nEND\r\n");
    // A default action has no source kind. The two valid ones stay in front of it, so the error
    // arises after records have already gone to the stream, and the guard in Written closes it.
    job.SeismActions.push_back(TReportSeismAction{});
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked as well as
    // the type.
    try {
        Records(sources, job);
        FAIL() << "an action without a source was written";
    } catch (const CTextError& error) {
        EXPECT_STREQ(error.what(), "Что-то пошло не так");
    }
}

TEST_F(ReportJobTest, PathsThatCannotStandQuotedAndTheFontOfTheRecord)
{
    EXPECT_TRUE(IsJobSafePath("/home/u/Проект 1/report.kep"));
    // The header puts a path between quotes on a line of its own; a quote would end the value
    // early, and a line feed or carriage return would break the record. Spaces and Cyrillic
    // letters are fine, as the path above shows.
    for (const char* bad : {"/a\"b/report.kep", "/a\nb", "/a\rb"})
        EXPECT_FALSE(IsJobSafePath(bad)) << bad;
    EXPECT_STREQ(ReportModuleWord(6), "STAC_SEISM");
    EXPECT_STREQ(ReportModuleWord(9), "");

    // ReportFont is global, so it is put back at the end. The checks in between are EXPECTs, which
    // do not leave the function before that.
    const std::vector<std::uint8_t> saved = ReportFont;
    ReportFont.assign(ReportFontSize, 0);
    const std::int32_t height = -16; // 12 points on a 96 dpi screen
    std::memcpy(ReportFont.data(), &height, sizeof height);
    // Copies the 11 letters without a terminator; the zeros filled in above end the name.
    std::memcpy(ReportFont.data() + 28, "Courier New", 11);
    // The negative height counts as its size in pixels: 16 * 72 / 96 = 12 points.
    TReportJobContext job;
    SetJobFont(job, 96);
    EXPECT_EQ(job.FontName, "Courier New");
    EXPECT_EQ(job.FontSize, 12);
    ReportFont = saved;
}

TEST(ReportRunTest, AMissingReportProgramIsNamedInAMessage)
{
    TRecordingShell shell;
    SetShellServices(&shell);
    const TReportRunResult result = RunReportProgram("/nonexistent/folder/", "/tmp/report.cfg", nullptr);
    // The shell is a local object behind a global pointer, so it is unhooked before the ASSERT
    // below, which may return early.
    SetShellServices(nullptr);
    EXPECT_EQ(result.Outcome, TReportRunOutcome::NotStarted);
    ASSERT_EQ(shell.Questions.size(), 1u);
    EXPECT_NE(shell.Questions[0].find("/nonexistent/folder/Myrden"), std::string::npos);
}

// The records of the other kinds, line by line, by result type and by the
// maximum and with-statics conditions.
TEST_F(ReportJobTest, EveryOtherKindWritesItsRecordsInTheirOrder)
{
    // Items are named after their kinds' tables; those not adjusted below keep their defaults,
    // which print as MARKER,0 and PRIM,0 where the kind has these lines.
    TReportItem pipes(4, ""), tees(9, ""), maxima(10, ""), springs(11, ""), joints(14, ""), insulation(15, ""),
        teeStages(18, ""), reducers(35, ""), valves(31, ""), tightness(32, ""), strength(39, ""), absorbers(37, ""),
        dampers(38, ""), equipment(13, ""), hangers(30, ""), supports(36, ""), shapes(201, ""), accelerations(203, ""),
        anchors(301, ""), nozzles(305, ""), unknown(99, ""), sources(204, "");
    pipes.Stages = {2};
    pipes.Marker = 1;
    pipes.Prim = 1;
    insulation.Stages = {5};
    teeStages.Stages = {0, 3};
    teeStages.Marker = 2;
    reducers.Stages = {1};
    reducers.Marker = 1;
    shapes.Stages = {1, 2};
    TReportDisplItem forces(34, "");
    forces.Lcs = 1;
    forces.Marker = 2;
    forces.Prim = 1;
    forces.Stages = {0};
    TReportSeismItem maxForces(207, ""), sectionForces(208, "");
    for (TReportSeismItem* item : {&maxForces, &sectionForces}) {
        item->Lcs = 1;
        item->Marker = 2;
        item->Stages = {0, 2};
    }
    TReportDVAItem dva(209, "");
    dva.Stages = {1};
    dva.Lcs = 1;
    dva.DisplType = 2;
    dva.Prim = 1;
    // Builds the records that have no list or section. columns adds the MARKER and PRIM lines with
    // their default 0, so it suits only items whose options are untouched.
    const auto simple = [](const char* table, const char* module, bool columns) {
        return std::string("TABLE,") + table + "\r\nMODULE," + module + "\r\n" +
               (columns ? "MARKER,0\r\nPRIM,0\r\n" : "") + "END\r\n";
    };
    const struct {
        // A pointer, because several items are of derived types and a copy into TReportItem would
        // cut off their extra options.
        TReportItem* Item;
        int ResultType;
        bool Max, Statics;
        std::string Expected;
    } cases[] = {
        {&pipes, 1, false, false, "TABLE,STRESS_MAX_PIPE\r\nMODULE,STAC\r\nINDSTAGE,2\r\nMARKER,1\r\nPRIM,1\r\nEND\r\n"},
        {&tees, 3, false, false,
         "TABLE,STRESS_MAX_TEE_ASSORT\r\nMODULE,SEISM\r\nASSORT,325x10 219x8,326x10 219x8,327x10 219x8,328x10 219x8\r\n"
         "ASSORT,329x10 219x8\r\nMARKER,0\r\nPRIM,0\r\nEND\r\n"},
        {&maxima, 1, true, false, simple("DISPL_MAX", "STAC", false)},
        {&maxima, 4, false, false, simple("DISPL_MAX", "VIBR", false) + simple("DISPL_MAX_MAX", "VIBR", false)},
        {&springs, 1, false, true, simple("LOAD_SPRING_HANGER", "STAC", true) + simple("LOAD_SPRING_HANGER_SPEC", "STAC", true)},
        {&joints, 1, false, false, "TABLE,STRESS_STAGE_COMP\r\nMODULE,STAC\r\nMARKER,0\r\nEND\r\n"},
        {&insulation, 1, false, false, "TABLE,STRESS_STAGE\r\nMODULE,STAC\r\nINDSTAGE,5\r\nEND\r\n"},
        {&teeStages, 1, false, false, "TABLE,STRESS_STAGE_TEE\r\nMODULE,STAC\r\nMARKER,2\r\nINDSTAGE,0,3\r\nEND\r\n"},
        {&reducers, 1, false, false, "TABLE,STRESS_STAGE_REDU\r\nMODULE,STAC\r\nMARKER,1\r\nINDSTAGE,1\r\nEND\r\n"},
        {&forces, 1, false, false, "TABLE,FORCE_STAGE\r\nMODULE,STAC\r\nLCS,1\r\nMARKER,2\r\nPRIM,1\r\nINDSTAGE,0\r\nEND\r\n"},
        {&valves, 1, false, false, simple("LOAD_ARMATURE", "STAC", false)},
        {&tightness, 1, false, false, simple("HERMETIC_FLANGE", "STAC", false)},
        {&strength, 1, false, false, simple("FLANGE_SUDPROM", "STAC", false)},
        {&absorbers, 3, true, false, simple("LOAD_ABSORBER", "SEISM", true) + simple("LOAD_MAX_ABSORBER", "SEISM", true)},
        {&dampers, 1, false, false, simple("LOAD_DAMPER", "STAC", true)},
        {&dampers, 5, false, false,
         simple("LOAD_DAMPER", "DYN", true) + simple("LOAD_MAX_DAMPER", "DYN", true) + simple("DISP_MAX_DAMPER", "DYN", true)},
        {&equipment, 3, true, true,
         simple("LOAD_STRUCTURE", "SEISM", true) + simple("LOAD_MAX_STRUCTURE", "SEISM", true) +
             simple("LOAD_OBOR_WITH_STAC", "SEISM", true)},
        {&hangers, 4, true, true, simple("LOAD_RIGID_HANGER", "VIBR", true) + simple("LOAD_MAX_HANGER", "VIBR", true)},
        {&supports, 3, false, true,
         simple("LOAD_SPRING_SUPPORT", "SEISM", true) + simple("LOAD_SPRING_SUPPORT_WITH_STAC", "SEISM", true)},
        {&shapes, 2, false, false, "TABLE,FORM_VECTOR_LIST\r\nMODULE,FORM\r\nNFREQ,1,2\r\nEND\r\n"},
        {&accelerations, 3, false, false, "TABLE,ACCEL\r\nMODULE,SEISM\r\nNumber,0,1\r\nEND\r\n"},
        {&maxForces, 3, false, false, "TABLE,FORCE\r\nMODULE,SEISM\r\nTYPE,0\r\nLCS,1\r\nMARKER,2\r\nNumber,0,2\r\nEND\r\n"},
        {&sectionForces, 3, false, false,
         "TABLE,FORCE\r\nMODULE,SEISM\r\nTYPE,1\r\nNSEC,3,4\r\nLCS,1\r\nMARKER,2\r\nNumber,0,2\r\nEND\r\n"},
        {&dva, 3, false, false,
         "TABLE,DVA\r\nMODULE,SEISM\r\nNSEC,3,4\r\nLCS,1\r\nTYPE,2\r\nDVA,1,1,1\r\nPRIM,1\r\nNumber,1\r\nEND\r\n"},
        {&anchors, 6, false, false, simple("LOAD_SUPPORT_ANGULAR", "STAC_SEISM", false)},
        {&nozzles, 6, false, false, simple("LOAD_ARMATURE_STAC_SEISM", "STAC_SEISM", false)},
        {&unknown, 1, false, false, ""},
        {&sources, 3, false, false, ""},
    };
    for (const auto& c : cases) {
        // A new job for every row, so nothing leaks between cases. SeismActions stays empty, which
        // is why the sources item is expected to write nothing.
        TReportJobContext job;
        job.ResultType = c.ResultType;
        job.MaxCondition = c.Max;
        job.WithStaticsAvailable = c.Statics;
        // Facts shared by the rows. This one adds the LOAD_SPRING_HANGER_SPEC table to the
        // springs, and the section 3,4 below appears as NSEC in the two section tables.
        job.HasSpecialSprings = true;
        job.HasSection = true;
        job.SectionRun = 3;
        job.SectionIndex = 4;
        job.AccelActions = {0, 1};
        // Tees wrap after four like elbows: sizes 325 to 328 fill the first ASSORT line and 329
        // goes to the second.
        for (int i = 0; i < 5; ++i)
            job.TeeSortaments.push_back(TeeSortament{static_cast<float>(325 + i), 10.0f, 219.0f, 8.0f});
        std::string nouns;
        EXPECT_EQ(Records(*c.Item, job, &nouns), c.Expected) << c.Item->Kind << " in " << c.ResultType;
        // Holds even for the absorbers, which run with the maximum condition and without statics:
        // they have no with-statics table to miss, so they add no noun.
        EXPECT_TRUE(nouns.empty()) << c.Item->Kind;
    }
}
