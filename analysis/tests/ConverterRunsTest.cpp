/*
 * Tests the two buttons of the seismic spectrum dialog that run an external converter: one
 * computes a spectrum from an accelerogram file, the other broadens the spectrum in the table. The
 * dialog under test has its nested dialogs answered by code, and the fixture supplies either the
 * real converter or a shell script that plays one. Each run is judged by the rows left in the
 * dialog, the balloons shown and the files left in the test's folder.
 */
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <fstream>

#include "ActionDialogFixture.h"
#include "ChildProcess.h"
#include "ConverterRuns.h"
#include "FloatEdit.h"
#include "FreqDialog.h"
#include "SeismAffect.h"
#include "SeismAffectDialog.h"
#include "SmallDialogs.h"

namespace fs = std::filesystem;

namespace {

// A ground acceleration held from the first sample on: without damping the
// oscillator's peak absolute acceleration is twice the ground's.
void WriteStepAccelerogram(const fs::path& path, bool projections)
{
    std::ofstream file(path);
    // 101 samples, 0.01 apart, from 0 to 1. The constant values make the expected spectrum easy to
    // work out by hand.
    for (int i = 0; i <= 100; ++i) {
        file << i * 0.01 << " 1.5";
        if (projections)
            file << " 0.5 -2";
        file << "\n";
    }
    file << "1.01 7 oops\n2 2 2 2\n"; // the first incomplete record ends it
}

// Answers the frequency list and the one-value dialog as the test says.
class TAnsweredSeismDlg : public TSeismAffectDlg {
public:
    using TSeismAffectDlg::TSeismAffectDlg;
    // The zero frequency checks the edge of the range, where the expected spectrum is zero.
    TActionRows Frequencies{{"0"}, {"5"}};
    int FreqResult = 1;
    std::function<int(TFloatValueDlg&)> Value = [](TFloatValueDlg& dialog) {
        dialog.OKBtnClick();
        return dialog.result();
    };
    int FreqShown = 0;

protected:
    int ExecuteFreqDlg(TFreqDlg& dialog) override
    {
        // Counted before the answer is given, so a test can tell a list that was cancelled from
        // one that was never opened.
        ++FreqShown;
        dialog.SetRows(Frequencies);
        // Zero in both fields gives the undamped case for which the expected peaks are worked out.
        dialog.EditXS->SetValue(0.0f);
        dialog.EditU->SetValue(0.0f);
        return FreqResult;
    }
    int ExecuteValueDlg(TFloatValueDlg& dialog) override { return Value(dialog); }
};

class ConverterRunsTest : public ActionDialogTest {
protected:
    void SetUp() override
    {
        ActionDialogTest::SetUp();
        real.ProgramFolder = KESTRUNE_BRANTEL_FOLDER;
        // Work files are made under the test's own folder, where a test can count what a run left
        // behind.
        real.WorkParent = Folder.string();
    }
    // A converter that writes the output text and ends with the code.
    TBrantelSettings Fake(int code, const std::string& output, const char* before = "")
    {
        // The counter gives each fake its own folder, so several can exist in one test without
        // overwriting each other's script.
        const fs::path folder = Folder / ("fake" + std::to_string(++fakes));
        fs::create_directories(folder);
        std::ofstream script(folder / "brantel");
        // The output text is used as a printf format inside single quotes. Callers therefore write
        // a line end as a backslash and n, and a percent sign or a single quote in the text would
        // change the script. The third argument is the file the converter has to write.
        script << "#!/bin/sh\n" << before << "printf '" << output << "' > \"$3\"\nexit " << code << "\n";
        // Closing puts the whole script on disk, and Linux refuses to execute a file that is still
        // open for writing.
        script.close();
        fs::permissions(folder / "brantel", fs::perms::owner_all);
        TBrantelSettings settings;
        settings.ProgramFolder = folder.string() + "/";
        settings.WorkParent = Folder.string();
        return settings;
    }
    TBrantelSettings real;
    int fakes = 0;
};

} // namespace

