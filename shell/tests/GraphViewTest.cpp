// The limit-load graphs drawn from the run's file, one window a kind.
#include "GraphView.h"

#include <QAbstractAxis>
#include <QAction>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QValueAxis>
#include <QTextDocument>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

#include "FittingReports.h"
#include "QtText.h"

namespace {

// The process id in the name keeps test processes running side by side apart. Tests within one
// process share the path, so each writes the file afresh and removes it at its end.
std::string LimitLoadFile()
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kestrune_graphs_" + std::to_string(::getpid()) + "_limitload.txt"))
            .string();
    // The first line holds the number of rows, 3, so the row starting with "ignored" is past the
    // count and must not be drawn. The x in the third row is there for kind 4.
    std::FILE* file = std::fopen(path.c_str(), "w");
    // load, strain, plastic work, total work, rate; the second total is 0.
    std::fputs("3\n0.5 0.001 1 4 0.1\n1.0 0.002 0 0 0.2\n1.5 0.004 3 6 x\nignored 1 1 1 1\n", file);
    std::fclose(file);
    return path;
}

// Gives null for an index past the end or a series that is not a line, so the number of series is
// checked before the result is used.
QLineSeries* SeriesAt(TGraphView& view, int index)
{
    return qobject_cast<QLineSeries*>(view.Chart1->series().value(index));
}

bool InLegend(TGraphView& view, QLineSeries* series)
{
    // A series can have a marker that is hidden; that counts as not being in the legend.
    const auto markers = view.Chart1->legend()->markers(series);
    return !markers.isEmpty() && markers.front()->isVisible();
}

} // namespace

// One view goes through all kinds in turn, so each step also shows that the previous graph has
// been replaced. The order matters: kinds 2 to 4 use the file given with kind 1, and the last
// checks expect kind 4 to be still there.
TEST(GraphView, DrawsEachKindFromTheLimitLoadFile)
{
    const std::string path = LimitLoadFile();
    TGraphView view;
    view.show();
    // The title is only stored; the window keeps its own caption until a graph is shown, and then
    // it becomes the part before the kind's name.
    view.SetTitle("тройник");
    EXPECT_EQ("GraphView", FromQString(view.windowTitle()));

    view.ShowGraph(1, path);
    EXPECT_EQ("тройник. Максимальная главная деформация", FromQString(view.windowTitle()));
    ASSERT_EQ(1, view.Chart1->series().size());
    QLineSeries* line = SeriesAt(view, 0);
    ASSERT_EQ(3, line->count());
    // Kind 1 puts the strain across and the load upwards, so the third row, load 1.5 and strain
    // 0.004, becomes the point (0.004, 1.5).
    EXPECT_FLOAT_EQ(0.004f, static_cast<float>(line->at(2).x()));
    EXPECT_FLOAT_EQ(1.5f, static_cast<float>(line->at(2).y()));
    EXPECT_EQ(QColor(Qt::red), line->pen().color());
    EXPECT_EQ(2, line->pen().width());
    EXPECT_FALSE(InLegend(view, line));
    EXPECT_EQ("Максимальная главная деформация",
              FromQString(view.Chart1->axes(Qt::Horizontal).front()->titleText()));
    EXPECT_EQ("Параметр нагрузки", FromQString(view.Chart1->axes(Qt::Vertical).front()->titleText()));

    // Kind 2: the two works, named in the legend; the stored file is used.
    view.ShowGraph(2);
    EXPECT_EQ("тройник. Пласическая/полная работа", FromQString(view.windowTitle()));
    ASSERT_EQ(2, view.Chart1->series().size());
    EXPECT_EQ("пластическая", FromQString(SeriesAt(view, 0)->name()));
    EXPECT_EQ("полная", FromQString(SeriesAt(view, 1)->name()));
    EXPECT_TRUE(InLegend(view, SeriesAt(view, 1)));
    // The third row's total work, its fourth number.
    EXPECT_FLOAT_EQ(6.0f, static_cast<float>(SeriesAt(view, 1)->at(2).y()));
    EXPECT_EQ(QColor(0, 128, 0), SeriesAt(view, 1)->pen().color());

    // Kind 3: their ratio, 0 where the total work is 0.
    view.ShowGraph(3);
    ASSERT_EQ(1, view.Chart1->series().size());
    // Fetched again after each change of kind, as the chart has been given other series.
    line = SeriesAt(view, 0);
    // The rows give 1/4 = 0.25, then 0 for the total of 0, then 3/6 = 0.5. The load now runs along
    // the horizontal axis, unlike in kind 1.
    EXPECT_FLOAT_EQ(0.25f, static_cast<float>(line->at(0).y()));
    EXPECT_FLOAT_EQ(0.0f, static_cast<float>(line->at(1).y()));
    EXPECT_FLOAT_EQ(0.5f, static_cast<float>(line->at(2).y()));
    EXPECT_EQ("Параметр нагрузки", FromQString(view.Chart1->axes(Qt::Horizontal).front()->titleText()));

    // Kind 4: the rate; a field that is no number reads 0.
    view.ShowGraph(4);
    EXPECT_EQ("тройник. Скорость изменения относительной пластической работы", FromQString(view.windowTitle()));
    line = SeriesAt(view, 0);
    // The rates are 0.2 in the second row and x in the third, which keeps its point with the value
    // 0.
    EXPECT_FLOAT_EQ(0.2f, static_cast<float>(line->at(1).y()));
    EXPECT_FLOAT_EQ(0.0f, static_cast<float>(line->at(2).y()));

    // Another kind, or a file that is gone, changes nothing.
    view.ShowGraph(5);
    // Two separate refusals: a kind that does not exist with a good file, then a good kind with a
    // missing file. Title and series stay those of kind 4.
    view.ShowGraph(1, path + "x");
    EXPECT_EQ("тройник. Скорость изменения относительной пластической работы", FromQString(view.windowTitle()));
    EXPECT_EQ(1, view.Chart1->series().size());
    // A view that has never drawn stays as it was created, so a failed first load does not set a
    // caption either.
    TGraphView empty;
    empty.ShowGraph(2, path + "x");
    EXPECT_EQ("GraphView", FromQString(empty.windowTitle()));
    EXPECT_TRUE(empty.Chart1->series().isEmpty());
    std::filesystem::remove(path);
}

