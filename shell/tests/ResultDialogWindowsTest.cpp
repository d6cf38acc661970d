// The result dialogs of the pipeline window as the started program shows
// them, on the example with the results of its static run: a load-case group
// and its line chosen in the displacement dialog, the dialog that stays on
// top and applies every click, and the notice on the reference stages.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "ActionBinding.h"
#include "BaseResultDialog.h"
#include "CalcParamWnd.h"
#include "FloatEdit.h"
#include "Cp1251.h"
#include "LoadVariant.h"
#include "MainFormFixture.h"
#include "EditionSettings.h"
#include "MashtabDlg.h"
#include "ReportDlg.h"
#include "ReportItems.h"
#include "SettingsStore.h"
#include "SummaryTables.h"
#include "MainServices.h"
#include "MlnListBox.h"
#include "MonitorDialog.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "ResStac.h"
#include "PipelineCommand.h"
#include "PipelineDocResult.h"
#include "ReportsFolder.h"
#include "TextEditForm.h"
#include "ResultGlobals.h"
#include "HTMLViewWnd.h"
#include "OfficeOutput.h"
#include "ColumnDialog.h"
#include "ResFreq.h"
#include "SmallDialogs.h"
#include "ReportDialog.h"
#include "UnitTables.h"
#include "SuperElement.h"
#include "TextTools.h"
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Each modal window as it comes up goes to the step.
class TModalSteps {
public:
    // A modal dialog blocks the code that opened it, so it is answered from a timer that its event
    // loop keeps running. Create the object before the command that opens the dialog; it polls
    // until it goes out of scope, which is why the tests put it in a block of its own. Every 20 ms
    // the step gets the active modal window, so it may see one dialog several times and has to
    // ignore windows it does not know.
    explicit TModalSteps(std::function<void(QWidget*)> step) : Step(std::move(step))
    {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                Step(modal);
        });
        Timer.start(20);
    }

private:
    // Declared before the timer and so destroyed after it: no tick can reach a step that is
    // already gone.
    std::function<void(QWidget*)> Step;
    QTimer Timer;
};

// Finds a dialog that was opened without blocking. Hidden forms are passed over, since a closed
// one may still exist until its deletion is carried out. Returns null when none is open.
TResultListForm* OpenResultForm()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TResultListForm*>(widget); form != nullptr && form->isVisible())
            return form;
    return nullptr;
}

// Setting the index from code does not emit activated, which Qt reserves for a choice by the user.
// It is emitted here so that the dialog reacts as it would to a click.
void Choose(QComboBox* combo, int line)
{
    combo->setCurrentIndex(line);
    emit combo->activated(line);
}

class ResultDialogWindowsTest : public MainFormTest {
protected:
    // NemodalDlg is global and would turn the next test's dialogs non-modal. The results are
    // destroyed while the document still exists, hence before the base class takes it down.
    void TearDown() override
    {
        NemodalDlg = false;
        if (document)
            document->DestroyAllResults();
        MainFormTest::TearDown();
    }
    // The example opened with a load combination beside its two variants,
    // so that the static results hold three load-case groups, and run.
    void StartWithStaticResults(std::int32_t norm = -1)
    {
        // A failed ASSERT leaves just this function and not the test that called it. The callers
        // therefore check HasFatalFailure() before they use the results or the view.
        Start({Example()});
        form->resize(1000, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_EQ(document->LoadVariants.GetCount(), 2);
        auto* combination = new TLoadCombination(document.get());
        combination->SetName("Сумма");
        // The number of variants is set before the factors, which are indexed by variant. Both
        // factors are 1, so the combination is the plain sum; it becomes the third group, with
        // index 2.
        combination->SetVariantCount(document->LoadVariants.GetCount());
        combination->SetFactor(0, 1.0f);
        combination->SetFactor(1, 1.0f);
        document->LoadCombinations.Append(combination);
        dynamic_cast<TMainShellServices&>(GetShellServices()).SolverFolder = KESTRUNE_TESVIK_FOLDER "/";
        // Starts the calculation from its parameter window and closes the monitor afterwards.
        // While the thread is still working the step does nothing, and the next tick asks again.
        TModalSteps run([](QWidget* modal) {
            if (auto* parameters = dynamic_cast<TCalcParamWnd*>(modal))
                parameters->CalcBtn->click();
            else if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal); monitor != nullptr && monitor->ThreadDone() &&
                                                                        monitor->IsFinished())
                monitor->Button1->click();
        });
        document->RunStaticAnalysis();
        // When the run leaves no results, the messages it showed are printed, since they are the
        // best hint at the cause.
        ASSERT_NE(StaticResults, nullptr) << testing::PrintToString(dialogs.Messages);
        ASSERT_GT(StaticResults->DisplacementItemsPerGroup, 0);
        // The design norm as the dialogs read it, after a run under the
        // example's own.
        if (norm >= 0)
            document->NormCode = norm;
        view = dynamic_cast<TProjectView*>(form->GetMainProjectWindow()->GetView());
        ASSERT_NE(view, nullptr);
    }
    // The window's command as its action runs it: its update rule first,
    // then, enabled, the command; false when disabled or unknown.
    bool RunCommand(const char* name)
    {
        // Looks the command up by name in the table and calls its two member functions on the
        // view, which StartWithStaticResults has to have set.
        for (const TPipelineCommand& command : PipelineCommandTable)
            if (std::string(command.Name) == name) {
                // Enabled beforehand, so a false afterwards can be attributed to the update rule.
                TActionBinding binding;
                binding.SetEnabled(true);
                (view->*command.Update)(binding);
                if (!binding.GetEnabled())
                    return false;
                (view->*command.Execute)();
                return true;
            }
        return false;
    }
    // Null until StartWithStaticResults has finished; it belongs to the form's project window and
    // is not deleted here.
    TProjectView* view = nullptr;
};

} // namespace

