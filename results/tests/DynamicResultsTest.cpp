// The dynamic results: counts of both releases, record offsets, captions,
// the maximum's support loads, series, tables and the exceedance section.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "ResDyn.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "ShownMessages.h"

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One number cell of the tables: a blank and 15 columns, 16 characters in all. Number(0.5) is
// eight blanks and "0.500000".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, " %15.6f", value);
    return text;
}

// The fixture's model: P = 14 result points, E = 11 elements, T = 2 tees;
// a point record is 336 bytes, a force record 528, a stress record 192.
class DynamicResultsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        RecordShownMessages();
        base = ScratchResultPath("dyn");
        for (TSuperElement* run : document.GetRuns())
            run->UpdateGeometry();
    }
    void TearDown() override
    {
        TResDyn::DeleteResultFiles(base);
        std::remove((base + ".outp").c_str());
        StopRecordingMessages();
        ResultFixture::TearDown();
    }
    // Head, then words numbered by their position up to the length.
    static TResultFileWriter Numbered(std::int32_t release, const std::vector<std::int32_t>& words, std::int64_t length)
    {
        // A number read back tells where it came from: the float at byte b equals b / 4, so 2512 /
        // 4 = 628 can only come from byte 2512. The head takes 8 bytes and 4 per word, which gives
        // 64 bytes for 14 words and 48 for 10.
        return TResultFileWriter().Head(release, words).NumberedTo(length);
    }
    std::string base;
};

// 202505: one leading set of each kind, two steps of displacements,
// velocities, forces and stress kinds 0 and 2; maxima of displacements,
// velocities, forces and stresses. O0 = 64 + 336 + 528 = 928, H = 1584.
const std::vector<std::int32_t> WideWords = {1, 1, 2, 2, 0, 2, 2, 0, 2, 1, 1, 0, 1, 1};
// The two steps end at 928 + 2 x 1584 = 4096; the maxima add 336 + 336 + 528 + 192 + 192 = 1584
// more, up to 5680. One maximum word stands for a stress record of each kind that has steps.
constexpr std::int64_t WideLength = 5680;

