/*
 * Drives the chart window on its own and through the helpers that show it: as a modal dialog, as a
 * child of the main window and as a product of the chart module. The tests that need a laid-out
 * chart share a fixture that fills one window with three series and waits until it is exposed.
 * Most checks read the Qt chart objects behind the window, so they see the ranges, pens and points
 * that are drawn, not the values passed in. A window freed on close is deleted through a posted
 * event, so those tests deliver that event themselves before they look at what is left.
 */
#include "GraphWnd.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <QWheelEvent>
#include <QChart>
#include <QChartView>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "MainServices.h"
#include "PipelineView.h"
#include "PipelineWnd.h"
#include "RecordingDialogs.h"
#include "ReportModel.h"
#include "TempMainWindow.h"

#include "QtText.h"

TEST(GraphWnd, TitlesFootAxisAndOneLineSeriesEach)
{
    TGraphWnd window;
    EXPECT_EQ("График", FromQString(window.windowTitle()));
    // Title lines accumulate: this call gives two lines, with the carriage return dropped, and the
    // later call adds a third below them instead of replacing them.
    window.SetTitleLines("Зависимость\r\nвторая");
    window.SetFootLines("Описание");
    window.SetBottomAxisTitle("Время, сек");
    // The colour keeps red in its lowest byte, so 0x0000FF must come out as QColor(255, 0, 0). The
    // second series' 0x008000 reads the same in either byte order, so only this one would catch
    // swapped channels.
    window.AddSeries({"P, МПа", 0x0000FF, 1, {{0.0f, 1.0f}, {1.0f, 2.5f}}});
    window.AddSeries({"Fy, кг", 0x008000, 2, {{0.0f, -1.0f}}});
    window.SetTitleLines("третья");
    EXPECT_EQ("Зависимость\nвторая\nтретья", FromQString(window.Chart1->title()));
    EXPECT_EQ("Описание", FromQString(window.Foot->text()));
    const auto axes = window.Chart1->axes(Qt::Horizontal);
    ASSERT_EQ(1, axes.size());
    EXPECT_EQ("Время, сек", FromQString(axes.front()->titleText()));
    const auto series = window.Chart1->series();
    ASSERT_EQ(2, series.size());
    auto* first = static_cast<QLineSeries*>(series[0]);
    EXPECT_EQ("P, МПа", FromQString(first->name()));
    EXPECT_EQ(QColor(255, 0, 0), first->pen().color());
    ASSERT_EQ(2, first->count());
    // 2.5 has an exact binary form, so the value survives the widening from float to double
    // unchanged.
    EXPECT_DOUBLE_EQ(2.5, first->at(1).y());
    EXPECT_FALSE(first->pointsVisible());
    EXPECT_FALSE(first->pointLabelsVisible());
    EXPECT_EQ(2, static_cast<QLineSeries*>(series[1])->pen().width());
    EXPECT_EQ(QColor(0, 128, 0), static_cast<QLineSeries*>(series[1])->pen().color());
}

TEST(GraphWnd, ShownThroughThePortOfTheEditors)
{
    std::vector<TGraphWnd*> made;
    TGraphContent content{"Частота, Гц", "Заголовок", "", {{"a", 0xFF0000, 1, {{1.0f, 2.0f}}}}};
    // The window closes itself as soon as it is shown, so the modal loop ends.
    ShowGraph(content, [&made] {
        auto window = std::make_unique<TGraphWnd>();
        made.push_back(window.get());
        // The call is queued so that it runs only when ShowGraph's event loop does. Called
        // directly it would reject a window that is not shown yet, and nothing would be left to
        // end the loop.
        QMetaObject::invokeMethod(window.get(), "reject", Qt::QueuedConnection);
        return window;
    });
    // The factory must be called exactly once. The window belongs to the returned unique_ptr, so
    // the stored pointer is counted here but not followed.
    EXPECT_EQ(1u, made.size());
}

