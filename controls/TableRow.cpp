/*
 * Keeps one table row's texts and flags in two vectors of equal length, so a single index check
 * covers both, and reads numbers out of cell text.
 */
#include "TableRow.h"

#include <cctype>
#include <charconv>

#include "Colors.h"
#include "TextError.h"

// m_Flags takes its length from m_Cells, which must stay declared first; a negative count gives an
// empty row.
TTableRow::TTableRow(int count, std::uint32_t windowColor)
    : m_Cells(static_cast<std::size_t>(count > 0 ? count : 0)), m_Flags(m_Cells.size(), 0), m_Color(windowColor)
{
}

void TTableRow::CheckIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        ThrowText("Нарушение диапазона");
}

const std::string& TTableRow::GetCell(int index) const
{
    CheckIndex(index);
    return m_Cells[static_cast<std::size_t>(index)];
}

void TTableRow::SetCell(int index, const std::string& text)
{
    CheckIndex(index);
    m_Cells[static_cast<std::size_t>(index)] = text;
}

std::uint8_t TTableRow::GetCellFlag(int index) const
{
    CheckIndex(index);
    return m_Flags[static_cast<std::size_t>(index)];
}

void TTableRow::SetCellFlag(int index, std::uint8_t flag)
{
    CheckIndex(index);
    m_Flags[static_cast<std::size_t>(index)] = flag;
}

void TTableRow::SetColor(std::uint32_t color, std::uint8_t percent)
{
    m_Color = percent != 0 ? DarkenColor(color, percent) : color;
}

double TableCellNumber(const std::string& text)
{
    std::size_t at = 0;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped here: " +12.5
    // kg" gives 12.5, "abc" gives 0.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (at < text.size() && text[at] == '+')
        ++at;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}
