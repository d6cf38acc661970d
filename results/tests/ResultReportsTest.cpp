// The text tables of displacements, end forces and stresses of the item
// read last: decimals chosen per run, the elbow points left out, the labels
// of rows and the local-axes note.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "NormTable.h"
#include "ResultFileWriter.h"
#include "ResultFixture.h"
#include "ResultSeries.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The data lines of the tables: those that start with the given prefix and
// hold a number field.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

class ResultReportsTest : public ResultFixture {
protected:
    void SetUp() override
    {
        ResultFixture::SetUp();
        results = std::make_unique<TTestResults>(&document);
        results->SetKindLabel("СТАЦ");
        path = ScratchResultPath("report.txt");
    }
    void TearDown() override
    {
        results.reset();
        std::remove(path.c_str());
        ResultFixture::TearDown();
    }

    std::unique_ptr<TTestResults> results;
    std::string path;
};

TEST_F(ResultReportsTest, DisplacementDecimalsFollowTheLargestLinearValueOfTheRun)
{
    // Run 1 (11 points, elbow from point 5): section 3 moves 0.01 mm along X;
    // a second value anywhere in the run decides between 2 and 1 decimals.
    struct TCase {
        float other;
        const char* line;
    } cases[] = {
        {0.011f, "\t   |   3 |    0.01|    0.00|    0.00|  0.00000|  0.00000|  0.00000|"},
        {-0.012f, "\t   |   3 |     0.0|     0.0|     0.0|  0.00000|  0.00000|  0.00000|"},
    };
    for (const TCase& c : cases) {
        TRunResult& run = results->RunResults[0];
        for (TSixValues& v : run.Displacements)
            v = TSixValues{};
        run.Displacements[3].Values[0] = 0.01f;
        run.Displacements[10].Values[2] = c.other;
        results->WriteDisplacementReport(path.c_str(), TResultSelector{0, 1, -1, 0}, true);
        const std::vector<std::string> lines = Lines(ReadAll(path));
        const auto rows = LinesStartingWith(lines, "\t   |   3 |");
        ASSERT_EQ(1u, rows.size());
        EXPECT_TEXT_EQ(c.line, rows[0]);
    }
}

TEST_F(ResultReportsTest, DisplacementTableShowsTheElbowMiddleOnlyAndClosesWithTheKindLabel)
{
    results->RunResults[0].Displacements[7].Values[3] = 0.125f;
    results->WriteDisplacementReport(path.c_str(), TResultSelector{0, 1, -1, 0}, true);
    const std::string text = ReadAll(path);
    const std::vector<std::string> lines = Lines(text);
    // The first run: separator, two blank lines' worth, branch, title.
    const std::string separator =
        " :::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::\n\n";
    ASSERT_EQ(82u, separator.size());
    EXPECT_EQ(0u, text.find(separator));
    EXPECT_TEXT_EQ(std::string("\t   Результаты расчета по ") + GetNormBranchName(document.NormCode) + ".", lines[2]);
    EXPECT_TRUE(lines[3].size() > 20 && lines[3].substr(lines[3].size() - 19) == ". Участок   5-3 (1)");
    EXPECT_TEXT_EQ("\t   +    5-3     ------------- Перемещения в глобальной СК --------+", lines[4]);
    // Sections 0 to 7 and the elbow middle: nine rows, the arc's quarter
    // points are not printed.
    std::vector<std::string> rows;
    for (std::size_t i = 7; i < lines.size() && lines[i].compare(0, 6, "\t   | ") == 0; ++i)
        rows.push_back(lines[i]);
    ASSERT_EQ(9u, rows.size());
    EXPECT_TEXT_EQ("\t   |   5 |", rows[5].substr(0, 11));
    EXPECT_TEXT_EQ("\t   | гиб |    0.00|    0.00|    0.00|  0.12500|  0.00000|  0.00000|", rows[6]);
    EXPECT_TEXT_EQ("\t   |   6 |", rows[7].substr(0, 11));
    EXPECT_TEXT_EQ("\t   +-----+--------+--------+--------+---------+--     СТАЦ      --+", lines[7 + rows.size()]);
    // Global axes: no note.
    EXPECT_EQ(std::string::npos, text.find("Примечание"));
    // Three runs, one separator each.
    std::size_t separators = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
        ++separators;
    EXPECT_EQ(3u, separators);
}

