// The program started on the example project under a real X server: the
// main window, its project window, caption and run box, a screenshot of it,
// and closing without a question; and the program folder holding what the
// program starts and loads from it.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QTest>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "AccelerogramConversion.h"
#include "CalcThread.h"
#include "ChartModule.h"
#include "ChildProcess.h"
#include "ElementLibrary.h"
#include "FileCommands.h"
#include "GridCommandLines.h"

#include "ControlDialogs.h"
#include "EditionSettings.h"
#include "GridView.h"
#include "Kestrune.h"
#include "MainForm.h"
#include "NetworkModule.h"
#include "NormTable.h"
#include "OpenGLWidget.h"
#include "OpenGLWnd.h"
#include "PipelineDoc.h"
#include "ProjectDoc.h"
#include "ProjectWnd.h"
#include "QtText.h"
#include "SelectBox.h"

namespace {
namespace fs = std::filesystem;

class TRecordingDialogs : public TControlDialogs {
public:
    std::vector<std::string> Messages;
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idNo;
    }
    void ShowTrayBalloon(const char*, const char*, int) override {}
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};
} // namespace

TEST(StartupTest, TheMainWindowShowsTheExampleProject)
{
    char pattern[] = "/tmp/kestrune-startup-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    setenv("XDG_CONFIG_HOME", pattern, 1);
    // A copy: opening writes the project's listing beside it.
    const fs::path project = fs::path(pattern) / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    TRecordingDialogs dialogs;
    SetControlDialogs(&dialogs);
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, {"kestrune", project.string()}, true));
        form->resize(1100, 750);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();

        TProjectWnd* project = form->GetMainProjectWindow();
        ASSERT_NE(nullptr, project);
        EXPECT_FALSE(project->IsClosable());
        EXPECT_TRUE(project->isMaximized());
        // The maximised child adds its own title after the main caption.
        EXPECT_TRUE(form->windowTitle().startsWith(ToQString(GetNormBranchTitle(document.NormCode))));
        EXPECT_EQ(document.GetRuns().GetCount() + 1, form->SEBox->GetCount());
        EXPECT_EQ(3, document.GetRuns().GetCount());

        const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        fs::create_directories(KESTRUNE_ARTIFACTS_FOLDER);
        EXPECT_TRUE(shot.save(QString::fromUtf8(KESTRUNE_ARTIFACTS_FOLDER "/startup.png")));
        // The view fills the project window with its white background; the
        // menu bar above it carries dark text.
        QWidget* control = project->GetViewWindow()->GetViewControl();
        const QRect area(control->mapTo(form.get(), QPoint(0, 0)), control->size());
        EXPECT_GT(area.width(), 300);
        EXPECT_GT(area.height(), 200);
        int background = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                background += shot.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_GT(background, area.width() * area.height() / 2);
        // The runs reach the grabbed picture, not only the background.
        int drawn = 0;
        long sumX = 0, sumY = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(shot.pixel(x, y)) < 200) {
                    ++drawn;
                    sumX += x;
                    sumY += y;
                }
        EXPECT_GT(drawn, 500);
        // The model was fitted before the window had its size, and is fitted
        // again at that size: it lies about the middle, not in a corner.
        if (drawn > 0) {
            const QPoint centre(int(sumX / drawn), int(sumY / drawn));
            const QRect middle(area.left() + area.width() / 4, area.top() + area.height() / 4, area.width() / 2,
                               area.height() / 2);
            EXPECT_TRUE(middle.contains(centre)) << centre.x() << "," << centre.y();
        }
        int dark = 0;
        for (int y = 0; y < area.top(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 96;
        EXPECT_GT(dark, 50);

        // FE views of the program reach the project's FE part; a document
        // without one gives them none.
        ASSERT_TRUE(TGridView::GridPartOf && TGridView::ProgramDocument);
        EXPECT_EQ(&document.GridPart(), TGridView::GridPartOf(&document));
        EXPECT_EQ(&document.GridPart(), TGridView::ProgramDocument());
        TPipelineDoc pipelineOnly;
        EXPECT_EQ(nullptr, TGridView::GridPartOf(&pipelineOnly));

        EXPECT_TRUE(form->close());
        EXPECT_TRUE(dialogs.Messages.empty());
        form.reset();
        SetCurrentDocument(nullptr);
    }
    SetControlDialogs(nullptr);
    fs::remove_all(pattern);
}

