#pragma once
// The records of the editable table: its columns and the rows the owning
// dialog fills and reads back. Colours are 0x00BBGGRR words.
#include <cstdint>
#include <string>
#include <vector>

struct TTableColumn {
    std::string Name;    // key for FindColumnByName
    std::string Caption; // header text; key for FindColumn
    std::int32_t Width = 100;
    bool Visible = true;
    // 0 none, 1 button, 2 edit box, 4 drop-down list
    std::int32_t Editor = 0;
};

enum : std::int32_t { TableEditorNone = 0, TableEditorButton = 1, TableEditorEdit = 2, TableEditorList = 4 };

class TTableRow {
public:
    TTableRow(int count, std::uint32_t windowColor);

    // Each throws "Нарушение диапазона" outside 0..count-1.
    const std::string& GetCell(int index) const;
    void SetCell(int index, const std::string& text);
    std::uint8_t GetCellFlag(int index) const;
    void SetCellFlag(int index, std::uint8_t flag);
    int GetCount() const { return static_cast<int>(m_Cells.size()); }
    // Darkened by the percent unless it is 0.
    void SetColor(std::uint32_t color, std::uint8_t percent);
    std::uint32_t GetColor() const { return m_Color; }

    bool ReadOnly = false;
    bool OwnColor = false;
    std::int32_t Number = 0;

private:
    void CheckIndex(int index) const;

    std::vector<std::string> m_Cells;
    std::vector<std::uint8_t> m_Flags;
    std::uint32_t m_Color;
};

// C library text-to-double reading in every locale: the leading number of the
// text, 0 when it has none.
double TableCellNumber(const std::string& text);