TEST_F(ResultDialogWindowsTest, TheDisplacementDialogShowsTheChosenLineOfTheChosenGroup)
{
    StartWithStaticResults();
    if (HasFatalFailure())
        return;
    std::vector<std::string> groups;
    // Lists the groups, then picks the combination and its first line. OK closes the dialog, so
    // the step runs once for it and the list holds each group a single time.
    TModalSteps answer([&groups](QWidget* modal) {
        auto* dialog = dynamic_cast<TResultListForm*>(modal);
        if (dialog == nullptr || dialog->objectName() != QLatin1String("TDisplDlg"))
            return;
        auto* cases = dialog->findChild<QComboBox*>(QStringLiteral("cbVozde"));
        for (int i = 0; i < cases->count(); ++i)
            groups.push_back(FromQString(cases->itemText(i)));
        // Group 2 is the combination, after the two variants with indices 0 and 1. The choice
        // refills the list, so the row is selected after it.
        Choose(cases, 2);
        dialog->ListBox->setCurrentRow(0);
        dialog->OkBtn->click();
    });
    ASSERT_TRUE(RunCommand("DisplViewAction"));
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2], "Комбинация нагрузок №1. Сумма");
    const std::int32_t item = StaticResults->DisplacementItemIndex(0, 2);
    EXPECT_EQ(view->FResultChoice.Kind, 1);
    EXPECT_EQ(view->FResultChoice.Item, item);
    char caption[ItemNameSize] = "";
    ASSERT_NE(StaticResults->GetDisplacementItemName(TResultSelector{1, item, -1, 2}, caption, true), nullptr);
    // The caption must contain the same name the results give for this item, so the view shows
    // what was chosen and not just some displacement.
    EXPECT_NE(view->CaptionLines.find(caption), std::string::npos) << view->CaptionLines << " / " << caption;
    EXPECT_NE(view->CaptionLines.find("Сумма"), std::string::npos) << view->CaptionLines;
}

