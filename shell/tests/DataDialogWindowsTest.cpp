// The partition editor and the weight options as the started program shows
// them from the pipeline window's commands.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "Cp1251Assert.h"
#include "EditionSettings.h"
#include "GridDocPorts.h"
#include "ProgramSettings.h"
#include "IndWeightDlg.h"
#include "MainFormFixture.h"
#include "MainRefresh.h"
#include "MainServices.h"
#include "PodborDlg.h"
#include "ProcessMonitor.h"
#include <QMdiArea>
#include <QRadioButton>
#include <QMdiSubWindow>
#include "HTMLViewWnd.h"
#include "FEMaterial.h"
#include "GridListDlg.h"
#include "GridModel.h"
#include "ProjectDoc.h"
#include <QListWidget>
#include "ModelDataDialogs.h"
#include "MyTable.h"
#include "PipelineWnd.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "QtAction.h"
#include "Razbivka.h"
#include "RazbivkaDlg.h"
#include "SelectBox.h"
#include "SmallDialogs.h"

namespace {

// Each modal window as it comes up goes to the step.
class TModalSteps {
public:
    // Polls every 20 ms for as long as the object lives. A window that stays open is handed to the
    // step again on the next tick, so a step has to tell by itself what it has already done.
    // Create the object before the command that opens the window, because that command does not
    // return until the window closes.
    explicit TModalSteps(std::function<void(QWidget*)> step) : Step(std::move(step))
    {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                Step(modal);
        });
        Timer.start(20);
    }

private:
    // Declared before the timer: members are destroyed in reverse order, so the timer stops before
    // the function it calls is gone.
    std::function<void(QWidget*)> Step;
    QTimer Timer;
};

// Tests set up their TModalSteps first and then call Run, which comes back when the command and
// its modal windows are finished; what the command left in the document is checked after that.
class DataDialogWindowsTest : public MainFormTest {
protected:
    // A failed ASSERT in this helper, or in Run, leaves the helper and not the test that called
    // it.
    void StartShown()
    {
        StartProject({Example()});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    void Run(const char* name)
    {
        TProjectWnd* project = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, project);
        TQtAction* action = project->GetViewWindow()->FindWindowAction(name);
        ASSERT_NE(nullptr, action) << name;
        // The update handler is run by hand so that the enabled state tested next reflects the
        // present document.
        action->OnUpdate(*action);
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
};

} // namespace

TEST_F(DataDialogWindowsTest, ThePartitionEditorAddsAPartitionThatTheBoxListsAndTheFileKeeps)
{
    StartShown();
    // Serves twice: as the old count and as the index at which the new partition is expected.
    const int before = document->Razbivki.GetCount();
    int shown = 0;
    // Works in stages over several ticks: the first sight of the editor presses Add, a later tick
    // names the partition, and once the editor counts one more partition the marks are made and OK
    // is pressed.
    TModalSteps steps([&](QWidget* modal) {
        // Tested first, because while the name dialog is open it is the active modal widget and
        // the editor lies under it.
        if (auto* name = dynamic_cast<TNameDlg*>(modal)) {
            name->Edit->setText(ToQString("Корпус Б"));
            name->OKBtn->click();
            return;
        }
        auto* dialog = dynamic_cast<TRazbivkaDlg*>(modal);
        if (dialog == nullptr)
            return;
        if (shown++ == 0) {
            // The name dialog comes up in it: clicked outside this step,
            // whose timer does not fire again while the step runs.
            QTimer::singleShot(0, dialog->btnAdd, &QPushButton::click);
            return;
        }
        // The name has not been accepted yet; the next tick looks again.
        if (dialog->GetWorkingCount() != before + 1)
            return;
        // Three marks go to the long axis and one to the cross axis, which gives the counts 3 and
        // 1 read back below. The third long mark, index 2, is expected at 2000.
        for (int i = 0; i < 3; ++i)
            dialog->btnNewOtm[0]->click();
        dialog->btnNewOtm[1]->click();
        dialog->OKBtn->click();
    });
    Run("RazbivkiAction");
    ASSERT_EQ(before + 1, document->Razbivki.GetCount());
    const TRazbivka* grid = document->Razbivki.At(before);
    EXPECT_TEXT_EQ("Корпус Б", grid->GetName());
    EXPECT_EQ(3, grid->LongAxes.GetMarkCount());
    EXPECT_FLOAT_EQ(2000.0f, grid->LongAxes.GetPosition(2));
    EXPECT_EQ(before, document->CurrentGrid);
    EXPECT_TRUE(document->IsModified());
    TSelectBox& box = *form->RazbivkaBox;
    ASSERT_EQ(before + 1, box.GetCount());
    EXPECT_NE(std::string::npos, box.GetEntryText(before).find("Корпус Б"));
    EXPECT_EQ(before, box.GetItemIndex());

    // Saving and reopening goes through the same document, so the partition is fetched again by
    // index and the earlier pointer is not used after OpenFile.
    const std::string path = (root / "saved.kep").string();
    ASSERT_TRUE(document->SaveFile(path.c_str()));
    ASSERT_TRUE(document->OpenFile(path.c_str()));
    ASSERT_EQ(before + 1, document->Razbivki.GetCount());
    const TRazbivka* reopened = document->Razbivki.At(before);
    EXPECT_TEXT_EQ("Корпус Б", reopened->GetName());
    EXPECT_EQ(3, reopened->LongAxes.GetMarkCount());
    EXPECT_EQ(1, reopened->CrossAxes.GetMarkCount());
    char text[16];
    EXPECT_TEXT_EQ("А", reopened->FormatMark(RazbivkaCrossAxis, 0, text, sizeof text));
}

