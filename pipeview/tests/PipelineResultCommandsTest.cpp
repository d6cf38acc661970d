// The result commands of the pipeline window: what each dialog is given,
// what the view shows on OK, the text files they write and their update rules.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ActionBinding.h"
#include "EditionSettings.h"
#include "ProjectView.h"
#include "ResultDialogs.h"
#include "StaticResultFixture.h"
#include "TextEditPort.h"
#include "ProgramSettings.h"
#include "ViewDialogs.h"

namespace {

// Answers the dialogs by script and keeps those shown without waiting.
class TScriptedDialogs : public TResultDlgRunner {
public:
    // The class name is logged before the script is asked, so a test that sets no Answer still
    // sees which dialog came up. An empty Answer counts as cancel.
    bool RunModal(TResultDlg& dialog) override
    {
        Shown.push_back(dialog.ClassName);
        return Answer ? Answer(dialog) : false;
    }
    // Takes over the dialog and keeps it alive in Open, so a test can go on working its controls
    // and call Apply after the command has returned.
    void ShowNonModal(std::unique_ptr<TResultDlg> dialog) override
    {
        Shown.push_back(dialog->ClassName);
        Open.push_back(std::move(dialog));
    }
    // Matches dialogs by owner address alone. Erasing the pointer destroys the dialog, and nothing
    // else in this class removes entries from Open.
    void CloseDialogsOf(const void* owner) override
    {
        std::erase_if(Open, [owner](const std::unique_ptr<TResultDlg>& d) { return d->Owner == owner; });
    }
    // Stands in for the user: it may check and change the dialog's controls before it returns true
    // for OK or false for cancel.
    std::function<bool(TResultDlg&)> Answer;
    // Class names of modal and non-modal dialogs alike, in the order shown. Closing a dialog
    // leaves its name here, so a test that counts per command has to clear the list itself.
    std::vector<std::string> Shown;
    std::vector<std::unique_ptr<TResultDlg>> Open;
};

// Plays both the port that opens editor windows and the window it hands out, so one object
// collects the whole sequence of calls a command makes.
class TRecordingEditor : public TTextFileWnd, public TTextEditWindows {
public:
    // Returns this object, so the Reload, SetCaption and Show calls made on the opened window land
    // in the counters below.
    TTextFileWnd* OpenTextEditWnd(const std::string& path, bool forceNew) override
    {
        Opened.push_back(path);
        ForcedNew = forceNew;
        return this;
    }
    void Reload() override { ++Reloads; }
    void SetCaption(const std::string& caption) override { Caption = caption; }
    void Show() override { ++Shows; }
    std::vector<std::string> Opened;
    // Starts as true so that a later false proves the command really asked to reuse an open
    // window.
    bool ForcedNew = true;
    int Reloads = 0, Shows = 0;
    std::string Caption;
};

// Reads in binary so that reports are compared byte for byte, line ends included. A missing file
// gives an empty string, which is why callers also check that the text is not empty before they
// trust a match.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SameChoice(const TResultChoice& a, const TResultChoice& b)
{
    return a.Kind == b.Kind && a.Item == b.Item && a.StressGroup == b.StressGroup && a.Case == b.Case;
}

} // namespace

// The result commands of the window, in binding order.
const char* const ResultCommandNames[] = {"DisplViewAction",   "VeloViewAction",       "AccelViewAction",
                                          "FormViewAction",    "FormAnimateAction",    "ForceViewAction",
                                          "StressViewAction",  "MGSCriterionAction",   "NagrOporViewAction",
                                          "PrugResultAction",  "ShowTextResultAction", "ShowSectionResultAction",
                                          "SumMassAction"};