TEST_F(ResultDialogWindowsTest, WithoutWaitingAndAutoEveryLineClickedIsShown)
{
    StartWithStaticResults();
    if (HasFatalFailure())
        return;
    // Set before the command, which then returns with the dialog still open. No timer step is
    // needed, and the test works on the dialog directly.
    NemodalDlg = true;
    ASSERT_TRUE(RunCommand("DisplViewAction"));
    // A QPointer turns null when its object is deleted, which the last check relies on.
    QPointer<TResultListForm> dialog = OpenResultForm();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_GE(dialog->ListBox->count(), 2);
    dialog->cbAutoApply->click();
    std::vector<std::string> captions;
    for (int line : {1, 0, 1}) {
        // A real mouse event is sent to the viewport, since item rectangles are given in its
        // coordinates.
        QTest::mouseClick(dialog->ListBox->viewport(), Qt::LeftButton, {},
                          dialog->ListBox->visualItemRect(dialog->ListBox->item(line)).center());
        EXPECT_EQ(view->FResultChoice.Item, line);
        captions.push_back(view->CaptionLines);
    }
    EXPECT_NE(captions[0], captions[1]);
    EXPECT_EQ(captions[0], captions[2]);
    dialog->close();
    // Closing schedules the deletion for the event loop. Delivering that event by hand carries it
    // out now, so the pointer can be checked at once.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(ResultDialogWindowsTest, TheMaximumOfRelativeStressesWarnsOfTheReferenceStagesAfterOk)
{
    StartWithStaticResults(1);
    if (HasFatalFailure())
        return;
    std::vector<std::string> lastLines;
    std::vector<int> lineCounts;
    // Starts at 99 so that the 0 expected later proves that the step ran and counted.
    size_t balloonsWhileOpen = 99;
    TModalSteps answer([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TResultListForm*>(modal);
        if (dialog == nullptr || dialog->objectName() != QLatin1String("TStressDlg"))
            return;
        auto* cases = dialog->findChild<QComboBox*>(QStringLiteral("cbVozde"));
        // Visits all groups and notes the last line and the length of each list. The loop ends on
        // group 2, which stays selected; that is where the expected Case of 2 comes from.
        for (int group = 0; group < cases->count(); ++group) {
            Choose(cases, group);
            lastLines.push_back(FromQString(dialog->ListBox->item(dialog->ListBox->count() - 1)->text()));
            lineCounts.push_back(dialog->ListBox->count());
        }
        // Counted before OK is pressed. None now and one after the command shows that the notice
        // belongs to accepting the line, not to selecting it.
        balloonsWhileOpen = dialogs.Balloons.size();
        dialog->ListBox->setCurrentRow(dialog->ListBox->count() - 1);
        dialog->OkBtn->click();
    });
    ASSERT_TRUE(RunCommand("StressViewAction"));
    ASSERT_EQ(lastLines.size(), 3u);
    for (const std::string& line : lastLines)
        EXPECT_EQ(line, "Максимум относительных напряжений по всем этапам");
    EXPECT_EQ(balloonsWhileOpen, 0u);
    EXPECT_GT(lineCounts.at(0), 1) << "the stages before the maximum";
    ASSERT_EQ(dialogs.Balloons.size(), 1u);
    EXPECT_EQ(dialogs.Balloons[0], "Справочные этапы в максимальных относительных напряжениях не учитываются!");
    EXPECT_EQ(view->FResultChoice.Case, 2);
    EXPECT_TRUE(view->RelativeValues);
}

namespace {

// The text window of the main window that shows the file, if any.
TTextEditForm* TextWindowOf(TMainForm& form, const std::string& path)
{
    // Looks first at the widgets placed directly in sub-windows, then at all children of the form,
    // which also finds a text window nested elsewhere. The path is compared as given, without
    // conversion, so callers pass the same spelling the window stores.
    for (QMdiSubWindow* sub : form.GetMdiArea()->subWindowList())
        if (auto* text = dynamic_cast<TTextEditForm*>(sub->widget()); text != nullptr && text->GetFileName() == path)
            return text;
    for (auto* text : form.findChildren<TTextEditForm*>())
        if (text->GetFileName() == path)
            return text;
    return nullptr;
}

} // namespace

TEST_F(ResultDialogWindowsTest, TheStabilityCheckAsksItsCoefficientsAndOpensItsNumberedReport)
{
    StartWithStaticResults(3);
    if (HasFatalFailure())
        return;
    // The instance's reports folder, as the program's start makes it.
    const std::string before = GetReportsFolder();
    // The closing slash is needed, because file names are appended to the folder as they are, for
    // example "CheckStability_1.txt".
    SetReportsFolder((root / "Reports").string() + "/");
    // Restores the folder in a destructor, so it also happens when an ASSERT ends the test early.
    struct TRestore {
        std::string Folder;
        ~TRestore() { SetReportsFolder(Folder); }
    } restore{before};
    // The check works on the selected segments. With everything selected the update rule has
    // something to allow.
    document->SelectAllSegments(0);
    ASSERT_GT(document->GetSelectedSegments().GetCount(), 0);
    // The command as its action runs it: enabled by its update rule.
    TActionBinding binding;
    document->CheckLongitudinalStabilityUpdate(binding);
    ASSERT_TRUE(binding.GetEnabled());

    // Norm 3 asks the friction coefficient only; zero friction is taken.
    std::vector<std::string> steps;
    {
        TModalSteps answer([&](QWidget* modal) {
            auto* stability = dynamic_cast<TCalcStabilityForm*>(modal);
            if (stability == nullptr)
                return;
            // One entry is added for each time the step meets the dialog. The length of the list
            // thus tells how often it was answered before it closed.
            steps.push_back(stability->EditPsi->isHidden() ? "psi hidden" : "psi shown");
            EXPECT_TRUE(stability->LabelPsi->isHidden());
            EXPECT_EQ(FromQString(stability->windowTitle()), "Проверка продольной устойчивости");
            stability->EditMu->setText(QStringLiteral("0"));
            stability->CalcBtn->click();
        });
        document->CheckLongitudinalStability();
    }
    EXPECT_EQ(steps, std::vector<std::string>{"psi hidden"});
    const std::string first = GetReportsFolder() + "CheckStability_1.txt";
    // The folder name is kept in CP1251 while the file system expects UTF-8, so paths are
    // converted before they are looked up.
    EXPECT_TRUE(fs::exists(Cp1251ToUtf8(first)));
    EXPECT_NE(TextWindowOf(*form, first), nullptr);

    // Another norm asks the free length too: zero is refused with the edit's
    // own warning and the dialog stays until a value above zero is given.
    document->NormCode = 202;
    // Both lists are emptied so that the checks below see nothing from the first run.
    steps.clear();
    dialogs.Messages.clear();
    {
        TModalSteps answer([&](QWidget* modal) {
            auto* stability = dynamic_cast<TCalcStabilityForm*>(modal);
            if (stability == nullptr)
                return;
            steps.push_back(stability->EditPsi->isHidden() ? "psi hidden" : "psi shown");
            // The first answer is 0, which is refused and leaves the dialog open. The next tick
            // finds two entries in steps and gives 2, which is accepted, so "psi shown" is
            // expected twice.
            stability->EditPsi->setText(steps.size() == 1 ? QStringLiteral("0") : QStringLiteral("2"));
            stability->CalcBtn->click();
        });
        document->CheckLongitudinalStability();
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"psi shown", "psi shown"}));
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Нарушение диапазона ввода\nЗначение > 0! "});
    // The number goes up with each report written to the folder, so the first report is kept.
    const std::string second = GetReportsFolder() + "CheckStability_2.txt";
    EXPECT_TRUE(fs::exists(Cp1251ToUtf8(second)));
    EXPECT_NE(TextWindowOf(*form, second), nullptr);

    // Cancel writes nothing.
    {
        TModalSteps answer([&](QWidget* modal) {
            if (auto* stability = dynamic_cast<TCalcStabilityForm*>(modal))
                stability->CancelBtn->click();
        });
        document->CheckLongitudinalStability();
    }
    EXPECT_FALSE(fs::exists(Cp1251ToUtf8(GetReportsFolder() + "CheckStability_3.txt")));
}

