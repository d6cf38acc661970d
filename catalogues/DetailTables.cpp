/*
 * Reads, searches and writes the dBase tables behind catalogue entries, with cells passed around
 * as texts. A file cell is first turned into a path inside the catalogue's folder; that path is
 * then matched against an element's sizes, read into rows or replaced by a new table. Number cells
 * go through CellFloat and FloatCellText, so reading and importing give the same spelling. Sizes
 * are compared as 32-bit floats for exact equality, with no tolerance. Nothing is kept between
 * calls: a table is opened anew each time and closed with its local object.
 */
#include "DetailTables.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "CaseTables.h"
#include "CatalogueFolder.h"
#include "Cp1251.h"
#include "DbfTable.h"
#include "TextTools.h"

// Reads the leading number and ignores what follows it; text without a number, or empty text,
// gives 0. Narrowing to float matters for the comparisons: a cell "0.1" becomes the same value as
// a key of 0.1f, which the double would not.
float CellFloat(const std::string& text)
{
    return static_cast<float>(std::strtod(TrimmedText(text).c_str(), nullptr));
}

// %G keeps six significant digits, so 57.0 becomes "57" and 1234567 becomes "1.23457E+06".
std::string FloatCellText(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%G", static_cast<double>(value));
    return text;
}

// For the prefix "MAT", "mat501.dbf" gives 501, while "MAT.DBF" and "MAT501A.DBF" give 0. Callers
// rely on 0 meaning that the name does not belong to the prefix.
int DetailFileNumber(const std::string& prefix, const std::string& fileName)
{
    std::string name = TrimmedText(fileName);
    std::string head = prefix;
    StringToUpper(name);
    StringToUpper(head);
    if (name.compare(0, head.size(), head) != 0)
        return 0;
    std::size_t i = head.size();
    if (i >= name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        return 0;
    int number = 0;
    // The bound stops the number at nine digits, which fit an int. Digits left over then fail the
    // ".DBF" comparison and the result is 0.
    while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])) && number < 100000000)
        number = number * 10 + (name[i++] - '0');
    return name.compare(i, std::string::npos, ".DBF") == 0 ? number : 0;
}

// Takes the digits ending right before the extension: "MAT501.dbf" gives 501 and "table.dbf" gives
// 0. The extension is assumed to be four characters long and is not checked.
int TableNumberOfPath(const std::string& path)
{
    if (path.size() < 5)
        return 0;
    std::size_t end = path.size() - 4;
    std::size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(path[start - 1])))
        --start;
    // More than nine digits could overflow an int, so such a run is answered with the largest
    // nine-digit number and not converted.
    if (start == end || end - start > 9)
        return start == end ? 0 : 999999999;
    return std::atoi(path.substr(start, end - start).c_str());
}

std::string DetailTablePath(int kind, const std::string& fileCell)
{
    const char* folder = GetCatalogueFolder(kind);
    const std::string name = TrimmedText(fileCell);
    // The cell must be a bare name: separators of either kind and the two dot names are refused,
    // so the path cannot leave the folder. A kind without a folder or an unset catalogue folder
    // also gives an empty path, which callers treat as no table.
    if (folder == nullptr || name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos || GetCatalogueFolder().empty())
        return {};
    return ResolveCatalogueFile(std::string(folder) + "\\" + name);
}

std::vector<std::string> DetailKeyColumns(int kind)
{
    switch (kind) {
    case 12:
    case 13:
    case 14:
    case 16:
        return {"DH"};
    case 15:
    case 17:
        return {"DH", "S"};
    case 19:
        return {"DTRU", "STRU", "ANGLE"};
    case 20:
    case 21:
        return {"DTRU1", "STRU1", "DTRU2", "STRU2"};
    default:
        return {};
    }
}