TEST_F(ConverterRunsTest, TheSpectrumOfAnAccelerogramFollowsTheRowsAlreadyThere)
{
    struct TCase {
        std::int32_t kind;
        TActionRows expected;
    };
    // The first row is the one already in the table. At frequency 5 the ground's 1.5, 0.5 and -2
    // double to 3, 1 and 4, the last without its sign. The new rows keep the order of the
    // frequency list, so 0 follows 3.
    const TCase cases[] = {
        {SeismSpectrumProjections, {{"3", "1", "1", "1"}, {"0", "0", "0", "0"}, {"5", "3", "1", "4"}}},
        {SeismSpectrumModulus, {{"3", "1"}, {"0", "0"}, {"5", "3"}}},
    };
    for (const TCase& c : cases) {
        const bool projections = c.kind == SeismSpectrumProjections;
        WriteStepAccelerogram(Folder / "acs.txt", projections);
        FileName = (Folder / "acs.txt").string();
        TSeismAffect action(c.kind);
        action.AppendPoint(3.0f, 1.0f, 1.0f, 1.0f);
        TAnsweredSeismDlg dialog(nullptr, action, &document);
        dialog.Converter = real;
        EXPECT_FALSE(dialog.FromAccelerogramBtn->isHidden());
        dialog.FromAccelerogramBtnClick();
        ASSERT_EQ(c.expected.size(), dialog.GetRows().size()) << c.kind;
        for (std::size_t r = 0; r < c.expected.size(); ++r)
            for (std::size_t col = 0; col < c.expected[r].size(); ++col)
                EXPECT_NEAR(std::stod(c.expected[r][col]), std::stod(dialog.GetRows()[r][col]), 1e-3)
                    << c.kind << " row " << r << " column " << col;
        EXPECT_TRUE(messages.Balloons.empty());
        EXPECT_EQ(1, action.GetPointCount()) << "nothing reaches the action before OK";
    }
    // rfind with position 0 matches at the start of the name or not at all, so this counts the
    // names that begin with the prefix.
    std::size_t left = 0;
    for (const auto& entry : fs::directory_iterator(Folder))
        left += entry.path().filename().string().rfind("kestrune-brantel", 0) == 0;
    EXPECT_EQ(0u, left) << "the work files go with the run";
}

TEST_F(ConverterRunsTest, CancellingTheFileOrTheFrequencyListStartsNothing)
{
    TSeismAffect action(SeismSpectrumModulus);
    action.AppendPoint(1.0f, 1.0f);
    TAnsweredSeismDlg dialog(nullptr, action, &document);
    // This fake writes a row 7 7, so a table that still holds just 1 1 shows that its output was
    // not taken.
    dialog.Converter = Fake(1, "7 7\\n");
    // An empty name stands for a cancelled file dialog. The frequency list must not open after it.
    FileName.clear();
    dialog.FromAccelerogramBtnClick();
    EXPECT_EQ(0, dialog.FreqShown);
    WriteStepAccelerogram(Folder / "acs.txt", false);
    FileName = (Folder / "acs.txt").string();
    dialog.FreqResult = 2;
    dialog.FromAccelerogramBtnClick();
    EXPECT_EQ(1, dialog.FreqShown);
    EXPECT_EQ((TActionRows{{"1", "1"}}), dialog.GetRows());
    EXPECT_TRUE(messages.Balloons.empty());
}