TEST_F(ResultDialogWindowsTest, TheStaticSummaryTablesOfferTheExamplesTablesAndKeepANewTableSet)
{
    StartWithStaticResults();
    if (HasFatalFailure())
        return;
    // Copies both globals on construction and puts them back on any way out of the test, since the
    // dialog changes the sets and the settings.
    struct TRestore {
        std::vector<TTableSet> Sets = TableSets;
        TReportSettings Settings = ReportSettings;
        ~TRestore()
        {
            TableSets = Sets;
            ReportSettings = Settings;
        }
    } restore;
    // Starts without sets, so the single one expected later can be no other than the one added
    // here.
    TableSets.clear();

    // The command as its action runs it: enabled by its update rule.
    TActionBinding binding;
    document->ReportStacUpdate(binding);
    ASSERT_TRUE(binding.GetEnabled());

    std::string caption;
    std::vector<std::string> rows;
    std::vector<int> paperCodes;
    bool setGroupShown = false;
    {
        TModalSteps answer([&](QWidget* modal) {
            auto* window = dynamic_cast<TReportDlg*>(modal);
            if (window == nullptr)
                return;
            // The dialog's contents are copied out while it is open and checked after the command
            // has returned, when the window may no longer exist.
            caption = FromQString(window->windowTitle());
            for (int row = 0; row < window->lbSource->count(); ++row)
                rows.push_back(FromQString(window->lbSource->item(row)->text()));
            for (int i = 0; i < window->cbPaperName->count(); ++i)
                paperCodes.push_back(window->cbPaperName->itemData(i).toInt());
            setGroupShown = !window->gbSet->isHidden();
            // A chosen table, as the composer will move it, goes into the set.
            window->lbTarget->addItem(window->lbSource->takeItem(1));
            // The name is given with spaces around it; the box then shows "Мой набор", so the set
            // is stored under the trimmed name.
            EXPECT_TRUE(window->AddSet("  Мой набор "));
            EXPECT_EQ(FromQString(window->cbSet->currentText()), "Мой набор");
            window->CloseBtn->click();
        });
        document->ReportStac();
    }
    EXPECT_EQ(caption, "Сводные таблицы (СТАЦ)");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), "Исходные данные");
    auto offered = [&](const char* title) { return std::find(rows.begin(), rows.end(), title) != rows.end(); };
    // The example hangs a spring and has straight pipes but no reducer.
    EXPECT_TRUE(offered("Характеристики пружинных подвесок"));
    EXPECT_TRUE(offered("Максимальные напряжения по системе в прямых трубах"));
    EXPECT_FALSE(offered("Напряжения в переходах..."));
    EXPECT_TRUE(setGroupShown);
    // A3 and A4 are there with a printer or without one.
    EXPECT_NE(std::find(paperCodes.begin(), paperCodes.end(), 8), paperCodes.end());
    EXPECT_NE(std::find(paperCodes.begin(), paperCodes.end(), 9), paperCodes.end());

    // The set goes out with the settings and comes back with them.
    ASSERT_EQ(TableSets.size(), 1u);
    {
        // The store that writes has gone out of scope before a second one is opened on the same
        // file, so what is read back has passed through the file.
        TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
        SaveEditionSettings(store, EditionMode);
    }
    // Without emptying the list, a load that did nothing would still find the set in memory.
    TableSets.clear();
    const TSettingsStore store(SettingsFileOfRoot(EditionRoot(EditionMode)));
    LoadEditionSettings(store, EditionMode);
    ASSERT_EQ(TableSets.size(), 1u);
    EXPECT_EQ(TableSets[0].Name, "Мой набор");
    // Row 1 of the list was moved into the set, and the entry behind it is report item 2; the set
    // keeps the item's kind and not its row.
    EXPECT_EQ(TableSets[0].Items, std::vector<int32_t>{ReportItem(2).Kind});

    // The user's tables hide the choice button and show the sets.
    bool selectHidden = false;
    std::string userCaption;
    std::vector<std::string> sets;
    {
        // Reads the second dialog in the same way, then closes it without changing anything. The
        // set saved above must be offered here after the entry for no choice.
        TModalSteps answer([&](QWidget* modal) {
            if (auto* window = dynamic_cast<TReportDlg*>(modal)) {
                userCaption = FromQString(window->windowTitle());
                selectHidden = window->SelectBtn->isHidden();
                for (int i = 0; i < window->cbSet->count(); ++i)
                    sets.push_back(FromQString(window->cbSet->itemText(i)));
                window->CloseBtn->click();
            }
        });
        document->ReportUser();
    }
    EXPECT_EQ(userCaption, "Сводные таблицы пользователя (ЖДН)");
    EXPECT_TRUE(selectHidden);
    EXPECT_EQ(sets, (std::vector<std::string>{"Не выбрано", "Мой набор"}));
}