// Except for kind 19 all four values may be compared, so the caller's array must hold four even
// when the kind has fewer key columns.
bool DetailRowMatches(int kind, const float* v, const TSearchKey& key)
{
    const float* k = key.K;
    // The two ends may be swapped: a row 219, 6, 159, 5 matches the key 159, 5, 219, 6. Other
    // kinds match only in the given order.
    if (kind == 20)
        return (v[0] == k[0] && v[1] == k[1] && v[2] == k[2] && v[3] == k[3]) ||
               (v[2] == k[0] && v[3] == k[1] && v[0] == k[2] && v[1] == k[3]);
    // The third value is the angle, which the key holds in K[4]; K[2] and K[3] play no part.
    if (kind == 19)
        return v[0] == k[0] && v[1] == k[1] && v[2] == k[4];
    return v[0] == k[0] && v[1] == k[1] && v[2] == k[2] && v[3] == k[3];
}

// Works in three steps: refuse keys that lack a needed size, locate the fields to compare, then
// scan the records until the first match. Kind 18 always matches and its table is not even opened;
// kinds not listed never match.
bool DetailTableMatches(int kind, const std::string& path, const TSearchKey& key)
{
    const float* k = key.K;
    // Zero means a size was not given. The check must come before the scan, because a missing
    // field also reads as 0 and would equal such a key.
    switch (kind) {
    case 18:
        return true;
    case 13:
    case 14:
    case 16:
        if (k[0] == 0.0f)
            return false;
        break;
    case 17:
        if (k[0] == 0.0f || k[1] == 0.0f)
            return false;
        break;
    case 19:
        if (k[0] == 0.0f || k[1] == 0.0f || k[4] == 0.0f)
            return false;
        break;
    case 20:
    case 21:
        if (k[0] == 0.0f || k[1] == 0.0f || k[2] == 0.0f || k[3] == 0.0f)
            return false;
        break;
    default:
        return false;
    }
    if (path.empty())
        return false;
    CDbfTable table(path, false);
    if (!table.Open(false) || !table.ReadHeader())
        return false;
    // The fields compared, by position or by name; -1 reads as 0.
    int fields[4] = {-1, -1, -1, -1};
    // Kind 17 and the default take their fields by fixed position, so the column order of those
    // tables matters; the others look them up by name and tolerate reordering.
    switch (kind) {
    case 17:
        fields[0] = 4;
        fields[1] = 6;
        break;
    case 19:
        fields[0] = table.FindField("DTRU");
        fields[1] = table.FindField("STRU");
        fields[2] = table.FindField("ANGLE");
        break;
    case 20:
    case 21:
        fields[0] = table.FindField("DTRU1");
        fields[1] = table.FindField("STRU1");
        fields[2] = table.FindField("DTRU2");
        fields[3] = table.FindField("STRU2");
        break;
    default:
        fields[0] = 2;
        break;
    }
    // A table with fewer fields than the fixed positions expect must not be read past its end;
    // such a field is treated as missing.
    for (int& f : fields)
        if (f >= table.GetFieldCount())
            f = -1;
    for (char* record = table.First(); record != nullptr; record = table.Next()) {
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            std::string text;
            if (fields[i] >= 0 && table.GetFieldText(fields[i], text))
                v[i] = CellFloat(text);
        }
        bool match = false;
        switch (kind) {
        case 17:
            match = v[0] == k[0] && v[1] == k[1];
            break;
        case 19:
        case 20:
            match = DetailRowMatches(kind, v, key);
            break;
        case 21:
            match = v[0] == k[0] && v[1] == k[1] && v[2] == k[2] && v[3] == k[3];
            break;
        default:
            match = v[0] == k[0];
            break;
        }
        if (match)
            return true;
    }
    return false;
}

bool ReadDetailRows(const std::string& path, TDetailRows& out)
{
    CDbfTable table(path, false);
    if (!table.Open(false) || !table.ReadHeader())
        return false;
    // Rows are collected locally and moved out at the end, so the caller's data stays as it was
    // when the table cannot be opened.
    TDetailRows rows;
    for (int f = 0; f < table.GetFieldCount(); ++f)
        rows.Names.push_back(table.GetField(f).Name());
    for (char* record = table.First(); record != nullptr; record = table.Next()) {
        std::vector<std::string> cells;
        for (int f = 0; f < table.GetFieldCount(); ++f) {
            std::string text;
            table.GetFieldText(f, text);
            // An empty number cell comes out as "0", an empty text cell stays empty.
            cells.push_back(table.GetField(f).type == 'N' ? FloatCellText(CellFloat(text)) : TrimmedText(text));
        }
        rows.Rows.push_back(std::move(cells));
    }
    out = std::move(rows);
    return true;
}