TEST_F(ConverterRunsTest, TheBroadeningReplacesTheTableAndOffersTenPercentWithinItsBounds)
{
    TSeismAffect action(SeismSpectrumModulus);
    // The points are added out of order on purpose: the first row of the broadened table has
    // frequency 1.
    for (const auto& [f, a] : {std::pair{3.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 5.0f}})
        action.AppendPoint(f, a);
    TAnsweredSeismDlg dialog(nullptr, action, &document);
    dialog.Converter = real;
    std::vector<bool> refused;
    dialog.Value = [&](TFloatValueDlg& value) {
        EXPECT_EQ("Уширение спектра, %", FromQString(value.windowTitle()));
        EXPECT_FLOAT_EQ(10.0f, value.Edit->GetValue());
        // Both ends of the range are refused, 100 as well as 0, and the dialog stays usable until
        // 60 is accepted. The broadening then runs with 60, not with the offered 10.
        for (const char* text : {"100", "0", "60"}) {
            value.Edit->setText(QString::fromLatin1(text));
            value.OKBtnClick();
            refused.push_back(value.result() != QDialog::Accepted);
        }
        return value.result();
    };
    dialog.UshireBtnClick();
    EXPECT_EQ((std::vector<bool>{true, true, false}), refused);
    const TActionRows rows = dialog.GetRows();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("1", rows[0][0]);
    // With 60 percent, frequency 1 reaches up to 1.6. Between 1 at frequency 1 and 5 at frequency
    // 2 the line gives 1 + 4 * 0.6 = 3.4 there. The ranges around 2 and 3 both contain the peak at
    // 2, so they get 5.
    EXPECT_NEAR(3.4, std::stod(rows[0][1]), 1e-4);
    EXPECT_EQ("5", rows[1][1]);
    EXPECT_EQ("5", rows[2][1]);
}

// Asks to stop the program at the first chance.
class TStopAtOnce : public TChildWaitPort {
public:
    void BeginChildWait(const std::string&) override {}
    bool ChildWaitStep(int) override { return true; }
    void EndChildWait() override {}
};

// A converter that failed, said nothing usable, never started or was
// stopped leaves the table as it was, and the user is told.
TEST_F(ConverterRunsTest, AConverterWithoutAResultLeavesTheTable)
{
    struct TCase {
        std::function<TBrantelSettings()> converter;
        const char* told;
        bool stop = false;
    };
    // The first case writes two good rows but ends with code 0, which does not count as a result.
    // The next two end with 1 and have a bad number or no output at all. The last one sleeps, so
    // it is still running when the stop is asked for.
    const TCase cases[] = {
        {[&] { return Fake(0, "1 9\\n2 9\\n"); }, BrantelNoResultText},
        {[&] { return Fake(1, "1 x\\n"); }, BrantelNoResultText},
        {[&] { return Fake(1, ""); }, BrantelNoResultText},
        {[&] {
             TBrantelSettings none;
             none.ProgramFolder = (Folder / "nowhere/").string();
             return none;
         },
         BrantelStartErrorText},
        {[&] { return Fake(1, "1 9\\n", "sleep 30\n"); }, BrantelStoppedText, true},
    };
    TStopAtOnce stopper;
    WriteStepAccelerogram(Folder / "acs.txt", false);
    FileName = (Folder / "acs.txt").string();
    for (const TCase& c : cases) {
        TSeismAffect action(SeismSpectrumModulus);
        action.AppendPoint(1.0f, 2.0f);
        action.AppendPoint(2.0f, 4.0f);
        TAnsweredSeismDlg dialog(nullptr, action, &document);
        dialog.Converter = c.converter();
        // Run 0 is the broadening and run 1 the accelerogram. Both use the same dialog, so the
        // second also shows that a failed run leaves the dialog working.
        for (int run = 0; run < 2; ++run) {
            messages.Balloons.clear();
            // The wait port is shared by the whole process. It is set just around the click and
            // cleared afterwards, so no later run is stopped by it.
            SetChildWaitPort(c.stop ? &stopper : nullptr);
            run == 0 ? dialog.UshireBtnClick() : dialog.FromAccelerogramBtnClick();
            SetChildWaitPort(nullptr);
            EXPECT_EQ((TActionRows{{"1", "2"}, {"2", "4"}}), dialog.GetRows()) << c.told << " run " << run;
            // Comparing the whole list also proves that the user is told once, not twice.
            EXPECT_EQ(std::vector<std::string>{c.told}, messages.Balloons);
            EXPECT_EQ(3, messages.BalloonFlags);
        }
    }
}

TEST_F(ConverterRunsTest, AccelerogramsHaveNoConverterRuns)
{
    TSeismAffect action(SeismAccelerogramProjections);
    TAnsweredSeismDlg dialog(nullptr, action, &document);
    EXPECT_TRUE(dialog.FromAccelerogramBtn->isHidden());
    EXPECT_TRUE(dialog.UshireBtn->isHidden());
}
