/*
 * Shows line series in a dialog with a chart, toolbar, menus and a foot line, and lets the user
 * zoom, move, print, copy and save them. The automatic flag governs scaling: while it is on,
 * adding or toggling a series refits the axes; zooming or moving turns it off, and the default
 * view turns it on again. The two display flags hold the state of point markers and values, from
 * which new series and menu ticks are set. Two process-wide hooks supply the icons and the
 * placement of the window.
 */
#include "GraphWnd.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

#include "ForwardAction.h"
#include "QtFont.h"
#include "QtText.h"
#include "TextTools.h"

namespace {

// Read while a window is being constructed, so it must be set before the first window is made;
// until then the buttons get empty icons.
QIcon (*Drawing)(const QString& path) = nullptr;
// Read when a window is shown; while it is null the window opens on its own.
void (*ChildPlacement)(QWidget* window) = nullptr;

QIcon DrawingOf(const QString& path)
{
    return Drawing != nullptr ? Drawing(path) : QIcon();
}

// The break goes in only once there is text, so empty lines at the start leave no blank rows.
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

QFont GraphFont(int pixels)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(pixels);
    return font;
}

// Gives the first axis of that direction, or null when there is none or it is not a value axis.
// The constructor adds one of each, and the callers here use the result without a test.
QValueAxis* AxisOf(QChart* chart, Qt::Orientation orientation)
{
    const auto axes = chart->axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.front());
}

} // namespace

// The widgets and actions are children of the window and are deleted with it; the chart belongs to
// its view. Actions come before the menus and the toolbar that show them.
TGraphWnd::TGraphWnd(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(ToQString("График"));
    setProperty(GraphWindowProperty, true);
    setFont(GraphFont(17));
    Chart1 = new QChart();
    Chart1->setTitleFont(GraphFont(17));
    Chart1->legend()->setFont(GraphFont(17));
    Chart1->setBackgroundRoundness(0);
    ChartView = new QChartView(Chart1, this);
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setRubberBand(QChartView::NoRubberBand);
    // Mouse and wheel events reach the view's viewport rather than the view itself, so the filter
    // has to sit there.
    ChartView->viewport()->installEventFilter(this);
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        auto* axis = new QValueAxis(Chart1);
        axis->setTitleFont(GraphFont(17));
        axis->setGridLinePen(QPen(Qt::gray, 1, Qt::DashDotLine));
        Chart1->addAxis(axis, orientation == Qt::Horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    }
    Foot = new QLabel(this);
    Foot->setAlignment(Qt::AlignCenter);
    Foot->setFont(GraphFont(17));
    Foot->setStyleSheet(QStringLiteral("color: blue"));

    auto action = [this](const char* caption, void (TGraphWnd::*handler)()) {
        auto* result = new QAction(ToQString(caption), this);
        result->setToolTip(result->text());
        connect(result, &QAction::triggered, this, handler);
        return result;
    };
    CopyAction = action("Копировать изображение в буфер", &TGraphWnd::CopyActionExecute);
    ViewPointsAction = action("Показывать точки", &TGraphWnd::ViewPointsActionExecute);
    ViewValuesAction = action("Показывать значения", &TGraphWnd::ViewValuesActionExecute);
    SaveAction = action("Сохранить...", &TGraphWnd::SaveActionExecute);
    SetupAction = action("Настройка...", &TGraphWnd::SetupActionExecute);
    ViewPointsAction->setCheckable(true);
    ViewValuesAction->setCheckable(true);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->addMenu(ToQString("Редактор"))->addAction(CopyAction);
    QMenu* view = MainMenu1->addMenu(ToQString("Вид"));
    view->addAction(ViewPointsAction);
    view->addAction(ViewValuesAction);
    // The main window is searched at this moment; a graph window made before it exists gets only
    // the separator.
    AddMainViewItems(*view, false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(ViewPointsAction);
    PopupMenu1->addAction(ViewValuesAction);
    PopupMenu1->addAction(SetupAction);
    PopupMenu1->addAction(SaveAction);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(CopyAction);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setIconSize(QSize(26, 26));
    // The buttons show our drawings, their captions as tips.
    auto drawn = [](QAction* button, const char* image) {
        button->setIcon(DrawingOf(QStringLiteral(":/images/") + QString::fromLatin1(image) + QStringLiteral(".svg")));
        return button;
    };
    ToolBar1->addAction(drawn(action("Вид по умолчанию", &TGraphWnd::ViewAllBtnClick), "fit"));
    ToolBar1->addAction(drawn(action("Увеличить", &TGraphWnd::ZoomInBtnClick), "zoomin"));
    ToolBar1->addAction(drawn(action("Уменьшить", &TGraphWnd::ZoomOutBtnClick), "zoomout"));
    ToolBar1->addAction(drawn(action("Влево", &TGraphWnd::MoveLeftBtnClick), "left"));
    ToolBar1->addAction(drawn(action("Вправо", &TGraphWnd::MoveRightBtnClick), "right"));
    ToolBar1->addAction(drawn(action("Вверх", &TGraphWnd::MoveUpBtnClick), "up"));
    ToolBar1->addAction(drawn(action("Вниз", &TGraphWnd::MoveDownBtnClick), "down"));
    ToolBar1->addSeparator();
    ToolBar1->addAction(drawn(action("Печать", &TGraphWnd::PrintBtnClick), "print"));
    ToolBar1->addSeparator();
    ParamBtn = new QToolButton(ToolBar1);
    ParamBtn->setText(ToQString("Параметры"));
    ParamBtn->setToolTip(ParamBtn->text());
    ParamBtn->setIcon(DrawingOf(QStringLiteral(":/images/gear.svg")));
    ParamBtn->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ParamBtn->setMenu(PopupMenu1);
    ParamBtn->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addWidget(ParamBtn);
    ToolBar1->addSeparator();
    ToolBar1->addAction(drawn(action("Закрыть ", &TGraphWnd::CloseBtnClick), "close"));
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TGraphWnd::UpdateActions);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    layout->addWidget(ChartView, 1);
    layout->addWidget(Foot);
    resize(700, 500);
    // Comes last because it uses actions created above.
    UpdateActions();
}

