// The text exports of results: the static stage files laid out line by
// line, the folder dialog, files that cannot be made, and the series exports'
// refusals and update rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "ActionBinding.h"
#include "Cp1251Assert.h"
#include "ResultCheckFixture.h"

namespace {

// The folder dialog is set to answer with an existing, empty folder inside the test folder. A test
// can clear ChosenFolder to cancel, or put a directory where a file should go to make its creation
// fail.
class ResultExportsTest : public ResultCheckFixture {
protected:
    void SetUp() override
    {
        ResultCheckFixture::SetUp();
        Out = Folder + "out";
        std::filesystem::create_directory(Out);
        checks.ChosenFolder = Out;
    }
    std::string Out;
};

TEST_F(ResultExportsTest, EveryStaticStageGoesToItsNumberedFileInTheChosenFolder)
{
    // Stages: displacements code 1; forces codes 1 and 3; stresses code 1.
    displacements.resize(P * 6);
    // Point 2, first and last of its six values, so a shifted column or row would show in the
    // file.
    Displacement(0, 2)[0] = 1.5f;
    Displacement(0, 2)[5] = -0.25f;
    // Two stages of three elements make 72 floats. The values below go to stage index 1, whose
    // code is 3, and are expected in force_2.txt: files are numbered by position, not by code.
    forces.resize(2 * E * 12);
    Force(1, 0)[0] = 10.0f;  // element 0 start: the run's first point
    Force(1, 1)[6] = -2.5f;  // element 1 end: left of point 2
    stresses.resize(E * 4);
    Stress(0, 2)[2] = 120.5f; // element 2 end: the last point
    Stress(0, 2)[3] = 200.0f;
    WriteStatic({1}, {1, 3}, {1});
    // Longer than the new content, so writing over it without truncation would leave a tail and
    // break the comparison of lines.
    Write("out/displace_1.txt", std::string(4000, 'x'));

    document.ExportStaticResults();

    ASSERT_EQ(1u, checks.Browsed.size());
    EXPECT_EQ("Выбор папки", checks.Browsed[0].Title);
    EXPECT_EQ("", checks.Browsed[0].Root);
    EXPECT_EQ(Folder, checks.Browsed[0].Start);
    char caption[ItemNameSize] = "";
    // The expected name comes from the results object itself, so the test checks where the name
    // stands, not its wording.
    const std::string displacementName =
        StaticResults->GetDisplacementItemName(TResultSelector{0, 0, -1, 0}, caption, false);
    // The old, longer file is replaced.
    EXPECT_EQ((std::vector<std::string>{
                  "202505",
                  displacementName,
                  "    1",
                  "    1     1     2     4",
                  "    0     0  0.000  0.000  0.000  0.00000  0.00000  0.00000",
                  "    1     1  0.000  0.000  0.000  0.00000  0.00000  0.00000",
                  "    2     2  1.500  0.000  0.000  0.00000  0.00000 -0.25000",
                  "    3     3  0.000  0.000  0.000  0.00000  0.00000  0.00000",
              }),
              Lines(Out + "/displace_1.txt"));
    // Four head lines and then one line for each of the four points, so point k is at index 4 + k.
    const std::vector<std::string> second = Lines(Out + "/force_2.txt");
    ASSERT_EQ(8u, second.size());
    EXPECT_EQ("    0     0   10.000    0.000    0.000    0.000    0.000    0.000", second[4]);
    // Point 2 closes element 1 and opens element 2. The line shows the -2.5 from the end of
    // element 1, so an inner point takes the record on its left.
    EXPECT_EQ("    2     2   -2.500    0.000    0.000    0.000    0.000    0.000", second[6]);
    // The same point in the first stage stays zero, so the stages are not mixed up.
    EXPECT_EQ("    2     2    0.000    0.000    0.000    0.000    0.000    0.000", Lines(Out + "/force_1.txt")[6]);
    // Both stress files of the stage carry the same lines.
    const std::vector<std::string> stress = Lines(Out + "/stress_1_1.txt");
    ASSERT_EQ(8u, stress.size());
    EXPECT_EQ("    3     3 120.50 200.00", stress[7]);
    EXPECT_EQ(stress, Lines(Out + "/stress_1_2.txt"));
    // One displacement, two force and two stress files. The old displace_1.txt was reused and adds
    // no sixth.
    EXPECT_EQ(5, std::distance(std::filesystem::directory_iterator(Out), std::filesystem::directory_iterator()));
    ASSERT_EQ(1u, monitor.Balloons.size());
    EXPECT_EQ("Результаты расчета экспортированы!", monitor.Balloons[0]);
    EXPECT_EQ(BalloonInfo, monitor.BalloonFlags[0]);
}

TEST_F(ResultExportsTest, ACancelledDialogEndsSilentlyAndAFileThatCannotBeMadeStopsTheExport)
{
    WriteStatic({1}, {1, 3}, {});
    // An empty choice makes the fake answer Cancel; the export must then write nothing and report
    // nothing.
    checks.ChosenFolder.clear();
    document.ExportStaticResults();
    EXPECT_TRUE(std::filesystem::is_empty(Out));
    EXPECT_TRUE(monitor.Balloons.empty());
    EXPECT_TRUE(monitor.Questions.empty());

    // Without stress stages the export still ends with its balloon.
    checks.ChosenFolder = Out;
    document.ExportStaticResults();
    EXPECT_TRUE(std::filesystem::exists(Out + "/force_2.txt"));
    EXPECT_FALSE(std::filesystem::exists(Out + "/stress_1_1.txt"));
    // The one balloon belongs to the second export, as the cancelled one gave none.
    EXPECT_EQ(1u, monitor.Balloons.size());

    // A folder in the place of the first force file.
    std::filesystem::remove_all(Out);
    // A directory of that name cannot be opened as a file for writing, which forces the failure
    // without touching access rights.
    std::filesystem::create_directories(Out + "/force_1.txt");
    document.ExportStaticResults();
    // Displacements are written before forces, so their file exists, while force_2.txt, next after
    // the failed one, does not. The balloon count stays at 1 because a stopped export announces no
    // success.
    EXPECT_TRUE(std::filesystem::exists(Out + "/displace_1.txt"));
    EXPECT_FALSE(std::filesystem::exists(Out + "/force_2.txt"));
    EXPECT_EQ((std::vector<std::string>{"Не удалось создать файл!"}), monitor.Questions);
    EXPECT_EQ(1u, monitor.Balloons.size());
}

TEST_F(ResultExportsTest, SeriesExportsWantASectionAndStopAtTheFirstFileThatCannotBeMade)
{
    LoadAll();
    // Drops whatever loading may have put there, so the later comparison of the whole list sees
    // the exports' messages alone.
    monitor.Questions.clear();
    struct TCase {
        void (TPipelineDoc::*Export)();
        const char* Warning;
    };
    const TCase cases[] = {
        {&TPipelineDoc::ExportSeismicResults,
         "Для экспорта результатов сейсмического расчёта необходимо выбрать сечение указателем!"},
        {&TPipelineDoc::ExportDynamicResults,
         "Для экспорта результатов динамического расчёта необходимо выбрать сечение указателем!"},
    };
    for (const TCase& c : cases) {
        monitor.Balloons.clear();
        (document.*c.Export)();
        // The section is checked before the folder is asked for, so the dialog must not have
        // opened.
        EXPECT_TRUE(checks.Browsed.empty());
        EXPECT_EQ((std::vector<std::string>{c.Warning}), monitor.Balloons);
        EXPECT_EQ((std::vector<int>{BalloonWarning}), monitor.BalloonFlags);
        // Each pass compares the whole list of flags, so one left from the first export would fail
        // the second.
        monitor.BalloonFlags.clear();
    }

    document.SelectSection(run->GetSection(1));
    // Blocks the third file of the series: the velocities before it are written, the forces after
    // it are not.
    std::filesystem::create_directories(Out + "/seism_accel.txt");
    monitor.Balloons.clear();
    document.ExportSeismicResults();
    EXPECT_TRUE(std::filesystem::exists(Out + "/seism_velo.txt"));
    EXPECT_FALSE(std::filesystem::exists(Out + "/seism_force.txt"));
    EXPECT_EQ((std::vector<std::string>{"Не удалось создать файл с ускорениями!"}), monitor.Balloons);
    EXPECT_EQ(BalloonError, monitor.BalloonFlags.back());

    // The dynamic export meets its own obstacle at its second file. It is expected to report
    // through Questions, whereas the seismic export uses an error balloon.
    std::filesystem::create_directories(Out + "/dyn_force.txt");
    document.ExportDynamicResults();
    EXPECT_TRUE(std::filesystem::exists(Out + "/dyn_displace.txt"));
    EXPECT_FALSE(std::filesystem::exists(Out + "/dyn_stress.txt"));
    EXPECT_EQ((std::vector<std::string>{"Не удалось создать файл!"}), monitor.Questions);

    // The blocking directories have to go before both exports can run to the end.
    std::filesystem::remove_all(Out + "/seism_accel.txt");
    std::filesystem::remove_all(Out + "/dyn_force.txt");
    monitor.Balloons.clear();
    document.ExportSeismicResults();
    document.ExportDynamicResults();
    // is_regular_file instead of exists, because a leftover directory of the same name would
    // satisfy exists.
    for (const char* name : {"seism_displace.txt", "seism_velo.txt", "seism_accel.txt", "seism_force.txt",
                             "seism_stress.txt", "dyn_displace.txt", "dyn_force.txt", "dyn_stress.txt"})
        EXPECT_TRUE(std::filesystem::is_regular_file(Out + "/" + name)) << name;
    EXPECT_EQ(2u, monitor.Balloons.size());
    EXPECT_EQ("Результаты расчета экспортированы!", monitor.Balloons[1]);
}

// Each seismic file that cannot be made names what it was to hold, and the
// files after it are not written.
TEST_F(ResultExportsTest, ASeismicFileThatCannotBeMadeIsNamedByWhatItHolds)
{
    LoadAll();
    document.SelectSection(run->GetSection(1));
    const struct {
        const char* File;
        const char* Failure;
    } cases[] = {
        {"seism_displace.txt", "Не удалось создать файл с пермещениями!"},
        {"seism_velo.txt", "Не удалось создать файл со скоростями!"},
        {"seism_accel.txt", "Не удалось создать файл с ускорениями!"},
        {"seism_force.txt", "Не удалось создать файл с усилиями!"},
        {"seism_stress.txt", "Не удалось создать файл с напряжениями!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        // Wipes the files of the previous pass together with the folder; create_directories then
        // makes Out again along with the blocking directory inside it.
        std::filesystem::remove_all(Out);
        std::filesystem::create_directories(Out + "/" + c.File);
        monitor.Balloons.clear();
        monitor.BalloonFlags.clear();
        document.ExportSeismicResults();
        EXPECT_EQ((std::vector<std::string>{c.Failure}), monitor.Balloons);
        EXPECT_EQ((std::vector<int>{BalloonError}), monitor.BalloonFlags);
        // Tells the last case by its address, which works because c refers into the array. There
        // seism_stress.txt is the blocking directory itself, so it does exist.
        if (&c != &cases[4])
            EXPECT_FALSE(std::filesystem::exists(Out + "/seism_stress.txt"));
    }
}

TEST_F(ResultExportsTest, TheExportsAreEnabledByTheirResults)
{
    using TUpdate = void (TPipelineDoc::*)(TActionBinding&);
    // Each query starts from a new binding, so an enabled state cannot be left over from the
    // previous one.
    const auto enabled = [&](TUpdate update) {
        TActionBinding binding;
        (document.*update)(binding);
        return binding.GetEnabled();
    };
    EXPECT_FALSE(enabled(&TPipelineDoc::ExportStaticResultsUpdate));
    EXPECT_FALSE(enabled(&TPipelineDoc::ExportDynamicResultsUpdate));
    LoadAll();
    EXPECT_TRUE(enabled(&TPipelineDoc::ExportStaticResultsUpdate));
    EXPECT_TRUE(enabled(&TPipelineDoc::ExportDynamicResultsUpdate));
    // The seismic one only with the series per integration step.
    for (const int option : {0, 1, 2}) {
        // The results stay loaded through the loop, so the option alone switches the command: 1
        // enables it, 0 and 2 do not.
        document.OutIntPtSei = option;
        EXPECT_EQ(option == 1, enabled(&TPipelineDoc::ExportSeismicResultsUpdate));
    }
}

} // namespace
