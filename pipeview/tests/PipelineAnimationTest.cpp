// Step animation and video of the pipeline view: the range dialog's preset,
// what is played and recorded with its values, the balloon, and when each
// command is available.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ActionBinding.h"
#include "EditionSettings.h"
#include "OffscreenViewHost.h"
#include "PipelineCommand.h"
#include "PipelineViewFixture.h"
#include "ResDyn.h"
#include "ResultDialogs.h"
#include "TextError.h"
#include "ViewDialogs.h"

namespace {

// Records the steps shown and the range a recording is prepared for.
class TStepView : public TPipelineView {
public:
    using TPipelineView::TPipelineView;
    // ShowStep gets zero-based steps while the range dialog counts from 1, so the expected lists
    // are one below the chosen points.
    void ShowStep(int step) override { Steps.push_back(step); }
    // The range arrives here as the dialog gave it, still counted from 1. Returning true stands
    // for a successful preparation.
    bool PrepareStepRecording(int first, int last, int step) override
    {
        Prepared.push_back({first, last, step});
        return true;
    }
    void Redraw() override { ++Redraws; }
    std::vector<int> Steps;
    std::vector<std::vector<int>> Prepared;
    int Redraws = 0;
};

// The points of the run built in SetUp: its start plus the ends of four segments. LoadDynamics
// sizes its data by this number, so the two must change together.
constexpr int Points = 5;

}  // namespace

// Runs the commands on a second view, stepped, over the base fixture's document. The dialogs are
// replaced by callbacks that note what they were asked and reply from answer, answerOk and
// fileName, so a test sets these fields before it executes a command.
class PipelineAnimationTest : public PipelineViewTest {
protected:
    void SetUp() override
    {
        PipelineViewTest::SetUp();
        ResetEditionSettings();
        AddRun(1, 2, CVector3D(), {CVector3D(100, 0, 0), CVector3D(100, 0, 0), CVector3D(100, 0, 0),
                                   CVector3D(100, 0, 0)});
        stepped.SetPipeline(&document);
        stepped.InitContext();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // view without a context.
        ASSERT_TRUE(stepped.HasContext());
        stepped.ResizeView(64, 48);
        base = ScratchResultPath("steps");
        TViewDialogs& dialogs = GetViewDialogs();
        // The choice is copied before it is overwritten, so asked holds the preset made by the
        // view and not the reply.
        dialogs.AskAnimation = [this](TAnimationChoice& choice) {
            asked.push_back(choice);
            choice = answer;
            return answerOk;
        };
        // An empty fileName acts as Cancel in the file dialog. The titles count how often a file
        // was asked for.
        dialogs.SaveFileName = [this](const char* title, const char*, const char*, std::string& name) {
            titles.emplace_back(title);
            name = fileName;
            return !fileName.empty();
        };
        dialogs.TrayMessage = [this](const char* text) { balloons.emplace_back(text); };
        dialogs.SetBusy = [this](bool busy) { busyCalls.push_back(busy); };
    }
    void TearDown() override
    {
        // The dialog table outlives the fixture and its callbacks capture this, so it goes back to
        // an empty one before the fixture is destroyed.
        GetViewDialogs() = TViewDialogs{};
        // The global pointer is cleared before the object it points to is deleted.
        DynamicResults = nullptr;
        dynamics.reset();
        // Removing a file that does not exist is no error, so tests that never called LoadDynamics
        // pass here too.
        std::filesystem::remove(base + ".rdyn");
        PipelineViewTest::TearDown();
    }
    // A dynamic result of n time steps of displacements, shown at step 0.
    void LoadDynamics(int n)
    {
        std::vector<std::int32_t> words(14, 0);
        // The third header word is the step count that GetStepCount reports below.
        words[2] = n;
        TResultFileWriter file;
        file.Head(202505, words);
        // Six zero values for each point and step: 10 steps give 10 * 5 * 6 = 300 floats.
        file.Repeat(0.0f, static_cast<std::size_t>(n) * Points * 6);
        ASSERT_TRUE(file.Save(base + ".rdyn"));
        // The result opens the file by its base name, so the file has to be saved first.
        dynamics = std::make_unique<TResDyn>(base, &document);
        ASSERT_EQ(n, dynamics->GetStepCount());
        DynamicResults = dynamics.get();
        // The first two values are the kind and the item. Kind 5 is the dynamic result, and its
        // item is the zero-based step.
        stepped.FResultChoice = {5, 0, -1, 0};
    }