TEST_F(ResultDialogWindowsTest, TheMassSizeCommandAsksTheSizeAndTakesIt)
{
    StartWithStaticResults();
    if (HasFatalFailure())
        return;
    std::string caption;
    // A Manhattan length cannot be negative, so -1 remaining here would mean that the dialog never
    // appeared.
    int offCentre = -1;
    {
        TModalSteps answer([&](QWidget* modal) {
            if (auto* box = dynamic_cast<TMashtabDlg*>(modal)) {
                caption = FromQString(box->windowTitle());
                // Centred on the main form, not where the window manager puts it.
                offCentre = (box->frameGeometry().center() - form->frameGeometry().center()).manhattanLength();
                EXPECT_FALSE(box->cbAuto->isHidden());
                // The automatic size is switched off first, so that the typed 12 is the value
                // taken over.
                box->cbAuto->setChecked(false);
                box->MBox->setEditText(QStringLiteral("12"));
                box->OkBtn->click();
            }
        });
        view->SizeMassExecute();
    }
    EXPECT_EQ(caption, "Размер масс");
    EXPECT_GE(offCentre, 0);
    // A few pixels are allowed, as halving odd frame sizes rounds the two centres differently.
    EXPECT_LE(offCentre, 4);
    EXPECT_FLOAT_EQ(view->FMassSize, 12.0f);
}

namespace {
// What an independent reader prints of a produced document (UTF-8 lines).
std::vector<std::string> ReadBack(const std::string& script, const std::string& path)
{
    // The Debian interpreter, whose packages scripts/test.sh installs.
    const std::string command = "/usr/bin/python3 -c '" + script + "' '" + path + "' 2>&1";
    // The script is passed between single quotes, so it must not contain one itself. Error output
    // is merged in, so a Python error appears among the lines and in the failure message. If the
    // pipe does not open, the list is empty.
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line = buffer;
        // Strips the line ending in either form, so the callers can compare whole lines.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        lines.push_back(line);
    }
    pclose(pipe);
    return lines;
}