// The program shows the bare frame first and builds the rest the moment
// after: it ends with the same toolbars, tool windows and project as a
// window built whole before it showed.
TEST(StartupTest, AFrameShownFirstEndsAsAWindowBuiltWhole)
{
    char pattern[] = "/tmp/kestrune-startup-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    setenv("XDG_CONFIG_HOME", pattern, 1);
    const fs::path project = fs::path(pattern) / "example.kep";
    fs::copy_file(KESTRUNE_EXAMPLE_FILE, project);
    const std::vector<std::string> arguments = {"kestrune", project.string()};
    TRecordingDialogs dialogs;
    SetControlDialogs(&dialogs);
    struct TParts {
        std::map<QString, bool> Shown;
        QString Title;
        int Runs = 0;
        bool Maximized = false;
    };
    const auto partsOf = [](TMainForm& form) {
        QCoreApplication::processEvents();
        TParts parts;
        for (QWidget* child : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!child->isWindow() && !child->objectName().isEmpty())
                parts.Shown[child->objectName()] = child->isVisible();
        parts.Title = form.windowTitle();
        parts.Runs = form.SEBox != nullptr ? form.SEBox->GetCount() : -1;
        parts.Maximized = form.GetMainProjectWindow() != nullptr && form.GetMainProjectWindow()->isMaximized();
        return parts;
    };
    TParts whole, later;
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(StartMainWindow(document, arguments, true));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        whole = partsOf(*form);
        form.reset();
        SetCurrentDocument(nullptr);
    }
    {
        TProjectDoc document;
        std::unique_ptr<TMainForm> form(OpenMainWindow(document, arguments));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_FALSE(form->IsComplete());
        EXPECT_EQ(nullptr, form->GetMainProjectWindow());
        // The frame maps before any child shows.
        EXPECT_FALSE(form->GetMdiArea()->isVisible());
        FinishMainWindow(*form, arguments, true);
        EXPECT_TRUE(form->IsComplete());
        EXPECT_TRUE(form->GetMdiArea()->isVisible());
        later = partsOf(*form);
        form.reset();
        SetCurrentDocument(nullptr);
    }
    EXPECT_EQ(4, whole.Runs);
    EXPECT_TRUE(whole.Maximized);
    EXPECT_EQ(whole.Runs, later.Runs);
    EXPECT_EQ(whole.Maximized, later.Maximized);
    EXPECT_EQ(whole.Title.toStdString(), later.Title.toStdString());
    int shown = 0;
    for (const auto& [name, visible] : whole.Shown) {
        shown += visible;
        ASSERT_TRUE(later.Shown.count(name)) << name.toStdString();
        EXPECT_EQ(visible, later.Shown[name]) << name.toStdString();
    }
    EXPECT_GT(shown, 5);
    EXPECT_EQ(whole.Shown.size(), later.Shown.size());
    EXPECT_TRUE(dialogs.Messages.empty());
    SetControlDialogs(nullptr);
    fs::remove_all(pattern);
}

// This test runs in the program folder, as the program does: every solver,
// converter and sibling program it starts is there, and its two element
// libraries load as the program loads them at start-up.
TEST(StartupTest, TheProgramFolderHoldsWhatTheProgramStarts)
{
    const std::string folder = GetProgramFileFolder();
    std::vector<std::string> programs;
    for (int kind = CalcStatic; kind <= CalcDynamic; ++kind)
        programs.push_back(SolverFileName(kind));
    using namespace grid_programs;
    for (const char* name : {Bramdel, Gorrick, Juniver, Fennick, Hollin, Zarmont, BrantelProgramName,
                             ConverterProgramName, "Zelmor", "Dunmere", "Pellick", "quorran", "Myrden"})
        programs.emplace_back(name);
    for (const std::string& name : programs)
        EXPECT_EQ(0, ::access((folder + name).c_str(), X_OK)) << folder << name;

    EXPECT_TRUE(LoadElementLibraryPacked("caldrev.dll"));
    EXPECT_TRUE(LoadElementLibraryPrimary("caldrex.dll"));
    EXPECT_NE(nullptr, ElementLibraryPacked.Execute);
    EXPECT_NE(nullptr, ElementLibraryPrimary.Execute);
    UnloadElementLibraryPrimary();
    UnloadElementLibraryPacked();
}

namespace {

// Whether a library whose file name holds the text is mapped now.
bool Mapped(const char* library)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

// Read before anything runs: the program links what this test links.
bool ChartsMappedAtStart = false;
bool NetworkMappedAtStart = false;

} // namespace

// Qt Charts comes with the chart module of the program folder, on the first
// graph or report; Qt Network with the network module, once the first
// window is up.
TEST(StartupTest, TheModulesBringQtChartsAndQtNetworkOnFirstUse)
{
    EXPECT_FALSE(ChartsMappedAtStart);
    EXPECT_FALSE(NetworkMappedAtStart);
    ASSERT_NE(nullptr, OpenChartModule(GetProgramFileFolder()));
    EXPECT_TRUE(Mapped("libQt6Charts"));
    ASSERT_NE(nullptr, OpenNetworkModule(GetProgramFileFolder()));
    EXPECT_TRUE(Mapped("libQt6Network"));
}

int main(int argc, char** argv)
{
    ChartsMappedAtStart = Mapped("libQt6Charts");
    NetworkMappedAtStart = Mapped("libQt6Network");
    TKestruneApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