TEST_F(ResultReportsTest, LocalDisplacementsTurnIntoTheRunFrameAndGetTheNote)
{
    // Run 2 runs along X: a move along X is along the pipe, the Z' column.
    results->RunResults[1].Run->UpdateGeometry();
    results->RunResults[1].Displacements[0].Values[0] = 2.5f;
    results->WriteDisplacementReport(path.c_str(), TResultSelector{0, 1, -1, 0}, false);
    const std::string text = ReadAll(path);
    EXPECT_NE(std::string::npos,
              text.find("\t   |   0 |     0.0|     0.0|     2.5|  0.00000|  0.00000|  0.00000|\n"))
        << Cp1251ToUtf8(text);
    EXPECT_NE(std::string::npos, text.find("Перемещения в локальной СК ---------+"));
    EXPECT_NE(std::string::npos,
              text.find("\t   +------ Примечание:  направление осей в локальной системе -----+\n"
                        "\t   +- Элемент -+------ X' ------+------ Y' ------+----- Z' -------+\n"));
}

TEST_F(ResultReportsTest, ForceMomentsGetThreeDecimalsOnlyAboveTen)
{
    struct TCase {
        float moment;
        const char* start;
    } cases[] = {
        {10.0f, "\t   |  0-1   |    1.25|    0.00|    0.00|    10.0|     0.0|     0.0|"},
        {10.5f, "\t   |  0-1   |    1.25|    0.00|    0.00|  10.500|   0.000|   0.000|"},
    };
    for (const TCase& c : cases) {
        TRunResult& run = results->RunResults[0];
        run.Elements[0].StartForces[0] = 1.25f;
        run.Elements[0].StartForces[3] = c.moment;
        results->WriteForceReport(path.c_str(), TResultSelector{0, 1, -1, 0}, true);
        const std::vector<std::string> lines = Lines(ReadAll(path));
        // Run 1's first element; run 2 has one of the same label.
        const auto rows = LinesStartingWith(lines, "\t   |  0-1   |");
        ASSERT_EQ(2u, rows.size());
        EXPECT_TEXT_EQ(c.start, rows[0]);
    }
}

TEST_F(ResultReportsTest, LocalForceTablesTurnEveryEndIntoItsElementFrame)
{
    // Run 2 runs along +X: a force along X is the axial Nz' at both ends.
    results->RunResults[1].Run->UpdateGeometry();
    TElementResult& element = results->RunResults[1].Elements[0];
    element.StartForces[0] = 2.5f;
    element.EndForces[0] = -1.0f;
    results->WriteForceReport(path.c_str(), TResultSelector{0, 1, -1, 0}, false);
    const std::string text = ReadAll(path);
    const std::vector<std::string> lines = Lines(text);
    const auto rows = LinesStartingWith(lines, "\t   |  0-1   |");
    ASSERT_EQ(2u, rows.size());
    EXPECT_TEXT_EQ("\t   |  0-1   |    0.00|    0.00|    2.50|     0.0|     0.0|     0.0|", rows[1]);
    const auto at = std::find(lines.begin(), lines.end(), rows[1]);
    ASSERT_NE(lines.end(), at + 1);
    EXPECT_TEXT_EQ("\t   |        |    0.00|    0.00|   -1.00|     0.0|     0.0|     0.0|", *(at + 1));
    EXPECT_EQ(3u, LinesStartingWith(lines, "\t   +  эл-т  +-- Nx' -+-- Ny' -+-- Nz' -+-- Mx' -+-- My' -+-- Mz' -+").size());
    EXPECT_EQ(3, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                  return line.size() > 54 && line.compare(0, 5, "\t   +") == 0 &&
                         line.find(" -------- Усилия и моменты в локальной СК ---------+") != std::string::npos;
              }));
    EXPECT_EQ(3u, LinesStartingWith(lines, "\t   +------ Примечание:  направление осей в локальной системе -----+").size());
    EXPECT_TRUE(LinesStartingWith(lines, "\t   +  эл-т  +-- Px --+").empty());
}

