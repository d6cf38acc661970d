/*
 * Describes each property table as an array of column descriptors chosen by norm, and drives the
 * row checks, the text export and the import from that array, so a cell's place in a row is its
 * column's place in the layout. Cells are kept as text and turned into numbers whenever they are
 * compared or checked. The coefficient functions load the whole dBase table into memory, touch one
 * record and rewrite the file through SaveTableReplacing. They count records from 1 towards their
 * callers and from 0 towards CDbfTable. DeleteKoeffRecord leaves the label table's KID numbers to
 * RenumberKoeffIds.
 */
#include "MaterialProperties.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <algorithm>

#include "CatalogueLayouts.h"
#include "Cp1251.h"
#include "DbfTable.h"
#include "DetailTables.h"
#include "NormDatabases.h"

namespace {

// Loops over a layout stop at this null Name, so a layout without it would be read past its end.
constexpr TCatalogueField End = {nullptr, nullptr, 0, 0, 0};
// The initializers run field name, caption, type, width, decimals; the caption's part before the
// comma is the key the checks go by.
#define T_COL {"T", "T, град", 'N', 5, 0}
#define E_COL {"E", "E, МПа", 'N', 10, 1}
#define BETA_COL {"BETA", "BETA", 'N', 10, 7}
#define XI_COL {"XI", "XI", 'N', 5, 2}
#define DELTA_COL {"DELTA", "DELTA", 'N', 5, 2}
// The field is NU but the caption is PUASS, so MaterialColumnKey yields PUASS and a range message
// names the column that way.
#define NU_COL {"NU", "PUASS", 'N', 5, 2}
#define PUASS_COL {"PUASS", "PUASS", 'N', 5, 2}
// Adjacent literals are joined, so MPA("RPT") has the caption "RPT, МПа" and its key equals the
// field name.
#define MPA(name) {name, name ", МПа", 'N', 6, 1}

// Every layout puts the temperature first: CheckMaterialRows looks for duplicates in column 0 and
// starts its range checks at column 1.
constexpr TCatalogueField Aes[] = {T_COL,    E_COL,   MPA("RPT"),  MPA("RMT"), MPA("RMTT"),
                                   BETA_COL, XI_COL,  DELTA_COL,   NU_COL,     End};
constexpr TCatalogueField Tes[] = {T_COL,       E_COL,       BETA_COL,    XI_COL,      DELTA_COL, MPA("SIG1"),
                                   MPA("SIG2"), MPA("SIG3"), MPA("SIG4"), MPA("SIG5"), NU_COL,    End};
constexpr TCatalogueField Oil[] = {T_COL,       E_COL,    MPA("RPT"), MPA("RMT"), MPA("RMTT"),
                                   {"AT", "AT", 'N', 6, 4}, BETA_COL,   MPA("SLIM"), XI_COL, DELTA_COL,
                                   NU_COL,      End};
// The one layout with both SIG and XIP, which CheckMaterialRows looks up to decide how strict a
// row of norm 202 is.
constexpr TCatalogueField Oil2[] = {T_COL,        E_COL,        PUASS_COL,  BETA_COL,   XI_COL,
                                    {"DELM", "DELM", 'N', 5, 2}, MPA("R1"),  MPA("R2"),  MPA("R21"),
                                    MPA("R202"),  MPA("RMTT"),  MPA("RP"),  MPA("R1C"), MPA("R2C"),
                                    MPA("TAU1"),  MPA("TAU2"),  {"EPS", "EPS", 'N', 10, 7},
                                    MPA("SIG"),   {"XIP", "XIP", 'N', 6, 2}, End};
constexpr TCatalogueField Net2[] = {T_COL, E_COL, PUASS_COL, BETA_COL, MPA("SIGT"), MPA("SIGV"), End};
constexpr TCatalogueField Mag[] = {T_COL,    E_COL,  MPA("R2"), MPA("R1"), {"RMTT", "RMTT", 'N', 6, 1},
                                   BETA_COL, XI_COL, DELTA_COL, NU_COL,    End};
constexpr TCatalogueField Svd[] = {T_COL,  E_COL,     MPA("RPT"), MPA("RMT"), MPA("RMTT"), BETA_COL,
                                   XI_COL, DELTA_COL, NU_COL,     {"Z", "Z, %", 'N', 5, 1},
                                   {"A", "A, %", 'N', 5, 1}, End};
constexpr TCatalogueField Vd[] = {T_COL,     E_COL,     PUASS_COL,  BETA_COL,   XI_COL, {"DELM", "DELM", 'N', 5, 2},
                                  MPA("R1"), MPA("R2"), MPA("R1D"), MPA("R1P"), End};
constexpr TCatalogueField Polymer[] = {T_COL, BETA_COL, PUASS_COL, End};
#undef T_COL
#undef E_COL
#undef BETA_COL
#undef XI_COL
#undef DELTA_COL
#undef NU_COL
#undef PUASS_COL
#undef MPA


// The format must hold exactly one %s. Text beyond 255 bytes is cut, not written past the buffer.
std::string Format(const char* format, const char* a)
{
    char text[256];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

// Sorting, the duplicate test and the range checks all read cells through this one conversion, so
// they agree on a cell's number.
float Value(const std::string& text)
{
    return CellFloat(text);
}

// A row and column of -1 mean that the failure belongs to no single cell.
TMaterialCheck Failure(const std::string& message, int icon, int row = -1, int column = -1)
{
    TMaterialCheck check;
    check.Ok = false;
    check.Message = message;
    check.Icon = icon;
    check.Row = row;
    check.Column = column;
    return check;
}

bool Is(const std::string& key, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (key == name)
            return true;
    return false;
}

// Accepts RMTT1 to RMTT10 only; plain RMTT is refused here and falls to the strict rule of
// RangeMessage. Comparing with to_string refuses spellings that atoi lets pass: "RMTT05" reads as
// 5, but "5" is not "05".
bool IsRmttN(const std::string& key)
{
    if (key.rfind("RMTT", 0) != 0 || key.size() == 4)
        return false;
    const int n = std::atoi(key.c_str() + 4);
    return n >= 1 && n <= 10 && std::to_string(n) == key.substr(4);
}

// The check of one value; an empty text means the cell passes unseen.
std::string RangeMessage(const std::string& key, float v, bool strict, bool empty)
{
    if (Is(key, {"NU", "PUASS"})) {
        // Only this pair lets a blank cell through; the other keys judge the number Value reads
        // from it.
        if (empty || (v > 0.0f && v < 0.5f))
            return {};
        return Format("Нарушение допустимого диапазона 0 < %s < 0.5!", key.c_str());
    }
    if (Is(key, {"XI", "DELTA", "DELM", "XIP"}))
        return v >= 0.0f && v <= 1.0f ? std::string() : Format("Нарушение допустимого диапазона 0 <= %s <=  1!", key.c_str());
    // Zero has to pass here, since a row of norm 202 may leave SIG at 0 and is then held to the
    // strict rule for its other columns.
    if (Is(key, {"SIG1", "SIG2", "SIG3", "SIG4", "SIG5", "SIG"}) || IsRmttN(key))
        return v >= 0.0f ? std::string() : Format("Нарушение допустимого диапазона %s >= 0!", key.c_str());
    if (key == "AT")
        return v > 0.0f && v <= 1.0f ? std::string() : Format("Нарушение допустимого диапазона 0 < %s <= 1!", key.c_str());
    if (key == "BETA")
        return v > 0.0f && v < 1.0f ? std::string() : Format("Нарушение допустимого диапазона 0 < %s < 1!", key.c_str());
    // The negated comparison refuses a NaN too, which v <= 0 would let pass. When strict is off,
    // the keys that get this far have no range check.
    if (strict && !(v > 0.0f))
        return Format("Нарушение допустимого диапазона %s > 0!", key.c_str());
    return {};
}

// A column of -1 or one past the end of a short row reads as empty text, so callers can pass an
// unfound column or uneven rows untested.
std::string Cell(const std::vector<std::string>& row, int column)
{
    return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(column)] : std::string();
}

// Compares the caption's key and not the field name: "NU" is not found in any layout, because its
// caption is PUASS.
int FindKey(const TCatalogueField* layout, const char* key)
{
    for (int c = 0; layout[c].Name != nullptr; ++c)
        if (MaterialColumnKey(layout[c].Caption) == key)
            return c;
    return -1;
}

// The records must be in memory because SaveTableReplacing moves the file aside before it writes
// them.
bool LoadWhole(CDbfTable& table, const std::string& path)
{
    table.SetFileName(path);
    table.SetInMemory(true);
    return table.LoadAll();
}

// The record counts from 0. Fields go by fixed position, so Values[8], which is K1, lands in field
// 10; callers compare the field count with KoeffFieldCount first, as nothing is tested here.
void FillKoeff(CDbfTable& table, int record, const TKoeffRecord& values)
{
    table.SetFieldText(record, 0, values.Name);
    table.SetFieldText(record, 1, std::to_string(values.Branches));
    for (int i = 0; i < 12; ++i) {
        char text[32];
        // %G keeps six significant digits and changes to an exponent for very small or large
        // values: 0.00001234567 is stored as 1.23457E-05.
        std::snprintf(text, sizeof text, "%G", static_cast<double>(values.Values[i]));
        table.SetFieldText(record, 2 + i, text);
    }
}

} // namespace

