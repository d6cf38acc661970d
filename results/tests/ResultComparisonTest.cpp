// The comparison of two static result sets of one model: the relative
// difference, the threshold and only-above rules, blanked labels, the stage
// mismatches, the spring files and the batch driver.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "NumberFields.h"
#include "Pipeline.h"
#include "ResStac.h"
#include "ResultComparison.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "TextError.h"

namespace {

// The fixture's model: P = 14 result points, E = 11 elements, T = 2 tees.
constexpr int P = 14;
// Elements 0 to 9 belong to run 1 and element 10 to run 2; run 3 has none. The indexes into TSet's
// vectors below rest on this numbering.
constexpr int E = 11;
constexpr int T = 2;

// Binary mode keeps line ends and Cyrillic bytes as written, so the tests can compare exact text.
// A file that can't be opened also gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds an expected column with the same formatter for each number, so the tests pin column
// widths and values without spelling out the padding.
std::string General(int w, double x)
{
    char field[64];
    return FormatGeneralField(field, w, 6, x);
}

// One set: displacement, force and stress stage codes as given, every
// value 0 unless set.
struct TSet {
    // The length of each list becomes the stage count in the header, so adding a code here also
    // adds a block of values to the file.
    std::vector<std::int32_t> d{1}, f{1}, s{1};
    // Six values per point: index 6 * point + component, so 0 is Dx and 1 is Dy of run 1's point
    // 0.
    std::vector<float> points = std::vector<float>(P * 6, 0.0f);
    // Twelve values per element, six for its start and then six for its end: 6 * 12 + 6 is the end
    // Px of element 6.
    std::vector<float> forces = std::vector<float>(E * 12, 0.0f);
    // Per element the start stress and allowable, then the end stress and allowable; after all
    // elements a stress and allowable per tee. The tee part starts at 44, so the second tee's
    // stress is at 46.
    std::vector<float> stresses = std::vector<float>(E * 4 + T * 2, 0.0f);

    // Stages of one kind share one block of values, so two sets can differ in stage codes without
    // differing in numbers. A failed write marks the test as failed but returns only from here,
    // and the caller goes on.
    void Save(const std::string& base) const
    {
        TResultFileWriter w;
        w.Head(202505, {static_cast<std::int32_t>(d.size()), static_cast<std::int32_t>(f.size()),
                        static_cast<std::int32_t>(s.size())});
        // All three code lists come before any values, in the order of the counts in the header.
        for (const auto* codes : {&d, &f, &s})
            for (std::int32_t code : *codes)
                w.Int32(code);
        for (std::size_t i = 0; i < d.size(); ++i)
            w.Floats(points.data(), points.size());
        for (std::size_t i = 0; i < f.size(); ++i)
            w.Floats(forces.data(), forces.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            w.Floats(stresses.data(), stresses.size());
        ASSERT_TRUE(w.Save(base + ".rsta"));
    }
};

// Run 1's spring hanger at section 2.
void SaveSprings(const std::string& base, float uk, std::int32_t id)
{
    TResultFileWriter w;
    // The first 1 after the release is the number of runs with springs, which the comparison
    // checks between the two files. The 2 is the section, uk is reported as UK and id as ID; the
    // 0.5 is the same in every file written here.
    w.Int32(202505).Int32(1).Int32(1).Int32(1).Int32(2).Float(uk).Float(0.5f).Int32(id);
    ASSERT_TRUE(w.Save(base + ".apu"));
}

class ResultComparisonTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        // Bases carry no extension: the savers add .rsta, .apu or .lsta, and Compare adds .kep.
        oldBase = ScratchResultPath("old");
        newBase = ScratchResultPath("new");
        report = ScratchResultPath("report.txt");
        summary = ScratchResultPath("summary.txt");
    }
    void TearDown() override
    {
        // The summary grows with each comparison, so a leftover one would spoil the exact text
        // expected by a later test. The spring file is removed by name next to the static set.
        for (const std::string& base : {oldBase, newBase}) {
            TResStac::DeleteResultFiles(base);
            std::remove((base + ".apu").c_str());
        }
        std::remove(report.c_str());
        std::remove(summary.c_str());
        ResultFixture::TearDown();
    }
    void Compare(float threshold, bool onlyAbove)
    {
        // The comparison is given project names, yet the tests write only result files beside
        // them; it finds the sets by the path without its extension.
        CompareStaticResults(&document, (oldBase + ".kep").c_str(), (newBase + ".kep").c_str(), report.c_str(),
                             summary.c_str(), threshold, onlyAbove);
    }
    // The opening of each summary block: a rule of 79 colons and the new set's project name. The
    // old name is not part of it.
    std::string Head() const { return std::string(79, ':') + "\n" + newBase + ".kep\n"; }

