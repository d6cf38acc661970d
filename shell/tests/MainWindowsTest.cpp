// The document's ports while the main window lives: they answer through the
// real windows, and a static analysis runs from the command to the loaded
// results through them.
#include "MainWindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "CalcParamWnd.h"
#include "CalcStac.h"
#include "ControlDialogs.h"
#include "EditionSettings.h"
#include "Kestrune.h"
#include "CalcVibr.h"
#include "MainForm.h"
#include "ResFreq.h"
#include "MainServices.h"
#include "MlnListBox.h"
#include "MonitorDialog.h"
#include "OpenProjectDlg.h"
#include "FolderTreeView.h"
#include "GridDoc.h"
#include "GridDocMessages.h"
#include "ActionBinding.h"
#include "PipelineDoc.h"
#include "PipelineRunHost.h"
#include "ProcessMonitor.h"
#include "ProgressCallback.h"
#include "Podval.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include "QtText.h"
#include "ResStac.h"
#include "ResultGlobals.h"
#include "MertvOpor.h"
#include "Node.h"
#include "Pipe.h"
#include "Section.h"
#include "SuperElement.h"
#include "SmallDialogs.h"

namespace {
namespace fs = std::filesystem;

class TOkDialogs : public TControlDialogs {
public:
    std::vector<std::string> Messages;
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idOk;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

// Acts on each modal window as it comes up, until the loop that shows it
// returns; a window the step leaves open is looked at again.
class TModalDriver {
public:
    explicit TModalDriver(std::function<void(QWidget*)> step) : m_Step(std::move(step))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget())
                m_Step(modal);
        });
        m_Timer.start(20);
    }

private:
    std::function<void(QWidget*)> m_Step;
    QTimer m_Timer;
};

class MainWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestrune-windows-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(pattern));
        root = pattern;
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        SetControlDialogs(&dialogs);
        document = std::make_unique<TPipelineDoc>();
        form.reset(StartMainWindow(*document, {"kestrune"}, false));
    }
    void TearDown() override
    {
        form.reset();
        if (document)
            document->DestroyAllResults();
        document.reset();
        SetControlDialogs(nullptr);
        SetCurrentDocument(nullptr);
        ResetEditionSettings();
        EditionMode = 0;
        unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
    }
    // "Статика" from the command: its window, "Расчет", the monitor over the
    // real solver, OK; the windows seen come back.
    void RunStaticFromTheCommand()
    {
        dynamic_cast<TMainShellServices&>(GetShellServices()).SolverFolder = KESTRUNE_TESVIK_FOLDER "/";
        std::vector<std::string> seen;
        std::string memo;
        TModalDriver driver([&](QWidget* modal) {
            if (auto* window = dynamic_cast<TCalcStacWnd*>(modal)) {
                seen.push_back("window");
                window->CalcBtn->click();
            } else if (auto* monitor = dynamic_cast<TMonitorDlg*>(modal)) {
                if (!monitor->ThreadDone() || !monitor->IsFinished())
                    return;
                seen.push_back("monitor");
                memo = FromQString(monitor->Memo1->toPlainText());
                monitor->Button1->click();
            }
        });
        document->RunStaticAnalysis();
        EXPECT_EQ((std::vector<std::string>{"window", "monitor"}), seen) << testing::PrintToString(dialogs.Messages);
        EXPECT_NE(nullptr, StaticResults) << testing::PrintToString(GetShellServices().GetMessageLines()) << memo;
    }
    fs::path root;
    TOkDialogs dialogs;
    std::unique_ptr<TPipelineDoc> document;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainWindowsTest, TheListDialogShowsTheLinesAndAnswersTheChosenOne)
{
    struct TCase {
        bool ok;
        int expected;
    };
    for (const TCase& c : {TCase{true, 2}, TCase{false, -1}}) {
        std::string title;
        std::vector<std::string> shown;
        int selected = -1;
        TModalDriver driver([&](QWidget* modal) {
            auto* list = dynamic_cast<TListDlg*>(modal);
            ASSERT_NE(nullptr, list);
            title = FromQString(list->windowTitle());
            shown.clear();
            for (int i = 0; i < list->ListBox->count(); ++i)
                shown.push_back(FromQString(list->ListBox->item(i)->text()));
            selected = list->GetItemIndex();
            list->ListBox->setCurrentRow(2);
            (c.ok ? list->OkBtn : list->CancelBtn)->click();
        });
        EXPECT_EQ(c.expected, GetDocumentDialogs().ExecuteListDialog("Отводы", {"первый", "второй", "третий"}, 1));
        EXPECT_EQ("Отводы", title);
        EXPECT_EQ((std::vector<std::string>{"первый", "второй", "третий"}), shown);
        EXPECT_EQ(1, selected) << "the line asked for comes selected";
    }
}

