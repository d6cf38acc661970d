// Fennick as the runner starts it: its refusals of bad input (a log line
// and a small code, no result file), the request to stop, the options of
// the tables (no modes, no shapes, a range), the same modes under mpirun,
// and a modal run of the FE document through the calculation thread with
// the chain's programs, whose frequencies the document reads back.
#include <cstring>

#include "CalcThread.h"
#include "ModalRunFixture.h"
#include "RecordingMonitor.h"

namespace {
using namespace modal;

// The fixture builds and clamps the model but writes no input, so a test sets the document's
// options first and then calls WriteInputs, or leaves the writing to the calculation thread.
class FennickRun : public ModalRunTest {
protected:
    void SetUp() override
    {
        ModalRunTest::SetUp();
        // Six cells along 0.6 m and one each way across share their nodes at 80 lattice points: 28
        // corners and 52 edge middles.
        BuildBlock<CIPFE_20_6>({6, 1, 1}, {0.6, 0.05, 0.08}, 20840);
        ClampStart();
    }
    bool Exists(const std::string& suffix) const { return fs::exists(stem + suffix); }
    // As root (CI) mpirun asks to be told.
    static std::string Mpirun(int processes)
    {
        // Oversubscribing lets two processes start on a machine that offers mpirun a single slot.
        return std::string("mpirun ") + (::geteuid() == 0 ? "--allow-run-as-root " : "") + "--oversubscribe -np " +
               std::to_string(processes);
    }
    // One file of the three is enough, so a refused run that leaves even a partial result fails
    // its test.
    bool AnyResult() const { return Exists(".F13") || Exists("_EIGFORM.001") || Exists("_res.001"); }
};
} // namespace