    std::string oldBase, newBase, report, summary;
    // Both start out equal, so a test sets only the values or codes that are to differ.
    TSet before, after;
};

TEST(RelativeDifference, PercentOfTheSmallerValue)
{
    struct TCase {
        float a, b, d;
    } cases[] = {
        {0.000005f, 0.000008f, 0.0f}, {0.0f, 2.0f, 100.0f}, {2.0f, 3.0f, 50.0f},
        {3.0f, 2.0f, 50.0f},          {-2.0f, 2.0f, 200.0f}, {0.00002f, 0.0f, 100.0f},
        {10.0f, 11.0f, 10.0f},        {5.0f, 5.0f, 0.0f},
    };
    // The difference is divided by the smaller magnitude: 2 and 3 give 1 / 2 = 50 % in either
    // order, -2 and 2 give 4 / 2 = 200 %. A zero on one side gives a flat 100 %. For 0.000005 and
    // 0.000008 the ratio would be 60 %, but values this small both count as zero and give 0.
    for (const TCase& c : cases)
        EXPECT_FLOAT_EQ(c.d, RelativeDifference(c.a, c.b)) << c.a << " " << c.b;
}

TEST_F(ResultComparisonTest, IdenticalSetsWithSpringsLeaveTheReportEmpty)
{
    // A nonzero value present in both files, since both are saved from the same set.
    before.points[3] = 1.0f;
    before.Save(oldBase);
    before.Save(newBase);
    SaveSprings(oldBase, 2.0f, 77);
    SaveSprings(newBase, 2.0f, 77);
    Compare(1.0f, true);
    EXPECT_EQ("", ReadAll(report));
    // The spring block appears because both spring files exist; НЕТ stands for an empty list of
    // differing identifiers.
    EXPECT_TEXT_EQ(Head() + "\nПРУЖИНЫ С РАЗНЫМИ ID\nНЕТ\n", ReadAll(summary));

    // The summary collects one block per call.
    Compare(1.0f, true);
    EXPECT_EQ("", ReadAll(report));
    const std::string twice = ReadAll(summary);
    EXPECT_TEXT_EQ(Head() + "\nПРУЖИНЫ С РАЗНЫМИ ID\nНЕТ\n" + Head() + "\nПРУЖИНЫ С РАЗНЫМИ ID\nНЕТ\n", twice);
}

TEST_F(ResultComparisonTest, ADifferenceAtTheThresholdIsZeroInDetailAndKeptInTheSummary)
{
    before.points[0] = 10.0f; // run 1, point 0, Dx
    after.points[0] = 11.0f;
    before.points[1] = 4.0f;  // Dy of the same point: 4 against 5, 25 %
    after.points[1] = 5.0f;
    before.Save(oldBase);
    after.Save(newBase);
    // With onlyAbove off, the Dx line is written although 10 to 11 is exactly the threshold of 10
    // %. Its detail column then shows 0, while the summary keeps the true 10.
    Compare(10.0f, false);
    const std::string text = ReadAll(report);
    const std::string label = "Участок №1(0).  ";
    // The heading names the run by its end nodes, here from 5 to 3.
    EXPECT_NE(std::string::npos, text.find("\nПЕРЕМЕЩЕНИЯ УЧАСТОК №1 (5-3)\n"));
    EXPECT_NE(std::string::npos,
              text.find(label + "Dx" + General(20, 10.0) + General(20, 11.0) + General(15, 0.0) + "\n"))
        << Cp1251ToUtf8(text);
    // The second line of the point carries spaces in place of the label.
    EXPECT_NE(std::string::npos, text.find("\n" + std::string(label.size(), ' ') + "Dy" + General(20, 4.0) +
                                           General(20, 5.0) + General(15, 25.0) + "\n"));
    const std::string sum = ReadAll(summary);
    EXPECT_NE(std::string::npos, sum.find("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ ПЕРЕМЕЩЕНИЙ.\n"));
    EXPECT_NE(std::string::npos,
              sum.find(label + "Dx" + General(20, 10.0) + General(20, 11.0) + General(15, 10.0) + "\n"))
        << Cp1251ToUtf8(sum);
    // Without spring files nothing is said of springs.
    EXPECT_EQ(std::string::npos, sum.find("ПРУЖИНЫ"));
}