TEST_F(ResultReportsTest, ForceRowsAreLabelledBySectionsWithTheElbowOnce)
{
    results->WriteForceReport(path.c_str(), TResultSelector{0, 1, -1, 0}, true);
    const std::vector<std::string> lines = Lines(ReadAll(path));
    // Run 1: elements 0 to 9; those starting at the elbow's quarter points
    // (6 and 8) are left out, the one at its middle is "гиб".
    std::vector<std::string> labels;
    for (std::size_t i = 7; i < lines.size() && lines[i].compare(0, 5, "\t   |") == 0; i += 2)
        labels.push_back(lines[i].substr(5, 8));
    const std::vector<std::string> expected = {"  0-1   ", "  1-2   ", "  2-3   ", "  3-4   ",
                                               "  4-5   ", "  5-6   ", "  гиб   ", "  6-7   "};
    ASSERT_EQ(expected.size(), labels.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TEXT_EQ(expected[i], labels[i]);
    EXPECT_TEXT_EQ("\t   |        |    0.00|    0.00|    0.00|     0.0|     0.0|     0.0|", lines[8]);
    // Run 3 has a single point: its table has no rows.
    std::size_t last = lines.size() - 1;
    while (last > 0 && lines[last].empty())
        --last;
    EXPECT_TEXT_EQ("\t   +--------+--------+--------+--------+--------+     СТАЦ      --+", lines[last]);
    EXPECT_TEXT_EQ("\t   +  эл-т  +-- Px --+-- Py --+-- Pz --+-- Mx --+-- My --+-- Mz --+", lines[last - 1]);
}

TEST_F(ResultReportsTest, StressRowsAreLabelledByResultPoints)
{
    TElementResult& element = results->RunResults[0].Elements[0];
    element.StartStress = 101.5f;
    element.StartAllowable = 210.0f;
    element.EndStress = 99.25f;
    element.EndAllowable = 210.0f;
    results->WriteStressReport(path.c_str(), TResultSelector{0, 1, -1, 0});
    const std::string text = ReadAll(path);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_TEXT_EQ("\t   \t   +-   5-3    -+-------------------------+", lines[4]);
    EXPECT_TEXT_EQ("                   |     0-1    |      101.50|      210.00|", lines[7]);
    EXPECT_TEXT_EQ("                   |            |       99.25|      210.00|", lines[8]);
    // An element without an allowable (the solver wrote 0) shows it as not computed.
    EXPECT_TEXT_EQ("                   |     1-2    |        0.00|  не вычисл.|", lines[9]);
    // Every element of run 1, the elbow's too: ten pairs of rows.
    EXPECT_TEXT_EQ("\t   \t   +------------+--------     СТАЦ      --+", lines[7 + 20]);
    // Each run's table ends with two line feeds, the report with two more.
    EXPECT_EQ(text.size() - 7, text.rfind("--+\n\n\n\n"));
}

// A series row of a section's stresses: a 0 allowable (the solver computed
// none) reads as not computed, in the number's field.
TEST(StressPairRowTest, AZeroAllowableIsShownAsNotComputed)
{
    const auto field = [](const std::string& text) { return " " + std::string(15 - text.size(), ' ') + text; };
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    TStressPairs pairs;
    pairs.Values[0] = 100.0f;
    pairs.Values[1] = 0.0f;
    pairs.Values[2] = 50.0f;
    pairs.Values[3] = 210.0f;
    WriteStressPairRow(stream, 0, 0.0, pairs);
    std::rewind(stream);
    std::string text;
    for (int c; (c = std::fgetc(stream)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(stream);
    EXPECT_TEXT_EQ("    1 " + field("0.000000") + field("100.000000") + field("не вычисл.") + "\n" +
                       std::string(22, ' ') + field("50.000000") + field("210.000000") + "\n",
                   text);
}

TEST_F(ResultReportsTest, AFileThatCannotBeMadeGetsNothing)
{
    const std::string missing = testing::TempDir() + "no_such_folder_h/report.txt";
    results->WriteDisplacementReport(missing.c_str(), TResultSelector{0, 1, -1, 0}, true);
    results->WriteForceReport(missing.c_str(), TResultSelector{0, 1, -1, 0}, true);
    results->WriteStressReport(missing.c_str(), TResultSelector{0, 1, -1, 0});
    EXPECT_FALSE(std::ifstream(missing).good());
}

} // namespace
