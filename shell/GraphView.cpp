/*
 * Draws one of four limit-load curves from a run's result file, reusing the graph window's chart,
 * axes and series. The constructor cuts the inherited menus down to viewing and copying. ShowGraph
 * then reads the file, replaces the series and titles, and passes the points to AddSeries, which
 * also fits the axes while automatic scaling is on. SetTitle has to come before ShowGraph, since
 * the caption is composed there.
 */
#include "GraphView.h"

#include <QAbstractAxis>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>

#include "Cp1251.h"
#include "ForwardAction.h"
#include "LimitLoad.h"
#include "QtText.h"

namespace {

struct TGraphKind {
    const char* Caption;
    const char* Bottom;
    const char* Left;
};

const TGraphKind GraphKinds[4] = {
    {"%s. Максимальная главная деформация", "Максимальная главная деформация", "Параметр нагрузки"},
    {"%s. Пласическая/полная работа", "Параметр нагрузки", "Пласическая/полная работа"},
    // The ratio is drawn over the load parameter, as its points are.
    {"%s. Относительная пласическая работа", "Параметр нагрузки", "Относительная пласическая работа"},
    {"%s. Скорость изменения относительной пластической работы", "Параметр нагрузки",
     "Скорость изменения относительной пластической работы"},
};

// Puts the title in place of the first %s: title "A" with the first pattern gives "A. Максимальная
// главная деформация". It is a plain replacement, so percent signs in the title stay as they are.
// The pattern must contain %s, or replace throws.
std::string Caption(const char* pattern, const std::string& title)
{
    std::string text = pattern;
    text.replace(text.find("%s"), 2, title);
    return text;
}

} // namespace

TGraphView::TGraphView(QWidget* parent) : TGraphWnd(parent)
{
    setWindowTitle(QStringLiteral("GraphView"));
    ViewAllAction = new QAction(ToQString("Показать всё"), this);
    ViewAllAction->setToolTip(ViewAllAction->text());
    connect(ViewAllAction, &QAction::triggered, this, &TGraphView::ViewAllActionExecute);
    // This window's menus: no saving or setup here.
    for (QAction* item : MainMenu1->actions())
        if (item->menu() != nullptr && item->text() == ToQString("Вид")) {
            QMenu* view = item->menu();
            // Clearing drops the entries but keeps the base window's actions, which belong to the
            // window and not to the menu.
            view->clear();
            view->addAction(ViewAllAction);
            view->addAction(ViewValuesAction);
            view->addAction(ViewPointsAction);
            AddMainViewItems(*view, false);
            // The ticks are brought up to date each time the menu opens; the base constructor does
            // the same for the popup menu.
            connect(view, &QMenu::aboutToShow, this, &TGraphWnd::UpdateActions);
        }
    PopupMenu1->clear();
    PopupMenu1->addAction(ViewAllAction);
    PopupMenu1->addAction(ViewPointsAction);
    PopupMenu1->addAction(ViewValuesAction);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(CopyAction);
}

void TGraphView::ShowGraph(int kind, const std::string& path)
{
    // At most 259 bytes are kept. The path is stored before the kind is checked, so a later call
    // with an empty path uses it.
    if (!path.empty())
        m_FileName = path.substr(0, 259);
    if (kind < 1 || kind > 4)
        return;
    std::FILE* file = std::fopen(Cp1251ToUtf8(m_FileName).c_str(), "r");
    if (file == nullptr)
        return;
    TLimitLoadSteps steps;
    ReadLimitLoadFile(file, steps);
    std::fclose(file);

    // The old curves go only after the file has been opened and read, so a file that does not open
    // leaves the chart as it was.
    Chart1->removeAllSeries();
    const TGraphKind& graph = GraphKinds[kind - 1];
    SetBottomAxisTitle(graph.Bottom);
    for (QAbstractAxis* axis : Chart1->axes(Qt::Vertical))
        axis->setTitleText(ToQString(graph.Left));
    setWindowTitle(ToQString(Caption(graph.Caption, m_Title)));

    TGraphSeries first, second;
    first.Color = clRed;
    first.LineWidth = second.LineWidth = 2;
    second.Color = clGreen;
    for (std::size_t i = 0; i < steps.GetCount(); ++i) {
        // The load parameter is the vertical value for kind 1 and the horizontal one for the other
        // kinds, matching the axis titles in GraphKinds.
        const auto q = static_cast<float>(steps.Q[i]);
        switch (kind) {
        case 1:
            first.Points.emplace_back(static_cast<float>(steps.E[i]), q);
            break;
        case 2:
            first.Points.emplace_back(q, static_cast<float>(steps.Plastic[i]));
            second.Points.emplace_back(q, static_cast<float>(steps.Total[i]));
            break;
        case 3:
            // A step with no work done yet would divide by zero and is drawn as 0. Plastic work 2
            // of total 8 gives 0.25.
            first.Points.emplace_back(
                q, steps.Total[i] == 0 ? 0.0f : static_cast<float>(steps.Plastic[i] / steps.Total[i]));
            break;
        default:
            first.Points.emplace_back(q, static_cast<float>(steps.W[i]));
            break;
        }
    }
    if (kind == 2) {
        first.Title = "пластическая";
        second.Title = "полная";
    }
    AddSeries(first);
    if (kind == 2)
        AddSeries(second);
    // Only the two work curves are named in the legend.
    if (kind != 2)
        for (QAbstractSeries* series : Chart1->series())
            for (QLegendMarker* marker : Chart1->legend()->markers(series))
                marker->setVisible(false);
    UpdateActions();
}