    // Path without an extension; the writer and TearDown add ".rdyn".
    std::string base;
    std::unique_ptr<TResDyn> dynamics;
    // Declared before stepped, which keeps its address: members are destroyed in reverse order, so
    // the host outlives the view.
    TOffscreenViewHost host;
    TStepView stepped{&host};
    std::vector<TAnimationChoice> asked;
    TAnimationChoice answer;
    bool answerOk = true;
    std::string fileName;
    std::vector<std::string> titles, balloons;
    std::vector<bool> busyCalls;
};

TEST_F(PipelineAnimationTest, TheRangeDialogIsPresetFromTheStepCountOfADynamicResult)
{
    LoadDynamics(200);
    // The preset is noted even when the dialog is cancelled, so one call checks both the preset
    // and that nothing is played.
    answerOk = false;
    stepped.AnimateFramesExecute();
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(1, asked[0].First);
    EXPECT_EQ(200, asked[0].Last);
    EXPECT_EQ(200, asked[0].Count);
    EXPECT_TRUE(stepped.Steps.empty()) << "Cancel plays nothing";

    // Other kinds leave the dialog its own values.
    asked.clear();
    stepped.FResultChoice = {1, 0, -1, 0};
    stepped.AnimateFramesExecute();
    ASSERT_EQ(1u, asked.size());
    // A default choice serves as the expectation, so the test does not depend on the actual
    // default numbers.
    const TAnimationChoice fresh;
    EXPECT_EQ(fresh.First, asked[0].First);
    EXPECT_EQ(fresh.Last, asked[0].Last);
    EXPECT_EQ(fresh.Count, asked[0].Count);
}

TEST_F(PipelineAnimationTest, TheStepsPlayedAreTheChosenRangeByItsStep)
{
    LoadDynamics(10);
    answer.First = 2;
    // The end need not be hit by the step: after 6 comes 8, which lies beyond 7.
    answer.Last = 7;
    answer.Step = 2;
    stepped.AnimateFramesExecute();
    // 1-based points 2, 4 and 6 are the steps 1, 3 and 5.
    EXPECT_EQ((std::vector<int>{1, 3, 5}), stepped.Steps);
    EXPECT_GE(stepped.Redraws, 1);
    // Busy is switched on once and off once around the whole playback, not for each step.
    EXPECT_EQ((std::vector<bool>{true, false}), busyCalls);
}

TEST_F(PipelineAnimationTest, AStepVideoIsRecordedWithTheChosenRangeAndAnnouncedOnlyWhenWritten)
{
    LoadDynamics(10);
    answer.First = 3;
    answer.Last = 9;
    answer.Step = 3;
    fileName = testing::TempDir() + "steps.avi";
    stepped.SaveToAVIExecute();
    ASSERT_EQ(1u, titles.size());
    EXPECT_EQ(1u, asked.size());
    EXPECT_EQ((std::vector<std::vector<int>>{{3, 9, 3}}), stepped.Prepared);
    // Points 3, 6 and 9 become steps 2, 5 and 8. Here the step hits the end of the range, and the
    // end is included.
    EXPECT_EQ((std::vector<int>{2, 5, 8}), stepped.Steps);
    EXPECT_TRUE(std::filesystem::exists(fileName));
    EXPECT_EQ((std::vector<std::string>{"Запись видеоролика завершена!"}), balloons);
    std::filesystem::remove(fileName);

    // A file that cannot be made: no recording and no balloon.
    balloons.clear();
    fileName = testing::TempDir() + "no such folder/steps.avi";
    stepped.SaveToAVIExecute();
    EXPECT_TRUE(balloons.empty());
    // Just the last call is looked at, because the list still holds the calls of the first
    // recording.
    EXPECT_FALSE(busyCalls.back());

    // Cancel of the range records nothing.
    stepped.Prepared.clear();
    answerOk = false;
    // The name is valid again, so the cancelled range alone must stop the recording. The file of
    // the first recording was removed above, so finding one here would mean a new one was made.
    fileName = testing::TempDir() + "steps.avi";
    stepped.SaveToAVIExecute();
    EXPECT_TRUE(stepped.Prepared.empty());
    EXPECT_FALSE(std::filesystem::exists(fileName));
}