TEST_F(MainWindowsTest, EachKindShowsItsOwnWindowAndTheWindowsGoWithTheForm)
{
    std::vector<std::string> shown;
    TModalDriver driver([&](QWidget* modal) {
        auto* window = dynamic_cast<TCalcParamWnd*>(modal);
        ASSERT_NE(nullptr, window);
        shown.push_back(modal->metaObject()->className());
        window->CancelBtn->click();
    });
    for (TCalcParamWindow kind : {TCalcParamWindow::Stac, TCalcParamWindow::Form, TCalcParamWindow::Seism,
                                  TCalcParamWindow::Vibr, TCalcParamWindow::Dyn})
        EXPECT_FALSE(GetAnalysisDialogs().ExecuteCalcParamWindow(kind, *document));
    EXPECT_EQ((std::vector<std::string>{"TCalcStacWnd", "TCalcFormWnd", "TCalcSeismWnd", "TCalcVibrWnd",
                                        "TCalcDynWnd"}),
              shown);

    TDocumentDialogs* installed = &GetDocumentDialogs();
    TAnalysisDialogs* analysis = &GetAnalysisDialogs();
    form.reset();
    EXPECT_NE(installed, &GetDocumentDialogs());
    EXPECT_NE(analysis, &GetAnalysisDialogs());
    EXPECT_EQ(-1, GetDocumentDialogs().ExecuteListDialog("x", {"a"}, 0)) << "without the form nothing is shown";
}

TEST_F(MainWindowsTest, TheVibrationWindowListsTheModesOfTheLoadedModalResults)
{
    std::vector<std::string> lines;
    TModalDriver driver([&](QWidget* modal) {
        auto* window = dynamic_cast<TCalcVibrWnd*>(modal);
        ASSERT_NE(nullptr, window);
        lines.clear();
        for (int i = 0; i < window->CheckListBox1->count(); ++i)
            lines.push_back(FromQString(window->CheckListBox1->item(i)->text()));
        window->CancelBtn->click();
    });
    EXPECT_FALSE(GetAnalysisDialogs().ExecuteCalcParamWindow(TCalcParamWindow::Vibr, *document));
    EXPECT_TRUE(lines.empty()) << "no modes without results";

    auto* modes = new TResFreq(document.get());
    modes->SetFrequencies({2.5f, 11.25f});
    ModeResults = modes;
    EXPECT_FALSE(GetAnalysisDialogs().ExecuteCalcParamWindow(TCalcParamWindow::Vibr, *document));
    document->DestroyAllResults();
    EXPECT_EQ((std::vector<std::string>{"  1. f =  2.500 Гц", "  2. f = 11.250 Гц"}), lines);
}

TEST_F(MainWindowsTest, AnyOtherHostThanTheDocumentsIsRefused)
{
    struct TBareHost : TPipelineRunHost {
        void RunOnUiThread(const std::function<void()>& step) override { step(); }
        std::string DataFilePath() override { return {}; }
        std::string ListingPath() override { return {}; }
        void ResetListing(const std::string&) override {}
        void SyncTeeSegments() override {}
        void AddSoilSections(const std::string&) override {}
        bool RunInputCheck(const std::string&, int) override { return false; }
        bool WriteDatFile(const std::string&, int) override { return false; }
        int ModalFrictionOption() override { return 0; }
        bool UsesDirectMethod(int) override { return false; }
        void DropModeResults() override {}
        void ReloadModeResults() override {}
        void FlashIfNotForeground() override {}
        void AddMessage(const std::string&) override {}
    } bare;
    unsigned code = 7;
    EXPECT_FALSE(GetShellServices().ExecuteMonitorDialog(1, bare, code));
    EXPECT_EQ(0u, code);
}

