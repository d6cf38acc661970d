/*
 * Grows report tables on demand, joins their cells and derives a page's size from its paper code.
 * Rows are created only in Cell, and Join goes through it, so a join may reach below the last row.
 * The page getters share one paper lookup and swap its sides for landscape.
 */
#include "ReportModel.h"

#include <algorithm>

#include "TextError.h"

TReportCell& TReportTable::Cell(int column, int row)
{
    if (column < 0 || column >= GetColumnCount() || row < 0)
        ThrowText("Нарушение границ массива");
    while (GetRowCount() <= row)
        Rows.emplace_back(Widths.size());
    return Rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TReportTable::Join(int column0, int row0, int column1, int row1)
{
    // Touching the far corner first rejects a column1 past the table before any cell is marked.
    Cell(column1, row1);
    for (int r = row0; r <= row1; ++r)
        for (int c = column0; c <= column1; ++c)
            Cell(c, r).Covered = r != row0 || c != column0;
    // Join(1, 2, 2, 3) gives this cell spans of 2 and 2 and covers the other three.
    TReportCell& first = Cell(column0, row0);
    first.ColSpan = column1 - column0 + 1;
    first.RowSpan = row1 - row0 + 1;
}

namespace {

struct TPaper {
    std::int32_t Code;
    double Width, Height;
};

// The printer paper codes a report is likely to ask for.
constexpr TPaper Papers[] = {
    {1, 215.9, 279.4}, {5, 215.9, 355.6}, {8, 297, 420}, {9, 210, 297}, {11, 148, 210}, {13, 182, 257},
};

const TPaper& FindPaper(std::int32_t code)
{
    const auto* found = std::find_if(std::begin(Papers), std::end(Papers), [&](const TPaper& p) { return p.Code == code; });
    // The fallback is found by position, so A4 must stay at index 3.
    return found == std::end(Papers) ? Papers[3] : *found;
}

} // namespace

double TReportPage::GetPaperWidthMm() const
{
    const TPaper& paper = FindPaper(PaperSize);
    return Landscape ? paper.Height : paper.Width;
}

double TReportPage::GetPaperHeightMm() const
{
    const TPaper& paper = FindPaper(PaperSize);
    return Landscape ? paper.Width : paper.Height;
}