TGraphWnd::~TGraphWnd() = default;

void TGraphWnd::SetBottomAxisTitle(const std::string& text)
{
    m_BottomTitle = text;
    AxisOf(Chart1, Qt::Horizontal)->setTitleText(ToQString(text));
}

// Lines are added to those already there, so a second call extends the title and does not replace
// it. SetFootLines works the same way.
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

// Copies the points into a new line series that the chart then owns, so the caller's series may go
// away afterwards.
void TGraphWnd::AddSeries(const TGraphSeries& series)
{
    auto* line = new QLineSeries();
    line->setName(ToQString(series.Title));
    const QColor color = ColorOfRef(series.Color);
    QPen pen(color);
    pen.setWidth(series.LineWidth);
    line->setPen(pen);
    // Markers of 2 by 2 pixels and the point values in the series colour,
    // shown only when the two switches say so.
    line->setMarkerSize(2);
    line->setPointsVisible(m_ShowPoints);
    line->setPointLabelsVisible(m_ShowValues);
    line->setPointLabelsFormat(QStringLiteral("@yPoint"));
    line->setPointLabelsClipping(true);
    line->setPointLabelsColor(color);
    for (const auto& [x, y] : series.Points)
        line->append(static_cast<qreal>(x), static_cast<qreal>(y));
    // The order matters: axes can be attached only to a series that is in the chart, and its
    // legend markers exist only from then on.
    Chart1->addSeries(line);
    line->attachAxis(AxisOf(Chart1, Qt::Horizontal));
    line->attachAxis(AxisOf(Chart1, Qt::Vertical));
    // A click on the legend entry switches the curve on and off.
    for (QLegendMarker* marker : Chart1->legend()->markers(line))
        connect(marker, &QLegendMarker::clicked, this, [this, line] { ToggleSeries(line); });
    if (m_Automatic)
        ViewAllBtnClick();
}

// The remaining visible curves are refitted, unless the user has zoomed or moved the chart.
void TGraphWnd::ToggleSeries(QLineSeries* series)
{
    series->setVisible(!series->isVisible());
    RefreshLegendMarker(series);
    if (m_Automatic)
        ViewAllBtnClick();
}