// "Статика" from the command: its window, "Расчет", the monitor over the
// real solver, OK, and the results loaded with the listing in the panel.
TEST_F(MainWindowsTest, AStaticRunFromTheCommandLoadsItsResults)
{
    // Two pipes of 3000 mm heated between anchors.
    document->SetPathName((root / "line.kep").string().c_str());
    auto* run = new TSuperElement(document.get());
    run->SetNumber(1);
    run->SetStartNode(1);
    run->SetEndNode(2);
    for (int i = 0; i <= 2; ++i) {
        auto* section = new TSection();
        section->Increment = i == 0 ? CVector3D() : CVector3D(3000.0f, 0.0f, 0.0f);
        if (i < 2) {
            auto* pipe = new TPipe();
            pipe->Dh = 219.0f;
            pipe->S = 8.0f;
            pipe->Ex = pipe->Er = 2.0e5f;
            pipe->Puass = 0.3f;
            pipe->Sigx = pipe->SigD = pipe->GG = 150.0f;
            pipe->Beta = 1.2e-5f;
            pipe->Rpt = 250.0f;
            pipe->Rmt = 400.0f;
            pipe->Loads[0].Tr = 150.0f;
            pipe->Loads[0].GAP = 300.0f;
            section->Segment = pipe;
        }
        run->AddSection(section);
        section->RelinkElements();
    }
    run->RebuildSegmentList();
    run->UpdateGeometry();
    document->AppendRun(run);
    document->GetOrCreateNode(1)->GetOrCreateMertvOpor();
    document->GetOrCreateNode(2)->GetOrCreateMertvOpor()->Pdop[0][0] = 1.0f; // an exceedance for the panel
    RunStaticFromTheCommand();
    EXPECT_TRUE(fs::exists(root / "line.dat"));
    // Growth held between the anchors: N = E A beta dT (kN).
    ASSERT_NE(nullptr, StaticResults);
    ASSERT_TRUE(StaticResults->ReadSupportLoads(TResultSelector{LoadItems, 0, -1, 0}));
    ASSERT_EQ(2u, StaticResults->NodeSupports.size());
    const double ro = 0.2190 / 2, ri = ro - 0.008;
    const double force = 2.0e5 * 1000.0 * std::numbers::pi * (ro * ro - ri * ri) * 1.2e-5 * 150.0;
    EXPECT_NEAR(force, std::fabs(StaticResults->NodeSupports[0].Loads[0]), force * 1e-4);
    const std::vector<std::string> lines = GetShellServices().GetMessageLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("---------------------- ПРОВЕРКА ИСХОДНЫХ ДАННЫХ ---------------------", lines.front());

    // The anchor at node 2 is over its allowable: a double click on the
    // tagged line selects the run's end and shows the support loads. The
    // other tagged lines are the stress stages without allowables.
    std::vector<TListingTag> loads;
    for (const TListingTag& tag : ListingTags)
        if (tag.Text.rfind("STRESS", 0) != 0)
            loads.push_back(tag);
        else
            EXPECT_NE(std::string::npos, lines.at(static_cast<std::size_t>(tag.Line)).find("не вычислены"));
    ASSERT_EQ(1u, loads.size());
    EXPECT_EQ("LOAD0", loads[0].Text);
    const int tagged = loads[0].Line;
    ASSERT_LT(tagged, static_cast<int>(lines.size()));
    EXPECT_EQ(0u, lines[static_cast<std::size_t>(tagged)].rfind("[СТАЦ] Узел №2.", 0));
    ASSERT_NE(nullptr, MessagesPanel);
    TProjectView* view = GetMainProjectView();
    ASSERT_NE(nullptr, view);
    const int quantity = view->GetDisplayQuantity();
    QTextCursor caret(MessagesPanel->OutputMemo->document()->findBlockByNumber(tagged));
    MessagesPanel->OutputMemo->setTextCursor(caret);
    MessagesPanel->OutputMemoDblClick();
    EXPECT_EQ(1, view->FResultChoice.Kind);
    EXPECT_EQ(0, view->FResultChoice.Item);
    EXPECT_NE(quantity, view->GetDisplayQuantity());
    ASSERT_NE(nullptr, document->GetCurrentRun());
    EXPECT_EQ(1, document->GetCurrentRun()->GetNumber());
    EXPECT_EQ(run->GetSection(2), document->GetCurrentSection());
}