// The menus' items as the user reads them, a separator as "-".
std::vector<std::string> MenuTexts(const QMenu& menu)
{
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "-" : FromQString(action->text()));
    return texts;
}

TEST(GraphView, TheMenusShowAllAndTheSwitches)
{
    const std::string path = LimitLoadFile();
    TGraphView view;
    view.show();
    view.ShowGraph(2, path);
    // The menu is found by its caption, as the menu bar offers its entries only as a list of
    // actions.
    const QMenu* viewMenu = nullptr;
    for (const QAction* item : view.MainMenu1->actions())
        if (item->text() == ToQString("Вид"))
            viewMenu = item->menu();
    ASSERT_NE(nullptr, viewMenu);
    // Both menus hold the same switches, but in a different order, and only the popup menu goes on
    // with the copy command after the separator.
    EXPECT_EQ((std::vector<std::string>{"Показать всё", "Показывать значения", "Показывать точки", "-"}),
              MenuTexts(*viewMenu));
    EXPECT_EQ((std::vector<std::string>{"Показать всё", "Показывать точки", "Показывать значения", "-",
                                        "Копировать изображение в буфер"}),
              MenuTexts(*view.PopupMenu1));

    // Zoomed and moved, then everything again: both works span 0..6 over 0.5..1.5.
    auto* x = qobject_cast<QValueAxis*>(view.Chart1->axes(Qt::Horizontal).front());
    auto* y = qobject_cast<QValueAxis*>(view.Chart1->axes(Qt::Vertical).front());
    ASSERT_TRUE(x != nullptr && y != nullptr);
    const double full[4] = {x->min(), x->max(), y->min(), y->max()};
    // The axes may reach beyond the data, so only bounds are checked: loads from 0.5 to 1.5
    // across, works from 0 to 6 upwards.
    EXPECT_LE(full[0], 0.5);
    EXPECT_GE(full[1], 1.5);
    EXPECT_LE(full[2], 0.0);
    EXPECT_GE(full[3], 6.0);
    view.ZoomInBtnClick();
    view.MoveLeftBtnClick();
    // Makes sure that zooming and moving had an effect; without it the comparisons below would
    // hold even if the action did nothing.
    ASSERT_NE(full[1], x->max());
    // The axes are read through the pointers taken earlier, so the action has to put the ranges
    // back on the same axis objects.
    view.ViewAllAction->trigger();
    EXPECT_DOUBLE_EQ(full[0], x->min());
    EXPECT_DOUBLE_EQ(full[1], x->max());
    EXPECT_DOUBLE_EQ(full[2], y->min());
    EXPECT_DOUBLE_EQ(full[3], y->max());
    std::filesystem::remove(path);
}