bool SaveDetailTable(const std::string& path, const TCatalogueField* layout,
                     const std::vector<std::vector<std::string>>& rows)
{
    const int count = CountFields(layout);
    if (count == 0 || rows.size() > static_cast<std::size_t>(CDbfTable::kMaxRecords))
        return false;
    // Beside the old file, so that a failed write leaves it whole.
    const std::string beside = path + ".new";
    // Collects success over all steps: after the first failure the && skips the remaining calls,
    // and the clean-up below removes the unfinished file.
    bool written = true;
    {
        CDbfTable table(beside, false);
        for (int f = 0; f < count; ++f)
            written = written && table.AddField(layout[f].Name, layout[f].Type, layout[f].Width, layout[f].Decimals);
        const std::time_t now = std::time(nullptr);
        std::tm utc {};
        gmtime_r(&now, &utc);
        table.SetVersion(3);
        // tm_year counts from 1900, so 2024 is stored as 124; tm_mon counts from 0 and needs the 1
        // added.
        table.SetDate(static_cast<std::uint8_t>(utc.tm_year), static_cast<std::uint8_t>(utc.tm_mon + 1),
                      static_cast<std::uint8_t>(utc.tm_mday));
        // The count goes into the header, which is written before any record, so it has to be set
        // first.
        table.SetRecordCount(static_cast<std::uint32_t>(rows.size()));
        written = written && table.Open(true) && table.WriteHeader();
        if (written) {
            table.ResetRecordBuffer();
            for (const std::vector<std::string>& row : rows) {
                // Clears what the previous row left in the shared buffer. Cells a short row lacks
                // are written as empty text, and cells beyond the layout are dropped.
                table.ResetRecordBuffer();
                for (int f = 0; f < count; ++f)
                    table.SetBufferFieldText(f, f < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(f)]
                                                                                 : std::string());
                if (!table.WriteRecordBuffer()) {
                    written = false;
                    break;
                }
            }
        }
        table.Close();
    }
    const std::string from = Cp1251ToUtf8(beside);
    // The table is closed by now, so the renamed file is complete. The rename replaces the old
    // table in one step; if it or any write failed, the new file is deleted and the old one
    // remains.
    if (!written || std::rename(from.c_str(), Cp1251ToUtf8(path).c_str()) != 0) {
        std::remove(from.c_str());
        return false;
    }
    return true;
}

std::string ExportLine(const TCatalogueField* layout, const std::vector<std::string>& cells)
{
    std::string line;
    const int count = CountFields(layout);
    for (int f = 0; f < count; ++f) {
        const std::string cell = f < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(f)] : "";
        // Wide enough for any float printed with the field's decimals, or the whole text.
        std::vector<char> buffer(cell.size() + 400 + static_cast<std::size_t>(layout[f].Width), '\0');
        layout[f].FormatForExport(cell.c_str(), buffer.data());
        line += buffer.data();
        line += '\t';
    }
    line += '\n';
    return line;
}

std::vector<std::string> ImportLine(const TCatalogueField* layout, const std::string& line)
{
    const std::string text = TrimmedText(line);
    std::vector<std::string> cells;
    std::size_t start = 0;
    const int count = CountFields(layout);
    for (int f = 0; f < count; ++f) {
        std::string token;
        // After the last token start lies one past the end, so further fields get empty tokens.
        // For "10", tab, "5" and three fields, start goes 0, 3, 5 while the length is 4, and the
        // third cell becomes "0" or empty by its type. Tokens beyond the layout are ignored.
        if (start <= text.size()) {
            std::size_t end = text.find('\t', start);
            if (end == std::string::npos)
                end = text.size();
            token = TrimmedText(text.substr(start, end - start));
            start = end + 1;
        }
        cells.push_back(layout[f].Type == 'N' ? FloatCellText(CellFloat(token)) : token);
    }
    return cells;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    std::ifstream in(Cp1251ToUtf8(path), std::ios::binary);
    if (!in)
        return false;
    lines.clear();
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there and is cut off here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}