// Puts the scripted dialogs and the recording editor behind the global ports for the length of one
// test. The view, shell and document come from the base fixture and outlive the members declared
// here, so the ports must be unhooked before this object is destroyed.
class ResultCommandsTest : public ResultModesTest {
protected:
    void SetUp() override
    {
        ResultModesTest::SetUp();
        SetResultDlgRunner(&dialogs);
        SetTextEditWindows(&editor);
        // A global switch: with false the commands wait for the dialog and go through RunModal,
        // with true those that support it go through ShowNonModal. TearDown resets it so a test
        // that turns it on cannot affect the next one.
        NemodalDlg = false;
    }
    // Undoes SetUp in reverse: the ports let go of this fixture's members before the base takes
    // down its own state.
    void TearDown() override
    {
        NemodalDlg = false;
        SetTextEditWindows(nullptr);
        SetResultDlgRunner(nullptr);
        ResultModesTest::TearDown();
    }
    // Goes through the command table rather than calling the view directly, so the member pointers
    // bound there are tested too. A name that is not in the table fails the test; FAIL returns
    // from the function, which is why this one returns void.
    void Run(const char* name, bool execute)
    {
        for (const TPipelineCommand& command : PipelineCommandTable)
            if (std::string(command.Name) == name) {
                if (execute)
                    (view.*command.Execute)();
                else
                    (view.*command.Update)(binding);
                return;
            }
        FAIL() << name;
    }
    // Sets the binding to enabled, visible and unchecked first, so a command found disabled or
    // hidden was made so by its own update rule and not by the one run before. The reference is to
    // the one shared binding: the next call overwrites what it shows.
    TActionBinding& Update(const char* name)
    {
        binding.SetEnabled(true);
        binding.SetVisible(true);
        binding.SetChecked(0);
        Run(name, false);
        return binding;
    }

    TScriptedDialogs dialogs;
    TRecordingEditor editor;
    TActionBinding binding;
};

TEST_F(ResultCommandsTest, TheTableHoldsTheCommandsInBindingOrder)
{
    // In the window's one table, bound, in this order among its rows.
    std::vector<std::string> bound;
    for (const TPipelineCommand& command : PipelineCommandTable)
        if (std::find(std::begin(ResultCommandNames), std::end(ResultCommandNames), std::string(command.Name)) !=
            std::end(ResultCommandNames)) {
            bound.push_back(command.Name);
            EXPECT_NE(command.Execute, nullptr) << command.Name;
            EXPECT_NE(command.Update, nullptr) << command.Name;
        }
    // Comparing whole lists catches a missing, repeated or reordered command at once, while other
    // rows may stand between these in the table.
    EXPECT_EQ(std::vector<std::string>(std::begin(ResultCommandNames), std::end(ResultCommandNames)), bound);
}

TEST_F(ResultCommandsTest, DialogsArePresetFromTheShownChoiceAndCancelChangesNothing)
{
    // Shown and Quantity are the view's state before the command; Expected is the choice its
    // dialog should start from. Choices read as kind, item, stress group, case.
    struct TCase {
        const char* Command;
        TResultChoice Shown;
        int Quantity;
        TResultChoice Expected;
        const char* Dialog;
    };
    // For example, NagrOporViewAction asks for quantity 1647. Coming from 1646 with {5, 7, -1, 0}
    // it keeps kind 5 but drops item 7 to 0; coming from 1647 itself it keeps item 7.
    const TCase cases[] = {
        // After mode shapes no analysis is preselected.
        {"DisplViewAction", {2, 3, -1, 1}, 1650, {0, 0, -1, 0}, "TDisplDlg"},
        // Forces shown: the stresses keep the kind, item and action start again.
        {"StressViewAction", {1, 2, -1, 1}, 1648, {1, 0, -1, 0}, "TStressDlg"},
        // Velocities have no static result.
        {"VeloViewAction", {1, 1, -1, 0}, 1643, {0, 0, -1, 0}, "TDisplDlg"},
        {"AccelViewAction", {3, 4, -1, 2}, 1644, {3, 4, -1, 2}, "TDisplDlg"},
        // Motions and forces are one family.
        {"ForceViewAction", {3, 2, -1, 1}, 1643, {3, 2, -1, 1}, "TForceDlg"},
        // Only the motions raise a negative item.
        {"DisplViewAction", {3, -1, -1, 1}, 1643, {3, 0, -1, 1}, "TDisplDlg"},
        {"ForceViewAction", {3, -1, -1, 1}, 1648, {3, -1, -1, 1}, "TForceDlg"},
        {"NagrOporViewAction", {5, 7, -1, 0}, 1646, {5, 0, -1, 0}, "TNagrOporDlg"},
        {"NagrOporViewAction", {5, 7, -1, 0}, 1647, {5, 7, -1, 0}, "TNagrOporDlg"},
        {"PrugResultAction", {2, 3, -1, 1}, 1650, {2, 3, -1, 1}, "TPrugResultDlg"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Command) + " " + std::to_string(c.Quantity));
        // Needed because the check below expects exactly one dialog for this row.
        dialogs.Shown.clear();
        view.FResultChoice = c.Shown;
        view.FQuantity = c.Quantity;
        // Maps a command to the quantity it shows, to ask PreselectedChoice directly.
        // PrugResultAction has no entry, so its row checks the dialog and the unchanged view.
        static const std::pair<const char*, int> quantities[] = {
            {"DisplViewAction", 1643}, {"VeloViewAction", 1644},     {"AccelViewAction", 1645},
            {"ForceViewAction", 1648}, {"StressViewAction", 1646}, {"NagrOporViewAction", 1647}};
        for (const auto& [name, quantity] : quantities) {
            if (std::string(name) == c.Command) {
                EXPECT_TRUE(SameChoice(view.PreselectedChoice(quantity), c.Expected));
            }
        }
        Run(c.Command, true);
        ASSERT_EQ(dialogs.Shown.size(), 1u);
        EXPECT_EQ(dialogs.Shown[0], c.Dialog);
        // The script cancels: the view is as it was.
        EXPECT_EQ(view.FQuantity, c.Quantity);
        EXPECT_TRUE(SameChoice(view.FResultChoice, c.Shown));
    }
}

