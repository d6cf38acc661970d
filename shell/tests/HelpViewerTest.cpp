// The guide beside the program: every help context the windows name leads
// to a page that opens in the viewer, F1 in the main windows and in the
// dialogs shows the page of the window, and the help menu's commands open
// the contents and the overview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "CalcStac.h"
#include "CommonDataDlg.h"
#include "HelpViewer.h"
#include "MainFormFixture.h"
#include "OpenGLWidget.h"
#include "PanelVvoda.h"
#include "Podval.h"
#include "ProjectDoc.h"
#include "QtText.h"
#include "ProjectWnd.h"
#include "GModelWnd.h"
#include "ResultDialogs.h"
#include "StressDialog.h"
#include "Toolbar98.h"

namespace {
namespace fs = std::filesystem;

// Every number the window folders' sources give as a help context: the
// six-digit numbers of the context range (the pages, menus, tables and
// dialogs carry them as literals) and whatever a "HelpContext = " line sets.
std::set<int> ContextsNamedInTheSources()
{
    static const char* const Folders[] = {"analysis", "catalogues", "controls", "dialogs", "document",
                                          "pages",    "pipeview",   "reports",  "shell",   "views"};
    const std::regex range(R"(\b10[0-4][0-9]{3}\b)");
    const std::regex assigned(R"(HelpContext\s*=\s*([0-9]+))");
    std::set<int> contexts;
    for (const char* folder : Folders)
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(KESTRUNE_SOURCE_FOLDER) / folder)) {
            const fs::path& path = entry.path();
            const std::string extension = path.extension().string();
            if (path.string().find("/tests/") != std::string::npos || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in(path);
            std::string line;
            while (std::getline(in, line)) {
                for (auto it = std::sregex_iterator(line.begin(), line.end(), range); it != std::sregex_iterator(); ++it)
                    contexts.insert(std::stoi(it->str()));
                for (auto it = std::sregex_iterator(line.begin(), line.end(), assigned); it != std::sregex_iterator();
                     ++it)
                    if (const int value = std::stoi((*it)[1].str()); value != 0)
                        contexts.insert(value);
            }
        }
    // Round limits of node numbers and counts, not contexts.
    contexts.erase(100000);
    return contexts;
}

class HelpViewerTest : public MainFormTest {
protected:
    // The pages the build copies into the program folder.
    void SetUp() override
    {
        MainFormTest::SetUp();
        SetHelpFolder(KESTRUNE_HELP_FOLDER);
    }
    void TearDown() override
    {
        SetHelpFolder("");
        MainFormTest::TearDown();
    }
    THelpWindow& Viewer() { return GetHelpViewer(); }
    // F1 on the widget; the page the viewer then shows.
    std::string PressF1(QWidget* widget)
    {
        Viewer().ShownPage.clear();
        Viewer().hide();
        QTest::keyClick(widget, Qt::Key_F1);
        return Viewer().isVisible() ? Viewer().ShownPage : std::string("(no viewer)");
    }
};