// Opening a file hands the mode the document keeps to the active project
// window, its tab selected.
TEST_F(MainWindowsTest, AnOpenedFileTakesTheModeTheDocumentKeeps)
{
    form->show();
    TProjectWnd* window = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, window);
    form->GetMdiArea()->setActiveSubWindow(window);
    window->SetMode(2, true);
    ASSERT_EQ(2, window->GetTabSet()->currentIndex());
    document->SetViewMode(1);
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, root / "example.kep");
    ASSERT_TRUE(document->OpenFile((root / "example.kep").string().c_str()));
    // (The menus that mode 1 hides are checked with the window itself; this
    // one is made without its drawing area.)
    EXPECT_EQ(1, window->GetTabSet()->currentIndex());
    EXPECT_EQ(1, window->GetMode());
    EXPECT_EQ(1, document->GetViewMode());
}

// The example project runs as it is kept: the input check passes, the
// solver ends and its results load.
TEST_F(MainWindowsTest, TheExampleProjectRunsItsStaticAnalysis)
{
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, root / "example.kep");
    ASSERT_TRUE(document->OpenFile((root / "example.kep").string().c_str()));
    RunStaticFromTheCommand();
    ASSERT_NE(nullptr, StaticResults);
    ASSERT_TRUE(StaticResults->ReadSupportLoads(TResultSelector{LoadItems, 0, -1, 0}));
    EXPECT_EQ(3u, StaticResults->NodeSupports.size()) << "the three anchors";
    // The hanger of run 2 has its working load given: in the working state
    // it carries just that load.
    ASSERT_EQ(3u, StaticResults->RunResults.size());
    ASSERT_EQ(1u, StaticResults->RunResults[1].Supports.size());
    EXPECT_NEAR(4.0, StaticResults->RunResults[1].Supports[0].Loads[2], 1e-3);
    const std::vector<std::string> lines = GetShellServices().GetMessageLines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind("[Ошибка]", 0) == 0; }));

    // The run leaves its protocol beside the project, with what it computed,
    // and the protocol command of the pipeline window comes alive.
    std::ifstream file(root / "example.prtc", std::ios::binary);
    ASSERT_TRUE(file.good());
    const std::string protocol((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, protocol.find("Вариантов нагружения: " + std::to_string(document->LoadVariants.GetCount())))
        << protocol;
    EXPECT_NE(std::string::npos, protocol.find("рабочее состояние: наибольшее перемещение ")) << protocol;
    const auto enabled = [this] {
        TActionBinding binding;
        document->ProtocolStacUpdate(binding);
        return binding.GetEnabled();
    };
    EXPECT_TRUE(enabled());
    fs::remove(root / "example.prtc");
    EXPECT_FALSE(enabled());
}