TEST_F(ResultCommandsTest, TheBoxesFollowTheViewsFlags)
{
    view.FShowDef = false;
    view.FShowSrc = true;
    view.FShowCollision = false;
    view.FIsolineResult = false;
    view.FDisplParam = 5;
    view.FResultLCS = true;
    view.FDrawEpure = true;
    // The expectations run inside the command, while the dialog exists. The cast to a reference
    // throws if another dialog class comes up, and returning false cancels, so the view's flags
    // carry over to the next block.
    dialogs.Answer = [](TResultDlg& dialog) {
        auto& d = dynamic_cast<TDisplDlg&>(dialog);
        EXPECT_EQ(d.Quantity, 1643);
        EXPECT_EQ(d.cbParam.ItemIndex, 5);
        EXPECT_TRUE(d.cbLCS.Checked);
        EXPECT_TRUE(d.cbShowSrc.Checked);
        EXPECT_FALSE(d.cbShowSrc.Enabled);
        EXPECT_FALSE(d.cbIsolineResult.Checked);
        EXPECT_TRUE(d.cbDrawEpure.Checked);
        EXPECT_FALSE(d.cbDrawEpure.Enabled);
        return false;
    };
    view.DisplViewExecute();
    // The velocities leave the collision and isoline boxes as the dialog made them.
    view.FShowCollision = true;
    view.FIsolineResult = false;
    dialogs.Answer = [](TResultDlg& dialog) {
        auto& d = dynamic_cast<TDisplDlg&>(dialog);
        EXPECT_EQ(d.Quantity, 1644);
        // The view's flag is true at this point, so an unchecked box shows that it was not copied
        // for velocities.
        EXPECT_FALSE(d.cbCollision.Checked);
        EXPECT_FALSE(d.cbCollision.Visible);
        EXPECT_TRUE(d.cbDrawEpure.Enabled);
        return false;
    };
    view.VeloViewExecute();
    dialogs.Answer = [](TResultDlg& dialog) {
        auto& d = dynamic_cast<TStressDlg&>(dialog);
        EXPECT_EQ(d.Caption, "Визуализация напряжений");
        EXPECT_FALSE(d.cbShowSrc.Enabled);
        EXPECT_EQ(d.cbMaxTrnStress.Checked, true);
        return false;
    };
    view.StressViewExecute();
    // Proves that all three scripts were reached; without it, expectations inside a script that
    // was not called would pass unnoticed.
    EXPECT_EQ(dialogs.Shown.size(), 3u);
}

