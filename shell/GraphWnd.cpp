#include "GraphWnd.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QVBoxLayout>

#include "QtText.h"

namespace {

QString JoinLines(const std::vector<std::string>& lines)
{
    QString text;
    for (const std::string& line : lines) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += ToQString(line);
    }
    return text;
}

QColor FromColorWord(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

TGraphWnd::TGraphWnd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("График"));
    Chart1 = new QChart();
    ChartView = new QChartView(Chart1, this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    Foot = new QLabel(this);
    Foot->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ChartView, 1);
    layout->addWidget(Foot);
    resize(700, 500);
}

TGraphWnd::~TGraphWnd() = default;

void TGraphWnd::SetBottomAxisTitle(const std::string& text)
{
    m_BottomTitle = text;
    RebuildAxes();
}

void TGraphWnd::SetTitleLines(const std::string& text)
{
    for (std::string& line : SplitTextLines(text))
        m_Title.push_back(std::move(line));
    Chart1->setTitle(JoinLines(m_Title));
}

void TGraphWnd::SetFootLines(const std::string& text)
{
    for (std::string& line : SplitTextLines(text))
        m_Foot.push_back(std::move(line));
    Foot->setText(JoinLines(m_Foot));
}

void TGraphWnd::AddSeries(const TGraphSeries& series)
{
    auto* line = new QLineSeries();
    line->setName(ToQString(series.Title));
    QPen pen(FromColorWord(series.Color));
    pen.setWidth(series.LineWidth);
    line->setPen(pen);
    // Markers of 2 by 2 pixels and value labels, both hidden until the user
    // asks for them.
    line->setPointsVisible(false);
    line->setPointLabelsVisible(false);
    line->setMarkerSize(2);
    line->setPointLabelsClipping(true);
    line->setPointLabelsColor(FromColorWord(series.Color));
    for (const auto& [x, y] : series.Points)
        line->append(static_cast<qreal>(x), static_cast<qreal>(y));
    Chart1->addSeries(line);
    RebuildAxes();
}

void TGraphWnd::RebuildAxes()
{
    for (QAbstractAxis* axis : Chart1->axes())
        Chart1->removeAxis(axis);
    if (Chart1->series().isEmpty())
        return;
    Chart1->createDefaultAxes();
    const auto bottom = Chart1->axes(Qt::Horizontal);
    if (!bottom.isEmpty())
        bottom.front()->setTitleText(ToQString(m_BottomTitle));
}

TGraphWindowFactory GraphWndFactory()
{
    return [] { return std::make_unique<TGraphWnd>(); };
}