namespace {

// A window of three series over x 0..40 and y 0..20, laid out at a fixed size.
class GraphWndFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Window.resize(800, 600);
        Window.AddSeries({"Первая", 0x0000FF, 1, {{0.0f, 0.0f}, {20.0f, 20.0f}, {40.0f, 10.0f}}});
        // The last point puts the lowest value at -0.25, so the full value range of the first two
        // series is -0.25..20, a span of 20.25.
        Window.AddSeries({"Вторая", 0x008000, 1, {{0.0f, 5.0f}, {10.0f, 1.5f}, {40.0f, -0.25f}}});
        // One tiny and one huge value: they check the number format of the saved text, and they
        // stretch the value axis so far that tests of small steps switch this series off first.
        Window.AddSeries({"Третья", 0xFF0000, 1, {{1.0f, 1e-7f}, {2.0f, 123456789.0f}, {3.0f, 2.0f}}});
        Window.show();
        // A fatal failure in SetUp keeps the test body from running, so no test measures or paints
        // a chart that has not been laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // Takes the first axis of the orientation. The cast is unchecked, so it relies on the window
    // using value axes.
    QValueAxis* Axis(Qt::Orientation orientation)
    {
        return static_cast<QValueAxis*>(Window.Chart1->axes(orientation).front());
    }
    // Returns both ends as one pair so that a single EXPECT_EQ compares them, exactly and without
    // a tolerance.
    std::pair<double, double> AxisRange(Qt::Orientation orientation)
    {
        return {Axis(orientation)->min(), Axis(orientation)->max()};
    }
    QLineSeries* Series(int index) { return static_cast<QLineSeries*>(Window.Chart1->series()[index]); }
    // Emits the signal that a mouse click on the legend marker would emit. Each click flips the
    // series, so a second call with the same index shows it again.
    void ClickLegend(int index)
    {
        emit Window.Chart1->legend()->markers(Series(index)).front()->clicked();
    }

    TGraphWnd Window;
};

using Range = std::pair<double, double>;

} // namespace

TEST_F(GraphWndFixture, MovesByATwentiethOfTheSpanAndBackExactly)
{
    // The third series would stretch the value axis; without it the ranges are the data's.
    ClickLegend(2);
    EXPECT_EQ(Range(0, 40), AxisRange(Qt::Horizontal));
    EXPECT_EQ(Range(-0.25, 20), AxisRange(Qt::Vertical));
    Window.MoveLeftBtnClick();
    // The step is 40 / 20 = 2. Moving left raises both ends, 0..40 to 2..42, because the curves go
    // left when the visible range goes right.
    EXPECT_EQ(Range(2, 42), AxisRange(Qt::Horizontal));
    Window.MoveRightBtnClick();
    EXPECT_EQ(Range(0, 40), AxisRange(Qt::Horizontal));
    Window.MoveRightBtnClick();
    EXPECT_EQ(Range(-2, 38), AxisRange(Qt::Horizontal));
    // A round span makes the step exactly 1. The data's own span of 20.25 would give 1.0125, and
    // the way back could then miss the start by a rounding error.
    Axis(Qt::Vertical)->setRange(0, 20);
    Window.MoveDownBtnClick();
    // As with left, the picture goes down when the range goes up.
    EXPECT_EQ(Range(1, 21), AxisRange(Qt::Vertical));
    Window.MoveUpBtnClick();
    EXPECT_EQ(Range(0, 20), AxisRange(Qt::Vertical));
    EXPECT_EQ(Range(-2, 38), AxisRange(Qt::Horizontal));
}