// Opening a project reports through the progress window while it reads and
// processes the runs; the window and the hook are gone when it is open.
TEST_F(MainWindowsTest, OpeningAProjectShowsTheProgressWindowWhileItReads)
{
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, root / "example.kep");
    // Only over a main form that is up: the window is centred on it.
    form->show();
    std::string title;
    std::string line;
    bool hooked = false;
    QTimer::singleShot(0, [&] {
        if (TStepDlg* dlg = GetStepDlg()) {
            title = FromQString(dlg->windowTitle());
            line = FromQString(dlg->Label->text());
            hooked = ProgressCallback == &ProgressDialogCallback && dlg->isVisible();
        }
    });
    ASSERT_TRUE(document->OpenFile((root / "example.kep").string().c_str()));
    EXPECT_TRUE(hooked);
    EXPECT_EQ("Выполняется", title);
    EXPECT_EQ("Обработка участков", line);
    EXPECT_EQ(nullptr, GetStepDlg());
    EXPECT_EQ(nullptr, ProgressCallback);
}

// The import's project chooser: the project open dialog, which comes back
// in the folder last used; Cancel chooses nothing.
TEST_F(MainWindowsTest, TheImportChoosesItsProjectInTheOpenProjectDialog)
{
    fs::create_directory(root / "projects");
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, root / "projects" / "a.kep");
    const std::string folder = (root / "projects").string();
    std::string startFolder;
    bool ok = true;
    TModalDriver driver([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOpenProjectDlg*>(modal);
        ASSERT_NE(nullptr, dialog);
        startFolder = dialog->StartFolder();
        if (!ok) {
            dialog->CancelBtn->click();
            return;
        }
        dialog->FolderTreeView1->SetPath(folder);
        ASSERT_EQ(1, dialog->FileListBox1->count());
        dialog->FileListBox1->setCurrentRow(0);
        dialog->OkBtn->click();
    });
    std::string path;
    ASSERT_TRUE(form->ProjectChooser.ChooseProject(path));
    EXPECT_EQ(folder + "/a.kep", path);
    ok = false;
    std::string again = "kept";
    EXPECT_FALSE(form->ProjectChooser.ChooseProject(again));
    EXPECT_EQ("kept", again);
    EXPECT_TRUE(!startFolder.empty() && fs::equivalent(folder, startFolder)) << startFolder << ": the folder last used";
}

// "-cmpstac" hands its arguments to the comparison: a model it cannot load
// or too few arguments answer 888, a comparison that raises 1.
TEST(CompareStaticBatchTest, TheSwitchRunsTheComparison)
{
    const std::string missing = "/nonexistent/p.kep";
    EXPECT_EQ(888, RunBatch({"k", "-cmpstac", KESTRUNE_EXAMPLE_FILE, missing, missing, "r"}));
    EXPECT_EQ(888, RunBatch({"k", "-cmpstac", missing, missing, missing, "/nonexistent/r", "/nonexistent/s"}));
    EXPECT_EQ(1, RunBatch({"k", "-cmpstac", KESTRUNE_EXAMPLE_FILE, missing, missing, "/nonexistent/r",
                           "/nonexistent/s", "5", "x", "1"}));
    SetCurrentDocument(nullptr);
}
} // namespace

// The FE document's text model import through the panel: the listing lies
// beside the document, and its error lines come up in the messages panel.
TEST_F(MainWindowsTest, AnFETextModelImportShowsItsListingInThePanel)
{
    TGridDoc grid;
    grid.PathStem = (root / "fe").string();
    TMainSolverMessages messages(GetShellServices(), grid);
    grid.Messages = &messages;
    EXPECT_EQ((root / "fe.outp").string(), messages.GetSolverListingName());
    messages.AddMessageLine("старая строка");
    const std::string model = (root / "cut.vlt").string();
    // The node block ends before its second node.
    std::ofstream(model, std::ios::binary) << "NBLOCK,1,2\n1 0 0 0\n";
    grid.ImportTextModel(model);
    const std::vector<std::string> lines = GetShellServices().GetMessageLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), "старая строка"));
    EXPECT_EQ(model, lines.at(1));
    EXPECT_EQ(0u, lines.at(2).find("[Ошибка]")) << testing::PrintToString(lines);

    TGridDoc unnamed;
    TMainSolverMessages tempMessages(GetShellServices(), unnamed);
    EXPECT_EQ("Kestrune.outp", fs::path(tempMessages.GetSolverListingName()).filename().string());
}
