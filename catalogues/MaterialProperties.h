#pragma once
// The property tables of the material databases without the toolkit: the
// column layouts by norm, the checks of the editor's rows, the text export
// and import lines, the polymer coefficient table "KOEFF.DBF" and the
// numbering of the user's own entries.
#include <string>
#include <vector>

#include "CatalogueLayouts.h"

class CDbfTable;

using TMaterialRows = std::vector<std::vector<std::string>>;

// The columns of a norm's property tables (the polymer layout when asked);
// null for a norm without a database.
const TCatalogueField* MaterialPropertyLayout(int normCode, bool polymer);
// The columns of "KOEFF.DBF": name, branch count, A1 B1 G1 J1, A2 B2 G2 J2,
// K1 to K4.
const TCatalogueField* KoeffTableLayout();
// A caption's part before its first comma.
std::string MaterialColumnKey(const char* caption);
// Norm 2 keeps RPT and RMTT in its files but neither shows nor checks them.
bool IsMaterialColumnHidden(int normCode, const char* name);

// The icon flags of the message boxes the checks ask for.
inline constexpr int MaterialIconQuestion = 0x20;
inline constexpr int MaterialIconWarning = 0x30;

struct TMaterialCheck {
    bool Ok = true;
    std::string Message;
    int Icon = 0; // the message box's icon flag
    int Row = -1;
    int Column = -1;
};
// The editor's checks of the name and the rows, in order, stopping at the
// first failure; the coefficient edits check themselves before.
TMaterialCheck CheckMaterialRows(int normCode, int materialClass, const TCatalogueField* layout,
                                 const std::string& name, const TMaterialRows& rows);

// Ascending by the numeric value of the column: the rows of a selection
// sort, each position swapped only with a different row; nothing moves when
// they are ascending already.
void SortMaterialRows(TMaterialRows& rows, int column);

// One text export line: each cell by its column's width and decimals and a
// blank, then a line feed.
std::string MaterialExportLine(const TCatalogueField* layout, const std::vector<std::string>& cells);
// The rows of a text file, each whole line one row, ending at the first
// token that is no number or a line short of a value; false when the file
// cannot be opened.
bool ImportMaterialText(const std::string& path, const TCatalogueField* layout, TMaterialRows& rows);

// A dBase table held in memory written in place of its file; the old file
// is kept when the write fails.
bool SaveTableReplacing(CDbfTable& table);

// The polymer coefficients of one record of "KOEFF.DBF".
struct TKoeffRecord {
    std::string Name;
    int Branches = 1;
    // A1 B1 G1 J1, A2 B2 G2 J2, K1 K2 K3 K4.
    float Values[12] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
};
// Appends a record and answers its 1-based number; 0 when the table cannot
// be loaded or written.
int AppendKoeffRecord(const std::string& path, const TKoeffRecord& record);
// Overwrites record number (1-based); a number outside the table appends a
// new record instead. Answers the record's number, 0 on failure.
int WriteKoeffRecord(const std::string& path, int number, const TKoeffRecord& record);
bool ReadKoeffRecord(const std::string& path, int number, TKoeffRecord& record);
bool DeleteKoeffRecord(const std::string& path, int number);

// The next number of a user's entry: one above the largest of 500 and the
// numbers of the label records' FILEID read as prefix, number and ".dbf".
int NextUserFileNumber(CDbfTable& label, const std::string& prefix);
// After record g of "KOEFF.DBF" went, every KID above g of the label table
// is one lower; answers whether a field changed.
bool RenumberKoeffIds(CDbfTable& label, int deleted);
