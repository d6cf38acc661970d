/*
 * Tests the conversion of acceleration records into spectra by a separate converter program, both
 * through ConvertToSpectrum and through RunBrantel directly. The fixture gives each test a
 * temporary folder and settings that point at the real converter. UseFakeConverter swaps in a
 * shell script with fixed output and exit code, so it has to be called before the conversion it is
 * meant to serve. The tests then compare the input the script received, the rows read back and the
 * status, and several check that no work files are left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "AccelerogramConversion.h"
#include "ChildProcess.h"
#include "Cp1251Assert.h"

#ifndef KESTRUNE_BRANTEL_FOLDER
#error "the tests need the converter's folder"
#endif

namespace fs = std::filesystem;

namespace {

// The folder tree and the settings are built anew for each test, so a test may redirect either
// folder without restoring it.
class AccelerogramConversionTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-conversion-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array. A
        // failure here ends SetUp before any folder is made.
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        fs::create_directory(root / "work");
        fs::create_directory(root / "fake");
        settings.ProgramFolder = KESTRUNE_BRANTEL_FOLDER;
        settings.WorkParent = (root / "work").string();
    }
    void TearDown() override
    {
        // The environment belongs to the whole process and would otherwise carry over into the
        // next test.
        unsetenv("KESTRUNE_FAKE_COPY");
        fs::remove_all(root);
    }

    // A stand-in converter that keeps a copy of its input, writes the
    // output text given and exits with the code.
    void UseFakeConverter(const std::string& output, int exitCode, const char* extra = "")
    {
        // The script reads its input path from the second argument and its output path from the
        // third. The output text serves as a printf format, so "\\n" in a test becomes a line
        // break there and a percent sign would be taken as a conversion. The extra commands run
        // before the copy is made.
        const fs::path script = root / "fake" / BrantelProgramName;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(script) << "#!/bin/sh\n"
                              << extra << "cp \"$2\" \"$KESTRUNE_FAKE_COPY\"\nprintf '" << output
                              << "' > \"$3\"\nexit " << exitCode << "\n";
        fs::permissions(script, fs::perms::owner_all);
        // The copy lies outside the work folder, so it does not disturb the check that this folder
        // is empty.
        setenv("KESTRUNE_FAKE_COPY", (root / "input-copy.txt").c_str(), 1);
        settings.ProgramFolder = (root / "fake").string() + "/";
    }
    std::string InputCopy() const
    {
        // If the script never ran, the stream does not open and the returned text is empty.
        std::ifstream in(root / "input-copy.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool WorkFolderIsEmpty() const { return fs::is_empty(root / "work"); }

    // Gives 401 points 0.01 s apart, which is four periods of a 1 Hz sine. Ay is twice and Az half
    // of Ax, so an amplitude of 300 peaks at 300, 600 and 150, first at point 25 (0.25 s).
    static TSeismAffect Sine(std::int32_t kind, float amplitude)
    {
        TSeismAffect action(kind);
        for (int i = 0; i <= 400; ++i) {
            const float t = 0.01f * float(i);
            const float a = amplitude * float(std::sin(2.0 * std::numbers::pi * t));
            action.AppendPoint(t, a, 2.0f * a, 0.5f * a);
        }
        return action;
    }

    fs::path root;
    TBrantelSettings settings;
};

} // namespace

TEST_F(AccelerogramConversionTest, ASpectrumIsNotConvertedAndNoFileIsWritten)
{
    // The script would deliver a valid row with a successful code, so a null result can only come
    // from the refusal of the kind.
    UseFakeConverter("1 1\\n", 1);
    for (std::int32_t kind : {SeismSpectrumProjections, SeismSpectrumModulus, 0}) {
        TSeismAffect spectrum(kind);
        spectrum.AppendPoint(1, 1, 1, 1);
        const float f[] = {1.0f};
        EXPECT_EQ(nullptr, spectrum.ConvertToSpectrum(f, 1, 0.05f, 0, settings));
    }
    EXPECT_TRUE(WorkFolderIsEmpty());
    // The script copies its input as soon as it runs, so a missing copy shows that it was not
    // started.
    EXPECT_FALSE(fs::exists(root / "input-copy.txt"));
}

TEST_F(AccelerogramConversionTest, InputCarriesTheScaledRowsAndTheSettings)
{
    UseFakeConverter("1 2 3 4\\n", 1);
    TSeismAffect action(SeismAccelerogramProjections);
    // ScaleY is left alone. The first row 1, 2, 4 becomes 2, 2, 2 and the second row -1.5, 0.25, 8
    // becomes -3, 0.25, 4.
    action.ScaleX = 2.0f;
    action.ScaleZ = 0.5f;
    action.AccelerationUnit = SeismUnitG; // stays in its own unit
    action.AppendPoint(0.0f, 1.0f, 2.0f, 4.0f);
    action.AppendPoint(0.01f, -1.5f, 0.25f, 8.0f);
    const float f[] = {0.5f, 20.0f};
    ASSERT_NE(nullptr, action.ConvertToSpectrum(f, 2, 0.02f, 10.0f, settings));
    // The input holds the point count, the rows in columns twelve wide with a space between, the
    // frequency count, the frequencies, and then the last two numbers of the call. The text is
    // compared exactly, so any change of width or precision shows here.
    EXPECT_EQ("2\n"
              "           0            2            2            2\n"
              "        0.01           -3         0.25            4\n"
              "2\n"
              "         0.5\n"
              "          20\n"
              "0.02\n"
              "10\n",
              InputCopy());

    // By modulus only scale X applies.
    TSeismAffect modulus(SeismAccelerogramModulus);
    // The value 2 must arrive as 6; a trace of the factor 5 would mean that ScaleY was applied.
    modulus.ScaleX = 3.0f;
    modulus.ScaleY = 5.0f;
    modulus.AppendPoint(0.5f, 2.0f);
    // The count of 1 passes only the first of the two frequencies.
    ASSERT_NE(nullptr, modulus.ConvertToSpectrum(f, 1, 0.05f, 0.0f, settings));
    EXPECT_EQ("1\n         0.5            6\n1\n         0.5\n0.05\n0\n", InputCopy());
    EXPECT_TRUE(WorkFolderIsEmpty());
}

TEST_F(AccelerogramConversionTest, OutputRowsBecomeTheSpectrum)
{
    // Rows stop at the empty last line, a short row or a word.
    const struct {
        // Each output is paired with the number of rows to be kept. Reading ends at the first bad
        // row: after "3 x" the good row "5 6" is no longer taken. A nan counts as bad too.
        const char* output;
        int rows;
    } cases[] = {
        {"1 2\\n3 4\\n\\n", 2},
        {"1 2\\n3\\n", 1},
        {"1 2\\n3 x\\n5 6\\n", 1},
        {"1 nan\\n", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        UseFakeConverter(c.output, 1);
        const TSeismAffect action = Sine(SeismAccelerogramModulus, 1.0f);
        const float f[] = {1.0f};
        const auto result = action.ConvertToSpectrum(f, 1, 0.05f, 0, settings);
        // Output without a usable row still gives a spectrum, just one with no points; null is
        // kept for a run that failed.
        ASSERT_NE(nullptr, result) << c.output;
        EXPECT_EQ(SeismSpectrumModulus, result->Kind);
        EXPECT_EQ(c.rows, result->GetPointCount()) << c.output;
        if (c.rows > 0) {
            EXPECT_EQ(1.0f, result->Points[0].X);
            EXPECT_EQ(2.0f, result->Points[0].Ax);
            EXPECT_EQ(0.0f, result->Points[0].Ay);
            EXPECT_EQ(0.0f, result->Points[0].Az);
        }
    }
    EXPECT_TRUE(WorkFolderIsEmpty());
}

TEST_F(AccelerogramConversionTest, ExitCodeZeroAndStartFailuresGiveNone)
{
    const TSeismAffect action = Sine(SeismAccelerogramModulus, 1.0f);
    const float f[] = {1.0f};
    // The script writes a good row here as well, so the null result is due to the exit code alone.
    UseFakeConverter("1 2\\n", 0);
    EXPECT_EQ(nullptr, action.ConvertToSpectrum(f, 1, 0.05f, 0, settings));
    // Any other code is success.
    UseFakeConverter("1 2\\n", 7);
    EXPECT_NE(nullptr, action.ConvertToSpectrum(f, 1, 0.05f, 0, settings));

    // This folder is never created, so there is no program to start. The conversion reports it as
    // null, the direct run as NotStarted.
    settings.ProgramFolder = (root / "nowhere").string() + "/";
    EXPECT_EQ(nullptr, action.ConvertToSpectrum(f, 1, 0.05f, 0, settings));
    const TBrantelRun run = RunBrantel(TBrantelRunMode::Acs1, "1\n0 0\n1\n1\n0\n0\n", settings);
    EXPECT_EQ(TBrantelStatus::NotStarted, run.Status);

    // The program folder is still the missing one, yet the status is NoWorkFolder: the work folder
    // is dealt with before the program is started.
    settings.WorkParent = (root / "missing").string();
    EXPECT_EQ(TBrantelStatus::NoWorkFolder,
              RunBrantel(TBrantelRunMode::Acs1, "", settings).Status);
    // This looks at the first work parent and shows that the runs which could not start left no
    // files there.
    EXPECT_TRUE(WorkFolderIsEmpty());
}

namespace {
// Lets the wait run and asks to stop from the step given on (0: never).
class TStoppingWaitPort : public TChildWaitPort {
public:
    // The port is registered exactly as long as the object lives. Two of them must not overlap,
    // because the destructor of either sets the port to null.
    explicit TStoppingWaitPort(int stopAt) : StopAt(stopAt) { SetChildWaitPort(this); }
    ~TStoppingWaitPort() override { SetChildWaitPort(nullptr); }
    void BeginChildWait(const std::string& caption) override { Captions.push_back(caption); }
    // Returning true asks for the stop. With StopAt 5 the first four steps answer false and the
    // fifth true; with 0 the steps are not even counted.
    bool ChildWaitStep(int ms) override
    {
        ::usleep(static_cast<useconds_t>(ms) * 1000);
        return StopAt > 0 && ++Steps >= StopAt;
    }
    void EndChildWait() override { ++Ends; }

    int StopAt;
    int Steps = 0;
    int Ends = 0;
    std::vector<std::string> Captions;
};
} // namespace

TEST_F(AccelerogramConversionTest, TheConverterIsWaitedForUntilItEndsOrTheUserStopsIt)
{
    // No time limit: a slow converter's result is taken.
    UseFakeConverter("1 2\\n", 1, "sleep 1\n");
    {
        // The inner block destroys this port before the next one is built; otherwise its
        // destructor would unregister the later port.
        TStoppingWaitPort patient(0);
        const TBrantelRun run = RunBrantel(TBrantelRunMode::Ushire1, "1\n1 1\n10\n", settings);
        EXPECT_EQ(TBrantelStatus::Done, run.Status);
        ASSERT_EQ(1u, run.Rows.size());
        EXPECT_EQ(2.0f, run.Rows[0].Ax);
        // The whole vector is compared, so a second caption for the same wait would fail as well.
        EXPECT_EQ(std::vector<std::string>{BrantelWaitCaption}, patient.Captions);
        EXPECT_EQ(1, patient.Ends);
    }
    UseFakeConverter("1 2\\n", 1, "sleep 30\n");
    // The script sleeps far longer than five wait steps take, so the run ends through the stop
    // request.
    TStoppingWaitPort impatient(5);
    const TBrantelRun run = RunBrantel(TBrantelRunMode::Ushire1, "1\n1 1\n10\n", settings);
    EXPECT_EQ(TBrantelStatus::Stopped, run.Status);
    EXPECT_TRUE(run.Rows.empty());
    // EndChildWait has to follow a stopped wait too, and only once.
    EXPECT_EQ(1, impatient.Ends);
    EXPECT_TRUE(WorkFolderIsEmpty());
}

TEST_F(AccelerogramConversionTest, TheSuitesConverterComputesTheSpectrumInTheSourceUnit)
{
    // 300 cm/s^2 at 1 Hz: a stiff oscillator follows the ground; the result
    // is labelled cm/s^2 like its values, so the data file gets 3 m/s^2.
    const TSeismAffect action = Sine(SeismAccelerogramProjections, 300.0f);
    TSeismAffect source = action;
    source.AccelerationUnit = SeismUnitCmPerS2;
    // The frequencies are deliberately not ascending; the points must come back in the order asked
    // for, with 100 Hz first.
    const float f[] = {100.0f, 1.0f};
    const auto result = source.ConvertToSpectrum(f, 2, 0.05f, 0, settings);
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(SeismSpectrumProjections, result->Kind);
    EXPECT_EQ(SeismUnitCmPerS2, result->AccelerationUnit);
    EXPECT_EQ(SeismFrequencyHz, result->FrequencyUnit);
    ASSERT_EQ(2, result->GetPointCount());
    EXPECT_EQ(100.0f, result->Points[0].X);
    // The tolerances are one percent of the peaks 300, 600 and 150 that Sine puts into the three
    // directions.
    EXPECT_NEAR(300.0, result->Points[0].Ax, 3.0);
    EXPECT_NEAR(600.0, result->Points[0].Ay, 6.0);
    EXPECT_NEAR(150.0, result->Points[0].Az, 1.5);
    // At resonance it is amplified.
    EXPECT_GT(result->Points[1].Ax, 3 * 300.0);

    std::FILE* file = std::tmpfile();
    ASSERT_NE(nullptr, file);
    TSeismAffect stiff(SeismSpectrumProjections);
    stiff.AccelerationUnit = result->AccelerationUnit;
    // Only the 100 Hz point is written, so its row is the one that the second fgets picks up.
    stiff.Points = {result->Points[0]};
    stiff.WriteDat(file, 1);
    std::rewind(file);
    char line[200];
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
    // The second read overwrites the first line, which is not needed.
    ASSERT_NE(nullptr, std::fgets(line, sizeof line, file));
    std::fclose(file);
    float x = 0, ax = 0;
    ASSERT_EQ(2, std::sscanf(line, "%f,%f", &x, &ax));
    // 300 cm/s^2 divided by 100 gives 3 m/s^2, again within one percent.
    EXPECT_NEAR(3.0, ax, 0.03);

    // By modulus: a spectrum by modulus with ay = az = 0.
    TSeismAffect modulus = Sine(SeismAccelerogramModulus, 1.0f);
    const auto byModulus = modulus.ConvertToSpectrum(f, 2, 0.05f, 0, settings);
    ASSERT_NE(nullptr, byModulus);
    EXPECT_EQ(SeismSpectrumModulus, byModulus->Kind);
    ASSERT_EQ(2, byModulus->GetPointCount());
    EXPECT_EQ(0.0f, byModulus->Points[1].Ay);
    EXPECT_EQ(0.0f, byModulus->Points[1].Az);
    EXPECT_TRUE(WorkFolderIsEmpty());
}

TEST_F(AccelerogramConversionTest, TheSuitesConverterBroadensASpectrum)
{
    std::vector<TSeismPoint> rows = {{1, 1, 2, 3}, {1.05f, 5, 6, 7}, {3, 1, 1, 1}};
    const TBrantelRun run = RunBrantel(TBrantelRunMode::Ushire3, FormatBrantelSpectrumInput(true, rows, 10), settings);
    ASSERT_EQ(TBrantelStatus::Done, run.Status);
    ASSERT_EQ(3u, run.Rows.size());
    // 1 Hz + 10 % reaches 1.1 Hz and so takes in the row at 1.05 Hz, whose larger values 5 and 6
    // replace 1 and 2.
    EXPECT_FLOAT_EQ(5.0f, run.Rows[0].Ax);
    EXPECT_FLOAT_EQ(6.0f, run.Rows[0].Ay);
    // 3 Hz - 10 % lies between 1.05 Hz (7) and 3 Hz (1).
    EXPECT_NEAR(1.0 + 0.3 / 1.95 * 6.0, run.Rows[2].Az, 1e-5);
    // A malformed input makes it fail.
    EXPECT_EQ(TBrantelStatus::Failed, RunBrantel(TBrantelRunMode::Ushire3, "x\n", settings).Status);
}

TEST_F(AccelerogramConversionTest, FileNamesTakeTheFirstFreeNumber)
{
    const std::string folder = (root / "work").string() + "/";
    // IN_1 and IN_2 are taken, so the input gets number 3. The output is numbered separately and
    // still gets 1.
    std::ofstream(folder + "IN_1.txt") << "old";
    std::ofstream(folder + "IN_2.txt") << "old";
    std::string in;
    std::string out;
    MakeBrantelFileNames(folder.c_str(), in, out);
    EXPECT_EQ(folder + "IN_3.txt", in);
    EXPECT_EQ(folder + "OUT_1.txt", out);
    // The files already there must survive the search for a name.
    EXPECT_TRUE(fs::exists(folder + "IN_1.txt"));
}