TEST_F(ResultCommandsTest, OkShowsTheChosenResultAndNonModalDialogsApplyLater)
{
    MakeModel();
    LoadSet();
    dialogs.Answer = [](TResultDlg& dialog) {
        auto& d = dynamic_cast<TDisplDlg&>(dialog);
        EXPECT_EQ(d.Kind, 1);
        // Picks the line by its attached data, not by its position; the next check shows that here
        // both are 1.
        d.ListBox.SetItemIndex(d.ListBox.FindData(1));
        EXPECT_EQ(d.ListBox.ItemIndex, 1);
        d.cbParam.ItemIndex = 3;
        d.cbShowDef.Checked = true;
        return true;
    };
    view.DisplViewExecute();
    EXPECT_EQ(view.FQuantity, 1643);
    EXPECT_EQ(view.FDisplParam, 3);
    EXPECT_EQ(view.FResultChoice.Kind, 1);
    EXPECT_EQ(view.FResultChoice.Item, 1);
    // Point 3 turns by -3 about X in the written set.
    EXPECT_FLOAT_EQ(view.FResults->FindRun(0)->Elements[2].EndDisplay, -3.0f);

    // Without waiting the dialog goes on living and applies its choice to
    // the active project window's view, none while there is none.
    NemodalDlg = true;
    // Goes to ShowNonModal, so the Answer still set from above, which expects a TDisplDlg, is not
    // consulted.
    view.StressViewExecute();
    ASSERT_EQ(dialogs.Open.size(), 1u);
    auto& stress = dynamic_cast<TStressDlg&>(*dialogs.Open[0]);
    EXPECT_TRUE(stress.NonModal);
    // The scripted runner displays nothing, so the show handler is called by hand before the Apply
    // controls are checked.
    stress.FormShow();
    EXPECT_TRUE(stress.ApplyBtn.Visible);
    EXPECT_TRUE(stress.cbAutoApply.Visible);
    stress.ListBox.SetItemIndex(0);
    // No project window is active, so the choice goes nowhere: not even the view that owns the
    // dialog changes.
    stress.Apply();
    EXPECT_EQ(view.FQuantity, 1643);
    TProjectView project;
    project.SetPipeline(&document);
    shell.ActiveView = &project;
    stress.Apply();
    EXPECT_EQ(project.FQuantity, 1646);
    EXPECT_FLOAT_EQ(project.ValueMax, 135.0f);
    EXPECT_EQ(view.FQuantity, 1643);
    // The shell holds a plain pointer to the local project view, so it is cleared before that view
    // goes out of scope.
    shell.ActiveView = nullptr;

    // A view that goes takes its open dialogs with it.
    {
        // The block ends this view's life early. Its dialog is second in Open, and the checks
        // after the block expect that one gone and the first view's dialog left.
        TPipelineView other;
        other.ForceViewExecute();
        ASSERT_EQ(dialogs.Open.size(), 2u);
        EXPECT_EQ(dialogs.Open[1]->Owner, &other);
    }
    ASSERT_EQ(dialogs.Open.size(), 1u);
    EXPECT_EQ(dialogs.Open[0]->Owner, &view);

    // The spring and seismic-criteria dialogs never go without waiting.
    dialogs.Answer = nullptr;
    // NemodalDlg is still true here, yet Open must not grow: the dialog goes through RunModal,
    // where the empty script cancels it.
    view.PrugResultExecute();
    EXPECT_EQ(dialogs.Open.size(), 1u);
    EXPECT_EQ(dialogs.Shown.back(), "TPrugResultDlg");
}

TEST_F(ResultCommandsTest, SeismicCriteriaNeedBothResultsAndTellWhenMissing)
{
    MakeModel();
    LoadSet();
    // LoadSet supplies static results, which are not enough for this command: it stops with a
    // warning balloon before any dialog is made.
    view.MGSCriterionExecute();
    EXPECT_TRUE(dialogs.Shown.empty());
    ASSERT_EQ(shell.Balloons.size(), 1u);
    EXPECT_NE(shell.Balloons[0].find("граничной сейсмостойкости"), std::string::npos);
    EXPECT_EQ(shell.BalloonFlags[0], BalloonWarning);
}

TEST_F(ResultCommandsTest, TheTextOfTheShownResultIsTheObjectsReport)
{
    MakeModel();
    LoadSet();
    // A named project gives the report its path and keeps the command from asking to save first.
    document.SetPathName((base + ".kep").c_str());
    view.ShowDisplacements({1, 1, -1, 0}, 3, false, false, true, false, false, true);
    view.ShowTextResultExecute();
    const std::string path = view.ResultTextFileName();
    EXPECT_EQ(path, base + "_out.txt");
    ASSERT_EQ(editor.Opened.size(), 1u);
    EXPECT_EQ(editor.Opened[0], path);
    EXPECT_FALSE(editor.ForcedNew);
    EXPECT_EQ(editor.Reloads, 1);
    EXPECT_EQ(editor.Shows, 1);
    EXPECT_EQ(editor.Caption, path);
    // The same text as the result object writes for the item in global axes.
    const std::string peer = base + "_peer.txt";
    // A file left by an earlier run must not take part in the comparison.
    std::remove(peer.c_str());
    statics->ReadDisplacements({1, 1, -1, 0});
    statics->WriteDisplacementReport(peer.c_str(), {1, 1, -1, 0}, true);
    const std::string text = FileText(path);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, FileText(peer));
    std::remove(peer.c_str());

    // Mode shapes have no text: the old file goes and no editor opens.
    view.FResultChoice = {2, 0, -1, 0};
    view.ShowTextResultExecute();
    EXPECT_FALSE(std::ifstream(path).good());
    EXPECT_EQ(editor.Opened.size(), 1u);
    EXPECT_FALSE(shell.Questions.empty());
}