// Folds the norm to its database number first, so norms that share a database share a layout: 403
// counts as 4, which is database 7, and gets Mag. An unknown code becomes -1 and ends in the null
// default, which callers must expect. A polymer request ignores the norm and never answers null.
const TCatalogueField* MaterialPropertyLayout(int normCode, bool polymer)
{
    if (polymer)
        return Polymer;
    switch (NormCodeToDbIndex(normCode)) {
    case 1:
    case 10:
        return Aes;
    case 2:
    case 5:
        return Tes;
    case 3:
        return Oil;
    case 4:
        return Oil2;
    case 6:
        return Net2;
    case 7:
        return Mag;
    case 8:
        return Svd;
    case 9:
        return Vd;
    default:
        return nullptr;
    }
}

const TCatalogueField* KoeffTableLayout()
{
    // The polymers' coefficients live in the folder of norm 202's base.
    return GetKoeffLayout(NormCodeToDbIndex(202));
}

// Without a comma find gives npos and substr takes the whole caption: "T, град" gives "T" and
// "BETA" stays "BETA". A null caption gives an empty key.
std::string MaterialColumnKey(const char* caption)
{
    const std::string text = caption != nullptr ? caption : "";
    return text.substr(0, text.find(','));
}

// Takes the field name, not the caption. A hidden column stays in the layout and keeps its cell in
// each row, so the column indexes do not shift.
bool IsMaterialColumnHidden(int normCode, const char* name)
{
    return normCode == 2 && name != nullptr && (std::strcmp(name, "RPT") == 0 || std::strcmp(name, "RMTT") == 0);
}