TEST_F(GraphWndFixture, ZoomsByFivePercentAndViewAllUndoesEverything)
{
    ClickLegend(2);
    Window.ZoomInBtnClick();
    const auto [min, max] = AxisRange(Qt::Horizontal);
    // Zooming in divides the span by 1.05 about its middle: 40 becomes about 38.095, running from
    // about 0.952 to 39.048 with the centre still at 20.
    EXPECT_NEAR(40 / 1.05, max - min, 1e-6);
    EXPECT_NEAR(20, (min + max) / 2, 1e-6);
    Window.ZoomOutBtnClick();
    const auto [min2, max2] = AxisRange(Qt::Horizontal);
    // Zooming out divides the span by 0.95, so it does not undo a zoom in: 38.095 / 0.95 is about
    // 40.1, slightly wider than at the start.
    EXPECT_NEAR(40 / 1.05 / 0.95, max2 - min2, 1e-6);
    Window.MoveLeftBtnClick();
    Window.MoveUpBtnClick();
    // A series switched on again after a zoom leaves the axes where the user put them.
    ClickLegend(2);
    // Only the move left may show here, one twentieth of the zoomed span. A refit caused by the
    // returning series would put the left end back at 0.
    EXPECT_DOUBLE_EQ(min2 + (max2 - min2) / 20, AxisRange(Qt::Horizontal).first);
    Window.ViewAllBtnClick();
    EXPECT_EQ(Range(0, 40), AxisRange(Qt::Horizontal));
    // The third series is on again and sets the upper end. A float cannot hold 123456789 and keeps
    // 123456792, so the expected value takes the same route through float.
    EXPECT_EQ(Range(-0.25, double(123456789.0f)), AxisRange(Qt::Vertical));

    // The wheel zooms in for a step forward and out otherwise, and is used up.
    QWheelEvent forward(QPointF(100, 100), Window.ChartView->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A scroll area gets its wheel events through the viewport, so the event goes there and not to
    // the chart view itself.
    QCoreApplication::sendEvent(Window.ChartView->viewport(), &forward);
    EXPECT_TRUE(forward.isAccepted());
    // The span starts from 40 again because everything was brought into view just before, so one
    // wheel step equals one press of the zoom button.
    EXPECT_NEAR(40 / 1.05, AxisRange(Qt::Horizontal).second - AxisRange(Qt::Horizontal).first, 1e-6);
}

TEST_F(GraphWndFixture, SavesTheSeriesSwitchedOnInTheLegend)
{
    ClickLegend(1);
    EXPECT_FALSE(Series(1)->isVisible());
    const QString path = QDir::temp().filePath(QStringLiteral("kestrune_graph_save_test.txt"));
    ASSERT_TRUE(Window.SaveSeriesText(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    QFile::remove(path);
    // The hidden second series is left out altogether, name and points. Each point is two
    // right-aligned columns of 12 characters with a space between them and six significant digits,
    // so 123456789 is written as 1.23457e+08.
    EXPECT_EQ(std::string("\xcf\xe5\xf0\xe2\xe0\xff\n"
                          "           0            0\n"
                          "          20           20\n"
                          "          40           10\n"
                          "\xd2\xf0\xe5\xf2\xfc\xff\n"
                          "           1        1e-07\n"
                          "           2  1.23457e+08\n"
                          "           3            2\n"),
              text.toStdString());
    // Switched on again it is written again; a file that cannot be made is no success.
    ClickLegend(1);
    EXPECT_TRUE(Series(1)->isVisible());
    EXPECT_FALSE(Window.SaveSeriesText(QStringLiteral("/nonexistent-folder/graph.txt")));
}

TEST_F(GraphWndFixture, SwitchesShowPointsAndValuesOfEverySeries)
{
    EXPECT_FALSE(Window.ViewPointsAction->isChecked());
    EXPECT_FALSE(Window.ViewValuesAction->isChecked());
    Window.ViewPointsActionExecute();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Series(i)->pointsVisible());
        EXPECT_FALSE(Series(i)->pointLabelsVisible());
    }
    EXPECT_TRUE(Window.ViewPointsAction->isChecked());
    Window.ViewValuesActionExecute();
    // The second call switches the points off again while the values stay on, which shows that the
    // two switches are independent.
    Window.ViewPointsActionExecute();
    // A series added later must take over the current state of both switches, so the loop below
    // covers four series and not three.
    Window.AddSeries({"Четвёртая", 0x0000FF, 1, {{0.0f, 1.0f}}});
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Series(i)->pointsVisible());
        EXPECT_TRUE(Series(i)->pointLabelsVisible());
    }
    EXPECT_TRUE(Window.ViewValuesAction->isChecked());
    EXPECT_FALSE(Window.ViewPointsAction->isChecked());
    // The chart editor has no counterpart: its item is never shown.
    EXPECT_TRUE(Window.PopupMenu1->actions().contains(Window.SetupAction));
    EXPECT_FALSE(Window.SetupAction->isVisible());
}