// The dialog is answered twice in one run, first with a choice it refuses and then with the
// material alone. The expected message is then built from the document's own weight for the same
// choice and compared as text.
TEST_F(DataDialogWindowsTest, TheWeightOfTheSelectionGoesToTheMessages)
{
    StartShown();
    document->SelectAllSegments(0);
    // Messages recorded before the command are left in place; this count is the index of the first
    // new one.
    const std::size_t earlier = dialogs.Messages.size();
    // Also marks the pass: it is zero until the first OK has brought up a message, and then holds
    // how many messages that click added.
    std::size_t refused = 0;
    TModalSteps steps([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TIndWeightDlg*>(modal);
        if (dialog == nullptr)
            return;
        if (refused == 0) {
            // The overload coefficients alone are no choice.
            for (QCheckBox* part : {dialog->cbMat, dialog->cbPro, dialog->cbIso, dialog->cbArm, dialog->cbNkolc,
                                    dialog->cbQ3})
                part->setChecked(false);
            dialog->cbKoeff->setChecked(true);
            dialog->OKBtn->click();
            refused = dialogs.Messages.size() - earlier;
            return;
        }
        dialog->cbKoeff->setChecked(false);
        dialog->cbMat->setChecked(true);
        dialog->OKBtn->click();
    });
    Run("SelectWeightAction");
    ASSERT_EQ(1u, refused);
    EXPECT_TEXT_EQ("Отметьте необходимые значения!", dialogs.Messages[earlier].c_str());
    TIndWeightDlgData material;
    // The remaining defaults with this flag cleared have to describe the same choice as cbMat
    // ticked alone in the dialog, or the two weights would differ.
    material.cbQ3 = false;
    const float weight = document->GetSelectedWeight(material);
    ASSERT_GT(weight, 0.0f);
    char line[128];
    // The weight is in kN and one kilogram weighs 0.00981 kN, so 0.981 kN is printed as 100 kg.
    std::snprintf(line, sizeof line, "Вес выбранных деталей %g кН (%g кг)", weight, weight / 0.00981);
    const std::vector<std::string> lines = GetShellServices().GetMessageLines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_TEXT_EQ(line, lines[0].c_str());
}

