/*
 * Draws a report chart off screen: the series go into a QChart, which a graphics scene renders
 * into an image of the plot's size. The scene owns the chart and the chart owns its axes and
 * lines, so leaving the function frees them.
 */
#include "ReportChart.h"

#include <QGraphicsScene>
#include <QLegendMarker>
#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "QtText.h"

namespace {

QColor ColorOf(std::uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

QImage DrawReportChart(const TReportChart& plot)
{
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    x->setTitleText(ToQString(plot.BottomTitle));
    y->setTitleText(ToQString(plot.LeftTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // Starting from zero keeps the origin on both axes: values 5 to 10 give an axis from 0 to 10.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (const TReportSeries& s : plot.Series) {
        auto* line = new QLineSeries;
        line->setName(ToQString(s.Title));
        QPen pen(ColorOf(s.Color));
        pen.setWidth(s.PenWidth);
        if (s.Dashed)
            pen.setStyle(Qt::DashLine);
        line->setPen(pen);
        // With X and Y of unequal length the surplus values are dropped.
        for (std::size_t i = 0; i < std::min(s.X.size(), s.Y.size()); ++i) {
            line->append(s.X[i], s.Y[i]);
            x0 = std::min(x0, s.X[i]), x1 = std::max(x1, s.X[i]);
            y0 = std::min(y0, s.Y[i]), y1 = std::max(y1, s.Y[i]);
        }
        chart->addSeries(line);
        // Axes attach, and legend markers exist, only once the series is in the chart.
        line->attachAxis(x);
        line->attachAxis(y);
        for (QLegendMarker* marker : chart->legend()->markers(line))
            marker->setVisible(s.InLegend);
    }
    // An empty or all-zero plot would give a range of no width; it becomes 0 to 1.
    x->setRange(x0, x1 > x0 ? x1 : x0 + 1);
    y->setRange(y0, y1 > y0 ? y1 : y0 + 1);
    const QSizeF size(plot.Width, plot.Height);
    chart->resize(size);
    QImage image(size.toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return image;
}