void TGraphWnd::RefreshLegendMarker(QLineSeries* series)
{
    // A switched-off series keeps its legend entry, greyed, so that it can be switched on again.
    for (QLegendMarker* marker : Chart1->legend()->markers(series)) {
        // The chart hides the marker together with its series, so it is shown again here.
        marker->setVisible(true);
        QColor label = marker->labelBrush().color();
        label.setAlphaF(series->isVisible() ? 1.0 : 0.4);
        marker->setLabelBrush(label);
        // The swatch starts from the pen's colour and not from the marker's present brush, so
        // repeated toggling does not fade it further.
        QColor swatch = series->pen().color();
        swatch.setAlphaF(series->isVisible() ? 1.0 : 0.25);
        marker->setBrush(swatch);
    }
}

// Fits both axes to the bounds of the visible series.
void TGraphWnd::ViewAllBtnClick()
{
    bool any = false;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (QAbstractSeries* abstract : Chart1->series()) {
        // The cast is unchecked, so only line series may be put into this chart, as AddSeries
        // does.
        auto* series = static_cast<QLineSeries*>(abstract);
        if (!series->isVisible())
            continue;
        for (const QPointF& point : series->points()) {
            if (!any) {
                minX = maxX = point.x();
                minY = maxY = point.y();
                any = true;
            }
            minX = std::min(minX, point.x());
            maxX = std::max(maxX, point.x());
            minY = std::min(minY, point.y());
            maxY = std::max(maxY, point.y());
        }
    }
    // Set even when nothing is visible, so that the next series added is fitted.
    m_Automatic = true;
    if (!any)
        return;
    // A single value still needs a span to be drawn in.
    auto span = [](double& low, double& high) {
        // All values equal to 5, for example, give an axis from 4 to 6.
        if (low == high) {
            low -= 1;
            high += 1;
        }
    };
    span(minX, maxX);
    span(minY, maxY);
    AxisOf(Chart1, Qt::Horizontal)->setRange(minX, maxX);
    AxisOf(Chart1, Qt::Vertical)->setRange(minY, maxY);
}

// The user's own scale must survive later series, so automatic fitting stops here.
void TGraphWnd::Zoom(double factor)
{
    m_Automatic = false;
    Chart1->zoom(factor);
}

void TGraphWnd::ZoomInBtnClick()
{
    // An axis span of 105 shrinks to 100.
    Zoom(1.05);
}

void TGraphWnd::ZoomOutBtnClick()
{
    // This does not quite undo one step in: 1.05 times 0.95 is 0.9975.
    Zoom(0.95);
}

// Shifts the visible range by one part of its length; the sign of parts gives the direction. With
// 20 parts, 0 to 100 becomes 5 to 105, so the curve moves left or down on the screen.
void TGraphWnd::MoveAxes(Qt::Orientation orientation, double parts)
{
    m_Automatic = false;
    for (QAbstractAxis* abstract : Chart1->axes(orientation))
        if (auto* axis = qobject_cast<QValueAxis*>(abstract)) {
            const double min = axis->min(), max = axis->max();
            const double d = (max - min) / parts;
            axis->setRange(min + d, max + d);
        }
}

void TGraphWnd::MoveLeftBtnClick()
{
    MoveAxes(Qt::Horizontal, 20);
}

void TGraphWnd::MoveRightBtnClick()
{
    // The negative count lowers the range: 0 to 100 becomes -5 to 95, and the curve moves right.
    // Moving up works the same way on the vertical axis.
    MoveAxes(Qt::Horizontal, -20);
}

void TGraphWnd::MoveUpBtnClick()
{
    MoveAxes(Qt::Vertical, -20);
}

void TGraphWnd::MoveDownBtnClick()
{
    MoveAxes(Qt::Vertical, 20);
}

// Draws the view scaled into the whole device area; render keeps the proportions by default, so
// part of the page may stay blank.
void TGraphWnd::PaintChart(QPaintDevice& device)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    ChartView->render(&painter, QRectF(0, 0, device.width(), device.height()));
}

void TGraphWnd::PrintBtnClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so landscape is what the user starts from and can still change.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PaintChart(printer);
}