TEST_F(HelpViewerTest, EveryContextTheWindowsNameOpensItsPage)
{
    const std::set<int> contexts = ContextsNamedInTheSources();
    // The scan sees the analysis windows, a property page, a catalogue and a
    // menu, so an empty or broken scan cannot pass.
    for (const int known : {101970, 101980, 101990, 102000, 102010, 101740, 103210, 100380})
        EXPECT_TRUE(contexts.count(known) != 0) << known;
    for (const int context : contexts) {
        SCOPED_TRACE(context);
        const std::string page = HelpPageOfContext(context);
        ASSERT_FALSE(page.empty()) << "the guide names no page for context " << context;
        EXPECT_TRUE(ShowHelpContext(context));
        EXPECT_EQ(page, Viewer().ShownPage);
        EXPECT_TRUE(Viewer().isVisible());
        // The page was read and laid out: its title and a paragraph of text.
        EXPECT_FALSE(Viewer().Browser->documentTitle().isEmpty());
        EXPECT_GT(Viewer().Browser->toPlainText().size(), 200);
    }
    // Each page of the guide links only to pages that are there.
    const std::map<int, std::string> all = ReadHelpContexts(GetHelpFolder());
    std::set<std::string> pages = {HelpContentsPage, HelpOverviewPage, HelpFittingPage};
    for (const auto& [context, page] : all)
        pages.insert(page);
    const std::regex link(R"(href="([^"#:]+\.html))");
    for (const std::string& page : pages) {
        std::ifstream in(GetHelpFolder() + page);
        ASSERT_TRUE(in.good()) << page;
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it)
            EXPECT_TRUE(fs::exists(GetHelpFolder() + (*it)[1].str())) << page << " -> " << (*it)[1].str();
    }
}

TEST_F(HelpViewerTest, AContextTheGuideDoesNotNameShowsTheContents)
{
    EXPECT_TRUE(HelpPageOfContext(1).empty());
    EXPECT_TRUE(ShowHelpContext(1));
    EXPECT_EQ(HelpContentsPage, Viewer().ShownPage);
    // A page that is missing is said in the window, not shown blank.
    EXPECT_FALSE(Viewer().OpenPage("no-such-page.html"));
    EXPECT_TRUE(Viewer().Browser->toPlainText().contains(QStringLiteral("no-such-page.html")));
    EXPECT_TRUE(Viewer().Browser->toPlainText().contains(ToQString("не найдена")));
    // The window's own texts reach the toolkit as Russian, not as raw bytes.
    EXPECT_EQ(ToQString("Справка КЕСТРУН"), Viewer().windowTitle());
    // The structures edition names its own help.
    EXPECT_EQ("Справка ОРВИЯ-ВЕЛТОР", HelpTitle(1));
    EXPECT_EQ("Справка КЕСТРУН", HelpTitle(2));
    auto* contents = Viewer().findChild<QPushButton*>(QStringLiteral("HelpContentsButton"));
    ASSERT_NE(nullptr, contents);
    EXPECT_EQ(ToQString("Содержание"), contents->text());
    EXPECT_TRUE(Viewer().ShownPage.empty());
}

TEST_F(HelpViewerTest, F1InTheMainWindowsAndInDialogsOpensTheirPages)
{
    TProjectDoc& projectDocument = StartProject({Example()});
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QCoreApplication::processEvents();

    // The pipeline window, the input panel and the messages panel.
    TProjectWnd* project = form->GetMainProjectWindow();
    ASSERT_NE(nullptr, project);
    EXPECT_EQ("pipeline-window.html", PressF1(project->GetViewWindow()));
    // The panel stands in a scrolled box on its tool window.
    QWidget* input = InputPanel;
    ASSERT_NE(nullptr, input);
    EXPECT_TRUE(form->FindToolWindow("ControlToolbar")->isAncestorOf(input));
    EXPECT_EQ("input-panel.html", PressF1(input));
    ASSERT_NE(nullptr, MessagesPanel);
    EXPECT_EQ("main-window.html", PressF1(MessagesPanel));

    // The same window with an FE model in the project's FE part is the FE
    // window of a fitting.
    projectDocument.GridPart().AddModel();
    EXPECT_EQ(HelpFittingPage, PressF1(project->GetViewWindow()));
    // A property page of the panel's tabs carries its own context.
    auto* detail = input->findChild<QWidget*>(QStringLiteral("tbsDetal"));
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ("input-panel.html", PressF1(detail));

    // The static analysis window, from any of its controls.
    {
        TCalcStacWnd calc(*document, form.get());
        calc.show();
        QWidget* control = calc.findChild<QWidget*>(QStringLiteral("cbNormBox"));
        EXPECT_EQ("calc-stac.html", PressF1(control != nullptr ? control : &calc));
    }
    // The common data dialog (a form with help of its own).
    {
        TCommonDataDlg common(*document, form.get());
        common.show();
        EXPECT_EQ("data-dialogs.html", PressF1(&common));
    }
    // F1 in a modal dialog: the guide goes with the dialog, which blocks
    // every other window, and is a top-level window again after it.
    {
        TCalcStacWnd calc(*document, form.get());
        calc.setWindowModality(Qt::ApplicationModal);
        calc.show();
        ASSERT_EQ(&calc, QApplication::activeModalWidget());
        EXPECT_EQ("calc-stac.html", PressF1(&calc));
        EXPECT_EQ(&calc, Viewer().parentWidget());
        EXPECT_TRUE(Viewer().isWindow());
    }
    EXPECT_EQ("main-window.html", PressF1(MessagesPanel));
    EXPECT_EQ(nullptr, Viewer().parentWidget());
    // A result dialog: the stresses.
    {
        TStressDlg record(document.get());
        TStressForm stresses(record, form.get());
        stresses.show();
        EXPECT_EQ("results.html", PressF1(&stresses));
    }
}

TEST_F(HelpViewerTest, TheHelpMenuOpensTheContentsTheOverviewAndTheFittingPage)
{
    Start({});
    const struct {
        const char* Action;
        const char* Page;
    } cases[] = {{"HelpAction", HelpContentsPage}, {"OOAction", HelpOverviewPage}, {"VeltorHelpAction", HelpFittingPage}};
    for (const auto& c : cases) {
        Viewer().hide();
        form->FindFrameAction(c.Action)->trigger();
        EXPECT_TRUE(Viewer().isVisible()) << c.Action;
        EXPECT_EQ(c.Page, Viewer().ShownPage) << c.Action;
    }
    // The viewer lies on a 1280x800 screen.
    EXPECT_LE(Viewer().frameGeometry().width(), 1280);
    EXPECT_LE(Viewer().frameGeometry().height(), 800);
    // Nothing said about a missing help file any more.
    EXPECT_TRUE(dialogs.Balloons.empty());
}

} // namespace