TEST_F(ResultComparisonTest, OnlyAboveWritesOnlyTheValuesPastTheThreshold)
{
    before.points[0] = 10.0f;
    after.points[0] = 11.0f;                 // 10 %: not above 10
    // Run 1's elbow: element 6 runs from its quarter point to its middle.
    before.forces[6 * 12 + 6] = 2.0f;        // end Px at the middle: 50 %
    after.forces[6 * 12 + 6] = 3.0f;
    before.forces[6 * 12 + 0] = 2.0f;        // start at the quarter point: not compared
    // 2 against 9 is 350 %, far past the threshold, so its absence from the report can only come
    // from this end being skipped.
    after.forces[6 * 12 + 0] = 9.0f;
    // Index 40 is the start stress of run 2's only element. Stresses are reported by point, so it
    // shows up as point 0 of run 2.
    before.stresses[4 * 10 + 0] = 100.0f;    // element 10 (run 2) start: its point 0
    after.stresses[4 * 10 + 0] = 130.0f;     // 30 %
    before.stresses[E * 4 + 2] = 100.0f;     // the second tee's value: 30 %
    after.stresses[E * 4 + 2] = 130.0f;
    // 0 against 999 would count as 100 % and be reported if allowables were compared.
    after.stresses[E * 4 + 3] = 999.0f;      // its allowable is not compared
    before.Save(oldBase);
    after.Save(newBase);
    Compare(10.0f, true);
    const std::string text = ReadAll(report);
    // A section with no line to show leaves out its heading too, in the report and in the summary.
    EXPECT_EQ(std::string::npos, text.find("ПЕРЕМЕЩЕНИЯ"));
    EXPECT_NE(std::string::npos, text.find("\nУСИЛИЯ. УЧАСТОК №1 (5-3)\n"));
    // Element 6 carries the label 5-г, where к marks its end and н its start.
    EXPECT_NE(std::string::npos, text.find("Участок №1 (эл-т 5-г к) Px" + General(20, 2.0) + General(20, 3.0) +
                                           General(15, 50.0) + "\n"))
        << Cp1251ToUtf8(text);
    EXPECT_EQ(std::string::npos, text.find("эл-т 5-г н"));
    EXPECT_NE(std::string::npos, text.find("\nНАПРЯЖЕНИЯ. УЧАСТОК №2 (3-7)\nЭтап"));
    EXPECT_NE(std::string::npos,
              text.find("Участок №2(0).  " + General(20, 100.0) + General(20, 130.0) + General(15, 30.0) + "\n"));
    const std::string sum = ReadAll(summary);
    EXPECT_EQ(std::string::npos, sum.find("ОТЛИЧИЕ ПЕРЕМЕЩЕНИЙ"));
    // The percent is written differently by section: forces have a short "  50%" here, stresses a
    // 15-wide field followed by the sign.
    EXPECT_NE(std::string::npos,
              sum.find("Участок №1 (эл-т 5-г к) Px" + General(20, 2.0) + General(20, 3.0) + "  50%\n"));
    EXPECT_NE(std::string::npos, sum.find("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАПРЯЖЕНИЙ.\n"));
    EXPECT_NE(std::string::npos, sum.find(General(15, 30.0) + "%\n"));
    // Tees: the block and its summary, each with the stage caption and columns.
    const std::string teeLine = "Тройник 7" + General(20, 100.0) + General(20, 130.0) + General(15, 30.0);
    // The searches below start from this position because other sections carry the same column
    // titles.
    const std::size_t teeBlock = text.find("\nНАПРЯЖЕНИЯ В ТРОЙНИКАХ\n");
    ASSERT_NE(std::string::npos, teeBlock) << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos,
              text.find("                Старый              Новый     Ошибка,%", teeBlock));
    EXPECT_NE(std::string::npos, text.find(teeLine + "\n", teeBlock)) << Cp1251ToUtf8(text);
    // Tee 3 has equal values in both sets, so it gets no line.
    EXPECT_EQ(std::string::npos, text.find("Тройник 3"));
    const std::size_t teeSummary = sum.find("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАПРЯЖЕНИЙ В ТРОЙНИКАХ\n");
    ASSERT_NE(std::string::npos, teeSummary) << Cp1251ToUtf8(sum);
    EXPECT_NE(std::string::npos, sum.find(teeLine + "%\n", teeSummary)) << Cp1251ToUtf8(sum);
}

