/*
 * Exercises the converter at three levels: the mode names, the conversion from text to text, and
 * the whole program working on real files. Inputs are built as strings, and outputs are parsed
 * back into rows of numbers, so the checks compare values and not formatting. The program test
 * works in its own temporary folder and removes it at the end.
 */
#include "BrantelFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251Assert.h"
#include "TextTools.h"

namespace {
// A 1 Hz sine of amplitude 2 over 2 s, as the program writes it.
std::string SineInput(bool projections, const std::string& tail)
{
    std::string text;
    // 201 samples at a step of 0.01 cover 0 to 2 s with both ends included.
    const int n = 201;
    AppendFormat(text, "%d\n", n);
    for (int i = 0; i < n; ++i) {
        const double t = i * 0.01;
        const double a = 2.0 * std::sin(2.0 * std::numbers::pi * t);
        // The three components are the sine, its double and zero, so a swapped or repeated column
        // would show in the results.
        if (projections)
            AppendFormat(text, "%12g %12g %12g %12g\n", t, a, 2.0 * a, 0.0);
        else
            AppendFormat(text, "%12g %12g\n", t, a);
    }
    return text + tail;
}

// Reads numbers until one is missing and drops a row that is not complete. Empty output therefore
// gives no rows.
std::vector<std::vector<double>> Rows(const std::string& output, int columns)
{
    std::vector<std::vector<double>> rows;
    std::istringstream in(output);
    std::vector<double> row(columns);
    for (;;) {
        for (double& v : row)
            if (!(in >> v))
                return rows;
        rows.push_back(row);
    }
}
} // namespace

// The lower-case "-acs1" covers the comparison without letter case; an unknown name and a null
// argument must both be refused.
TEST(BrantelModes, TheFourModesAreKnown)
{
    TBrantelMode mode;
    ASSERT_TRUE(ParseBrantelMode("-ACS3", mode));
    EXPECT_EQ(TBrantelMode::Acs3, mode);
    ASSERT_TRUE(ParseBrantelMode("-acs1", mode));
    EXPECT_EQ(TBrantelMode::Acs1, mode);
    ASSERT_TRUE(ParseBrantelMode("-USHIRE3", mode));
    EXPECT_EQ(TBrantelMode::Ushire3, mode);
    ASSERT_TRUE(ParseBrantelMode("-USHIRE1", mode));
    EXPECT_EQ(TBrantelMode::Ushire1, mode);
    EXPECT_FALSE(ParseBrantelMode("-ACS2", mode));
    EXPECT_FALSE(ParseBrantelMode(nullptr, mode));
}

TEST(BrantelConvert, AccelerogramByProjectionsGivesOneRowPerAskedFrequency)
{
    std::string output;
    const std::string error =
        ConvertBrantelInput(TBrantelMode::Acs3, SineInput(true, "3\n100\n0.5\n50\n0.05\n0\n"), output);
    ASSERT_TEXT_EQ("", error);
    const auto rows = Rows(output, 4);
    ASSERT_EQ(3u, rows.size());
    // Rows in the asked order; the stiff one follows the ground (2 and 4).
    EXPECT_DOUBLE_EQ(100.0, rows[0][0]);
    EXPECT_NEAR(2.0, rows[0][1], 0.03);
    EXPECT_NEAR(4.0, rows[0][2], 0.06);
    EXPECT_NEAR(0.0, rows[0][3], 1e-12);
    EXPECT_DOUBLE_EQ(0.5, rows[1][0]);
    EXPECT_DOUBLE_EQ(50.0, rows[2][0]);
}

TEST(BrantelConvert, BroadeningTakesTheNeighbouringPeak)
{
    std::string plain;
    std::string broad;
    // The two inputs differ only in the last number, 0 or 15 % broadening, so any difference in
    // the results comes from it.
    ASSERT_TEXT_EQ("", ConvertBrantelInput(TBrantelMode::Acs1, SineInput(false, "2\n1\n1.1\n0.05\n0\n"), plain));
    ASSERT_TEXT_EQ("", ConvertBrantelInput(TBrantelMode::Acs1, SineInput(false, "2\n1\n1.1\n0.05\n15\n"), broad));
    const auto p = Rows(plain, 2);
    const auto b = Rows(broad, 2);
    ASSERT_EQ(2u, p.size());
    ASSERT_EQ(2u, b.size());
    // The resonant 1 Hz value reaches 1.1 Hz when broadened by 15 %.
    EXPECT_GT(p[0][1], p[1][1]);
    // The window of 1.1 Hz runs from 0.935 to 1.265 and contains 1 Hz. The larger value is taken
    // over unchanged, so both outputs print the same digits and can be compared exactly.
    EXPECT_DOUBLE_EQ(p[0][1], b[1][1]);

    std::string spectrum;
    ASSERT_TEXT_EQ("", ConvertBrantelInput(TBrantelMode::Ushire1, "3\n1 1\n1.5 5\n3 1\n60\n", spectrum));
    const auto s = Rows(spectrum, 2);
    ASSERT_EQ(3u, s.size());
    EXPECT_DOUBLE_EQ(5.0, s[0][1]); // 1 + 60 % reaches 1.5 Hz, 3 - 60 % too
    EXPECT_DOUBLE_EQ(5.0, s[2][1]);
}