// A count of 0 draws the kind's titles and no point.
TEST(GraphView, ACountOfNoRowsStillTitlesTheKind)
{
    const std::string path = LimitLoadFile();
    // The helper serves only for the path here; opening with "w" empties its file. The new one has
    // a count of 0 followed by a full row, so the count decides and not the rows present.
    std::FILE* file = std::fopen(path.c_str(), "w");
    std::fputs("0\n0.5 0.001 1 4 0.1\n", file);
    std::fclose(file);
    TGraphView view;
    view.SetTitle("отвод");
    view.ShowGraph(4, path);
    EXPECT_EQ("отвод. Скорость изменения относительной пластической работы", FromQString(view.windowTitle()));
    EXPECT_EQ("Скорость изменения относительной пластической работы",
              FromQString(view.Chart1->axes(Qt::Vertical).front()->titleText()));
    // The series is there, with no points in it.
    ASSERT_EQ(1, view.Chart1->series().size());
    EXPECT_EQ(0, SeriesAt(view, 0)->count());
    std::filesystem::remove(path);
}

TEST(GraphView, TheFittingDocumentOpensOneWindowPerGraph)
{
    const std::string path = LimitLoadFile();
    TFittingReportWindows reports;
    std::vector<std::unique_ptr<TLimitLoadGraph>> windows;
    // Set before the first graph is asked for. Each window is handed over through this callback
    // and owned by the list from then on; the kinds are asked for in order, so windows[1] is kind
    // 2.
    reports.PlaceGraph = [&](TLimitLoadGraph* window) { windows.emplace_back(window); };
    for (int kind = 1; kind <= 4; ++kind)
        reports.ShowLimitLoadGraph(kind, path, "отвод");
    ASSERT_EQ(4u, windows.size());
    EXPECT_EQ("отвод. Пласическая/полная работа", FromQString(windows[1]->GetWidget()->windowTitle()));
    EXPECT_EQ("отвод. Относительная пласическая работа", FromQString(windows[2]->GetWidget()->windowTitle()));
    EXPECT_EQ(path, windows[3]->GetFileName());
    std::filesystem::remove(path);
}

#include "ElementLibrary.h"
#include "GridDoc.h"
#include "OrvElbow.h"
#include "RecordingDialogs.h"
#include "ReportWnd.h"
#include "StrengthFile.h"
#include "UnitTables.h"

namespace {

// What the settings dialog is to answer. It lies outside the test because AnswerSettings is passed
// as a plain function and cannot capture; the test changes it between the calls.
TStrengthReportSettings DialogSettings;

// Stands in for the settings dialog. Only code 32 is answered: its data is taken as a report
// record, gets the prepared settings, and 1 is returned. Other codes get 0 and their data is not
// touched.
std::int32_t AnswerSettings(std::int32_t code, void* data, std::int32_t, std::int32_t)
{
    if (code != 32)
        return 0;
    static_cast<TStrengthReportRecord*>(data)->SetSettings(DialogSettings);
    return 1;
}

} // namespace