// Opened in binary mode so that CR LF reaches the caller unchanged; the job file is compared
// including its line ends. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream file(Cp1251ToUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(ResultDialogWindowsTest, TheStaticSummaryTablesRunMyrdenOnTheChosenStagesAndOpenItsSpreadsheet)
{
    StartWithStaticResults();
    if (HasFatalFailure())
        return;
    const std::string before = GetReportsFolder();
    SetReportsFolder((root / "Reports").string() + "/");
    // The folder is the one member given at construction; the others copy the current globals
    // through their initialisers. The destructor also clears the program folder and the opener,
    // which this test sets below.
    struct TRestore {
        std::string Folder;
        TReportSettings Settings = ReportSettings;
        std::vector<std::int32_t> Stages = ReportItem(20).Stages;
        ~TRestore()
        {
            SetReportsFolder(Folder);
            ReportSettings = Settings;
            TReportDlg::ProgramFolder.clear();
            OfficeFileOpener = nullptr;
        }
    } restore{before};
    TReportDlg::ProgramFolder = KESTRUNE_TESVIK_FOLDER "/";
    std::vector<std::string> opened;
    // Notes the path instead of starting a desktop program, and reports success so that the
    // command carries on as usual.
    OfficeFileOpener = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };

    std::vector<int> chosen;
    int stressStages = 0;
    bool viewed = false;
    // Makes the step for one run of the dialog. The viewer is captured by value because it is a
    // parameter and gone once this call returns; the rest are locals of the test and may be
    // captured by reference.
    const auto compose = [&](int viewer) {
        return [&, viewer](QWidget* modal) {
            if (auto* columns = dynamic_cast<TColumnDlg*>(modal)) {
                columns->OkBtn->click();
                return;
            }
            // One dialog class serves both the stress and the displacement stages, so the window
            // title decides which answer to give.
            auto* stages = dynamic_cast<TSTDisplDlg*>(modal);
            if (stages != nullptr && FromQString(stages->windowTitle()) == "Напряжения") {
                stages->RightAllBtn->click();
                // Remembered for the check of the spreadsheet, which must have one row for each of
                // these stages.
                stressStages = stages->lbTarget->count();
                stages->OkBtn->click();
                return;
            }
            if (stages != nullptr) {
                // Two stages, the first offered ones, in the order chosen.
                EXPECT_EQ(FromQString(stages->windowTitle()), "Перемещения по этапам");
                chosen.clear();
                // The target list is emptied first. Then row 1 is moved and after it row 0, so the
                // second stage stands before the first and a sorted list would be noticed.
                stages->LeftAllBtn->click();
                stages->lbSource->setCurrentRow(1);
                stages->RightBtn->click();
                stages->lbSource->setCurrentRow(0);
                stages->RightBtn->click();
                // Read before OK, while the dialog still exists. These keys are what the job file
                // and the results are compared with.
                chosen = stages->ChosenKeys();
                stages->OkBtn->click();
                return;
            }
            auto* window = dynamic_cast<TReportDlg*>(modal);
            // The report dialog stays open over many ticks. The flag makes sure that its tables
            // are added and viewed once.
            if (window == nullptr || viewed)
                return;
            viewed = true;
            // Out of the step: the choice dialog it opens is the next step's.
            QTimer::singleShot(0, window, [window, viewer] {
                for (int row = 0; row < window->lbSource->count(); ++row)
                    if (FromQString(window->lbSource->item(row)->text()) == "Перемещения по этапам...")
                        window->lbSource->setCurrentRow(row);
                // This click opens the choice of stages and returns when that dialog has been
                // answered, so the table is already in the target list on the next line.
                window->AddBtn->click();
                EXPECT_EQ(window->lbTarget->count(), 1);
                // The support loads after their columns, the pipes' maximum
                // stresses after their stages.
                for (const char* caption : {"Нагрузки на опорные конструкции",
                                            "Максимальные напряжения по системе в прямых трубах",
                                            "Характеристики пружинных подвесок"})
                    for (int row = 0; row < window->lbSource->count(); ++row)
                        if (FromQString(window->lbSource->item(row)->text()) == caption) {
                            window->lbSource->setCurrentRow(row);
                            window->AddBtn->click();
                            // Leaves the inner loop after the first match, because adding an entry
                            // may change the list being searched.
                            break;
                        }
                EXPECT_EQ(window->lbTarget->count(), 4);
                // Index 4 leads to the spreadsheet and index 0 to the built-in browser, as the two
                // runs below show.
                window->cbViewer->setCurrentIndex(viewer);
                window->ViewBtn->click();
            });
        };
    };
    {
        TModalSteps answer(compose(4));
        document->ReportStac();
    }
    ASSERT_TRUE(viewed);
    ASSERT_EQ(chosen.size(), 2u);
    // Two different stages are needed, or the order in the job file could not be checked.
    ASSERT_NE(chosen[0], chosen[1]);

    // The job names the stages as chosen; its lines end with CR LF.
    const std::string job = ReadAll(GetReportsFolder() + "report.cfg");
    std::string record;
    // Builds the record expected for the displacement table. With chosen keys 1 and 0, for
    // example, it would contain "INDSTAGE,1,0".
    FormatToString(record, "TABLE,DISPL_STAGE\r\nMODULE,STAC\r\nMARKER,0\r\nLCS,0\r\nTYPE,1\r\nINDSTAGE,%d,%d\r\nEND\r\n",
                   chosen[0], chosen[1]);
    EXPECT_NE(job.find(record), std::string::npos) << job;
    EXPECT_NE(job.find("UNIT,GEOM,"), std::string::npos);
    EXPECT_TRUE(fs::exists(Cp1251ToUtf8(GetReportsFolder() + "report.kep")));

    // The spreadsheet went to the desktop's program and holds the static
    // results' displacements of the first chosen stage.
    const std::string xlsx = GetReportsFolder() + "ST_1.xlsx";
    ASSERT_EQ(opened, std::vector<std::string>{Cp1251ToUtf8(xlsx)});
    // Loads the first chosen stage into the results, so that the values compared below belong to
    // the first sheet.
    ASSERT_TRUE(StaticResults->ReadDisplacements(TResultSelector{0, chosen[0], -1, 0}));
    // Results are held in internal units and the sheet shows the current ones, so each value is
    // divided by this factor before it is compared.
    const float factor = PipelineUnitGroups[0].GetCurrentFactor();
    const TRunResult& run = StaticResults->RunResults[0];
    ASSERT_GE(run.Displacements.size(), 2u);
    // Prints four lines: the number of sheets, the heading of the first displacement column, and
    // the rows 3 and 4, which are the first two data rows under the title and the heading.
    const std::vector<std::string> cells = ReadBack(
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
        "print(len(openpyxl.load_workbook(sys.argv[1]).worksheets))\n"
        "print(ws.cell(2,3).value)\n"
        "for r in (3,4):\n"
        "  print(ws.cell(r,1).value, ws.cell(r,2).value, repr(ws.cell(r,3).value), repr(ws.cell(r,4).value), repr(ws.cell(r,5).value))\n",
        Cp1251ToUtf8(xlsx));
    ASSERT_EQ(cells.size(), 4u) << testing::PrintToString(cells);
    // Five sheets: two for the chosen displacement stages, then the support loads, the pipe
    // stresses and the spring hangers.
    EXPECT_EQ(cells[0], "5");
    EXPECT_EQ(cells[1], Cp1251ToUtf8("UX, " + std::string(PipelineUnitGroups[0].GetCurrentName())));
    for (int point = 0; point < 2; ++point) {
        std::istringstream line(cells[static_cast<std::size_t>(2 + point)]);
        int number = 0, section = 0;
        double ux = 0, uy = 0, uz = 0;
        line >> number >> section >> ux >> uy >> uz;
        EXPECT_EQ(number, run.Run->GetNumber());
        EXPECT_EQ(section, point);
        const float* v = run.Displacements[static_cast<std::size_t>(point)].Values;
        // The tolerance joins a fixed part for values near zero with a relative one. For a
        // displacement of 2 it is 0.000001 + 0.00002 = 0.000021.
        EXPECT_NEAR(ux, v[0] / factor, 1e-6 + 1e-5 * std::fabs(v[0] / factor));
        EXPECT_NEAR(uy, v[1] / factor, 1e-6 + 1e-5 * std::fabs(v[1] / factor));
        EXPECT_NEAR(uz, v[2] / factor, 1e-6 + 1e-5 * std::fabs(v[2] / factor));
    }

    // The support loads of every stage and the largest stress ratio in the
    // straight pipes of each stage, after the two displacement sheets.
    const std::vector<std::string> others = ReadBack(
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "for ws in wb.worksheets[2:]:\n"
        "  print(ws.cell(1,1).value, ws.max_row - 2)\n"
        "ws=wb.worksheets[3]\n"
        "print(min(ws.cell(r,4).value for r in range(3, ws.max_row + 1)) > 0)\n"
        "ws=wb.worksheets[4]\n"
        "print(ws.cell(3,4).value != 0)\n"
        "ws=wb.worksheets[3]\n"
        "print(ws.cell(2,5).value, \"|\", ws.cell(3,5).value, \"|\", ws.cell(3,6).value)\n",
        Cp1251ToUtf8(xlsx));
    // Three lines come from the sheets after the displacements, two are the checks for non-zero
    // values, and the last holds the column for allowables.
    ASSERT_EQ(others.size(), 6u) << testing::PrintToString(others);
    // The solver computes no allowables: the column says so in words and
    // gives no ratio, rather than a 0 the stress would exceed.
    EXPECT_EQ(others[5], Cp1251ToUtf8("Допускаемое, " + std::string(PipelineUnitGroups[6].GetCurrentName()) +
                                      " | не вычислено | None"))
        << others[5];
    // Searching backwards from position 0 matches at the very start or not at all, so this tests a
    // prefix. The number after the title is the sheet's row count less its two heading rows, and
    // the next check rules out 0.
    EXPECT_EQ(others[0].rfind(Cp1251ToUtf8("Нагрузки на опоры "), 0), 0u) << others[0];
    EXPECT_NE(others[0], Cp1251ToUtf8("Нагрузки на опоры 0"));
    ASSERT_GT(stressStages, 0);
    EXPECT_EQ(others[1], Cp1251ToUtf8("Максимальные напряжения в прямых трубах ") + std::to_string(stressStages))
        << "one row a chosen stage";
    // The example's spring hanger carries a working load.
    EXPECT_EQ(others[2], Cp1251ToUtf8("Пружинные подвески 1"));
    EXPECT_EQ(others[3], "True");
    EXPECT_EQ(others[4], "True");

    // The built-in browser shows the HTML document in its window.
    viewed = false;
    // The first run left its path here. Emptied, the list shows whether the second run goes to the
    // desktop's program as well, which it must not.
    opened.clear();
    {
        TModalSteps answer(compose(0));
        document->ReportStac();
    }
    ASSERT_TRUE(viewed);
    EXPECT_TRUE(opened.empty());
    bool shown = false;
    // The window class has no meta-object of its own: found by its C++ type,
    // as a search by meta-object would take any main window for it.
    QWidgetList windows = form->findChildren<QWidget*>();
    // The browser may be a child of the form or a window of its own, so both kinds are searched. A
    // widget found twice does no harm, since the result is just whether one shows the file.
    windows += QApplication::topLevelWidgets();
    for (QWidget* widget : windows)
        if (auto* html = dynamic_cast<THTMLViewWnd*>(widget))
            shown = shown || html->GetFileName() == GetReportsFolder() + "ST_1.html";
    EXPECT_TRUE(shown);
}