// Runs the real detail program: the dialog's choices must reach the document, the input file must
// be written, the result file must hold a run block and the report viewer must be open at the end.
TEST_F(DataDialogWindowsTest, F4RunsTheDetailProgramWithTheChosenSettings)
{
    StartShown();
    // The cast to a reference throws if other services are installed, so a wrong set-up ends the
    // test here. The folder is given with its trailing slash.
    dynamic_cast<TMainShellServices&>(GetShellServices()).SolverFolder = KESTRUNE_QUORRAN_FOLDER "/";
    int shown = 0;
    TModalSteps steps([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TPodborDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        EXPECT_EQ(0, dialog->GetCurrentCatalogue()) << "the pipes first";
        dialog->rbPodborType[0]->setChecked(true);
        dialog->cbGenerateReport->setChecked(true);
        dialog->cbResultInSource->setChecked(false);
        dialog->OKBtn->click();
    });
    // The files of the run lie beside the project and share its name, differing in the extension.
    const std::string base = (root / "example").string();
    Run("PodborDetalAction");
    EXPECT_EQ(1, shown);
    EXPECT_EQ(0, document->PodborType);
    EXPECT_EQ(1, document->GenerateReport);
    EXPECT_EQ(0, document->ResultInSource);
    EXPECT_TRUE(fs::exists(base + ".pdat"));
    ASSERT_TRUE(fs::exists(base + ".sdout")) << testing::PrintToString(dialogs.Messages);
    std::ifstream result(base + ".sdout");
    const std::string text((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("SE")) << "a run block from the detail program";
    bool viewer = false;
    // The viewer is not modal and Run has already returned, so it is looked for among all widgets
    // of the application.
    for (QWidget* widget : QApplication::allWidgets())
        viewer = viewer || dynamic_cast<THTMLViewWnd*>(widget) != nullptr;
    EXPECT_TRUE(viewer) << "the report is shown";
}

// A detail program that does not end: the program stays live under a busy
// cursor with the wait's modal window, whose button stops it.
TEST_F(DataDialogWindowsTest, AHangingDetailProgramIsStoppedFromItsWaitWindow)
{
    StartShown();
    const fs::path programs = root / "hanging";
    fs::create_directories(programs);
    // The temporary stream closes at the end of the statement, so the script is complete and no
    // longer open for writing when it is started; an executable still open for writing can be
    // refused by the system.
    std::ofstream(programs / "quorran") << "#!/bin/sh\nsleep 30\n";
    // Gives the script its execute bit, which a newly written file does not have.
    fs::permissions(programs / "quorran", fs::perms::owner_all);
    dynamic_cast<TMainShellServices&>(GetShellServices()).SolverFolder = programs.string() + "/";
    bool waited = false;
    bool busy = false;
    // One step serves both windows in turn: it accepts the settings dialog, which starts the
    // program, and then meets the wait window.
    TModalSteps steps([&](QWidget* modal) {
        if (auto* dialog = dynamic_cast<TPodborDlg*>(modal)) {
            dialog->cbGenerateReport->setChecked(false);
            dialog->cbResultInSource->setChecked(true);
            dialog->OKBtn->click();
            return;
        }
        auto* wait = dynamic_cast<TChildWaitDlg*>(modal);
        // The wait window can be seen again on later ticks while the program is being stopped; the
        // flag keeps it to one click.
        if (wait == nullptr || waited)
            return;
        waited = true;
        // Read while the program runs, since the cursor is gone by the time Run returns. Without
        // an override cursor the pointer is null, hence the test before its shape is read.
        busy = QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        EXPECT_TEXT_EQ("Выполняется программа quorran", FromQString(wait->windowTitle()));
        QTest::mouseClick(wait->StopButton, Qt::LeftButton);
    });
    const auto start = std::chrono::steady_clock::now();
    Run("PodborDetalAction");
    // The script alone would take 30 seconds, so a run under 20 shows that the button ended it and
    // not the script.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_TRUE(waited);
    EXPECT_TRUE(busy);
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
    ASSERT_FALSE(dialogs.Messages.empty());
    EXPECT_TEXT_EQ("Программа quorran: прервано по требованию пользователя", dialogs.Messages.back().c_str());
    EXPECT_FALSE(fs::exists((root / "example").string() + ".sdout"));
}

// The FE part's view options take the views' text font from the settings'
// legend font and give it back there, where legends and stamps read it.
TEST_F(DataDialogWindowsTest, TheFePartsViewTextIsTheSettingsLegendFont)
{
    TProjectDoc& project = StartProject({});
    TGridDocShell* shell = project.GridPart().Shell;
    ASSERT_NE(nullptr, shell);
    // These settings are globals shared with other tests, so they are saved here and put back at
    // the end. The checks after this point are EXPECTs, which do not leave the test, so a failed
    // one still reaches the restoring lines.
    const TStoredFont saved = LegendFontRecord;
    const std::uint32_t savedOrvia = OrviaLegendFontColor;
    std::snprintf(LegendFontRecord.Data.lfFaceName, sizeof LegendFontRecord.Data.lfFaceName, "DejaVu Serif");
    LegendFontRecord.Data.lfHeight = -13;
    LegendFontRecord.Color = 0x123456;
    LOGFONTA font{};
    std::int32_t color = 0;
    shell->GetViewText(font, color);
    EXPECT_STREQ("DejaVu Serif", font.lfFaceName);
    EXPECT_EQ(-13, font.lfHeight);
    EXPECT_EQ(0x123456, color);

    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "Courier New");
    font.lfWeight = 700;
    // Writing goes the other way: one call has to change the stored font record, both colour
    // settings and the font the legends draw with.
    shell->SetViewText(font, 0x00FF00);
    EXPECT_STREQ("Courier New", LegendFontRecord.Data.lfFaceName);
    EXPECT_EQ(0x00FF00u, LegendFontRecord.Color);
    EXPECT_EQ(0x00FF00u, OrviaLegendFontColor);
    EXPECT_EQ("Courier New", LegendFont.FaceName); // the legends' font follows
    EXPECT_EQ(700, LegendFont.Weight);
    LegendFontRecord = saved;
    OrviaLegendFontColor = savedOrvia;
    // Called after both values are restored, so that the sync works from the saved settings and
    // not from the test's.
    SyncViewSettings();
}

TEST_F(DataDialogWindowsTest, TheFeMaterialsCommandListsTheActiveModelsMaterials)
{
    TProjectDoc& project = StartProject({});
    TGridDoc& fe = project.GridPart();
    CGridModel* model = fe.AddModel();
    fe.SetActiveModel(model);
    // Slots 1 and 3 are filled, so the list has two rows. Numbers count from one: row 1 stands for
    // slot 3 and so for material number 4.
    model->materials.SetAt(1, CreateMaterialByCode(1));
    model->materials.SetAt(3, CreateMaterialByCode(1));
    int shown = 0;
    TModalSteps steps([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TGridListDlg*>(modal);
        if (dialog == nullptr)
            return;
        ++shown;
        ASSERT_EQ(2, dialog->ListBox1->count());
        EXPECT_EQ(4, dialog->NumberOf(1));
        dialog->ListBox1->setCurrentRow(1);
        dialog->OkBtn->click();
    });
    fe.ShowMaterialList();
    EXPECT_EQ(1, shown);
    // OK makes the chosen row's material the current one, and the row's number is what GetMaterial
    // takes.
    EXPECT_EQ(model->GetMaterial(4), model->GetCurrentMaterial());
}