TEST(FittingReportWindows, TheReportCommandWritesTheFittingsAssessmentAndShowsIt)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrune_report_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    InitModelUnitGroups();
    TRecordingDialogs dialogs;
    TGridDoc doc;
    doc.PathStem = (folder / "elbow").string();
    doc.FileVersion = 202505;
    TOrvElbow elbow;
    // Document and fitting point at each other. One static load and one result item are enough for
    // a report with a single row.
    elbow.Document = &doc;
    elbow.FullLoading = 1;
    elbow.StaticLoads.push_back(std::make_unique<STAC_LOAD1>());
    elbow.ResultItems.emplace_back();
    elbow.ResultItems.back().SetCaption("Этап 1");
    TFittingReportWindows reports;
    doc.Reports = &reports;
    doc.Fitting = &elbow;
    reports.CurrentFitting = [&] { return &elbow; };
    int modified = 0;
    reports.SetModified = [&] { ++modified; };
    std::vector<std::unique_ptr<TReportWnd>> windows;
    reports.PlaceWindow = [&](TReportWnd* window) {
        // The window would otherwise delete itself on closing, while the list owns it and deletes
        // it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        windows.emplace_back(window);
    };
    // The handler is shared by the whole process, so it is kept here and put back at the end for
    // the tests that follow.
    const auto saved = ElementLibraryPrimary.Execute;
    ElementLibraryPrimary.Execute = AnswerSettings;
    // Starts from the fitting's own settings, so that only the changed field differs; finding its
    // 0 in the fitting later shows that the answer was taken over.
    DialogSettings = elbow.ReportSettings;
    DialogSettings.SeismicAssessed = 0;

    ASSERT_TRUE(doc.ShowStrengthReport());
    EXPECT_EQ(1, modified);
    EXPECT_EQ(0, elbow.ReportSettings.SeismicAssessed);
    ASSERT_EQ(1u, windows.size());
    // The window refers to the fitting's settings and holds no copy, so the fitting has to outlive
    // it. The list of windows is declared after the fitting and therefore destroyed first.
    EXPECT_EQ(&elbow.ReportSettings, windows[0]->GetSettings());
    EXPECT_TRUE(windows[0]->GetDocument()->toPlainText().contains(ToQString("Этап 1")));
    std::FILE* file = std::fopen((doc.PathStem + ".report").c_str(), "rb");
    ASSERT_NE(nullptr, file);
    TStrengthFileData data;
    // The layout is an argument, so it is read from the file before the rows are. It depends on
    // the settings, which have to be those the file was written with.
    ReadStrengthFile(file, ReadStrengthFileLayout(file, elbow.ReportSettings), data);
    std::fclose(file);
    EXPECT_EQ(1u, data.Rows.size());

    // The view's selection asked for without a view: a notice, no window.
    DialogSettings.FragmentOnly = 1;
    // The count of windows stays at 1 and the reason comes as a balloon.
    EXPECT_FALSE(doc.ShowStrengthReport());
    EXPECT_EQ(1u, windows.size());
    ASSERT_EQ(1u, dialogs.Balloons.size());
    EXPECT_EQ("Отсутствуют элементы для оценки прочности", dialogs.Balloons[0].text);
    // An item whose case is missing is refused and leaves no file.
    DialogSettings.FragmentOnly = 0;
    DialogSettings.FourthFlag = 1; // made again, not kept
    // There is only one static load, so index 3 finds none.
    elbow.ResultItems.back().LoadIndex = 3;
    EXPECT_FALSE(doc.ShowStrengthReport());
    // The first call's report was at this path and was read above, so the refusal must also leave
    // no older file behind.
    EXPECT_FALSE(std::filesystem::exists(doc.PathStem + ".report"));
    // The balloons add up over the test, so the second refusal's is at index 1.
    ASSERT_EQ(2u, dialogs.Balloons.size());
    EXPECT_EQ("Нагрузка для оценки напряжения не найдена", dialogs.Balloons[1].text);

    ElementLibraryPrimary.Execute = saved;
    // The elbow is declared after the document and destroyed before it, so the document gives up
    // its pointer first.
    doc.Fitting = nullptr;
    std::filesystem::remove_all(folder);
}
