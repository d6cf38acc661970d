#pragma once
// The coefficient tables of the design codes that the property pages pick a
// value from: their captions, column heads and row texts (cells separated by
// "\n", the lines of a cell by "|"), kept apart from the dialogs that show them.
#include <cstddef>
#include <string>
#include <vector>

struct TCodeTable {
    const char* Caption = nullptr;
    const char* Title = nullptr;
    std::vector<const char*> Sections;
    int Columns = 2;
    int ValueColumn = 1;
    const char* const* Rows = nullptr;
    std::size_t RowCount = 0;
};

// The table of a norm code and a table kind; null for any other pair.
const TCodeTable* FindCodeTable(int norm, int kind);
// The caption the pick dialog keeps when no table matches.
inline constexpr const char* CodeTableDefaultCaption = "Коэффициэнт надежности по материалу  СНИП 2.05.08-85 (Табл.9)";

// A cell's text read as a number: leading blanks skipped, reading stops at the
// first character that is no part of the number; no number gives 0.
float ReadTableNumber(const std::string& text);

// The cells of table 5.3 of РД 10-400-01 by row and column.
inline constexpr int Table53Rows = 3;
inline constexpr int Table53Columns = 2;
extern const char* const Table53Cells[Table53Rows][Table53Columns];