TEST_F(ResultComparisonTest, DifferentStageCodesStopTheComparison)
{
    after.d = {2};
    before.Save(oldBase);
    after.Save(newBase);
    // A stage mismatch is both written to the report and thrown; nothing else has been written by
    // then, so the report is that one line.
    EXPECT_THROW_TEXT(Compare(0.0f, true), "НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ ПЕРЕМЕЩЕНИЙ");
    EXPECT_TEXT_EQ("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ ПЕРЕМЕЩЕНИЙ\n", ReadAll(report));

    after.d = {1};
    after.f = {1, 5};
    after.Save(newBase);
    // For forces a differing number of stages has its own message, while displacements report a
    // missing stage as differing codes.
    EXPECT_THROW_TEXT(Compare(0.0f, true), "НЕСОВПАДЕНИЕ КОЛИЧЕСТВА ЭТАПОВ ПО УСИЛИЯМ");

    // A new set with fewer displacement stages differs at the missing one.
    before.d = {1, 5};
    // Back to one force stage, so that the displacement stages are the only mismatch.
    after.f = {1};
    before.Save(oldBase);
    after.Save(newBase);
    EXPECT_THROW_TEXT(Compare(0.0f, true), "НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ ПЕРЕМЕЩЕНИЙ");
}

TEST_F(ResultComparisonTest, DifferentStressStageCountsSkipOnlyTheStresses)
{
    after.s = {1, 2};
    before.Save(oldBase);
    after.Save(newBase);
    SaveSprings(oldBase, 2.0f, 77);
    SaveSprings(newBase, 3.0f, 78);
    // Unlike the other kinds, a stress stage mismatch does not throw: it leaves a line in the
    // report and the comparison goes on to the springs.
    Compare(10.0f, true);
    const std::string text = ReadAll(report);
    EXPECT_NE(std::string::npos, text.find("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА ЭТАПОВ ПО НАПРЯЖЕНИЯМ\n"));
    // The springs are still compared: UK 2 against 3, and the identifiers.
    const std::string label = "Участок №1(2)    ";
    EXPECT_NE(std::string::npos, text.find("\nХАРАКТЕРИСТИКИ ПРУЖИН. УЧАСТОК №1 (5 - 3)\n"));
    EXPECT_NE(std::string::npos, text.find(label + " UK" + General(20, 2.0) + General(20, 3.0) + General(15, 50.0)));
    // Identifiers get a plain difference, old minus new, in place of a percentage: 77 - 78 = -1.
    EXPECT_NE(std::string::npos, text.find(std::string(label.size(), ' ') + " ID              77              78         -1\n"))
        << Cp1251ToUtf8(text);
    // The summary lists the two identifiers without the difference.
    EXPECT_NE(std::string::npos, ReadAll(summary).find("\nПРУЖИНЫ С РАЗНЫМИ ID\n" + label +
                                                       "              77              78\n"));
}

TEST_F(ResultComparisonTest, ASpringFileOfOtherRunsEndsOnlyTheSpringStep)
{
    // In a spring mode the static set itself would refuse the foreign
    // spring file; here only the comparison's own spring step reads it.
    document.NRSta = 2;
    before.Save(oldBase);
    before.Save(newBase);
    SaveSprings(oldBase, 2.0f, 77);
    TResultFileWriter w;
    // The file ends after a count of 2 runs against 1 in the old file, so the counts have to be
    // compared before any record is read.
    w.Int32(202505).Int32(2);
    ASSERT_TRUE(w.Save(newBase + ".apu"));
    Compare(0.0f, true);
    EXPECT_EQ("НЕСОВПАДЕНИЕ КОЛИЧЕСТВА УЧАСТКОВ С ПРУЖИНАМИ\n", ReadAll(report));

    // A file cut inside a record: what was read stays, nothing escapes.
    TResultFileWriter cut;
    // The record stops after UK; the second float and the identifier are absent.
    cut.Int32(202505).Int32(1).Int32(1).Int32(1).Int32(2).Float(2.0f);
    ASSERT_TRUE(cut.Save(newBase + ".apu"));
    EXPECT_NO_THROW(Compare(0.0f, true));
}

// Support loads: run 1's spring at section 2 and sliding support at
// section 3, then the node records of nodes 3 and 9.
void SaveLoads(const std::string& base, std::int32_t code, float slidePx, float nodeMz)
{
    TResultFileWriter w;
    w.Int32(202505).Int32(1).Int32(code);
    // Four records of six values: the spring, the sliding support, node 3 and node 9. slidePx is
    // the first component of the second record, nodeMz the last of the third.
    w.Repeat(0.0f, 6).Floats({slidePx, 0, 0, 0, 0, 0}).Floats({0, 0, 0, 0, 0, nodeMz}).Repeat(0.0f, 6);
    ASSERT_TRUE(w.Save(base + ".lsta"));
}