TEST_F(GraphWndFixture, PrintsAndCopiesThePictureOfTheChart)
{
    QImage page(1000, 700, QImage::Format_RGB32);
    page.fill(Qt::white);
    Window.PaintChart(page);
    bool red = false;
    for (int y = 0; y < page.height() && !red; ++y)
        for (int x = 0; x < page.width() && !red; ++x) {
            const QColor c = page.pixelColor(x, y);
            // The first series is pure red. The limits leave room for edge pixels blended with the
            // background, and the search stops at the first match.
            red = c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    EXPECT_TRUE(red);
    Window.CopyActionExecute();
    const QImage copied = QApplication::clipboard()->image();
    // The copy is measured in device pixels: at a ratio of 2, a view of 700 by 500 gives an image
    // of 1400 by 1000.
    EXPECT_EQ(Window.ChartView->size() * Window.ChartView->devicePixelRatio(), copied.size());
}

TEST(GraphWnd, EscapeClosesAModalWindow)
{
    TGraphWnd window;
    // Queued for the same reason as a modal close: the key press has to arrive while exec is
    // running, or exec would wait for ever.
    QMetaObject::invokeMethod(
        &window,
        [&window] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &escape);
        },
        Qt::QueuedConnection);
    window.exec();
    EXPECT_FALSE(window.isVisible());
}

TEST(GraphWnd, ShownAsAChildOfTheMainWindowAndFreedOnClose)
{
    TTempMainWindow main;
    QMdiArea* area = main.Form->GetMdiArea();
    // The QPointer turns null when the window is deleted, which is how the test sees that closing
    // freed it.
    QPointer<TGraphWnd> graph = new TGraphWnd();
    graph->AddSeries({"a", 0x0000FF, 1, {{0.0f, 1.0f}, {1.0f, 2.0f}}});
    ShowGraphAsMDIChild(graph);
    // Its view menu ends with the main window's toolbar customisation.
    QMenu* view = nullptr;
    for (QAction* item : graph->MainMenu1->actions())
        if (item->menu() != nullptr && item->text() == ToQString("Вид"))
            view = item->menu();
    ASSERT_NE(nullptr, view);
    const QList<QAction*> items = view->actions();
    ASSERT_EQ(4, items.size());
    EXPECT_EQ(graph->ViewPointsAction, items[0]);
    EXPECT_EQ(graph->ViewValuesAction, items[1]);
    EXPECT_TRUE(items[2]->isSeparator());
    // Compares pointers: the menu holds the main window's own action, not a copy with the same
    // caption.
    EXPECT_EQ(static_cast<QAction*>(main.Form->FindFrameAction("CustomizeToolbarsAction")), items[3]);
    const auto children = area->subWindowList();
    EXPECT_EQ(1, std::count_if(children.begin(), children.end(),
                               [&graph](QMdiSubWindow* child) { return child->widget() == graph; }));
    // The subwindow is the graph's parent widget. It is activated explicitly so that the check of
    // the active graph does not depend on the window system's focus.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(graph->parentWidget()));
    EXPECT_EQ(static_cast<QWidget*>(graph.data()), GetActiveGraphWindow());
    graph->CloseBtnClick();
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graph.isNull());
    EXPECT_EQ(children.size() - 1, area->subWindowList().size());
}

// The pipeline window's result graph: the window a pipeline window gives its
// view is a graph window among the main window's children, holding the
// series handed to it, maximised with the main window and always inside the
// document area.
TEST(GraphWnd, TheProjectViewsResultGraphOpensAmongTheMainWindowsChildren)
{
    TTempMainWindow main;
    auto* view = new TPipelineView;
    const TPipelineWnd window(view);
    // The test sets no factory itself: building the pipeline window around the view is what
    // provides it.
    ASSERT_TRUE(view->GraphFactory);
    QMdiArea* area = main.Form->GetMdiArea();
    main.Form->showNormal();
    main.Form->resize(900, 700);
    const TGraphContent content{"Время, сек", "ПОСТ-ДИН", "Участок №1 (1 - 2), сечение 3",
                                {{"По Y, мм", 0x0000FF, 2, {{0.0f, 1.5f}, {0.5f, -2.0f}}}}};
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        if (maximised)
            main.Form->showMaximized();
        const qsizetype before = area->subWindowList().size();
        ShowGraphAsChild(content, view->GraphFactory);
        ASSERT_EQ(before + 1, area->subWindowList().size());
        QMdiSubWindow* child = area->activeSubWindow();
        ASSERT_NE(nullptr, child);
        ASSERT_TRUE(IsGraphWindow(child->widget()));
        EXPECT_EQ("График", FromQString(child->widget()->windowTitle()));
        EXPECT_TRUE(child->isVisible());
        // Beside the maximised project window it is maximised too, as any
        // child activated then.
        if (maximised)
            EXPECT_TRUE(child->isMaximized());
        EXPECT_TRUE(area->viewport()->rect().contains(child->geometry())) << child->geometry().width();
        // The child is known here only as a plain widget, so the chart is looked up among its
        // descendants.
        const QList<QAbstractSeries*> all = child->widget()->findChild<QChartView*>()->chart()->series();
        ASSERT_EQ(1, all.size());
        auto* line = static_cast<QLineSeries*>(all[0]);
        EXPECT_EQ("По Y, мм", FromQString(line->name()));
        ASSERT_EQ(2, line->count());
        EXPECT_DOUBLE_EQ(-2.0, line->at(1).y());
        // Closing it frees it and leaves the project window.
        QPointer<QMdiSubWindow> closed = child;
        child->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
        EXPECT_EQ(before, area->subWindowList().size());
    }
}