// Whole-table checks come first, then the cells row by row from left to right. A result with Ok
// still true means that all passed. Without a layout only the name, the row count and the
// temperatures are checked.
TMaterialCheck CheckMaterialRows(int normCode, int materialClass, const TCatalogueField* layout,
                                 const std::string& name, const TMaterialRows& rows)
{
    if (IsBlank(name))
        return Failure("Необходимо ввести название материала!", MaterialIconQuestion);
    if (rows.empty())
        return Failure("Следует добавить хотя бы одну запись!", MaterialIconWarning);
    // Temperatures are compared as numbers, so 20 and 20.0 collide whatever their spelling. The
    // later row of the pair is the one reported.
    for (std::size_t a = 0; a < rows.size(); ++a)
        for (std::size_t b = a + 1; b < rows.size(); ++b)
            if (Value(Cell(rows[a], 0)) == Value(Cell(rows[b], 0)))
                return Failure("Заданы строки с одинаковой температурой!", MaterialIconWarning, static_cast<int>(b), 0);
    if (layout == nullptr)
        return {};
    const int sig = FindKey(layout, "SIG");
    const int xip = FindKey(layout, "XIP");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        bool strict = true;
        // For norm 202 and classes up to 5, a row with both SIG and XIP above zero drops the
        // demand that the remaining strengths be positive. SIG 150 with XIP 0.8 makes strict false
        // and an R1 of 0 passes; SIG 150 with XIP 0 keeps strict, and the same R1 fails.
        if (normCode == 202 && materialClass <= 5) {
            const float s = sig >= 0 ? Value(Cell(row, sig)) : 0.0f;
            const float x = xip >= 0 ? Value(Cell(row, xip)) : 0.0f;
            strict = s <= 0.0f || x <= 0.0f;
        }
        // Starts at 1 because the temperature has no range rule, so negative ones pass.
        for (int c = 1; layout[c].Name != nullptr; ++c) {
            if (IsMaterialColumnHidden(normCode, layout[c].Name))
                continue;
            const std::string text = Cell(row, c);
            const std::string message =
                RangeMessage(MaterialColumnKey(layout[c].Caption), Value(text), strict, IsBlank(text));
            if (!message.empty())
                return Failure(message, MaterialIconWarning, static_cast<int>(r), c);
        }
    }
    return {};
}

