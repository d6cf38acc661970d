// The analysis commands driven with a monitor that answers every outcome.
#include <gtest/gtest.h>

#include <functional>

#include "ActionBinding.h"
#include "AnalysisTestDialogs.h"
#include "Flanc.h"
#include "Ground.h"

namespace {

using AnalysisCommandsTest = AnalysisCommandFixture;

using TCommand = void (TPipelineDoc::*)();
using TUpdate = void (TPipelineDoc::*)(TActionBinding&);
// One row per analysis command, so that the tests below can drive all six the same way through
// member pointers.
struct TCommandCase {
    TCommand Execute;
    TUpdate Update;
    int Window; // -1: the detail program
    // The kind the monitor is expected to be started with; 0 marks the command that starts none.
    // The result bit of a kind is 1 << (Kind - 1), so kind 3 owns bit value 4.
    int Kind;
};
// Row order matters: the cancelling test expects the parameter windows to open in the order of
// this table.
const TCommandCase Commands[] = {
    {&TPipelineDoc::RunDetailSizing, &TPipelineDoc::RunDetailSizingUpdate, -1, 0},
    {&TPipelineDoc::RunStaticAnalysis, &TPipelineDoc::RunStaticAnalysisUpdate, 0, 1},
    {&TPipelineDoc::RunModalAnalysis, &TPipelineDoc::RunModalAnalysisUpdate, 1, 2},
    {&TPipelineDoc::RunSeismicAnalysis, &TPipelineDoc::RunSeismicAnalysisUpdate, 2, 3},
    {&TPipelineDoc::RunVibrationAnalysis, &TPipelineDoc::RunVibrationAnalysisUpdate, 3, 4},
    {&TPipelineDoc::RunDynamicAnalysis, &TPipelineDoc::RunDynamicAnalysisUpdate, 4, 5},
};

TEST_F(AnalysisCommandsTest, EveryCommandIsEnabledExactlyWhileTheModelHasRuns)
{
    for (const TCommandCase& command : Commands) {
        TActionBinding binding;
        // Starts from the opposite state, so the check passes only when the handler itself enables
        // the action.
        binding.SetEnabled(false);
        (document.*command.Update)(binding);
        EXPECT_TRUE(binding.GetEnabled());
    }
    document.DeleteRun(run);
    for (const TCommandCase& command : Commands) {
        TActionBinding binding;
        (document.*command.Update)(binding);
        EXPECT_FALSE(binding.GetEnabled());
    }
}

TEST_F(AnalysisCommandsTest, AnUntitledProjectIsNamedFirstAndCancellingRunsNothing)
{
    document.SetPathName("");
    for (const TCommandCase& command : Commands) {
        // Emptied for each command, so that the count of one below belongs to this command alone.
        monitor.Dialogs.clear();
        (document.*command.Execute)();
        ASSERT_EQ(1u, monitor.Dialogs.size());
        EXPECT_EQ("Проект КЕСТРУН (*.kep)|*.kep", monitor.Dialogs[0].Filter);
    }
    // Checked once after the loop: no command may have gone past the cancelled file dialog.
    EXPECT_TRUE(dialogs.Windows.empty());
    EXPECT_EQ(0, dialogs.DetailRuns);
    EXPECT_TRUE(monitor.MonitorKinds.empty());
}

TEST_F(AnalysisCommandsTest, CancelledParametersLeaveTheResultsAndRunNothing)
{
    // Starts with results of all five kinds loaded, so that a command discarding any of them too
    // early shows in the final mask.
    LoadAll();
    dialogs.WindowOk = false;
    for (const TCommandCase& command : Commands)
        (document.*command.Execute)();
    // The detail program has no parameter window to refuse, so it still runs, once, while the
    // other five stop at their windows.
    EXPECT_EQ(1, dialogs.DetailRuns);
    ASSERT_EQ(5u, dialogs.Windows.size());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<TCalcParamWindow>(i), dialogs.Windows[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(monitor.MonitorKinds.empty());
    EXPECT_EQ(ResultAll & 31, Loaded());
}

// Each analysis discards what it replaces, runs its monitor and loads what
// its solver wrote.
TEST_F(AnalysisCommandsTest, EachAnalysisReplacesItsOwnResults)
{
    // Met holds the method settings; a 0 makes that analysis rest on the modes. A new modal run
    // therefore also discards the results of each analysis whose method is 0.
    struct TCase {
        TCommand Execute;
        int Met[3]; // MetSeism, MetVibr, MetDyn
        int Kind;
        // Result bits that must be gone by the time the solver starts, the analysis's own bit
        // included.
        int Discarded;
    };
    // With all three methods at 0 the modal run discards 30 = 2 + 4 + 8 + 16, which leaves only
    // the static results.
    const TCase cases[] = {
        {&TPipelineDoc::RunStaticAnalysis, {1, 1, 1}, 1, ResultStatic},
        {&TPipelineDoc::RunModalAnalysis, {0, 1, 1}, 2, ResultModes | ResultSeismic},
        {&TPipelineDoc::RunModalAnalysis, {0, 0, 0}, 2, 30},
        {&TPipelineDoc::RunModalAnalysis, {1, 1, 0}, 2, ResultModes | ResultDynamic},
        {&TPipelineDoc::RunSeismicAnalysis, {1, 1, 1}, 3, ResultSeismic},
        {&TPipelineDoc::RunVibrationAnalysis, {1, 1, 1}, 4, ResultVibration},
        {&TPipelineDoc::RunDynamicAnalysis, {1, 1, 1}, 5, ResultDynamic},
    };
    for (const TCase& c : cases) {
        LoadAll();
        document.MetSeism = c.Met[0];
        document.MetVibr = c.Met[1];
        document.MetDyn = c.Met[2];
        monitor.MonitorKinds.clear();
        // No result mask equals -1, so the comparison below fails if the solver was never called.
        int seen = -1;
        // The solver finds the replaced results gone and writes its own.
        monitor.Solver = [&] {
            seen = Loaded();
            WriteResultFiles(1 << (c.Kind - 1));
        };
        (document.*c.Execute)();
        ASSERT_EQ(std::vector<int>{c.Kind}, monitor.MonitorKinds);
        EXPECT_EQ((ResultAll & 31) & ~c.Discarded, seen) << c.Kind;
        // For the modal row with 30 discarded, 31 & ~30 leaves 1 and the solver adds 2, so 3 must
        // be loaded at the end.
        EXPECT_EQ(((ResultAll & 31) & ~c.Discarded) | (1 << (c.Kind - 1)), Loaded()) << c.Kind;
    }
}

TEST_F(AnalysisCommandsTest, TheMonitorsOutcomeDecidesWhatIsLoadedOrListed)
{
    // Loads means that the static results are taken in; Listed means that the listing reaches the
    // panel although nothing is loaded.
    struct TCase {
        unsigned Code;
        bool Loads;
        bool Listed;
    };
    // 1000 and 999 load the results and show the listing too, 888 shows the listing only, and 5
    // does neither.
    const TCase cases[] = {{1000, true, false}, {999, true, false}, {888, false, true}, {5, false, false}};
    for (const TCase& c : cases) {
        LoadAll();
        monitor.ExitCode = c.Code;
        monitor.Solver = [&] {
            WriteResultFiles(ResultStatic);
            // Write is given a name relative to Folder, so the folder prefix is cut off the
            // listing's full path.
            Write(document.GetListingName().substr(Folder.size()), "Ошибка в исходных данных\n");
        };
        // Cleared after LoadAll, so that the calls and hints checked below come from the run.
        monitor.Calls.clear();
        document.Hints.clear();
        document.RunStaticAnalysis();
        EXPECT_EQ(c.Loads, StaticResults != nullptr) << c.Code;
        // The loop itself does not empty Messages, so code 5, coming after 888, also needs the
        // earlier line to be gone.
        const bool listed = std::find(monitor.Messages.begin(), monitor.Messages.end(), "Ошибка в исходных данных") !=
                            monitor.Messages.end();
        EXPECT_EQ(c.Loads || c.Listed, listed) << c.Code;
        // The input panel, the scenes and the views are refreshed whatever the end.
        ASSERT_GE(monitor.Calls.size(), 2u);
        // The order is fixed: the input panel is refreshed second to last and the scenes last.
        EXPECT_EQ("UpdateDocumentScenes", monitor.Calls.back());
        EXPECT_EQ("UpdateInputPanel", monitor.Calls[monitor.Calls.size() - 2]);
        ASSERT_FALSE(document.Hints.empty());
        EXPECT_EQ(std::make_pair(4096, 0), document.Hints.back());
        document.DestroyAllResults();
    }
}

// The model windows show the input model before a run and stay on it
// whatever the run's end: the results are loaded, the user picks one.
TEST_F(AnalysisCommandsTest, EveryModelWindowShowsTheInputModelBeforeARunAndKeepsIt)
{
    TRecordingView first, second;
    // The null entry stands between two views, so the command has to step over it and still reach
    // the second one.
    monitor.ModelViews = {&first, nullptr, &second};
    for (const TCommandCase& command : Commands) {
        // The detail program has no monitor, and kind 0 would make the shift below negative.
        if (command.Kind == 0)
            continue;
        SCOPED_TRACE(command.Kind);
        for (unsigned code : {1000u, 5u}) {
            LoadAll();
            monitor.ExitCode = code;
            monitor.Solver = [&] { WriteResultFiles(1 << (command.Kind - 1)); };
            first.Shown.clear();
            second.Shown.clear();
            (document.*command.Execute)();
            // Exactly one entry of 0 means that the input model was shown once and nothing else
            // was shown after it.
            EXPECT_EQ(std::vector<int>{0}, first.Shown) << code;
            EXPECT_EQ(std::vector<int>{0}, second.Shown) << code;
            // The solver writes its files for both codes, but only 1000 lets them be loaded.
            EXPECT_EQ(code == 1000, (Loaded() & (1 << (command.Kind - 1))) != 0) << code;
            document.DestroyAllResults();
        }
    }
}

// Before the static run: the selection goes only when the run may insert
// soil sections (the option on and a run laid in soil), and every flange
// joint takes the pipeline's type.
TEST_F(AnalysisCommandsTest, TheStaticRunClearsTheSelectionForSoilAndSetsTheFlangesType)
{
    TFlanc* flange = run->GetSection(1)->GetOrCreateFlanc();
    ASSERT_NE(nullptr, flange);
    struct TCase {
        const char* Name;
        bool Soil;
        int Auto;
        bool Kept;
    };
    // The row without soil must come first, because soil once put on the run stays there for the
    // later rows.
    const TCase cases[] = {
        {"no soil, option on", false, 1, true},
        {"soil, option on", true, 1, false},
        {"soil, option off", true, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Soil && !run->HasSoil())
            PutElement<TGround>(run->GetSection(2));
        ASSERT_EQ(c.Soil, document.HasBuriedRuns());
        document.AutoGroundSections = c.Auto;
        // Gives 4 with the option on and 3 with it off; the joint is set to 0 first, so neither
        // value can be left over from the row before.
        document.TypeTemp = c.Auto + 3;
        flange->Connection.SetInt(1, 0);
        document.ClearSelection();
        document.SelectSegment(run->GetSection(0)->Segment);
        // Makes sure something is selected, since an empty selection would look the same as a
        // cleared one.
        ASSERT_FALSE(document.GetSelectedSegments().IsEmpty());
        // With 5 nothing is loaded or listed, which leaves the preparation before the run as the
        // thing tested.
        monitor.ExitCode = 5;
        document.RunStaticAnalysis();
        EXPECT_EQ(c.Kept, !document.GetSelectedSegments().IsEmpty());
        EXPECT_EQ(c.Auto + 3, flange->Connection.Int(1));
    }
}

TEST_F(AnalysisCommandsTest, MethodsOnTheModesNeedTheModalResults)
{
    // Met is given to all three method settings at once; the command run decides which of them
    // counts.
    struct TCase {
        TCommand Execute;
        int Met;
        bool Spectrum;
        const char* Message; // null: the run goes on
    };
    const char* const standard = "Не найдены результаты расчета \nчастот и форм собственных колебаний";
    // Method 0 needs the modal results, while 1 or 2 goes on without them. A spectrum action makes
    // the seismic run need them even with method 1, and the message then says so first.
    const TCase cases[] = {
        {&TPipelineDoc::RunSeismicAnalysis, 0, false, standard},
        {&TPipelineDoc::RunSeismicAnalysis, 1, false, nullptr},
        {&TPipelineDoc::RunSeismicAnalysis, 1, true,
         "Присутствует расчётный спектр.\nНе найдены результаты расчета \nчастот и форм собственных колебаний"},
        {&TPipelineDoc::RunVibrationAnalysis, 0, false, standard},
        {&TPipelineDoc::RunVibrationAnalysis, 2, false, nullptr},
        {&TPipelineDoc::RunDynamicAnalysis, 0, false, standard},
        {&TPipelineDoc::RunDynamicAnalysis, 1, false, nullptr},
    };
    for (const TCase& c : cases) {
        // Every kind except the modes is written, so the modal results are the only ones the guard
        // can miss.
        WriteResultFiles(ResultStatic | ResultSeismic | ResultVibration | ResultDynamic);
        document.LoadResults(0);
        document.MetSeism = document.MetVibr = document.MetDyn = c.Met;
        SetSpectrumAction(c.Spectrum);
        monitor.Questions.clear();
        monitor.QuestionFlags.clear();
        monitor.MonitorKinds.clear();
        (document.*c.Execute)();
        if (c.Message != nullptr) {
            // The run that cannot start says why in a box.
            EXPECT_EQ(std::vector<std::string>{c.Message}, monitor.Questions);
            EXPECT_EQ(std::vector<int>{MB_OK | MB_ICONWARNING}, monitor.QuestionFlags);
            EXPECT_TRUE(monitor.MonitorKinds.empty());
            EXPECT_EQ(ResultStatic | ResultSeismic | ResultVibration | ResultDynamic, Loaded()) << "nothing discarded";
        } else {
            EXPECT_TRUE(monitor.Questions.empty());
            EXPECT_EQ(1u, monitor.MonitorKinds.size());
        }
    }
    // With the modes loaded, even without a mode, the guard lets it run.
    WriteResultFiles(ResultModes);
    document.LoadResults(0);
    // The guard must ask whether the modal results are loaded and not how many modes they hold.
    ASSERT_EQ(0, ModeResults->GetModeCount());
    EXPECT_TRUE(document.RequireModalResults());
}

} // namespace