void TGraphWnd::CloseBtnClick()
{
    // Inside an MDI area the frame has to be closed; closing only this widget would leave the
    // frame behind.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        child->close();
    else
        close();
}

void TGraphWnd::ShowAsMDIChild()
{
    if (ChildPlacement != nullptr) {
        ChildPlacement(this);
        return;
    }
    // Applies only to a window shown on its own; with a placement hook, the lifetime is left to
    // the hook.
    setAttribute(Qt::WA_DeleteOnClose);
    show();
}

void TGraphWnd::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken before QDialog, whose own handling rejects the dialog without regard to an
    // MDI frame.
    if (event->key() == Qt::Key_Escape) {
        CloseBtnClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Handles the wheel and middle-button dragging. Returning true keeps an event from the chart view;
// the other events, such as left clicks on the legend, pass on.
bool TGraphWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ChartView->viewport())
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        // One event is one step of five percent, however large its delta.
        Zoom(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1.05 : 0.95);
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton)
            break;
        m_Dragging = true;
        m_DragFrom = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_Dragging)
            break;
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        m_Automatic = false;
        // The chart follows the pointer. Dragging 10 pixels right scrolls the visible area by -10,
        // so the curve moves right; the vertical difference is reversed because screen y grows
        // downwards.
        Chart1->scroll(m_DragFrom.x() - at.x(), at.y() - m_DragFrom.y());
        // The next move is measured from here, so each event scrolls only by its own distance.
        m_DragFrom = at;
        return true;
    }
    case QEvent::MouseButtonRelease:
        // A release without a drag begun here is left to the view.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && m_Dragging) {
            m_Dragging = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TGraphWnd::CopyActionExecute()
{
    // Takes the view as it is on the screen, at its present size and zoom.
    QApplication::clipboard()->setImage(ChartView->grab().toImage());
}

void TGraphWnd::ViewPointsActionExecute()
{
    // The flag, not the action's tick, is the state that counts. UpdateActions copies it back to
    // the tick, and setChecked does not emit triggered, so the handler is not run again.
    m_ShowPoints = !m_ShowPoints;
    for (QAbstractSeries* series : Chart1->series())
        static_cast<QLineSeries*>(series)->setPointsVisible(m_ShowPoints);
    UpdateActions();
}

void TGraphWnd::ViewValuesActionExecute()
{
    m_ShowValues = !m_ShowValues;
    for (QAbstractSeries* series : Chart1->series())
        static_cast<QLineSeries*>(series)->setPointLabelsVisible(m_ShowValues);
    UpdateActions();
}

void TGraphWnd::UpdateActions()
{
    ViewPointsAction->setChecked(m_ShowPoints);
    ViewValuesAction->setChecked(m_ShowValues);
    // There is no chart editor to open.
    SetupAction->setVisible(false);
}

void TGraphWnd::SaveActionExecute()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.setNameFilters({ToQString("Текстовые файлы (*.txt)"), ToQString("Все файлы (*.*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveSeriesText(dialog.selectedFiles().front());
}

// Writes each visible series as a line with its name followed by one line per point. Series
// switched off in the legend are left out.
bool TGraphWnd::SaveSeriesText(const QString& path) const
{
    std::string text;
    for (QAbstractSeries* abstract : Chart1->series()) {
        auto* series = static_cast<QLineSeries*>(abstract);
        if (!series->isVisible())
            continue;
        AppendFormat(text, "%s\n", FromQString(series->name()).c_str());
        // Both numbers are right-aligned to 12 characters with up to six significant digits, so
        // 0.5 is written as nine spaces and 0.5.
        for (const QPointF& point : series->points())
            AppendFormat(text, "%12g %12g\n", point.x(), point.y());
    }
    QFile file(path);
    // Opening already empties an existing file. No text mode is set, so line ends are written as a
    // bare \n.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write also counts as failure.
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// Windows already made keep the icons they have.
void SetGraphDrawings(QIcon (*drawing)(const QString& path))
{
    Drawing = drawing;
}

// Takes effect at the next ShowAsMDIChild, also for windows that already exist; null brings back
// separate windows.
void SetGraphChildPlacement(void (*place)(QWidget* window))
{
    ChildPlacement = place;
}
