// The nozzle stiffnesses against hand-worked values of the formulas, the
// input and output files, and the program's exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "NozzleStiffness.h"

namespace {

// A 219 x 8 nozzle on a 1000 x 10 shell of steel.
TNozzleData Steel()
{
    // In the order E, D, T, d, t, with the modulus in MPa and the lengths in metres.
    return TNozzleData{2.0e5, 1.0, 0.01, 0.219, 0.008};
}

class PellickTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's files.
        Folder = std::filesystem::temp_directory_path() / ("pellick-" + std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::string Path(const char* name) const { return (Folder / name).string(); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    void Write(const char* name, const std::string& text) const { std::ofstream(Path(name)) << text; }
    std::filesystem::path Folder;
};

// Ring load on the shell: 4 pi a E T / (R^2 beta) = 614 760 kN/m; branch
// flexibility factor k = 41.857, so E I / (k d) = 644.82 kN*m/rad; a disc
// turned in the wall: 4 pi G T a^2 = 115 903 kN*m/rad.
TEST_F(PellickTest, TheStiffnessesFollowTheFormulasAndScaleWithTheModulus)
{
    TNozzleStiffness k;
    std::string error;
    ASSERT_TRUE(ComputeNozzleStiffness(Steel(), k, error)) << error;
    // The tolerance of 0.5 is about one part in a million of the value.
    EXPECT_NEAR(614759.88, k.K[0], 0.5);
    // Compared exactly because the constant is assigned and not calculated; the two bending
    // entries are likewise one value stored twice.
    EXPECT_EQ(RigidStiffness, k.K[1]);
    EXPECT_EQ(RigidStiffness, k.K[2]);
    EXPECT_NEAR(115903.02, k.K[3], 0.05);
    EXPECT_NEAR(644.8221, k.K[4], 1e-3);
    EXPECT_EQ(k.K[4], k.K[5]);

    TNozzleData soft = Steel();
    soft.E /= 2.0;
    TNozzleStiffness half;
    ASSERT_TRUE(ComputeNozzleStiffness(soft, half, error));
    // The formulas are linear in E, so half the modulus gives half the stiffness. Entries 1 and 2
    // are left out because they do not depend on E, and 5 because it equals 4.
    for (int i : {0, 3, 4})
        EXPECT_NEAR(k.K[i] / 2.0, half.K[i], k.K[i] * 1e-12) << i;
}

TEST_F(PellickTest, DataThatCannotBeANozzleIsRefused)
{
    // In turn: no modulus, a negative diameter, a shell wall of half the diameter, a nozzle wall
    // of more than half its own, a nozzle wider than the shell, and an infinite wall. The last
    // case passes the input checks, but R * R overflows and drives the radial stiffness to 0, so
    // the final check refuses it.
    const TNozzleData cases[] = {
        {0.0, 1.0, 0.01, 0.219, 0.008}, {2e5, -1.0, 0.01, 0.219, 0.008}, {2e5, 1.0, 0.5, 0.219, 0.008},
        {2e5, 1.0, 0.01, 0.219, 0.12},  {2e5, 0.2, 0.01, 0.219, 0.008},  {2e5, 1.0, 0.01, 0.219, 1.0 / 0.0},
        {1e300, 1e200, 1e-100, 1e100, 1e-200},
    };
    for (const TNozzleData& data : cases) {
        TNozzleStiffness k;
        std::string error;
        EXPECT_FALSE(ComputeNozzleStiffness(data, k, error)) << data.E << " " << data.D << " " << data.t;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(PellickTest, TheInputFileHoldsAOneAndFiveNumbers)
{
    struct TCase {
        const char* Text;
        bool Ok;
    };
    // One good file, then a missing fifth number, a first line other than 1, a word, a number with
    // a letter behind it, and an empty file.
    const TCase cases[] = {
        {"1\n200000.000000\n1.000000\n0.010000\n0.219000\n0.008000\n", true},
        {"1\n200000\n1\n0.01\n0.219\n", false},
        {"2\n200000\n1\n0.01\n0.219\n0.008\n", false},
        {"1\n200000\n1\nabc\n0.219\n0.008\n", false},
        {"1\n200000\n1\n0.01x\n0.219\n0.008\n", false},
        {"", false},
    };
    for (const TCase& c : cases) {
        Write("Pellick.inp", c.Text);
        TNozzleData data;
        EXPECT_EQ(c.Ok, ReadNozzleInput(Path("Pellick.inp"), data)) << c.Text;
        if (c.Ok) {
            // The fourth number must land in d, which shows that the lines go to the fields in
            // order.
            EXPECT_EQ(0.219, data.d);
        }
    }
    TNozzleData data;
    EXPECT_FALSE(ReadNozzleInput(Path("missing.inp"), data));
}

int RunPellick(const std::string& arguments)
{
    const int status = std::system((std::string(PELLICK_PROGRAM) + " " + arguments).c_str());
    // system returns a wait status, not the exit code. A program that did not exit normally gives
    // -1, which no exit code from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Non-zero with the output written; 0 without it.
TEST_F(PellickTest, TheProgramWritesThePatternAndTellsSuccessByItsExitCode)
{
    Write("Pellick.inp", "1\n200000.000000\n1.000000\n0.010000\n0.219000\n0.008000\n");
    const std::string out = Path("Pellick.outp");
    // The paths are quoted because the temporary folder's name may hold spaces.
    EXPECT_NE(0, RunPellick("\"" + out + "\" \"" + Path("Pellick.inp") + "\""));
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    float k[6] = {};
    // The pattern mirrors the one the program prints, so a changed label or order gives fewer than
    // six matches.
    ASSERT_EQ(6, std::sscanf(text.str().c_str(), " kfx= %f  kfy= %f  kfz= %f\nkmx= %f kmy= %f kmz= %f", &k[0], &k[1],
                             &k[2], &k[3], &k[4], &k[5]));
    // The file holds thousandths of the computed values: 614759.88 is read back as 614.760 and
    // 644.8221 as 0.644822.
    EXPECT_NEAR(614.760, k[0], 1e-3);
    EXPECT_NEAR(0.644822, k[5], 1e-6);
    // Removed so that a file found after the failing run could only come from that run.
    std::filesystem::remove(out);

    Write("bad.inp", "1\n200000\n");
    EXPECT_EQ(0, RunPellick("\"" + out + "\" \"" + Path("bad.inp") + "\""));
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_EQ(0, RunPellick(""));
}

TEST_F(PellickTest, WithoutAnInputFileTheValuesAreAsked)
{
    const std::string out = Path("asked.outp");
    // Two arguments mean no input file, so PellickMain turns to the callback.
    char* argv[] = {const_cast<char*>("Pellick"), const_cast<char*>(out.c_str()), nullptr};
    EXPECT_EQ(0, PellickMain(2, argv, [](TNozzleData&) { return false; })) << "cancelled";
    EXPECT_FALSE(std::filesystem::exists(out));
    // The callback stands in for the window: it fills the data and returns true, and the run goes
    // on to write the file.
    EXPECT_NE(0, PellickMain(2, argv, [](TNozzleData& data) {
                  data = Steel();
                  return true;
              }));
    EXPECT_TRUE(std::filesystem::exists(out));
}

} // namespace
