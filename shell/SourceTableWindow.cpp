/*
 * Turns the pipeline's input data into text and shows it in a read-only grid. The caption function
 * and the row function work without the dialog; the dialog's constructor calls both once and
 * copies the results into grid items. One static table gives each column its caption and unit
 * group, and the cells of a row must be pushed in that same order. Units are looked up at the time
 * of the call, so an open dialog keeps the units it was built with.
 */
#include "SourceTableWindow.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "BlockRows.h"
#include "Item.h"
#include "Pipe.h"
#include "Pipeline.h"
#include "QtText.h"
#include "Section.h"
#include "Segment.h"
#include "SuperElement.h"
#include "UnitTables.h"

namespace {
struct TColumn {
    const char* Caption;
    int UnitGroup; // -1: no unit
};
// The order must match the push_back calls in SourceTableRows, and the dialog indexes this array
// with the cell's column to choose the alignment. A new column needs an entry here and a cell
// there.
const TColumn Columns[] = {
    {"Участок", -1},        {"Узлы участка", -1},      {"Сечения", -1},           {"Деталь", -1},
    {"Длина", ugGeometry},  {"Диаметр", ugDiameters},  {"Толщина стенки", ugDiameters},
    {"Материал", -1},       {"Давление", ugStress},    {"Рабочая температура", ugTemperature},
};

// The value in the group's current unit; empty when not given.
std::string Shown(float value, int group)
{
    if (IsRealNotGiven(value))
        return std::string();
    const CUnitGroup* units = GetPipelineUnitGroup(group);
    // Stored values are divided by the factor, so 1500 with a factor of 1000 shows as 1.5. A
    // missing group or a zero factor falls back to 1, which shows the stored number and avoids
    // dividing by zero.
    const double factor = units != nullptr && units->GetCurrentFactor() != 0.0f ? units->GetCurrentFactor() : 1.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value) / factor);
    return text;
}
} // namespace

std::vector<std::string> SourceTableHeader()
{
    std::vector<std::string> header;
    for (const TColumn& column : Columns) {
        std::string caption = column.Caption;
        // The unit follows the caption after a comma; a group without a name leaves the caption
        // bare.
        if (const CUnitGroup* units = column.UnitGroup >= 0 ? GetPipelineUnitGroup(column.UnitGroup) : nullptr)
            if (units->GetCurrentName() != nullptr && *units->GetCurrentName() != '\0')
                caption += std::string(", ") + units->GetCurrentName();
        header.push_back(caption);
    }
    return header;
}

std::vector<std::vector<std::string>> SourceTableRows(const TPipeline& pipeline)
{
    std::vector<std::vector<std::string>> rows;
    for (const TSuperElement* run : pipeline.GetRuns()) {
        for (const TSegment* segment : run->GetSegments()) {
            std::vector<std::string> row;
            row.push_back(std::to_string(run->GetNumber()));
            row.push_back(std::to_string(run->GetStartNode()) + " - " + std::to_string(run->GetEndNode()));
            row.push_back(std::to_string(segment->GetStartIndex()) + " - " + std::to_string(segment->GetEndIndex()));
            row.push_back(segment->GetKindName() != nullptr ? segment->GetKindName() : "");
            row.push_back(Shown(segment->GetLength(), ugGeometry));
            row.push_back(Shown(segment->GetDiameter(), ugDiameters));
            // The cast gives null for a segment that is not a TPipe, and its wall thickness cell
            // stays empty.
            const auto* pipe = dynamic_cast<const TPipe*>(segment);
            row.push_back(pipe != nullptr ? Shown(pipe->S, ugDiameters) : std::string());
            // The name is cut at the size of its array, so one that fills it without a closing
            // zero is not read past the end.
            row.push_back(std::string(segment->MatName, strnlen(segment->MatName, sizeof segment->MatName)));
            // Loads[0] may be read only when the list has an entry.
            const bool loaded = segment->Loads.GetCount() > 0;
            row.push_back(loaded ? Shown(segment->Loads[0].P, ugStress) : std::string());
            row.push_back(loaded ? Shown(segment->Loads[0].Tr, ugTemperature) : std::string());
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

TSourceTableDlg::TSourceTableDlg(const TPipeline& pipeline, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SourceTableDlg"));
    setWindowTitle(ToQString("Таблица исходных данных"));
    const std::vector<std::string> header = SourceTableHeader();
    const std::vector<std::vector<std::string>> rows = SourceTableRows(pipeline);
    Grid = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(header.size()), this);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->verticalHeader()->setVisible(false);
    QStringList captions;
    for (const std::string& caption : header)
        captions << ToQString(caption);
    Grid->setHorizontalHeaderLabels(captions);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(ToQString(rows[r][c]));
            // Numbers to the right, as a table of figures reads.
            if (Columns[c].UnitGroup >= 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    // Has to follow the filling and precede the width sum below, which reads the fitted column
    // widths.
    Grid->resizeColumnsToContents();
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(ToQString("Закрыть"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addWidget(buttons);
    // The table's own width where the screen has it; no more than the screen.
    const QScreen* screen = owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    int width = Grid->verticalHeader()->width() + 2 * Grid->frameWidth() + 40;
    for (int c = 0; c < Grid->columnCount(); ++c)
        width += Grid->columnWidth(c);
    // On the fallback room of 1280 by 800 the width stops at 1152 and the height is 520, since 640
    // would be allowed; a room 600 high gives 480.
    resize(std::min(width, room.width() * 9 / 10), std::min(520, room.height() * 8 / 10));
}