// Equal values count as ascending in the first pass, so sorting a sorted table again does not
// disturb it. Once rows do move, those with equal values may change order: 2a, 2b, 1 becomes 1,
// 2b, 2a.
void SortMaterialRows(TMaterialRows& rows, int column)
{
    bool ascending = true;
    for (std::size_t i = 1; i < rows.size() && ascending; ++i)
        ascending = Value(Cell(rows[i - 1], column)) <= Value(Cell(rows[i], column));
    if (ascending)
        return;
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        std::size_t least = i;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (Value(Cell(rows[j], column)) < Value(Cell(rows[least], column)))
                least = j;
        if (least != i)
            std::swap(rows[i], rows[least]);
    }
}

// Width is a minimum, so a longer value is not cut but pushes the line wider; the blank after each
// cell still keeps the values apart for ImportMaterialText. A T of 20 is written as three blanks,
// 20 and the separating blank. Numbers are rounded to the column's decimals, so finer digits do
// not survive an export.
std::string MaterialExportLine(const TCatalogueField* layout, const std::vector<std::string>& cells)
{
    std::string line;
    for (int c = 0; layout != nullptr && layout[c].Name != nullptr; ++c) {
        char text[512];
        const std::string cell = Cell(cells, c);
        if (layout[c].Type == 'N')
            std::snprintf(text, sizeof text, "%*.*f", layout[c].Width, layout[c].Decimals,
                          static_cast<double>(Value(cell)));
        else
            std::snprintf(text, sizeof text, "%*s", layout[c].Width, cell.c_str());
        line += text;
        line += ' ';
    }
    line += '\n';
    return line;
}

// The caller's rows are cleared only after the file was read, so they survive a failed open. A bad
// or blank line ends the import, yet the answer stays true and the rows before it are kept,
// possibly none. Text after a line's last needed value is ignored.
bool ImportMaterialText(const std::string& path, const TCatalogueField* layout, TMaterialRows& rows)
{
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines))
        return false;
    const int count = CountFields(layout);
    rows.clear();
    for (const std::string& line : lines) {
        std::vector<std::string> row;
        std::size_t at = 0;
        bool failed = false;
        while (static_cast<int>(row.size()) < count) {
            at = line.find_first_not_of(" \t\r\f\v", at);
            if (at == std::string::npos) {
                failed = true;
                break;
            }
            // For the last token find_first_of gives npos; min brings that back to the end of the
            // line, from where the next search reports the line as short.
            const std::size_t end = std::min(line.find_first_of(" \t\r\f\v", at), line.size());
            const std::string token = line.substr(at, end - at);
            at = end;
            // The row grows by one with each token, so its size is the index of the column being
            // read.
            const TCatalogueField& field = layout[row.size()];
            if (field.Type != 'N') {
                row.push_back(token);
                continue;
            }
            char* stop = nullptr;
            const float value = std::strtof(token.c_str(), &stop);
            // strtof stops at the first character that does not fit, so "12x" counts as 12; only a
            // token with no number at its front ends the import.
            if (stop == token.c_str()) {
                failed = true;
                break;
            }
            row.push_back(FloatCellText(value));
        }
        if (failed)
            break;
        rows.push_back(std::move(row));
    }
    return true;
}

bool SaveTableReplacing(CDbfTable& table)
{
    // The table cannot be renamed while it holds its records, so the old
    // file steps aside and comes back when the write fails.
    const std::string path = Cp1251ToUtf8(table.GetFileName());
    const std::string aside = path + ".old";
    // This remembers whether an old file was moved, because a table saved for the first time has
    // nothing to bring back or remove.
    const bool existed = std::rename(path.c_str(), aside.c_str()) == 0;
    if (table.Save()) {
        if (existed)
            std::remove(aside.c_str());
        return true;
    }
    std::remove(path.c_str());
    if (existed)
        std::rename(aside.c_str(), path.c_str());
    return false;
}

