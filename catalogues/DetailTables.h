#pragma once
// The detail tables of the catalogue entries as the browser and the table
// editor use them without the toolkit: where an entry's table lies, which
// entries came with the catalogue, whether a table holds an element's sizes,
// reading and writing a table as rows of texts, and the text file lines of
// import and export.
#include <cstdint>
#include <string>
#include <vector>

#include "CatalogueLayouts.h"

// The element's sizes a catalogue is searched with; k5 is the angle of an
// elbow (k3 as given to the browser).
struct TSearchKey {
    float K[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
};

// The number of a detail table's name read as the prefix, a number and
// ".DBF", compared in capitals; 0 when the name does not read so.
int DetailFileNumber(const std::string& prefix, const std::string& fileName);
// The run of digits right before the last four characters (".dbf").
int TableNumberOfPath(const std::string& path);

// The full path of the entry's table named by the label table's "Файл" cell,
// found without regard to case. Only a bare name inside the catalogue's
// folder is taken: anything with a folder in it gives an empty path.
std::string DetailTablePath(int kind, const std::string& fileCell);

// The browser's match of an entry's table against the key: the table opens,
// the keys the kind needs are not 0 and some record has the sizes.
bool DetailTableMatches(int kind, const std::string& path, const TSearchKey& key);
// The editor's match of one row, given the values of its key columns.
bool DetailRowMatches(int kind, const float* values, const TSearchKey& key);
// The key columns of the editor by kind (field names).
std::vector<std::string> DetailKeyColumns(int kind);

struct TDetailRows {
    std::vector<std::string> Names;              // field names in file order
    std::vector<std::vector<std::string>> Rows;  // cells as the grid shows them
};
// Numbers as "%G" of a 32-bit float, texts without the blanks around them;
// false when the table cannot be opened or read.
bool ReadDetailRows(const std::string& path, TDetailRows& out);
// A dBase III file of the layout with one record per row, dated today (UTC).
// Written beside the old file, which is replaced only when all went well.
bool SaveDetailTable(const std::string& path, const TCatalogueField* layout,
                     const std::vector<std::vector<std::string>>& rows);

// One line of a text export: every cell formatted for its field and
// followed by a tab, then a line feed.
std::string ExportLine(const TCatalogueField* layout, const std::vector<std::string>& cells);
// One imported line: the tab-separated tokens by field, numbers as "%G",
// missing ones 0 or empty.
std::vector<std::string> ImportLine(const TCatalogueField* layout, const std::string& line);
// Every whole line of a text file, without its line end; false when it
// cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
// Digits, "%G" at 32-bit precision.
std::string FloatCellText(float value);
float CellFloat(const std::string& text);