TEST_F(PipelineAnimationTest, AModeShapeVideoAsksForTheFileOnlyAndPassesAFailureOnWithoutABalloon)
{
    stepped.FResultChoice = {2, 0, -1, 0};
    fileName = testing::TempDir() + "modes.avi";
    // No animation was prepared: there are no frames to write.
    EXPECT_THROW(stepped.SaveToAVIExecute(), CTextError);
    // The file is asked for before the missing frames are noticed.
    EXPECT_EQ(1u, titles.size());
    EXPECT_TRUE(asked.empty()) << "mode shapes never ask for a range";
    EXPECT_TRUE(balloons.empty());
    EXPECT_EQ((std::vector<bool>{true, false}), busyCalls) << "the hourglass goes away as on success";
}

TEST_F(PipelineAnimationTest, TheCommandsAreAvailableByTheShownResultAndTheAnimation)
{
    // Four steps are the items 0 to 3, so item 3 in the table is the last valid one and item 4 is
    // just past it.
    LoadDynamics(4);
    struct TCase {
        TResultChoice Choice;
        bool Animating;
        bool Play, Video, Running;  // the step commands, the video, the running-animation commands
    };
    const TCase cases[] = {
        {{5, 3, -1, 0}, false, true, true, false},
        {{5, 4, -1, 0}, false, false, false, false},   // past the last step
        {{3, 0, -1, 0}, false, false, false, false},   // no seismic result
        {{2, 0, -1, 0}, false, false, true, false},    // modes not animated: the video still offered
        {{2, 0, -1, 0}, true, false, true, true},
        {{1, 0, -1, 0}, true, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Choice.Kind << " item " << c.Choice.Item << " animating "
                                        << c.Animating);
        stepped.FResultChoice = c.Choice;
        stepped.Animating = c.Animating;
        // Through the command table, by the actions' names.
        const auto updated = [&](const char* name) {
            for (const TPipelineCommand& command : PipelineCommandTable)
                if (std::string(command.Name) == name) {
                    // A fresh binding for each lookup, so an enabled state cannot carry over from
                    // another command.
                    TActionBinding binding;
                    (stepped.*command.Update)(binding);
                    return binding.GetEnabled();
                }
            // A name absent from the table is reported as a failure; false alone would look like a
            // disabled command.
            ADD_FAILURE() << name;
            return false;
        };
        const bool play = updated("AnimateFramesAction"), video = updated("SaveToAVIAction"),
                   stop = updated("StopAnimateAction"), speed = updated("SpeedAnimationAction"),
                   mass = updated("AnimateMassAction");
        EXPECT_EQ(c.Play, play);
        EXPECT_EQ(c.Video, video);
        EXPECT_EQ(c.Running, stop);
        EXPECT_EQ(c.Running, mass);
        EXPECT_EQ(c.Running, speed);
    }
    // The last case leaves the flag on; it is cleared before the view is torn down.
    stepped.Animating = false;
}

TEST(PipelineAnimationCommands, TheTableListsTheFiveActionsInBindingOrder)
{
    // In the window's one table, bound, in this order among its rows.
    const std::vector<std::string> names = {"AnimateFramesAction", "SaveToAVIAction", "AnimateMassAction",
                                            "SpeedAnimationAction", "StopAnimateAction"};
    std::vector<std::string> bound;
    // Rows of other commands may stand in between. A missing, repeated or moved row of the five
    // makes the final comparison fail.
    for (const TPipelineCommand& command : PipelineCommandTable)
        if (std::find(names.begin(), names.end(), std::string(command.Name)) != names.end()) {
            bound.push_back(command.Name);
            EXPECT_NE(nullptr, command.Execute) << command.Name;
            EXPECT_NE(nullptr, command.Update) << command.Name;
        }
    EXPECT_EQ(names, bound);
}