// The field count is tested before anything is added, since FillKoeff writes to fixed positions.
// The new record is the last one, so the count after the append is its 1-based number.
int AppendKoeffRecord(const std::string& path, const TKoeffRecord& record)
{
    CDbfTable table;
    if (!LoadWhole(table, path) || table.GetFieldCount() < KoeffFieldCount() || !table.AppendRecord())
        return 0;
    const int number = static_cast<int>(table.GetRecordCount());
    FillKoeff(table, number - 1, record);
    return SaveTableReplacing(table) ? number : 0;
}

int WriteKoeffRecord(const std::string& path, int number, const TKoeffRecord& record)
{
    CDbfTable table;
    if (!LoadWhole(table, path) || table.GetFieldCount() < KoeffFieldCount())
        return 0;
    // The number changes when it lies outside the table, so the answer is the one to keep: writing
    // 9, or 0, to a table of 5 records appends record 6 and answers 6.
    if (number < 1 || number > static_cast<int>(table.GetRecordCount())) {
        if (!table.AppendRecord())
            return 0;
        number = static_cast<int>(table.GetRecordCount());
    }
    FillKoeff(table, number - 1, record);
    return SaveTableReplacing(table) ? number : 0;
}

bool ReadKoeffRecord(const std::string& path, int number, TKoeffRecord& record)
{
    CDbfTable table;
    if (!LoadWhole(table, path) || table.GetFieldCount() < KoeffFieldCount() || number < 1 ||
        number > static_cast<int>(table.GetRecordCount()))
        return false;
    // Reads into a local record first, so a failed call leaves the caller's record as it was.
    TKoeffRecord read;
    std::string text;
    table.GetFieldTextAt(number - 1, 0, text);
    // Cuts the padding blanks of the field. For an all-blank name find_last_not_of gives npos, and
    // npos + 1 wraps to 0, which leaves an empty name.
    read.Name = text.substr(0, text.find_last_not_of(' ') + 1);
    table.GetFieldTextAt(number - 1, 1, text);
    read.Branches = std::atoi(text.c_str());
    for (int i = 0; i < 12; ++i) {
        table.GetFieldTextAt(number - 1, 2 + i, text);
        read.Values[i] = Value(text);
    }
    record = read;
    return true;
}

// Needs no field count test because it writes no fields. The KID numbers of the label table are a
// separate step, RenumberKoeffIds with the same number.
bool DeleteKoeffRecord(const std::string& path, int number)
{
    CDbfTable table;
    if (!LoadWhole(table, path) || number < 1 || number > static_cast<int>(table.GetRecordCount()))
        return false;
    return table.DeleteRecord(number - 1) && SaveTableReplacing(table);
}

// Starting at 500 makes 501 the first number given, also when the table is empty or has no FILEID
// field. With 499 and 503 in use the answer is 504; gaps below the largest are not filled again.
int NextUserFileNumber(CDbfTable& label, const std::string& prefix)
{
    const int field = label.FindField("FILEID");
    int largest = 500;
    for (int r = 0; field >= 0 && r < static_cast<int>(label.GetRecordCount()); ++r) {
        std::string text;
        if (!label.GetFieldTextAt(r, field, text))
            continue;
        largest = std::max(largest, DetailFileNumber(prefix, text));
    }
    return largest + 1;
}

// With deleted 3, the KIDs 2, 4 and 7 become 2, 3 and 6. Run it once for each deleted record, as a
// second run would lower the numbers again. The test for deleted > 0 matters: with 0 every
// positive KID would drop by one. Saving the table is left to the caller.
bool RenumberKoeffIds(CDbfTable& label, int deleted)
{
    const int field = label.FindField("KID");
    bool changed = false;
    for (int r = 0; field >= 0 && deleted > 0 && r < static_cast<int>(label.GetRecordCount()); ++r) {
        std::string text;
        if (!label.GetFieldTextAt(r, field, text))
            continue;
        const int kid = std::atoi(text.c_str());
        if (kid > deleted) {
            label.SetFieldText(r, field, std::to_string(kid - 1));
            changed = true;
        }
    }
    return changed;
}