TEST_F(ResultCommandsTest, AnUnsavedProjectIsSavedFirstOrNothingIsWritten)
{
    MakeModel();
    LoadSet();
    view.ShowDisplacements({1, 1, -1, 0}, 3, false, false, true, false, false, true);
    // Precondition of the test: without a name the command has to open the save dialog, the one
    // counted below, before it can place a report.
    ASSERT_TRUE(document.GetName().empty());
    view.ShowTextResultExecute();
    EXPECT_EQ(shell.Dialogs.size(), 1u);
    EXPECT_TRUE(editor.Opened.empty());
}

TEST_F(ResultCommandsTest, TheSectionReportHoldsOneSectionBesideTheProject)
{
    MakeModel();
    LoadSet();
    document.SetPathName((base + ".kep").c_str());
    document.SelectRun(run);
    document.SetCurrentSection(run->GetSection(2));
    view.ShowSectionResultExecute();
    view.ShowSectionResultExecute();
    const std::string path = view.SectionReportFileName();
    EXPECT_EQ(path, base + "_section.txt");
    ASSERT_EQ(editor.Opened.size(), 2u);
    EXPECT_EQ(editor.Caption, "Результаты для сечения");
    const std::string peer = base + "_peer.txt";
    std::remove(peer.c_str());
    // The reference is written once by the result object itself, for the same run and section 2,
    // while the command ran twice. Had the second run appended, the texts would differ.
    statics->WriteRunReport(peer.c_str(), run, 2);
    const std::string text = FileText(path);
    EXPECT_FALSE(text.empty());
    // Run twice, the file still holds the one report.
    EXPECT_EQ(text, FileText(peer));
    std::remove(peer.c_str());
    std::remove(path.c_str());
}

TEST_F(ResultCommandsTest, UpdateRulesFollowTheResultsAndTheShownQuantity)
{
    // No results: every result command is off; the two hidden ones stay hidden.
    for (const char* name : ResultCommandNames) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Update(name).GetEnabled());
    }
    EXPECT_FALSE(Update("ShowTextResultAction").GetVisible());
    EXPECT_FALSE(Update("ShowSectionResultAction").GetVisible());

    MakeModel();
    LoadSet();
    view.FQuantity = 1643;
    struct TCase {
        const char* Name;
        bool Enabled;
        int Checked;
    };
    // ShowSectionResultAction is left out because it also depends on a current section; it is
    // checked below before and after one is set.
    const TCase withStatics[] = {
        {"DisplViewAction", true, 1},     {"VeloViewAction", false, 0},    {"AccelViewAction", false, 0},
        {"FormViewAction", false, 0},     {"ForceViewAction", true, 0},    {"StressViewAction", true, 0},
        {"MGSCriterionAction", false, 0}, {"NagrOporViewAction", true, 0}, {"PrugResultAction", false, 0},
        {"ShowTextResultAction", false, 0}, {"SumMassAction", false, 0},
    };
    for (const TCase& c : withStatics) {
        SCOPED_TRACE(c.Name);
        const TActionBinding& b = Update(c.Name);
        EXPECT_EQ(b.GetEnabled(), c.Enabled);
        EXPECT_EQ(b.GetChecked(), c.Checked);
    }
    // The quantity alone did not enable the text command in the table above; with kind 1 it comes
    // on.
    view.FResultChoice.Kind = 1;
    EXPECT_TRUE(Update("ShowTextResultAction").GetEnabled());
    EXPECT_FALSE(Update("ShowSectionResultAction").GetEnabled());
    document.SelectRun(run);
    document.SetCurrentSection(run->GetSection(1));
    EXPECT_TRUE(Update("ShowSectionResultAction").GetEnabled());
    // Without a support the support loads are off whatever the results.
    delete run->GetSection(2)->DetachElementOfKind(support->GetKindCode());
    // The detached support has just been deleted, so the fixture's pointer to it must not be used
    // again.
    support = nullptr;
    EXPECT_FALSE(Update("NagrOporViewAction").GetEnabled());
}

