#include "GraphWnd.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <gtest/gtest.h>

#include "QtText.h"

TEST(GraphWnd, TitlesFootAxisAndOneLineSeriesEach)
{
    TGraphWnd window;
    EXPECT_EQ("График", FromQString(window.windowTitle()));
    window.SetTitleLines("Зависимость\r\nвторая");
    window.SetFootLines("Описание");
    window.SetBottomAxisTitle("Время, сек");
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
        QMetaObject::invokeMethod(window.get(), "reject", Qt::QueuedConnection);
        return window;
    });
    EXPECT_EQ(1u, made.size());
}
