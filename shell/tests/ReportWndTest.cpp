/*
 * Drives a report window from a data file on disk to its finished document, then looks at the
 * text, the painted pixels, the preview and the saved files. The fixture gives its tests a fresh
 * window whose messages and modification calls are recorded. Settings are handed over by address,
 * and the window writes accepted changes back to them. The dialog is reached through the global
 * ElementLibraryPrimary.Execute pointer. FakeExecute answers it from namespace-level variables, so
 * DialogAnswer has to be set before the dialog is triggered. The last test loads a library into
 * its own slot and works the widgets of the dialog it opens.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalSpy>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTimer>
#include <QTest>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "Cp1251.h"
#include "Cp1251Assert.h"
#include "FittingReports.h"
#include "GridDoc.h"
#include "OrvElbow.h"
#include "ElementLibrary.h"
#include "QtText.h"
#include "ReportWnd.h"
#include "TempMainWindow.h"
#include "UnitTables.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs that run at the same time apart. Creating a
// folder that already exists is no error, so this can be called again for each path.
// TearDownTestSuite removes the folder with everything in it.
fs::path TestFolder()
{
    const fs::path folder = fs::temp_directory_path() / ("kestrune_report_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// The first row exceeds its limit with 160 against 150, while its other pair, 120 against 150, and
// the whole second row stay below. The two fixed rows are present even when rows is less than 2.
// Sample(90) adds rows numbered 2 to 89, so "Категория 89" is the last one and can serve as a mark
// for the end of the report.
TStrengthFileData Sample(int rows = 2)
{
    TStrengthFileData data;
    data.NormCode = 1;
    data.Title = "Тройник";
    data.Rows = {{"Мембранные", 160, 150, 120, 150}, {"Изгибные", 100, 200, 90, 200}};
    for (int i = 2; i < rows; ++i)
        data.Rows.push_back({"Категория " + std::to_string(i), 10, 20, 10, 20});
    // The counts are set by hand and have to agree with the lists below: one entry in Actions, and
    // one value, the {5}, in the block.
    data.ActionCount = 1;
    data.ValuesPerBlock = 1;
    data.Blocks = {{"Сейсмика", {5}, 10}};
    data.Actions = {{1, {{1.5f, 30}, {2.5f, 12}}}};
    return data;
}

// The layout is derived from the settings stored in the data, so both go into the file in
// agreement. An earlier file of the same name is replaced. The stream is closed before the path is
// returned, so a reader finds the complete contents.
std::string WriteFile(const std::string& name, const TStrengthFileData& data)
{
    const std::string path = (TestFolder() / name).string();
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    WriteStrengthFile(stream, data, TStrengthFileLayout::Of(data.Stored));
    std::fclose(stream);
    return path;
}

// Paints the document into an image and counts the pixels that are exactly pure red. Blended edge
// pixels do not count, so the result is a lower bound of the red area. The size is capped at 4000
// by 20000, and red beyond that is not seen.
int RedPixels(QTextDocument& document)
{
    QImage image(document.size().toSize().boundedTo(QSize(4000, 20000)), QImage::Format_RGB32);
    // A new QImage holds undefined memory, so without the white fill leftover values could be
    // counted as red.
    image.fill(Qt::white);
    QPainter painter(&image);
    document.drawContents(&painter);
    painter.end();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    return red;
}

// Collects what the command prints to standard output; the exit status is dropped. A command that
// fails or a pipe that does not open gives short or empty text, which the callers notice because
// the line they search for is absent.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// The element library's settings dialog: what the test puts in the record.
TStrengthReportSettings DialogAnswer;
// Counts calls across tests, because it lives outside the fixture; a test that checks it sets it
// to 0 first.
int DialogCalls = 0;
// The value -1 stands for "not asked yet", which a flag of 0 or 1 from the record cannot be
// mistaken for. The same holds for the two flags below.
int DialogFromWindow = -1;
int DialogHasStatic = -1, DialogHasSeismic = -1;
// Takes the place of the library's entry point. Code 32 is the settings dialog; another code
// returns 0 and leaves the record alone. The flags the caller put in are noted before the answer
// is written over the record. Returning 1 means accepted, and the tests that want a cancelled
// dialog install a function that returns 0.
int32_t FakeExecute(int32_t code, void* data, int32_t, int32_t)
{
    if (code != 32)
        return 0;
    ++DialogCalls;
    auto* record = static_cast<TStrengthReportRecord*>(data);
    DialogFromWindow = record->FromReportWindow();
    // Bytes 77 and 78 tell the dialog which loads exist. For a fitting with static loads and no
    // seismic ones they arrive as 1 and 0.
    DialogHasStatic = record->Bytes[77];
    DialogHasSeismic = record->Bytes[78];
    record->SetSettings(DialogAnswer);
    return 1;
}

class ReportWnd : public testing::Test {
protected:
    // The unit groups are global tables, so filling them once before the first test of the suite
    // is enough.
    static void SetUpTestSuite() { InitModelUnitGroups(); }
    static void TearDownTestSuite() { fs::remove_all(TestFolder()); }
    void SetUp() override
    {
        Window = std::make_unique<TReportWnd>("/work/Проект/Тройник.orv");
        // Both callbacks capture the fixture, so a test can check how many messages and
        // modification calls one step caused.
        Window->ShowMessage = [this](const std::string& text) { Messages.push_back(text); };
        Window->SetModified = [this] { ++Modified; };
    }
    // The pointer is global. Without the reset, a function installed by one test would answer the
    // dialog of the next.
    void TearDown() override { ElementLibraryPrimary.Execute = nullptr; }
    std::unique_ptr<TReportWnd> Window;
    std::vector<std::string> Messages;
    int Modified = 0;
    TStrengthReportSettings Settings;
};

} // namespace

// The title comes from the document's file name without its folder and extension. The star that
// marks an exceeded value must be gone from the text, while the circle and its explanation appear
// as the legend.
TEST_F(ReportWnd, ExceededValuesPrintWithoutTheStarOnRed)
{
    EXPECT_TEXT_EQ("Тройник. Отчёт", FromQString(Window->windowTitle()));
    ASSERT_TRUE(Window->BuildStrengthReport(WriteFile("red.report", Sample()).c_str(), &Settings));
    const QString text = Window->GetDocument()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("160")));
    EXPECT_FALSE(text.contains(u'*'));
    EXPECT_TRUE(text.contains(QChar(0x25CF)));
    EXPECT_TRUE(text.contains(ToQString("Расчётное напряжение превышает допускаемое")));
    EXPECT_GT(RedPixels(*Window->GetDocument()), 100);
    // Nothing exceeded: no red anywhere.
    TStrengthFileData calm = Sample();
    // Lowering 160 to 100 brings the one exceeded value under its 150. The same window is built
    // again, so this also shows that no red is carried over from the report before.
    calm.Rows[0].Computed = 100;
    ASSERT_TRUE(Window->BuildStrengthReport(WriteFile("calm.report", calm).c_str(), &Settings));
    EXPECT_EQ(0, RedPixels(*Window->GetDocument()));
}

// Renders a single table without a window. With marking on, "*5" becomes a red 5, while a cell
// holding just "*" is ordinary text and keeps it, hence exactly one red colour in the HTML. With
// marking off, "*5" is left as it is.
TEST(ReportRender, OneStarAloneStaysAndOnlyMarkedPagesTurnRed)
{
    TReportPage page;
    page.MarkExceedances = true;
    TReportBandItem item;
    item.Kind = TReportBandItem::Table;
    item.Grid = TReportTable(2);
    item.Grid.Cell(0, 0).Text = "*";
    item.Grid.Cell(1, 0).Text = "*5";
    page.Bands.push_back({TReportBand::MasterData, 20, {item}});
    TReportRender render;
    QTextDocument document;
    render.Render(page, document);
    // The plain text may part the two cells with a tab or a line break, so both are accepted. What
    // counts is that the lone star is followed by a 5 without its star.
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("*\t5")) ||
                document.toPlainText().contains(QStringLiteral("*\n5")))
        << document.toPlainText().toStdString();
    EXPECT_EQ(1, render.GetHtml().count(QStringLiteral("#ff0000")));
    page.MarkExceedances = false;
    // The same renderer and document are used again, so the second result has to replace the
    // first: one leftover colour from the marked page would make the count 1.
    render.Render(page, document);
    EXPECT_EQ(0, render.GetHtml().count(QStringLiteral("#ff0000")));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("*5")));
}

// Ninety rows are enough to need more than one page. The page count reported by pdfinfo for the
// saved file has to equal that of the preview.
TEST_F(ReportWnd, SavedPdfHasThePreviewsPages)
{
    ASSERT_TRUE(Window->BuildStrengthReport(WriteFile("long.report", Sample(90)).c_str(), &Settings));
    const fs::path pdf = TestFolder() / "long.pdf";
    ASSERT_TRUE(Window->SaveAs(pdf.string()));
    const int pages = Window->GetPreview()->pageCount();
    EXPECT_GT(pages, 1);
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "'");
    // The spaces follow the column alignment of pdfinfo's output. The closing line break matters,
    // since a search for page count 1 would otherwise also match 12.
    EXPECT_NE(std::string::npos, info.find("Pages:           " + std::to_string(pages) + "\n")) << info;
    EXPECT_NE(std::string::npos, info.find("(A4)")) << info;
    // An endless page is one page.
    Settings.EndlessPage = 1;
    ASSERT_TRUE(Window->BuildStrengthReport(nullptr, &Settings));
    // The build above was given a null path, which lays out the data kept from the previous file
    // with the changed settings. The PDF is written over the earlier one.
    ASSERT_TRUE(Window->SaveAs(pdf.string()));
    EXPECT_NE(std::string::npos, RunCommand("pdfinfo '" + pdf.string() + "'").find("Pages:           1\n"));
    // HTML carries the text; the pack's own format has no writer.
    ASSERT_TRUE(Window->SaveAs((TestFolder() / "long.html").string()));
    std::ifstream html(TestFolder() / "long.html");
    std::stringstream all;
    all << html.rdbuf();
    // Row 89 is the last of the 90, so finding it shows that the HTML reaches the end of the
    // report. The text is converted because the saved page is UTF-8.
    EXPECT_NE(std::string::npos, all.str().find(Cp1251ToUtf8("Категория 89")));
    EXPECT_FALSE(Window->SaveAs((TestFolder() / "long.fp3").string()));
}

// Two kinds of failure are told apart. A file that opens but has a title of 300 characters gives
// one message, while a path that does not open gives none, so the count stays at 1. Either way the
// build returns false, and with no report there are no settings to edit.
TEST_F(ReportWnd, AFileThatDoesNotReadLeavesTheWindowEmpty)
{
    TStrengthFileData data = Sample();
    data.Title = std::string(300, 'x');
    EXPECT_FALSE(Window->BuildStrengthReport(WriteFile("long-title.report", data).c_str(), &Settings));
    ASSERT_EQ(1u, Messages.size());
    EXPECT_TEXT_EQ("Ошибка при чтении файла!", Messages[0]);
    EXPECT_TRUE(Window->GetDocument()->toPlainText().isEmpty());
    EXPECT_FALSE(Window->SetupAction->isEnabled());
    // A file that cannot be opened: empty, no message.
    EXPECT_FALSE(Window->BuildStrengthReport((TestFolder() / "none.report").c_str(), &Settings));
    EXPECT_EQ(1u, Messages.size());
}

// Runs the settings dialog four times on one window: with equal values, with changed ones, with
// the seismic rows back on, and declined. The modification count goes 0, 1, 2 and stays at 2.
TEST_F(ReportWnd, ChangedSettingsAreKeptWrittenAndLaidOutAgain)
{
    const std::string path = WriteFile("settings.report", Sample());
    ASSERT_TRUE(Window->BuildStrengthReport(path.c_str(), &Settings));
    ASSERT_TRUE(Window->SetupAction->isEnabled());
    // This word is printed along with the comparison columns, so it serves as the mark that they
    // are shown here and gone once they are turned off below.
    EXPECT_TRUE(Window->GetDocument()->toPlainText().contains(ToQString("КЕСТРУН")));
    ElementLibraryPrimary.Execute = FakeExecute;
    // The same values: nothing marked, nothing laid out again.
    DialogAnswer = Settings;
    DialogCalls = 0;
    const QTextDocument* before = Window->GetDocument();
    const QString html = before->toHtml();
    Window->EditReportSettings();
    EXPECT_EQ(1, DialogCalls);
    EXPECT_EQ(1, DialogFromWindow);
    EXPECT_EQ(1, DialogHasStatic);
    EXPECT_EQ(1, DialogHasSeismic);
    EXPECT_EQ(0, Modified);
    // Comparison columns off and the seismic rows off, which decide blocks of the file.
    DialogAnswer.ComparisonColumns = 0;
    DialogAnswer.SeismicRows = 0;
    DialogAnswer.FontSize = 10;
    Window->EditReportSettings();
    EXPECT_EQ(1, Modified);
    // The window holds the address of the fixture's settings, so the accepted font size arrives
    // here without being fetched.
    EXPECT_EQ(10, Settings.FontSize);
    EXPECT_TRUE(Messages.empty());
    const QString text = Window->GetDocument()->toPlainText();
    EXPECT_FALSE(text.contains(ToQString("КЕСТРУН")));
    EXPECT_FALSE(text.contains(ToQString("Сейсмика")));
    // The file keeps its blocks: it reads again as first written.
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    TStrengthFileData read;
    // The layout is read as an argument, hence before the call itself, and leaves the stream where
    // the data begins. Reading in the other order would take the layout for data.
    ReadStrengthFile(stream, ReadStrengthFileLayout(stream, Settings), read);
    std::fclose(stream);
    // The block is still in the file although its rows are hidden; the new settings are what
    // changed. Hiding rows is a matter of display, which is why they can be shown again later.
    EXPECT_EQ(1u, read.Blocks.size());
    EXPECT_EQ(10, read.Stored.FontSize);
    EXPECT_EQ(0, read.Stored.ComparisonColumns);
    // Turned on again, the seismic rows come back from the kept file.
    DialogAnswer.SeismicRows = 1;
    Window->EditReportSettings();
    EXPECT_TRUE(Window->GetDocument()->toPlainText().contains(ToQString("Сейсмика")));
    // A declined dialog changes nothing.
    ElementLibraryPrimary.Execute = [](int32_t, void*, int32_t, int32_t) -> int32_t { return 0; };
    Window->EditReportSettings();
    EXPECT_EQ(2, Modified);
}

TEST_F(ReportWnd, LimitLoadReportShowsItsValuesAndCharts)
{
    const fs::path path = TestFolder() / "fitting_limitload.txt";
    // The first line gives the number of rows that follow, 4 for the rows numbered 0 to 3. The
    // unnamed stream is closed at the end of the statement, so the file is complete before the
    // window reads it.
    std::ofstream(path) << "4\n0 0 0 0 0\n1 1 0 0 0.5\n2 4 0 0 0.5\n3 9 0 0 0.25\n";
    ASSERT_TRUE(Window->BuildLimitLoadReport(path.c_str()));
    EXPECT_FALSE(Window->SetupAction->isEnabled());
    const QString text = Window->GetDocument()->toPlainText();
    EXPECT_TRUE(text.contains(ToQString("Результаты расчёта предельной нагрузки")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 (1)")));
    // Charts are kept in the document as image resources and fetched by the name the text refers
    // to them with.
    const QImage chart = Window->GetDocument()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart1"))).value<QImage>();
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(680, chart.width());
    // Unlike RedPixels, this accepts shades near red: a pixel of 220, 60, 60 counts, so softened
    // curve edges are included.
    int red = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            red += qRed(chart.pixel(x, y)) > 200 && qGreen(chart.pixel(x, y)) < 80 && qBlue(chart.pixel(x, y)) < 80;
    EXPECT_GT(red, 50);
    // The exceedance rule does not apply here.
    EXPECT_FALSE(Window->GetPage().MarkExceedances);
    ASSERT_TRUE(Window->SaveAs((TestFolder() / "limit.html").string()));
    std::ifstream html(TestFolder() / "limit.html");
    std::stringstream all;
    all << html.rdbuf();
    // The chart is embedded in the page as base64 data, so the saved HTML needs no image files
    // beside it.
    EXPECT_NE(std::string::npos, all.str().find("data:image/png;base64,"));
    // A failed build also clears the report shown before it, rather than leaving old values on the
    // screen.
    EXPECT_FALSE(Window->BuildLimitLoadReport((TestFolder() / "missing.txt").c_str()));
    EXPECT_TRUE(Window->GetDocument()->toPlainText().isEmpty());
}

TEST_F(ReportWnd, CtrlFSearchesAndF3SearchesOn)
{
    ASSERT_TRUE(Window->BuildStrengthReport(WriteFile("find.report", Sample(90)).c_str(), &Settings));
    // A child widget counts as visible when its window is shown too, so without this the search
    // edit would seem closed in each case below.
    Window->show();
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Opens;
    };
    // Ctrl+F has to match exactly: F alone, Shift+F and Ctrl+Shift+F must leave the edit hidden.
    for (const TCase c : {TCase{Qt::Key_F, Qt::ShiftModifier, false}, TCase{Qt::Key_F, Qt::NoModifier, false},
                          TCase{Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, false},
                          TCase{Qt::Key_F, Qt::ControlModifier, true}}) {
        // Hidden again before each key press, so that an edit opened by an earlier case cannot
        // pass for the result of this one.
        Window->GetFindEdit()->hide();
        QTest::keyClick(Window.get(), c.Key, c.Modifiers);
        EXPECT_EQ(c.Opens, Window->GetFindEdit()->isVisible()) << int(c.Modifiers);
    }
    Window->GetFindEdit()->setText(ToQString("Категория 8"));
    EXPECT_TRUE(Window->FindNext());
    const int first = Window->GetPreview()->currentPage();
    // Row 89 lies on a later page than the first match for "Категория 8". F3 is sent with Shift
    // held and still searches on.
    Window->GetFindEdit()->setText(ToQString("Категория 89"));
    QTest::keyClick(Window.get(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_GT(Window->GetPreview()->currentPage(), first);
    // The edit menu shows the keys and runs the same search.
    QAction* again = Window->EditMenu->actions().back();
    EXPECT_EQ(QKeySequence(Qt::Key_F3), again->shortcut());
    // The text stands near the beginning while the last match was row 89. Landing on page 1 shows
    // that a search is not limited to what follows the previous match.
    Window->GetFindEdit()->setText(ToQString("Категория 2"));
    again->trigger();
    EXPECT_EQ(1, Window->GetPreview()->currentPage());
    Window->GetFindEdit()->setText(QStringLiteral("no such text"));
    EXPECT_FALSE(Window->FindNext());
}

TEST_F(ReportWnd, DoubleClickShowsTheWholePageAndActionsForward)
{
    ASSERT_TRUE(Window->BuildStrengthReport(WriteFile("zoom.report", Sample()).c_str(), &Settings));
    // Starts from another zoom mode, so that the fitted view can come from nothing but the double
    // click.
    Window->GetPreview()->setZoomMode(QPrintPreviewWidget::CustomZoom);
    Window->frxPreviewDblClick();
    EXPECT_EQ(QPrintPreviewWidget::FitInView, Window->GetPreview()->zoomMode());
    // The main window's save-as takes this window's state.
    QAction outside;
    // The window recognises an outside action by its object name and copies the text and enabled
    // state of its own action to it. It starts disabled so that the change can be seen.
    outside.setObjectName(QStringLiteral("SetupAction"));
    outside.setEnabled(false);
    Window->ForwardActionUpdate(&outside);
    EXPECT_TRUE(outside.isEnabled());
    EXPECT_TEXT_EQ("Настройка...", FromQString(outside.text()));
    // A limit-load window has no settings to edit.
    EXPECT_FALSE(Window->BuildLimitLoadReport("/nonexistent"));
    // The failed build has disabled the window's own setup action, and the next update passes that
    // on to the outside one.
    Window->ForwardActionUpdate(&outside);
    EXPECT_FALSE(outside.isEnabled());
}

// As the active child of the main window: its print, save-as and view menu.
TEST_F(ReportWnd, TheMainWindowsCommandsReachTheActiveReportWindow)
{
    TTempMainWindow main;
    main.Form->show();
    // Created with plain new because the sub-window it is placed in below becomes its parent and
    // deletes it.
    auto* report = new TReportWnd("/work/Проект/Тройник.orv");
    ASSERT_TRUE(report->BuildStrengthReport(WriteFile("main.report", Sample()).c_str(), &Settings));
    int dialogs = 0;
    // The comma expression counts the call and then returns false, as a cancelled printer dialog
    // does, so nothing is printed.
    report->ChoosePrinter = [&dialogs](QPrinter&) { return ++dialogs, false; };
    QMdiSubWindow* child = main.Form->GetMdiArea()->addSubWindow(report);
    child->show();
    main.Form->GetMdiArea()->setActiveSubWindow(child);

    // "Вид" keeps the main window's customisation within reach.
    const QList<QAction*> view = report->ViewMenu->actions();
    ASSERT_EQ(4, view.size());
    EXPECT_EQ(report->SetupAction, view[0]);
    EXPECT_TRUE(view[1]->isSeparator());
    EXPECT_EQ(static_cast<QAction*>(main.Form->FindFrameAction("CustomizeToolbarsAction")), view[2]);
    EXPECT_EQ(static_cast<QAction*>(main.Form->FindFrameAction("CustomizeStyleAction")), view[3]);

    TQtAction* print = main.Form->FindFrameAction("PrintAction");
    // Runs the update rules at once, so the state checked next already follows the active window.
    main.Form->ActionListFrame.UpdateAll();
    EXPECT_TRUE(print->isEnabled());
    print->trigger();
    EXPECT_EQ(1, dialogs) << "the print dialog of the report";

    // Save-as shows the report's own action's state.
    TQtAction* saveAs = main.Form->FindFrameAction("SaveAsAction");
    struct TState {
        bool Visible, Enabled;
    };
    // (A hidden action is disabled as well.)
    for (const TState state : {TState{false, false}, TState{true, false}, TState{true, true}}) {
        // Visibility is set first, because in Qt changing it can also change the enabled state;
        // the call after it then settles the final value.
        report->SaveAsAction->setVisible(state.Visible);
        report->SaveAsAction->setEnabled(state.Enabled);
        main.Form->ActionListFrame.UpdateAll();
        EXPECT_EQ(state.Visible, saveAs->isVisible()) << state.Visible << state.Enabled;
        EXPECT_EQ(state.Enabled, saveAs->isEnabled()) << state.Visible << state.Enabled;
    }
    // Run, it runs the report's own save-as (kept from opening its file dialog).
    report->SaveAsAction->disconnect();
    // The spy is attached after the disconnect above, which drops every connection of the action's
    // signals and would have removed the spy as well.
    QSignalSpy ownSaveAs(report->SaveAsAction, &QAction::triggered);
    saveAs->trigger();
    EXPECT_EQ(1, ownSaveAs.count()) << "the report's own save-as";
    // Another window active again: shown, as its own action says.
    report->SaveAsAction->setVisible(false);
    // This update takes over the hidden state while the report is still active. The check at the
    // end therefore shows a real return to visible.
    main.Form->ActionListFrame.UpdateAll();
    QMdiSubWindow* other = main.Form->GetMdiArea()->addSubWindow(new QWidget);
    other->show();
    main.Form->GetMdiArea()->setActiveSubWindow(other);
    main.Form->ActionListFrame.UpdateAll();
    EXPECT_TRUE(saveAs->isVisible());
    EXPECT_FALSE(saveAs->isEnabled());
}

TEST_F(ReportWnd, TheFittingDocumentOpensItsReportWindows)
{
    TGridDoc doc;
    TFittingReportWindows reports;
    doc.Reports = &reports;
    // The stem has no extension: ".orv", ".report" and "_limitload.txt" are appended to it, so the
    // files of one fitting lie side by side.
    doc.PathStem = (TestFolder() / "fitting").string();
    reports.Settings = &Settings;
    reports.DocumentPath = doc.PathStem + ".orv";
    reports.WriteReportFile = [](const std::string& path) {
        std::FILE* stream = std::fopen(path.c_str(), "wb");
        WriteStrengthFile(stream, Sample(), TStrengthFileLayout{});
        std::fclose(stream);
        return true;
    };
    std::vector<std::unique_ptr<TReportWnd>> windows;
    reports.PlaceWindow = [&](TReportWnd* window) {
        // The window is owned by the unique_ptr below. If closing also deleted it, it would be
        // destroyed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        windows.emplace_back(window);
    };
    // A cancelled settings dialog writes and shows nothing.
    ElementLibraryPrimary.Execute = [](int32_t, void*, int32_t, int32_t) -> int32_t { return 0; };
    EXPECT_FALSE(doc.ShowStrengthReport());
    EXPECT_TRUE(windows.empty());
    EXPECT_FALSE(std::filesystem::exists(doc.PathStem + ".report"));
    ElementLibraryPrimary.Execute = FakeExecute;
    DialogAnswer = Settings;
    DialogAnswer.SeismicAssessed = 0;
    DialogAnswer.ComparisonColumns = 0;
    ASSERT_TRUE(doc.ShowStrengthReport());
    // Asked from the document, the record's flag is 0; the same dialog opened by a report window's
    // EditReportSettings carries 1.
    EXPECT_EQ(0, DialogFromWindow);
    EXPECT_EQ(0, Settings.ComparisonColumns);
    ASSERT_EQ(1u, windows.size());
    EXPECT_TEXT_EQ("fitting. Отчёт", FromQString(windows[0]->windowTitle()));
    // The address is compared, not the values: window and document share one settings object, so
    // an edit made in either is seen by both.
    EXPECT_EQ(&Settings, windows[0]->GetSettings());
    EXPECT_TRUE(windows[0]->GetDocument()->toPlainText().contains(ToQString("Мембранные")));
    // The document command tells the dialog which loads the fitting has.
    TOrvElbow elbow;
    reports.CurrentFitting = [&elbow]() -> TOrvElement* { return &elbow; };
    const std::pair<bool, bool> loads[] = {{false, false}, {true, false}, {false, true}};
    for (const auto& [statics, seismic] : loads) {
        elbow.StaticLoads.clear();
        elbow.SeismicLoads.clear();
        if (statics)
            elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
        if (seismic)
            elbow.SeismicLoads.push_back(std::make_unique<SEISM_LOAD1>(1));
        // The answer equals the elbow's present settings, so a round changes no values and what
        // remains to check are the flags passed in.
        DialogAnswer = elbow.ReportSettings;
        ASSERT_TRUE(reports.EditStrengthReportSettings());
        EXPECT_EQ(0, DialogFromWindow);
        EXPECT_EQ(statics ? 1 : 0, DialogHasStatic) << statics << seismic;
        EXPECT_EQ(seismic ? 1 : 0, DialogHasSeismic) << statics << seismic;
    }
    reports.CurrentFitting = nullptr;
    std::ofstream(doc.PathStem + "_limitload.txt") << "2\n0 0 0 0 0\n1 1 0 0 1\n";
    doc.CalcOptions.kind = 7;
    ASSERT_TRUE(doc.ShowLimitLoadReport());
    ASSERT_EQ(2u, windows.size());
    EXPECT_FALSE(windows[1]->SetupAction->isEnabled());
}

// Named with the library tests: it loads and unloads a stand-in library,
// which the leak check cannot follow.
TEST(ElementLibraryTest, ReportSettingsDialogEditsTheRecord)
{
    // A local slot leaves the global ElementLibraryPrimary, which the other tests install their
    // functions in, untouched.
    TElementLibrarySlot slot;
    ASSERT_TRUE(LoadElementLibrary(slot, "caldrex.dll", KESTRUNE_ELEMENT_LIBRARY_FOLDER));
    TStrengthReportRecord record;
    record.FromReportWindow() = 1;
    // The paper and the units go by name, the units as the program names them.
    InitModelUnitGroups();
    QString paper;
    QStringList stressUnits;
    // The first round presses the same controls and rejects, the second accepts; Execute returns 0
    // and 1 to match.
    for (const bool accept : {false, true}) {
        // Queued before Execute is called, because that call blocks until the dialog closes. The
        // dialog's own event loop then runs the function.
        QTimer::singleShot(0, [accept, &paper, &stressUnits] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(nullptr, dialog);
            // The widgets are found by object name. The checks at the end show what they set:
            // Flag11 the comparison columns, Number3 the font size and Number4 the stress unit.
            dialog->findChild<QCheckBox*>(QStringLiteral("Flag11"))->setChecked(false);
            dialog->findChild<QSpinBox*>(QStringLiteral("Number3"))->setValue(10);
            auto* size = dialog->findChild<QComboBox*>(QStringLiteral("Number1"));
            auto* stress = dialog->findChild<QComboBox*>(QStringLiteral("Number4"));
            ASSERT_NE(nullptr, size);
            ASSERT_NE(nullptr, stress);
            paper = size->currentText();
            stressUnits.clear();
            for (int i = 0; i < stress->count(); ++i)
                stressUnits << stress->itemText(i);
            stress->setCurrentIndex(1);
            accept ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(accept ? 1 : 0, slot.Execute(32, record.Bytes, 0, 0));
    }
    EXPECT_EQ(QStringLiteral("A4"), paper) << "the default paper code 9";
    ASSERT_EQ(ModelUnitGroups[4].GetCount(), stressUnits.size());
    for (int i = 0; i < stressUnits.size(); ++i)
        EXPECT_EQ(ToQString(ModelUnitGroups[4].GetUnitName(i)), stressUnits[i]);
    const TStrengthReportSettings edited = record.GetSettings();
    EXPECT_EQ(1, edited.StressUnit);
    EXPECT_EQ(0, edited.ComparisonColumns);
    EXPECT_EQ(10, edited.FontSize);
    // The font name was not touched in the dialog and has to come back with its default, as does
    // the window flag set at the start.
    EXPECT_STREQ("Courier New", edited.FontName);
    EXPECT_EQ(1, record.FromReportWindow());
    UnloadElementLibrary(slot);
}