TEST_F(DynamicResultsTest, RecordOffsetsOfTheStepsAndTheMaximumFromRelease202505)
{
    ASSERT_TRUE(Numbered(202505, WideWords, WideLength).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    ASSERT_EQ(2, results.GetStepCount());
    EXPECT_TRUE(Shown.empty());
    struct Case {
        TDynRecordKind kind;
        std::int32_t item, sub;
        std::int64_t offset;
    };
    // Within a step the records follow each other as displacements, velocities, forces and stress
    // kinds: 928 + 1584 = 2512 is step 1, and 2512 + 336 + 336 = 3184 its forces. Item 2, one past
    // the last step, selects the maximum, and item 3 is out of range.
    const Case cases[] = {
        {DynDisplacements, 1, -1, 2512},
        {DynVelocities, 0, -1, 1264},
        {DynForces, 1, -1, 3184},
        {DynStresses, 0, 0, 2128},
        {DynStresses, 1, 2, 3904},      // kind 1 absent: only kind 0 skipped
        {DynStresses, 0, 1, -1},        // a kind without steps
        {DynAccelerations, 0, -1, -1},  // no steps and no maximum
        {DynDisplacements, 2, -1, 4096}, // the maximum part: 928 + 2 x 1584
        {DynVelocities, 2, -1, 4432},
        {DynForces, 2, -1, 4768},
        {DynStresses, 2, 0, 5296},
        {DynStresses, 2, 2, 5488},
        {DynStresses, 2, 1, -1},        // no maximum of the absent kind 1
        {DynDisplacements, 3, -1, -1},
        {DynStresses, 0, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.offset, results.GetRecordOffset(c.kind, {0, c.item, c.sub, 0})) << c.kind << " " << c.item << " " << c.sub;

    ASSERT_TRUE(results.ReadDisplacements({5, 1, -1, 0}));
    EXPECT_FLOAT_EQ(2512.0f / 4, results.RunResults[0].Displacements[0].Values[0]);
    EXPECT_FLOAT_EQ(2512.0f / 4 + 6 * 11, results.RunResults[1].Displacements[0].Values[0]);
    ASSERT_TRUE(results.ReadVelocities({5, 2, -1, 0}));
    EXPECT_FLOAT_EQ(4432.0f / 4, results.RunResults[0].SecondValues[0].Values[0]);
    ASSERT_TRUE(results.ReadForces({5, 1, -1, 0}));
    EXPECT_FLOAT_EQ(3184.0f / 4 + 12, results.RunResults[0].Elements[1].StartForces[0]);
    ASSERT_TRUE(results.ReadStresses({5, 2, 2, 0}));
    // The tee values come behind the 11 element records of 16 bytes: 5488 + 176 = 5664, so the
    // first tee reads 1416.
    EXPECT_FLOAT_EQ(5488.0f / 4, results.RunResults[0].Elements[0].StartStress);
    EXPECT_FLOAT_EQ((5488.0f + 16 * 11) / 4, results.Tees[0].Value);
    EXPECT_TRUE(results.HasTeeValues);
    const float kept = results.RunResults[0].Displacements[0].Values[0];
    EXPECT_FALSE(results.ReadAccelerations({5, 0, -1, 0}));
    EXPECT_FALSE(results.ReadDisplacements({5, 3, -1, 0}));
    EXPECT_EQ(kept, results.RunResults[0].Displacements[0].Values[0]);
}

// The older head has neither the step words nor the maximum words of velocities and accelerations,
// so its ten words are the two leading sets, the steps of displacements, forces and three stress
// kinds, then three maxima.
TEST_F(DynamicResultsTest, BeforeRelease202505TenWordsWithoutVelocitiesOrAccelerations)
{
    // Two steps of displacements, forces and stress kinds 0 and 1; H = 1248.
    ASSERT_TRUE(Numbered(202412, {0, 0, 2, 2, 2, 2, 0, 1, 1, 1}, 3792).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    ASSERT_EQ(2, results.GetStepCount());
    EXPECT_EQ(0, results.VelocitySteps);
    EXPECT_EQ(1, results.MaxStress);
    EXPECT_EQ(384, results.GetRecordOffset(DynForces, {0, 0, -1, 0}));  // right after the displacements
    // Step 1 starts at 48 + 1248 = 1296; behind its displacements, forces and stress kind 0 lies
    // kind 1 at 1296 + 336 + 528 + 192 = 2352.
    EXPECT_EQ(2352, results.GetRecordOffset(DynStresses, {0, 1, 1, 0}));
    EXPECT_EQ(-1, results.GetRecordOffset(DynStresses, {0, 0, 2, 0}));
    // The maxima start at 48 + 2 x 1248 = 2544, so their forces follow at 2880 and stress kind 1
    // at 2880 + 528 + 192 = 3600.
    EXPECT_EQ(2880, results.GetRecordOffset(DynForces, {0, 2, -1, 0}));
    EXPECT_EQ(3600, results.GetRecordOffset(DynStresses, {0, 2, 1, 0}));
    EXPECT_EQ(-1, results.GetRecordOffset(DynVelocities, {0, 0, -1, 0}));
}

TEST_F(DynamicResultsTest, TheThirdStressKindAloneHasItsStepsAndItsMaximum)
{
    // Two steps of displacements and stress kind 2 only, its maximum after
    // them: O0 = 48, H = 336 + 192.
    ASSERT_TRUE(Numbered(202412, {0, 0, 2, 0, 0, 0, 2, 0, 0, 1}, 48 + 2 * 528 + 192).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    ASSERT_EQ(2, results.GetStepCount());
    // With kinds 0 and 1 absent, kind 2 follows directly on the displacements: in step 1 at 576 +
    // 336 = 912. A reader that kept room for the absent kinds would land beyond it.
    EXPECT_EQ(48 + 528 + 336, results.GetRecordOffset(DynStresses, {0, 1, 2, 0}));
    EXPECT_EQ(48 + 2 * 528, results.GetRecordOffset(DynStresses, {0, 2, 2, 0}));
    EXPECT_EQ(-1, results.GetRecordOffset(DynStresses, {0, 1, 0, 0}));
    EXPECT_EQ(-1, results.GetRecordOffset(DynStresses, {0, 2, 0, 0}));
    ASSERT_TRUE(results.ReadStresses({5, 1, 2, 0}));
    EXPECT_FLOAT_EQ((48.0f + 528 + 336) / 4, results.RunResults[0].Elements[0].StartStress);
    // The caption names the same step that was read.
    char buffer[ItemNameSize];
    EXPECT_TEXT_EQ("Статика - динамика", results.GetStressItemName({5, 1, 2, 0}, buffer, false));
    EXPECT_TEXT_EQ("Статика - динамика. Максимум", results.GetStressItemName({5, 2, 2, 0}, buffer, true));
}

TEST_F(DynamicResultsTest, FilesThatDoNotFitAreRefusedWithAMessage)
{
    struct Case {
        std::int32_t release;
        std::vector<std::int32_t> words;
        std::int64_t length;
        const char* reason;
    };
    // The second file is one word short of 5680 bytes. In the third, two steps of displacements
    // meet three of forces; 64 + 672 + 1584 = 2320 bytes would fit into 8000, so the unequal
    // counts are what the refusal tests.
    const Case cases[] = {
        {202506, WideWords, WideLength, "Результаты более новой версии"},
        {202505, WideWords, WideLength - 4, "Ошибка при чтении файла!"},
        // Every kind present runs over the same steps.
        {202505, {0, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 8000, "Ошибка при чтении файла!"},
        {202505, {0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 200, "Ошибка при чтении файла!"},
        // Thirteen words are too few from 202505.
        {202505, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 200, "Ошибка при чтении файла!"},
    };
    for (const Case& c : cases) {
        Shown.clear();
        ASSERT_TRUE(Numbered(c.release, c.words, c.length).Save(base + ".rdyn"));
        TResDyn results(base, &document);
        // A refused file leaves an object that can still be asked: no steps, no head words, reads
        // that fail, and captions, where item 0 now equals the step count and so names the
        // maximum.
        EXPECT_EQ(0, results.GetStepCount()) << c.reason;
        EXPECT_EQ(0, results.DisplacementSteps);
        EXPECT_TRUE(results.HeaderWords.empty());
        EXPECT_FALSE(results.ReadDisplacements({0, 0, -1, 0}));
        ASSERT_EQ(1u, Shown.size());
        EXPECT_TEXT_EQ(std::string(c.reason) + "\n" + base + ".rdyn", Shown[0]);
        char caption[ItemNameSize];
        EXPECT_TEXT_EQ("Максимум", results.GetStressItemName({0, 0, 0, 0}, caption, true));
    }
    // A model without result points: five steps of no byte, which the file
    // cannot bound, are refused.
    Shown.clear();
    // The declared size is 64 + 5 x 0 = 64 bytes, exactly the file's length, so a length check
    // alone would accept it, and equally any other number of steps.
    ASSERT_TRUE(Numbered(202505, {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 64).Save(base + ".rdyn"));
    TPipelineDoc empty;
    TResDyn bare(base, &empty);
    EXPECT_EQ(0, bare.GetStepCount());
    ASSERT_EQ(1u, Shown.size());
    EXPECT_TEXT_EQ("Ошибка при чтении файла!\n" + base + ".rdyn", Shown[0]);
}

TEST_F(DynamicResultsTest, CaptionsOfTheStepsAndTheMaximum)
{
    // The number in a caption counts from 1 and the time from 0: item 1 is t(2) = 1 x 0.01 sec.
    document.DelTimeDyn = 0.01f;
    ASSERT_TRUE(Numbered(202505, WideWords, WideLength).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    char buffer[ItemNameSize];
    using TName = char* (TResDyn::*)(const TResultSelector&, char*, bool);
    struct Case {
        TName name;
        std::int32_t item, sub;
        bool detailed;
        const char* text;
    };
    // The maximum is the item equal to the step count of the kind asked for, not of the file: item
    // 0 already names it for accelerations and for stress kind 1, which have no steps. Without
    // detail only stresses keep a text, the name of their kind, while the other captions tried
    // come out empty. Kind 0 alone drops its name for the maximum.
    const Case cases[] = {
        {&TResDyn::GetDisplacementItemName, 0, -1, true, "t(1) = 0.000 сек"},
        {&TResDyn::GetDisplacementItemName, 1, -1, true, "t(2) = 0.010 сек"},
        {&TResDyn::GetDisplacementItemName, 2, -1, true, "Максимум"},
        {&TResDyn::GetDisplacementItemName, 1, -1, false, ""},
        {&TResDyn::GetAccelerationItemName, 0, -1, true, "Максимум"},
        {&TResDyn::GetForceItemName, 1, -1, true, "t(2) = 0.010 сек"},
        {&TResDyn::GetSupportLoadItemName, 2, -1, true, "Максимум"},
        {&TResDyn::GetSupportLoadItemName, 0, -1, true, "t(1) = 0.000 сек"},
        {&TResDyn::GetSupportLoadItemName, 2, -1, false, ""},
        {&TResDyn::GetStressItemName, 1, 0, true, "Динамика. t(2) = 0.010 сек"},
        {&TResDyn::GetStressItemName, 1, 0, false, "Динамика"},
        {&TResDyn::GetStressItemName, 2, 0, true, "Максимум"},
        {&TResDyn::GetStressItemName, 0, 1, true, "Статика + динамика. Максимум"},  // kind 1 has no steps
        {&TResDyn::GetStressItemName, 0, 2, true, "Статика - динамика. t(1) = 0.000 сек"},
        {&TResDyn::GetStressItemName, 0, 2, false, "Статика - динамика"},
        {&TResDyn::GetStressItemName, 2, 2, true, "Статика - динамика. Максимум"},
    };
    for (const Case& c : cases) {
        const char* text = (results.*c.name)({0, c.item, c.sub, 0}, buffer, c.detailed);
        ASSERT_NE(nullptr, text);
        EXPECT_TEXT_EQ(c.text, text) << c.item << " " << c.sub;
    }
    EXPECT_EQ(nullptr, results.GetDisplacementItemName({0, 0, -1, 0}, nullptr, true));
}

TEST_F(DynamicResultsTest, AllowablesAndSupportLoadsOfTheMaximum)
{
    ASSERT_TRUE(Numbered(202505, WideWords, WideLength).Save(base + ".rdyn"));
    {
        TResDyn results(base, &document);
        EXPECT_EQ(5, results.GetAnalysisKind());
        struct Case {
            std::int32_t setting, norm;
            bool allowables;
        };
        for (const Case& c : {Case{5, 1, false}, Case{6, 0, true}, Case{6, 1, true}, Case{6, 2, true}, Case{6, 8, true},
                              Case{6, 3, false}}) {
            // Set after results was built: the answer follows the document's current setting and
            // norm, not those at loading. Setting 6 with norm 0, 1, 2 or 8 gives allowables;
            // setting 5, or norm 3, gives none.
            document.uStaDyn = c.setting;
            document.NormCode = c.norm;
            EXPECT_EQ(c.allowables, results.HasAllowables({0, 0, -1, 0})) << c.setting << " " << c.norm;
        }
        // Without ".ldyn" the maximum has no support loads.
        EXPECT_FALSE(results.ReadSupportLoads({0, 2, -1, 0}));
    }
    // The length of a load set depends on the model, so a first object counts the supports, those
    // at nodes and those of every run, at six loads each.
    std::size_t records = 0;
    {
        TResDyn probe(base, &document);
        records = probe.NodeSupports.size();
        for (const TRunResult& run : probe.RunResults)
            records += run.Supports.size();
    }
    ASSERT_GT(records, 1u);
    TResultFileWriter loads;
    loads.Int32(202505).Int32(1);
    for (std::size_t k = 0; k < 6 * records; ++k)
        loads.Float(static_cast<float>(k));
    ASSERT_TRUE(loads.Save(base + ".ldyn"));
    TResDyn results(base, &document);
    EXPECT_EQ(1, results.SupportLoadSetCount);
    ASSERT_TRUE(results.ReadSupportLoads({0, 2, -1, 0}));
    // Run supports are filled before node supports: the first run's first load is float 0 and the
    // last node support ends on float 6 x records - 1.
    EXPECT_FLOAT_EQ(0.0f, results.RunResults[0].Supports[0].Loads[0]);
    EXPECT_FLOAT_EQ(6.0f * static_cast<float>(records - 1) + 5.0f, results.NodeSupports.back().Loads[5]);
    // A set that ends early is not read.
    ASSERT_TRUE(loads.Truncate(4).Save(base + ".ldyn"));
    TResDyn shorter(base, &document);
    EXPECT_FALSE(shorter.ReadSupportLoads({0, 2, -1, 0}));
}

TEST_F(DynamicResultsTest, SeriesAndTablesOfASection)
{
    document.DelTimeDyn = 0.5f;
    ASSERT_TRUE(Numbered(202505, WideWords, WideLength).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    const TSection* section = first->GetSection(1);
    const std::vector<TSixValues> moves = results.ReadDisplacementSeries(section, false);
    ASSERT_EQ(2u, moves.size());
    // Point 1 lies one point of 24 bytes into each record: 928 + 24 = 952 gives 238; in step 1,
    // 2536 / 4 + 5 = 639 is its sixth value.
    EXPECT_FLOAT_EQ((928.0f + 24) / 4, moves[0].Values[0]);
    EXPECT_FLOAT_EQ((928.0f + 1584 + 24) / 4 + 5, moves[1].Values[5]);
    EXPECT_FLOAT_EQ((1264.0f + 24) / 4, results.ReadVelocitySeries(section, false)[0].Values[0]);
    EXPECT_TRUE(results.ReadAccelerationSeries(section, false).empty());
    // At point 1: the end forces of element 0, the start forces of element 1.
    const std::vector<TSectionForces> forces = results.ReadElementForceSeries(first, 1, true);
    ASSERT_EQ(2u, forces.size());
    // The force record of step 0 starts at 928 + 336 + 336 = 1600; element 0's end forces begin 24
    // bytes in, and element 1 at 48.
    EXPECT_FLOAT_EQ((1600.0f + 24) / 4, forces[0].Left[0]);
    EXPECT_FLOAT_EQ((1600.0f + 48) / 4, forces[0].Right[0]);
    std::int64_t step = 0;
    // Section 1 has element 0 on its left, the first of the force record, so the answer is 1600
    // itself; step receives the distance between two steps.
    EXPECT_EQ(1600, results.SectionForceOffset(section, step));
    EXPECT_EQ(1584, step);
    // The tee at node 3 (the end of run 1) gives its own record.
    const std::vector<TStressPairs> tee = results.ReadStressSeries(2, first->GetSection(first->GetLastIndex()));
    ASSERT_EQ(2u, tee.size());
    // Kind 2 of step 0 starts at 928 + 1392 = 2320, and the tee value 176 bytes later at 2496,
    // float 624. A tee has one pair, so left and right repeat it.
    EXPECT_FLOAT_EQ((928.0f + 1392 + 176) / 4, tee[0].Values[0]);
    EXPECT_FLOAT_EQ(tee[0].Values[0], tee[0].Values[2]);
    // Away from a node the reaction is the jump of the forces.
    const std::vector<TSixValues> reaction = results.ReadSupportReactionSeries(first->GetSection(2));
    ASSERT_EQ(2u, reaction.size());

    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    const TSuperElement* second = document.GetRuns().At(1);
    results.WriteForceTable(stream, second->GetSection(1));
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(stream);
    // At the last point of a run both halves are the end forces of its last element.
    std::string row = "    1 " + Number(0.0);
    std::string half;
    // Element 10 belongs to the second run: 1600 + 480 + 24 = 2104, so the six columns read 526 to
    // 531.
    for (int k = 0; k < 6; ++k)
        half += Number((1600.0 + 48 * 10 + 24) / 4 + k);
    row += half + "\n                      " + half + "\n";
    // Compared only up to step 2. Table numbers end in six decimals, so a 2 between blanks can
    // only be a step.
    EXPECT_TEXT_EQ("Результаты динамического расчета\n" + document.GetFolder() + document.GetName() +
                       "\nУсилия в сечении 1, участок №2 ( 3 - 7 )\n" + row,
                   text.substr(0, text.find("    2 ")));
    EXPECT_NE(std::string::npos, text.find("    2 " + Number(0.5)));
}

// The stress table gives each kind written under its own title, in kind
// order; the displacement table's head ends its first line with a stop.
TEST_F(DynamicResultsTest, StressAndDisplacementTablesOfASection)
{
    document.DelTimeDyn = 0.5f;
    ASSERT_TRUE(Numbered(202505, WideWords, WideLength).Save(base + ".rdyn"));
    TResDyn results(base, &document);
    const auto table = [&](auto write) {
        std::FILE* stream = std::tmpfile();
        (results.*write)(stream, first->GetSection(1));
        std::rewind(stream);
        std::string text;
        for (int c; (c = std::fgetc(stream)) != EOF;)
            text += static_cast<char>(c);
        std::fclose(stream);
        return text;
    };
    // Step 0 holds kind 0 from byte 928 + 336 + 336 + 528 = 2128 and kind 2
    // from 2320; at point 1 the left pair is element 0's end (bytes 8, 12),
    // the right pair element 1's start (16, 20).
    const auto row = [](double at) {
        // For kind 0, at = 2128 gives 534 and 535 left, 536 and 537 right; kind 2 starts 192 bytes
        // on, so each number is 48 higher.
        return "    1 " + Number(0.0) + Number((at + 8) / 4) + Number((at + 12) / 4) + "\n                      " +
               Number((at + 16) / 4) + Number((at + 20) / 4) + "\n";
    };
    const std::string head = "Результаты динамического расчета.\n" + document.GetFolder() + document.GetName() +
                             "\nНапряжения в сечении 1, участок №1 ( 5 - 3 )\n";
    const std::string stresses = table(&TResDyn::WriteStressTable);
    EXPECT_TEXT_EQ(head + "Чистая динамика.\n" + row(2128), stresses.substr(0, stresses.find("    2 ")));
    // Kind 1 has no steps, so the title of kind 2 comes after the rows of kind 0, and no title of
    // kind 1 may appear.
    const std::size_t second = stresses.find("Статика - динамика.\n");
    ASSERT_NE(std::string::npos, second) << Cp1251ToUtf8(stresses);
    EXPECT_EQ(0u, stresses.compare(second + std::string("Статика - динамика.\n").size(), row(2320).size(), row(2320)))
        << Cp1251ToUtf8(stresses);
    EXPECT_EQ(std::string::npos, stresses.find("Статика + динамика."));
    const std::string moves = table(&TResDyn::WriteDisplacementTable);
    EXPECT_EQ(0u, moves.rfind("Результаты динамического расчета.\n" + document.GetFolder() + document.GetName() +
                                  "\nПеремещения в сечении 1, участок №1 ( 5 - 3 )\n    1 ",
                              0))
        << Cp1251ToUtf8(moves);
}

class DynamicExceedancesTest : public DynamicResultsTest {
protected:
    // Only stresses of one kind (0 unless said) over one step and their maximum at 256.
    void WriteMaximum(const std::vector<std::pair<int, std::vector<float>>>& elements, float tee3[2], float tee7[2],
                      int kind = 0)
    {
        // Word 6 + kind gives that kind one step, and word 13 switches its maximum on.
        std::vector<std::int32_t> words = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        words[static_cast<std::size_t>(6 + kind)] = 1;
        TResultFileWriter file;
        // Two records of 48 floats, the step's and the maximum's, all zero: 64 + 192 = 256 is
        // where the maximum starts. Values are then set in the second alone, so any exceedance a
        // test finds comes from the maximum.
        file.Head(202505, words).Repeat(0.0f, 2 * 48);
        // Four floats per element: start stress, its allowable, end stress, its allowable. A list
        // of two leaves the end at zero.
        for (const auto& [element, pair] : elements)
            for (std::size_t k = 0; k < pair.size(); ++k)
                file.SetFloat(256 + 16 * element + 4 * k, pair[k]);
        file.SetFloat(256 + 176, tee3[0]).SetFloat(260 + 176, tee3[1]);
        file.SetFloat(264 + 176, tee7[0]).SetFloat(268 + 176, tee7[1]);
        ASSERT_TRUE(file.Save(base + ".rdyn"));
    }
};

const char* const DynBanner = "-------------- ИНФОРМАЦИЯ О ПРЕВЫШЕНИИ КРИТЕРИЕВ (ДИН) -------------\n\n";

TEST_F(DynamicExceedancesTest, LinesOfTheMaximumStresses)
{
    // 68 characters and two line feeds in 70 bytes: the literals hold one byte per letter. In
    // UTF-8 the 33 Cyrillic letters would make it 103.
    EXPECT_EQ(70u, std::string(DynBanner).size());
    // A tee is listed whatever its allowable: 0 >= 0.
    float tee3[2] = {0.0f, 0.0f};
    float tee7[2] = {5.0f, 5.0f};
    // A stress counts as exceeded from equality on: 150 against 150 is listed. Elements 7 and 10
    // hold 10 against an allowable of 0 and are not, as on a run a zero allowable gives nothing to
    // compare with.
    WriteMaximum({{0, {150.0f, 150.0f}},            // point 0 reaches its allowable
                  {3, {NAN, 100.0f}},               // not a number: never exceeded
                  {6, {0.0f, 0.0f, 200.0f, 100.0f}}, // the elbow's middle point
                  {7, {10.0f, 0.0f}},
                  {10, {10.0f, 0.0f, 10.0f, 0.0f}}},
                 tee3, tee7);
    TResDyn results(base, &document);
    const std::string listing = base + ".outp";
    results.WriteExceedanceSection(listing.c_str());
    EXPECT_EQ(4, results.ExceedanceCount);
    const std::string body = std::string("[ДИН] Участок №1(0). Превышение допускаемого напряжения. Максимум.\n") +
                             "[ДИН] Участок №1(5 отвод). Превышение допускаемого напряжения. Максимум.\n" +
                             "[ДИН] Узел №3. Превышение допускаемого напряжения. Максимум\n" +
                             "[ДИН] Узел №7. Превышение допускаемого напряжения. Максимум\n" + " \n" +
                             "--------------------  Превышения 4  --------------------\n";
    EXPECT_TEXT_EQ(DynBanner + body, ReadText(listing));
    // An existing listing gets a line feed before the banner.
    results.WriteExceedanceSection(listing.c_str());
    // The second section again says 4, not 8: the count starts anew with each call.
    EXPECT_TEXT_EQ(DynBanner + body + "\n" + DynBanner + body, ReadText(listing));
    // A listing that cannot be opened gets nothing, and nothing fails.
    results.WriteExceedanceSection((base + "-missing/listing.outp").c_str());
}

// The check reads the first stress record of the maximum part, whichever
// kind the run wrote.
TEST_F(DynamicExceedancesTest, TheMaximumOfTheOnlyKindWrittenIsChecked)
{
    float tee3[2] = {0.0f, 5.0f};
    float tee7[2] = {0.0f, 5.0f};
    for (const int kind : {1, 2}) {
        // Only one kind is written, so its maximum stands at 256 whichever kind it is. Tees at 0
        // against 5 stay unlisted, which leaves point 0 as the one line.
        WriteMaximum({{0, {150.0f, 150.0f}}}, tee3, tee7, kind);
        TResDyn results(base, &document);
        const std::string listing = base + ".outp";
        // The section is appended to a listing, so without this the search for kind 2 could find
        // the line left by kind 1.
        std::remove(listing.c_str());
        results.WriteExceedanceSection(listing.c_str());
        EXPECT_EQ(1, results.ExceedanceCount) << kind;
        EXPECT_NE(std::string::npos,
                  ReadText(listing).find("[ДИН] Участок №1(0). Превышение допускаемого напряжения. Максимум.\n"))
            << kind;
    }
}

TEST_F(DynamicExceedancesTest, AMaximumWithoutAllowablesIsSaidNotToBeChecked)
{
    // Every allowable is 0 here. That turns the whole check off: the tee at 400 against 0 is not
    // listed, though a tee at 0 against 0 is when some other allowable is set.
    float tee3[2] = {400.0f, 0.0f};
    float tee7[2] = {0.0f, 0.0f};
    WriteMaximum({{0, {900.0f, 0.0f, 900.0f, 0.0f}}, {6, {0.0f, 0.0f, 800.0f, 0.0f}}}, tee3, tee7);
    TResDyn results(base, &document);
    const std::string listing = base + ".outp";
    results.WriteExceedanceSection(listing.c_str());
    EXPECT_EQ(0, results.ExceedanceCount);
    EXPECT_TEXT_EQ(DynBanner +
                       std::string("[ДИН] Допускаемые напряжения не вычислены (все равны 0): напряжения не проверялись. "
                                   "Максимум.\n") +
                       " \n--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  "
                       "--------------------\n",
                   ReadText(listing));
}

// A file without stresses checks nothing, and the section says so rather
// than reading as a pass.
TEST_F(DynamicExceedancesTest, AFileWithoutStressesIsSaidNotToBeChecked)
{
    std::vector<std::int32_t> words(14, 0);
    words[5] = 1;  // one step of forces
    words[12] = 1; // and their maximum
    TResultFileWriter file;
    // One step and one maximum of forces, each 11 x 12 floats, so the file has 64 + 2 x 528 = 1120
    // bytes.
    file.Head(202505, words).Repeat(0.0f, 2 * 11 * 12);
    ASSERT_TRUE(file.Save(base + ".rdyn"));
    TResDyn results(base, &document);
    ASSERT_FALSE(results.IsRefused());
    const std::string listing = base + ".outp";
    results.WriteExceedanceSection(listing.c_str());
    EXPECT_EQ(0, results.ExceedanceCount);
    EXPECT_TEXT_EQ(DynBanner +
                       std::string("[ДИН] Напряжения в файле результатов не найдены: напряжения не проверялись. "
                                   "Максимум.\n") +
                       " \n--------------------  Превышения 0, напряжения не проверены: критерии не вычислены  "
                       "--------------------\n",
                   ReadText(listing));
}

} // namespace