TEST(GraphWnd, TheToolbarShowsDrawingsWithTheirCaptionsAsTips)
{
    TGraphWnd window;
    ASSERT_NE(nullptr, window.ToolBar1);
    int buttons = 0;
    for (QToolButton* button : window.ToolBar1->findChildren<QToolButton*>()) {
        if (button->objectName() == QStringLiteral("qt_toolbar_ext_button"))
            continue; // the toolbar's own overflow button
        ++buttons;
        // A button made from an action takes its caption from that action, any other from its own
        // text.
        const QString caption = button->defaultAction() ? button->defaultAction()->text() : button->text();
        EXPECT_FALSE(button->icon().isNull()) << caption.toStdString();
        EXPECT_EQ(Qt::ToolButtonIconOnly, button->toolButtonStyle()) << caption.toStdString();
        EXPECT_EQ(caption, button->toolTip());
    }
    // The count also keeps the loop honest: with no buttons found, none of the checks inside it
    // would run.
    EXPECT_EQ(10, buttons);
}

// The program opens the module from a folder; from one without it, each
// use says so in a message box and gives no window.
TEST(GraphWnd, TheChartModuleOpensFromItsFolderOrIsSaidToBeMissing)
{
    // Collects the message boxes in a list instead of showing them, so the test can count and read
    // them.
    TRecordingDialogs dialogs;
    TChartModule* module = OpenChartModule(KESTRUNE_CHART_MODULE_FOLDER);
    ASSERT_NE(nullptr, module);
    EXPECT_EQ(module, GetChartModule());
    std::unique_ptr<TChartWindow> window = module->NewGraphWindow();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsGraphWindow(window->GetWidget()));
    EXPECT_NE(nullptr, dynamic_cast<TGraphWnd*>(window.get()));
    std::unique_ptr<TLimitLoadGraph> graph = module->NewLimitLoadGraph();
    ASSERT_NE(nullptr, graph);
    EXPECT_TRUE(IsGraphWindow(graph->GetWidget()));
    TReportChart chart;
    chart.Width = 120;
    chart.Height = 80;
    chart.Series.push_back({});
    chart.Series.back().X = {0, 1};
    chart.Series.back().Y = {0, 2};
    // The chart's width and height are the size of the picture in pixels.
    EXPECT_EQ(QSize(120, 80), module->RenderReportChart(chart).size());
    EXPECT_TRUE(dialogs.Messages.empty());

    // The process number in the name keeps test runs at the same time from sharing the folder.
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("kestrune_no_charts_" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    for (const std::string& folder : {empty.string() + "/", std::string()}) {
        // Cleared on each pass, so the expected single message belongs to this one attempt.
        dialogs.Messages.clear();
        EXPECT_EQ(nullptr, OpenChartModule(folder)) << folder;
        ASSERT_EQ(1u, dialogs.Messages.size()) << folder;
        EXPECT_NE(std::string::npos, dialogs.Messages[0].text.find("Не найден модуль графиков")) << folder;
        EXPECT_NE(std::string::npos, dialogs.Messages[0].text.find("libkestrune_charts.so")) << folder;
    }
    std::filesystem::remove_all(empty);
}