TEST_F(FennickRun, BadInputIsRefusedWithALogLineAndACode)
{
    WriteInputs();
    const std::string program = "'" + std::string(FENNICK_PROGRAM) + "'";
    const std::string q = " -prjname \"" + stem + "\" -datname \"" + stem + ".met\"";
    struct Case {
        const char* what;
        std::string command;
        std::string breakFile; // suffix of a file to spoil first
        int code;
    };
    // Code 1 goes with a command line that is refused, code 2 with an input file that is absent.
    const Case cases[] = {
        {"no stem", program + " -datname \"" + stem + ".met\" -feature 72 -method veltor", "", 1},
        {"an unknown method", program + q + " -feature 72 -method gauss -method_cms veltor", "", 1},
        {"another feature", program + q + " -feature 65 -method veltor -method_cms veltor", "", 1},
        {"no method file", program + q + " -feature 72 -method veltor -method_cms veltor", ".met", 2},
        {"no data file", program + q + " -feature 72 -method veltor -method_cms veltor", ".dat", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again for each row because the row before may have removed a file: without this
        // the row without .dat would also lack .met.
        WriteInputs();
        if (!c.breakFile.empty())
            fs::remove(stem + c.breakFile);
        EXPECT_EQ(c.code, Run(c.command));
        EXPECT_NE(std::string::npos, Log().find("Fennick: ")) << Log();
        EXPECT_FALSE(AnyResult());
    }
}

TEST_F(FennickRun, TheTablesAskWhatIsComputed)
{
    struct Case {
        const char* what;
        int modes, shapes, cms;
        std::size_t frequencies; // -1: the run is refused
        bool shapeFile;
    };
    const Case cases[] = {
        {"four modes with shapes", 4, 1, 0, 4, true},
        {"frequencies alone", 3, 0, 0, 3, false},
        {"no modes", 0, 1, 0, 0, false},
        {"a CMS superelement", 4, 1, 1, static_cast<std::size_t>(-1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second row expects no shape file and would find the one the first row left.
        for (const char* suffix : {".F13", "_EIGFORM.001", "_res.001"})
            fs::remove(stem + suffix);
        doc.FormOptions.cProVec = c.modes;
        doc.FormOptions.cFreOut = c.shapes;
        doc.FormOptions.MCMS = c.cms;
        WriteInputs();
        const int code = RunFennick();
        // The largest std::size_t marks a refusal, as 0 is a valid count here: the row without
        // modes must still end with 1000.
        if (c.frequencies == static_cast<std::size_t>(-1)) {
            EXPECT_EQ(3, code);
            EXPECT_NE(std::string::npos, Log().find("CMS")) << Log();
            EXPECT_FALSE(AnyResult());
            continue;
        }
        ASSERT_EQ(1000, code) << Log();
        EXPECT_EQ(c.frequencies, Frequencies().size());
        // A shape file needs both the option and at least one mode; the row without modes asks for
        // shapes and must get none.
        EXPECT_EQ(c.shapeFile, Exists("_EIGFORM.001"));
        EXPECT_TRUE(doc.ReadResultSteps());
        EXPECT_EQ(c.shapeFile, doc.HasResultFiles(2));
        if (c.shapeFile) {
            // A record is 28 bytes, a 4-byte code and six 4-byte floats, one per node and mode: 4
            // modes of 80 nodes make 8960 bytes.
            EXPECT_EQ(static_cast<std::uintmax_t>(c.frequencies * model->nodes.GetCount() * 28),
                      fs::file_size(stem + "_EIGFORM.001"));
        }
    }
}

TEST_F(FennickRun, ARangeGivesTheModesInsideIt)
{
    // Six stays the requested count in the second run too, so finding only two modes there is the
    // work of the range.
    doc.FormOptions.cProVec = 6;
    WriteInputs();
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> all = FrequenciesHz();
    ASSERT_EQ(6u, all.size());
    // Between the first and the fourth: the second and the third.
    doc.FormOptions.RangeFre[0] = 0.5f * (all[0] + all[1]);
    // Midpoints keep both bounds away from a mode, where rounding could decide whether it counts.
    // With modes at 100, 160, 600 and 1000 Hz the range would be 130 to 800 Hz.
    doc.FormOptions.RangeFre[1] = 0.5f * (all[2] + all[3]);
    WriteInputs();
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> inside = FrequenciesHz();
    ASSERT_EQ(2u, inside.size());
    EXPECT_NEAR(all[1], inside[0], 1e-4 * all[1]);
    EXPECT_NEAR(all[2], inside[1], 1e-4 * all[2]);
}

TEST_F(FennickRun, ExitOnTheInputStopsTheRun)
{
    WriteInputs();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the run reads it.
    std::ofstream(folder / "stop.txt") << "exit";
    // A stopped run ends with 999, distinct from the 1000 of a finished one and from the small
    // codes of a refusal.
    EXPECT_EQ(999, RunFennick("veltor", {}, (folder / "stop.txt").string()));
    EXPECT_NE(std::string::npos, Log().find("Расчёт прерван")) << Log();
    EXPECT_FALSE(AnyResult());
}

TEST_F(FennickRun, TheModesAreTheSameUnderMpirun)
{
    if (std::system("command -v mpirun > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "mpirun is not installed";
    WriteInputs();
    // The run without mpirun is the reference for every method below.
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> one = FrequenciesHz();
    const std::vector<TNodeRecord> shape = Shape(0);
    for (const char* method : {"veltor", "mumps", "cg"}) {
        SCOPED_TRACE(method);
        // Otherwise a run that wrote no frequencies could pass on the file of the run before.
        fs::remove(stem + ".F13");
        ASSERT_EQ(1000, RunFennick(method, Mpirun(2))) << Log();
        const std::vector<float> two = FrequenciesHz();
        ASSERT_EQ(one.size(), two.size());
        for (std::size_t m = 0; m < one.size(); ++m)
            EXPECT_NEAR(one[m], two[m], 1e-5 * one[m]);
        const std::vector<TNodeRecord> again = Shape(0);
        ASSERT_EQ(shape.size(), again.size());
        float largest = 0.0f, worst = 0.0f;
        for (std::size_t n = 0; n < shape.size(); ++n)
            for (int k = 0; k < 3; ++k) {
                largest = std::max(largest, std::fabs(shape[n].v[k]));
                // The difference is measured against the largest component of the whole shape,
                // since clamped nodes are at zero and allow no relative tolerance of their own.
                // The sign must agree as well: a mirrored shape would give a worst difference of
                // twice the largest.
                worst = std::max(worst, std::fabs(shape[n].v[k] - again[n].v[k]));
            }
        EXPECT_LT(worst, 1e-4f * largest);
        // One process talks: the log holds each line once.
        const std::string log = Log();
        const std::size_t first = log.find("Форма 1:");
        ASSERT_NE(std::string::npos, first) << log;
        EXPECT_EQ(std::string::npos, log.find("Форма 1:", first + 1)) << log;
    }
    // A range counts its modes by the inertia of the distributed factors.
    doc.FormOptions.RangeFre[0] = 0.5f * (one[0] + one[1]);
    doc.FormOptions.RangeFre[1] = 0.5f * (one[2] + one[3]);
    WriteInputs();
    ASSERT_EQ(1000, RunFennick("mumps", Mpirun(2))) << Log();
    const std::vector<float> inside = FrequenciesHz();
    ASSERT_EQ(2u, inside.size()) << Log();
    // The range starts above mode 0, so the first mode found inside it is compared with index 1 of
    // the full list.
    EXPECT_NEAR(one[1], inside[0], 1e-5 * one[1]);
    EXPECT_NEAR(one[2], inside[1], 1e-5 * one[2]);
}

TEST_F(FennickRun, AModalRunWithoutModesEndsAfterGorrick)
{
    // Neither modes nor a CMS step: Fennick does not start, and the results
    // the run reads are Gorrick's.
    ASSERT_TRUE(model->LinkAndNumber());
    doc.CalcOptions.kind = AnalysisModal;
    doc.FormOptions.cProVec = 0;
    // Both this and the mode count must be zero for the case tested here; either one alone would
    // leave Fennick something to do.
    doc.FormOptions.cmsMET = 0;
    TRecordingMonitor monitor;
    {
        // The inner block destroys the thread object before the monitor's logs are read. The
        // program folder is passed with its closing slash.
        TCalcThread thread(monitor, doc, fs::path(FENNICK_PROGRAM).parent_path().string() + "/");
        thread.Execute();
    }
    const std::vector<std::string> logs = monitor.Logs();
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << ::testing::PrintToString(logs);
    EXPECT_FALSE(Exists(".F13"));
    EXPECT_FALSE(doc.HasResultFiles(2));
}

TEST_F(FennickRun, TheDocumentsModalRunReadsTheFrequenciesBack)
{
    ASSERT_TRUE(model->LinkAndNumber());
    doc.CalcOptions.kind = AnalysisModal;
    doc.FormOptions.cProVec = 3;
    // This choice of solver is what the log line naming mumps confirms below.
    doc.FormOptions.Solver = 1;
    TRecordingMonitor monitor;
    const std::string programs = fs::path(FENNICK_PROGRAM).parent_path().string() + "/";
    {
        TCalcThread thread(monitor, doc, programs);
        thread.Execute();
    }
    const std::vector<std::string> logs = monitor.Logs();
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "РАСЧЕТ ЗАВЕРШЕН")) << ::testing::PrintToString(logs);
    EXPECT_NE(logs.end(), std::find(logs.begin(), logs.end(), "Метод mumps, CMS mumps"));
    // The work files are gone, the modes stay.
    for (const char* suffix : {".dat", ".met"})
        EXPECT_FALSE(Exists(suffix)) << suffix;
    // Fills doc.Frequencies from the result file, which must therefore outlive the deletion of the
    // work files.
    ASSERT_TRUE(doc.ReadFrequencies());
    ASSERT_EQ(3u, doc.Frequencies.size());
    EXPECT_TRUE(doc.HasResultFiles(2));
    // The same as Fennick alone on the same tables.
    const std::vector<float> fromRun = doc.Frequencies;
    // The thread's run deleted .dat and .met, so the direct run needs them written anew.
    WriteInputs();
    ASSERT_EQ(1000, RunFennick()) << Log();
    const std::vector<float> direct = Frequencies();
    for (std::size_t m = 0; m < 3; ++m)
        EXPECT_NEAR(direct[m], fromRun[m], 1e-5 * direct[m]);
    // Two lists of zeros would pass the comparison above, with a tolerance of zero; this rules
    // that out for the first mode.
    EXPECT_GT(fromRun[0], 0.0f);
}