TEST_F(ResultCommandsTest, ModeShapesStartAtTheShownModeAndEndOnTheHighestSelected)
{
    MakeModel();
    TResFreq modes(base, &document);
    modes.SetFrequencies({2.0f, 4.0f, 8.0f, 16.0f, 32.0f});
    // A global pointer to a local object: it is reset at the end of the test, before modes is
    // destroyed.
    ModeResults = &modes;
    view.FModeIndex = 1;
    view.FIsolineResult = false;
    const auto marks = [](const TDlgListBox& list) {
        std::vector<bool> marked;
        for (const TDlgLine& line : list.Lines)
            marked.push_back(line.Selected);
        return marked;
    };
    dialogs.Answer = [&marks](TResultDlg& dialog) {
        auto& d = dynamic_cast<TDisplDlg&>(dialog);
        EXPECT_TRUE(d.ListBox.MultiSelect);
        EXPECT_EQ(d.Caption, "Выбор собственной частоты");
        // Mode index 1 is zero-based, so the second line is marked, and its text carries the
        // number 2.
        EXPECT_EQ(marks(d.ListBox), std::vector<bool>({false, true, false, false, false}));
        EXPECT_EQ(d.ListBox.Lines.at(1).Text, "  2. f =  4.000 Гц");
        EXPECT_FALSE(d.cbCollision.Enabled);
        EXPECT_FALSE(d.cbDrawEpure.Enabled);
        for (int i : {0, 1, 2, 3, 4})
            d.ListBox.Lines[static_cast<std::size_t>(i)].Selected = i == 0 || i == 2 || i == 3;
        return true;
    };
    view.FormViewExecute();
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(view.FModeIndex, 3);
    EXPECT_EQ(view.FQuantity, 1650);
    EXPECT_EQ(view.FResultChoice.Kind, 2);
    TActionBinding& b = Update("FormViewAction");
    EXPECT_TRUE(b.GetEnabled());
    EXPECT_EQ(b.GetChecked(), 1);
    // A negative mode index opens on the first line.
    view.FModeIndex = -1;
    dialogs.Answer = [&marks](TResultDlg& dialog) {
        EXPECT_EQ(marks(dynamic_cast<TDisplDlg&>(dialog).ListBox),
                  std::vector<bool>({true, false, false, false, false}));
        return false;
    };
    view.FormViewExecute();
    // Opening on the first line is just a preselection: after cancel the index is still -1, not 0.
    EXPECT_EQ(view.FModeIndex, -1);
    ModeResults = nullptr;
}

TEST_F(ResultCommandsTest, TheChosenModeIsAnimatedInTheActiveProjectWindow)
{
    MakeModel();
    TResFreq modes(base, &document);
    modes.SetFrequencies({2.0f, 4.5f});
    ModeResults = &modes;
    std::vector<std::string> listed;
    int preselected = -2;
    // The dialog table is global, and the replacement below captures locals of this test by
    // reference, so the saved copy has to be put back before they go.
    TViewDialogs saved = GetViewDialogs();
    // Returning 1 chooses the second line, which is why the active view ends with mode index 1.
    GetViewDialogs().ChooseLine = [&](const char* title, const std::vector<std::string>& lines, int selected) {
        EXPECT_STREQ(title, "Выбор собственной частоты");
        listed = lines;
        preselected = selected;
        return 1;
    };
    TPipelineView active;
    active.SetPipeline(&document);
    // No project window active: nothing is animated.
    view.FormAnimateExecute();
    EXPECT_FALSE(active.IsAnimating());
    shell.ActiveView = &active;
    const std::int32_t savedFrames = FramesCount;
    FramesCount = 8;
    // The command runs on one view and acts on another: the active window gets the mode, the
    // frames and quantity 1649, while the view that ran it stays on its source quantity.
    view.FormAnimateExecute();
    EXPECT_EQ(listed, std::vector<std::string>({"  1. f =  2.000 Гц", "  2. f =  4.500 Гц"}));
    EXPECT_EQ(preselected, 0);
    EXPECT_TRUE(active.IsAnimating());
    EXPECT_EQ(active.FrameCount, 8);
    EXPECT_EQ(active.FModeIndex, 1);
    EXPECT_EQ(active.FQuantity, 1649);
    EXPECT_EQ(view.FQuantity, PipelineQuantity::Source);
    GetViewDialogs() = saved;
    FramesCount = savedFrames;
    shell.ActiveView = nullptr;
    ModeResults = nullptr;
}