TEST_F(ResultDialogWindowsTest, TheModalSummaryTablesListTheChosenModeShapesAsTheModalResultsGiveThem)
{
    // Modal results need no static run, so the example is started directly and the combination of
    // StartWithStaticResults is left out.
    Start({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    dynamic_cast<TMainShellServices&>(GetShellServices()).SolverFolder = KESTRUNE_TESVIK_FOLDER "/";
    {
        // Kept in a block so that this step is gone before the report dialog opens; otherwise two
        // timers would be handing out modal windows.
        TModalSteps run([](QWidget* modal) {
            if (auto* parameters = dynamic_cast<TCalcParamWnd*>(modal))
                parameters->CalcBtn->click();
            else if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal); monitor != nullptr && monitor->ThreadDone() &&
                                                                        monitor->IsFinished())
                monitor->Button1->click();
        });
        document->RunModalAnalysis();
    }
    ASSERT_NE(ModeResults, nullptr) << testing::PrintToString(dialogs.Messages);
    // Two modes are ticked below, so fewer would make the test meaningless.
    ASSERT_GE(ModeResults->GetModeCount(), 2);
    const std::string before = GetReportsFolder();
    SetReportsFolder((root / "Reports").string() + "/");
    // The reports folder, the report settings, the program folder and the opener are shared by the
    // whole program, so they are put back even if a check ends the test early.
    struct TRestore {
        std::string Folder;
        TReportSettings Settings = ReportSettings;
        ~TRestore()
        {
            SetReportsFolder(Folder);
            ReportSettings = Settings;
            TReportDlg::ProgramFolder.clear();
            OfficeFileOpener = nullptr;
        }
    } restore{before};
    TReportDlg::ProgramFolder = KESTRUNE_TESVIK_FOLDER "/";
    std::vector<std::string> opened;
    OfficeFileOpener = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    std::string choiceCaption;
    bool viewed = false;
    {
        TModalSteps answer([&](QWidget* modal) {
            // The choice of modes comes up over the report dialog once the table is added. It is
            // looked for first, and its first two rows are ticked.
            if (auto* modes = dynamic_cast<TCheckListDlg*>(modal)) {
                choiceCaption = FromQString(modes->windowTitle());
                for (int row : {0, 1})
                    modes->CheckListBox1->item(row)->setCheckState(Qt::Checked);
                modes->OkBtn->click();
                return;
            }
            auto* window = dynamic_cast<TReportDlg*>(modal);
            if (window == nullptr || viewed)
                return;
            viewed = true;
            // Runs after the step has returned. The click on AddBtn waits for the choice of modes,
            // which the step has to be free to answer.
            QTimer::singleShot(0, window, [window] {
                for (int row = 0; row < window->lbSource->count(); ++row)
                    if (FromQString(window->lbSource->item(row)->text()) == "Собственные формы...")
                        window->lbSource->setCurrentRow(row);
                window->AddBtn->click();
                EXPECT_EQ(window->lbTarget->count(), 1);
                window->cbViewer->setCurrentIndex(4);
                window->ViewBtn->click();
            });
        });
        document->ReportForm();
    }
    ASSERT_TRUE(viewed);
    EXPECT_EQ(choiceCaption, "Выбор собственных частот");
    const std::string job = ReadAll(GetReportsFolder() + "report.cfg");
    // The job counts modes from 1, so the ticked rows 0 and 1 appear as "NFREQ,1,2".
    EXPECT_NE(job.find("TABLE,FORM_VECTOR_LIST\r\nMODULE,FORM\r\nNFREQ,1,2\r\nEND\r\n"), std::string::npos) << job;
    const std::string xlsx = GetReportsFolder() + "ST_1.xlsx";
    ASSERT_EQ(opened, std::vector<std::string>{Cp1251ToUtf8(xlsx)});

    // The second mode's first mass node as the modal results read it.
    ASSERT_TRUE(ModeResults->ReadMode(1));
    // Refers to the values loaded by the ReadMode call above; index 1 there is the second mode,
    // which the job calls 2.
    const TDynamicDofValues& values = ModeResults->GetModeValues();
    ASSERT_FALSE(values.Nodes[0].empty());
    // Reads the second sheet, which belongs to the second chosen mode, and prints one line: the
    // number of sheets, the node, and the values in columns 2 and 4.
    const std::vector<std::string> cells = ReadBack(
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "ws=wb.worksheets[1]\n"
        "print(len(wb.worksheets), ws.cell(3,1).value, repr(ws.cell(3,2).value), repr(ws.cell(3,4).value))\n",
        Cp1251ToUtf8(xlsx));
    ASSERT_EQ(cells.size(), 1u) << testing::PrintToString(cells);
    std::istringstream line(cells[0]);
    int sheets = 0, node = 0;
    double x = 0.0, z = 0.0;
    line >> sheets >> node >> x >> z;
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(node, ModeResults->GetMassNodes().at(0));
    EXPECT_NEAR(x, values.Nodes[0][0], 1e-6 + 1e-5 * std::fabs(values.Nodes[0][0]));
    // Column 4 is the third component and is compared with Nodes[2], as column 2 is with Nodes[0].
    // A mix-up of components or modes would show in either. The tolerance is the same as for the
    // displacements.
    EXPECT_NEAR(z, values.Nodes[2][0], 1e-6 + 1e-5 * std::fabs(values.Nodes[2][0]));
}