TEST_F(PipelineAnimationTest, PauseAndMassesOfTheRunningAnimation)
{
    TActionBinding binding;
    // The command toggles: the first call pauses, the second one resumes.
    stepped.StopAnimateExecute();
    stepped.StopAnimateUpdate(binding);
    EXPECT_TRUE(stepped.IsPaused());
    EXPECT_EQ(1, binding.GetChecked());
    stepped.StopAnimateExecute();
    EXPECT_FALSE(stepped.IsPaused());

    // Start values that differ from the expected ones, so that switching on has to change both the
    // render style and the size.
    stepped.RenderStyle = 0;
    stepped.FMassSize = -5.0f;
    stepped.AnimateMassExecute();
    EXPECT_TRUE(stepped.FAnimateMass);
    EXPECT_EQ(2, stepped.RenderStyle);
    EXPECT_FLOAT_EQ(stepped.ComputeAutoMassSize(), stepped.FMassSize);
    // Switching off restores neither the render mode nor the size.
    stepped.RenderStyle = 1;
    stepped.FMassSize = 7.0f;
    stepped.AnimateMassExecute();
    EXPECT_FALSE(stepped.FAnimateMass);
    EXPECT_EQ(1, stepped.RenderStyle);
    EXPECT_FLOAT_EQ(7.0f, stepped.FMassSize);
    // The binding still holds 1 from the pause check, so reading 0 shows that the update writes
    // the unchecked state as well.
    stepped.AnimateMassUpdate(binding);
    EXPECT_EQ(0, binding.GetChecked());
}

namespace {
// Moves the speed dialog's track bar to a position and closes it.
class TSpeedRunner : public TResultDlgRunner {
public:
    // Plays the user within the modal call. The cast to a reference throws if another dialog is
    // opened, which fails the test.
    bool RunModal(TResultDlg& dialog) override
    {
        auto& speed = dynamic_cast<TSpeedAnimDlg&>(dialog);
        // Read before the new position is set, so Shown holds what the dialog was opened with.
        Shown.push_back(speed.Speed);
        // The corner (-1, -1) marks a dialog that was not placed by its caller.
        Corners.push_back(speed.Placed ? TOffscreenViewHost::TPoint{speed.Left, speed.Top}
                                       : TOffscreenViewHost::TPoint{-1, -1});
        speed.Speed = Position;
        return false;
    }
    void ShowNonModal(std::unique_ptr<TResultDlg>) override {}
    void CloseDialogsOf(const void*) override {}
    int Position = 0;
    std::vector<int> Shown;
    std::vector<TOffscreenViewHost::TPoint> Corners;
};
}  // namespace

TEST_F(PipelineAnimationTest, TheSpeedDialogShowsAndSetsTheFramePeriodWithinTheTrackBar)
{
    TSpeedRunner runner;
    // The runner is a local object behind a global pointer, so it is unregistered at the end of
    // the test.
    SetResultDlgRunner(&runner);
    stepped.SetAnimationPeriod(300);
    runner.Position = 650;
    stepped.SpeedAnimationExecute();
    EXPECT_EQ(650, stepped.GetAnimationPeriod());
    // A position beyond the bar is cut to its upper end: 5000 becomes 1000.
    runner.Position = 5000;
    stepped.SpeedAnimationExecute();
    EXPECT_EQ(1000, stepped.GetAnimationPeriod());
    // The second opening shows 650, the period set by the first one.
    EXPECT_EQ((std::vector<int>{300, 650}), runner.Shown);
    // The dialog's corner is the view's on the screen.
    host.Origin = {140, 90};
    stepped.SpeedAnimationExecute();
    ASSERT_EQ(3u, runner.Corners.size());
    // Zero and not -1: the dialog was placed, at the host's origin before it was moved.
    EXPECT_EQ(0, runner.Corners[0].x);
    EXPECT_EQ(140, runner.Corners[2].x);
    EXPECT_EQ(90, runner.Corners[2].y);
    SetResultDlgRunner(nullptr);
}