TEST_F(ResultComparisonTest, SupportLoadsOnRunsAndAtNodes)
{
    before.Save(oldBase);
    before.Save(newBase);
    SaveLoads(oldBase, 1, 4.0f, 2.0f);
    SaveLoads(newBase, 1, 5.0f, 3.0f);
    // Px 4 against 5 is 25 % and Mz 2 against 3 is 50 %, both past 10 %.
    Compare(10.0f, true);
    const std::string text = ReadAll(report);
    EXPECT_NE(std::string::npos, text.find("\nНАГРУЗКИ НА ОПОРНЫЕ КОНСТРУКЦИИ. Участок №1 (5-3)\n"));
    // The gap between label and component differs between report and summary, for runs and for
    // nodes, so the expected strings are not interchangeable.
    EXPECT_NE(std::string::npos,
              text.find("Участок №1(3).Px" + General(20, 4.0) + General(20, 5.0) + General(15, 25.0) + "\n"))
        << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find("\nНАГРУЗКИ НА ОПОРНЫЕ КОНСТРУКЦИИ В УЗЛАХ\n"));
    EXPECT_NE(std::string::npos, text.find("\t\t\t\t\t             Старый"));
    EXPECT_NE(std::string::npos,
              text.find("Узел №3.   Mz" + General(20, 2.0) + General(20, 3.0) + General(15, 50.0) + "\n"));
    const std::string sum = ReadAll(summary);
    EXPECT_NE(std::string::npos, sum.find("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАГРУЗОК НА ОПОРЫ. УЧАСТОК №1 (5-3)\n"))
        << Cp1251ToUtf8(sum);
    EXPECT_NE(std::string::npos,
              sum.find("Участок №1(3).  Px" + General(20, 4.0) + General(20, 5.0) + General(15, 25.0) + "\n"));
    EXPECT_NE(std::string::npos, sum.find("\nМАКСИМАЛЬНОЕ ОТЛИЧИЕ НАГРУЗОК В УЗЛАХ\n"));
    EXPECT_NE(std::string::npos,
              sum.find("Узел №3. Mz" + General(20, 2.0) + General(20, 3.0) + General(15, 50.0) + "\n"));

    // The values stay as they were; only the stage code changes, and that alone makes the
    // comparison throw.
    SaveLoads(newBase, 2, 5.0f, 3.0f);
    EXPECT_THROW_TEXT(Compare(10.0f, true), "НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ НАГРУЗОК");
    EXPECT_NE(std::string::npos, ReadAll(report).find("НЕСОВПАДЕНИЕ НОМЕРОВ ЭТАПОВ ДЛЯ НАГРУЗОК\n"));
}

TEST_F(ResultComparisonTest, BatchDriverEndsByWhatHappened)
{
    const std::string model = ScratchResultPath("model.kep");
    const std::string missing = model + ".missing";
    const std::string oldProject = oldBase + ".kep";
    const std::string newProject = newBase + ".kep";
    const char* failing[] = {"kestrune", "-cmpstac", missing.c_str(), oldProject.c_str(), newProject.c_str(),
                             report.c_str(), summary.c_str()};
    // Nothing was saved under the missing name, so the driver ends at loading the model. The short
    // form without the last three arguments is accepted.
    EXPECT_EQ(CompareBatchLoadFailed, RunCompareStaticBatch(7, failing));

    // The driver loads the model from a file, so the fixture's document has to be saved first.
    document.SaveToFile(model.c_str(), ProgramRelease);
    before.Save(oldBase);
    after.d = {4};
    after.Save(newBase);
    const char* raising[] = {"kestrune", "-cmpstac", model.c_str(), oldProject.c_str(), newProject.c_str(),
                             report.c_str(), summary.c_str(), "5", "x", "1"};
    // Stage 4 against 1 makes the comparison throw; the driver catches it and returns a code.
    EXPECT_EQ(CompareBatchRaised, RunCompareStaticBatch(10, raising));

    after.d = {1};
    after.Save(newBase);
    // The same arguments succeed once the stage codes agree, so the earlier result came from the
    // data alone.
    EXPECT_EQ(0, RunCompareStaticBatch(10, raising));
    // TearDown does not know this file.
    std::remove(model.c_str());
}

} // namespace