TEST(BrantelConvert, MalformedInputIsRefusedWithoutOutput)
{
    // Most cases alter one place of the valid ACS1 text "2\n0 1\n1 2\n1\n1\n0.05\n0\n". Read as
    // ACS3, that same text gives up all eight numbers after the count as two rows, and the
    // conversion then fails because no frequency count is left.
    const struct {
        TBrantelMode mode;
        std::string input;
    } cases[] = {
        {TBrantelMode::Acs1, ""},
        {TBrantelMode::Acs1, "-1\n"},
        {TBrantelMode::Acs1, "2000000000\n0 1\n1 2\n1\n1\n0.05\n0\n"},  // count beyond the file
        {TBrantelMode::Acs1, "2.5\n0 1\n1 2\n1\n1\n0.05\n0\n"},         // count not whole
        {TBrantelMode::Acs1, "2\n0 1\n0 2\n1\n1\n0.05\n0\n"},           // time does not increase
        {TBrantelMode::Acs1, "2\n0 1\n1 nan\n1\n1\n0.05\n0\n"},         // not a finite number
        {TBrantelMode::Acs1, "2\n0 1\n1 2x\n1\n1\n0.05\n0\n"},          // not a number
        {TBrantelMode::Acs1, "2\n0 1\n1 2\n1\n1\n1\n0\n"},              // critical damping
        {TBrantelMode::Acs1, "2\n0 1\n1 2\n1\n-1\n0.05\n0\n"},          // negative frequency
        {TBrantelMode::Acs1, "2\n0 1\n1 2\n1\n1\n0.05\n"},              // no broadening
        {TBrantelMode::Acs3, "2\n0 1\n1 2\n1\n1\n0.05\n0\n"},           // rows too short
        {TBrantelMode::Ushire1, "2\n2 1\n1 5\n10\n"},                   // frequencies decrease
        {TBrantelMode::Ushire1, "2\n1 1\n2 5\n100\n"},                  // broadening out of range
    };
    for (const auto& c : cases) {
        // Starts with old content, so the empty result below proves that a failed conversion
        // clears the string.
        std::string output = "stale";
        EXPECT_NE("", ConvertBrantelInput(c.mode, c.input, output)) << c.input;
        EXPECT_EQ("", output) << c.input;
    }
}

TEST(BrantelProgram, ExitsWithOneOnSuccessAndZeroOnFailure)
{
    // mkdtemp writes the final name into this array, so it has to be writable and cannot be a
    // pointer to a literal.
    char pattern[] = "/tmp/kestrune-brantel-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string in = folder + "/IN_1.txt";
    const std::string out = folder + "/OUT_1.txt";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program reads it.
    std::ofstream(in) << "3\n1 1\n2 5\n3 1\n10\n";

    // argv needs writable characters, which data() of a non-const string gives. The strings must
    // outlive the calls because argv holds only pointers.
    std::string mode = "-USHIRE1";
    std::vector<char*> argv = {const_cast<char*>("brantel"), mode.data(), const_cast<char*>(in.c_str()),
                               const_cast<char*>(out.c_str())};
    EXPECT_EQ(1, BrantelMain(4, argv.data()));
    std::ifstream result(out);
    std::stringstream text;
    text << result.rdbuf();
    EXPECT_EQ(3u, Rows(text.str(), 2).size());

    // The good output is deleted first, so the check at the end can show that none of the three
    // failing calls created a file.
    std::filesystem::remove(out);
    std::string wrong = "-ACS9";
    argv[1] = wrong.data();
    EXPECT_EQ(0, BrantelMain(4, argv.data()));
    EXPECT_EQ(0, BrantelMain(2, argv.data()));
    std::ofstream(in) << "garbage\n";
    // The valid mode is put back so that the last call gets as far as the input and fails on its
    // content, not on the arguments.
    argv[1] = mode.data();
    EXPECT_EQ(0, BrantelMain(4, argv.data()));
    EXPECT_FALSE(std::filesystem::exists(out));
    std::filesystem::remove_all(folder);
}
