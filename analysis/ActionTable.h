#pragma once
// What the action table editors share, apart from the toolkit: the rows as
// texts, the check of every cell and of the table, the refusal of an argument
// that another row already holds, the sort by the argument, and the text
// files of the tables. The dialogs copy their table into rows, ask these, and
// show the answer (a balloon or a box, the row selected, the cell opened).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using TActionRows = std::vector<std::vector<std::string>>;

enum class TTableEditor { Dyn, Seism, Vibr, Meterage, Freq };

// The rule of a column's cells: its name in the messages and the lower bound
// (kind 0 none, 1 inclusive, 2 strict, as ValidateRealText takes it).
struct TCellRule {
    std::string Name;
    int LowKind = 0;
    float Low = 0.0f;
};

struct TTableFrame {
    TTableEditor Editor = TTableEditor::Dyn;
    int ArgumentColumn = 0;
    std::vector<TCellRule> Rules; // one per column
};

// A refused cell or table: the message, how it is shown, the row to select
// and the cell to open again (-1: none).
struct TTableFault {
    std::string Message;
    bool Balloon = false;
    int Row = -1;
    int Column = -1;
};

// A cell's number: the leading number of the text, 0 when it has none,
// narrowed to single precision.
float CellValue(const std::string& text);
// The same of a row's cell; a cell the row does not have counts as empty.
float CellValue(const std::vector<std::string>& row, std::size_t column);
double CellNumber(const std::vector<std::string>& row, std::size_t column);
// "%g" of a value (six significant digits), whatever the locale.
std::string CellText(double value);
// The same with another one-number format ("%G").
std::string CellText(const char* format, double value);

// The table check of the editor: every cell by its rule, an empty table and,
// for the editors that look for them, equal arguments in any two rows (the
// later row of the first pair is selected), as they would meet after sorting.
std::optional<TTableFault> CheckActionTable(const TTableFrame& frame, const TActionRows& rows);
// Leaving a cell of the argument column with text: refused when another row
// already holds that argument. Any other column passes.
std::optional<TTableFault> CheckCellExit(const TTableFrame& frame, const TActionRows& rows, int row, int column,
                                         const std::string& text);
// Ascending by the numbers of the column; equal ones keep their order.
void SortActionRows(TActionRows& rows, int column);
// A new row of "0" cells after the current row (at the top when none is
// current); answers its index.
int InsertZeroRow(TActionRows& rows, int current, int columns);

// --- text files, read and written in the C locale ---

// "Не удалось открыть файл \"%s\"" for a file that cannot be read.
std::string FileOpenFailedText(const char* path);
// Records of fields numbers each ("%f" scanned), while every field of a
// record scans; each record becomes a row of "%g" texts appended to rows.
// False when the file cannot be opened (rows are then unchanged).
bool ReadRecordFile(const char* path, int fields, TActionRows& rows);
// Each row's cells parsed, narrowed and written with the format of one
// number per cell, the cells joined by the separator, the line closed by a
// line feed. False when the file cannot be created.
bool WriteRecordFile(const char* path, const TActionRows& rows, const char* format, const char* separator,
                     int fields);
// The measurement table's file: lines of fields separated by blanks or
// tabs; each line (up to 1023 characters) one row of columns cells, fields
// written with "%G", missing ones empty, those beyond the columns ignored.
bool ReadFieldLineFile(const char* path, int columns, TActionRows& rows);
