/*
 * Checks, sorts and converts the action tables, whose cells stay texts and become numbers only
 * when a comparison, sort or file needs them. The float overloads of CellValue and the double of
 * CellNumber rest on one parser, so the checks and the file writer agree on what a cell means. A
 * check returns the first fault it meets, with the place to go to, or nothing when the table
 * passes. The file readers load the whole text first and then append rows, so a file that fails to
 * open leaves the caller's rows alone.
 */
#include "ActionTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Cp1251.h"
#include "NumberValidation.h"
#include "TableRow.h"
#include "TextTools.h"

namespace {

// An empty text is blank too, since all_of holds on an empty range. The cast is needed because
// isspace is undefined for negative char values, which Cyrillic letters have in an 8-bit code page
// where char is signed.
bool IsBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool BalloonMessages(TTableEditor editor)
{
    return editor == TTableEditor::Dyn || editor == TTableEditor::Seism;
}

// The whole file; false when it cannot be opened. Paths are the program's
// 8-bit texts, handed to the system in its own form.
bool ReadWholeFile(const char* path, std::string& text)
{
    // Binary mode keeps CR LF as it stands; both readers below skip CR as white space.
    std::ifstream file(Cp1251ToUtf8(path), std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// "%f" of the C library's scanf at a cursor: blanks skipped, one number read.
bool ScanFloat(const std::string& text, std::size_t& at, float& value)
{
    // from_chars takes neither leading blanks nor a plus sign, so both are stepped over by hand.
    // It ignores the locale: the decimal sign is a point everywhere.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    std::size_t start = at;
    if (start < text.size() && text[start] == '+')
        ++start;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // A number outside the float range still counts as read and the cursor moves past it; only
    // text that is no number stops the scan.
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range)
        return false;
    at = static_cast<std::size_t>(result.ptr - text.data());
    return true;
}

} // namespace

float CellValue(const std::string& text)
{
    // Narrowing decides which arguments count as equal: 16777216 and 16777217 both become 16777216
    // here.
    return static_cast<float>(TableCellNumber(text));
}

float CellValue(const std::vector<std::string>& row, std::size_t column)
{
    return static_cast<float>(CellNumber(row, column));
}

double CellNumber(const std::vector<std::string>& row, std::size_t column)
{
    return column < row.size() ? TableCellNumber(row[column]) : 0.0;
}

std::string CellText(double value)
{
    return CellText("%g", value);
}

std::string CellText(const char* format, double value)
{
    std::string text;
    FormatToString(text, format, value);
    return text;
}

// Faults are looked for in a fixed order: cells row by row, then the empty table, then equal
// arguments. The comparison therefore runs only on cells that have passed their rules.
std::optional<TTableFault> CheckActionTable(const TTableFrame& frame, const TActionRows& rows)
{
    const bool balloon = BalloonMessages(frame.Editor);
    const bool blanksPass = frame.Editor == TTableEditor::Meterage;
    if (rows.empty() && blanksPass)
        return TTableFault{"Не задано ни одной точки!", false, -1, -1};
    // The loop stops at the shorter of rules and cells, so a cell without a rule goes unchecked
    // and a short row is no fault by itself.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < frame.Rules.size() && c < rows[r].size(); ++c) {
            const std::string& cell = rows[r][c];
            if (blanksPass && IsBlank(cell))
                continue;
            const TCellRule& rule = frame.Rules[c];
            std::string message;
            if (!ValidateRealText(&message, rule.Name.c_str(), cell.c_str(), rule.Low, 0.0f, rule.LowKind, 0))
                return TTableFault{message, balloon, static_cast<int>(r), static_cast<int>(c)};
        }
    // The loop above does nothing for an empty table, so it arrives here. Its balloon flag is
    // chosen apart from the others: the Dyn editor gets a box here, though its cell faults come in
    // a balloon.
    if (rows.empty())
        return TTableFault{"Не задано ни одной точки!", frame.Editor == TTableEditor::Seism, -1, -1};
    const char* equalText = nullptr;
    if (frame.Editor == TTableEditor::Dyn || frame.Editor == TTableEditor::Seism)
        equalText = "Присутствуют строки с одинаковыми аргументами!";
    else if (frame.Editor == TTableEditor::Vibr)
        equalText = "Присутствуют строки с одинаковой частотой!";
    if (equalText == nullptr)
        return std::nullopt;
    // Time and spectrum tables compare neighbours only: two points at one
    // argument apart in the table are a step of the curve once sorted.
    // Harmonics must differ pairwise.
    const int a = frame.ArgumentColumn;
    const bool everyPair = frame.Editor == TTableEditor::Vibr;
    // With arguments 5, 10, 5 the Vibr editor stops at r = 2, k = 0 and reports row 2; Dyn and
    // Seism compare only 10 with 5 and 5 with 10, and pass. Starting at r = 1 keeps r - 1 from
    // wrapping below zero.
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t k = everyPair ? 0 : r - 1; k < r; ++k)
            if (CellValue(rows[r], a) == CellValue(rows[k], a))
                return TTableFault{equalText, balloon, static_cast<int>(r), -1};
    return std::nullopt;
}

std::optional<TTableFault> CheckCellExit(const TTableFrame& frame, const TActionRows& rows, int row, int column,
                                         const std::string& text)
{
    if (column != frame.ArgumentColumn)
        return std::nullopt;
    const float value = CellValue(text);
    // The row being left is skipped, because rows still holds its former text while the new one
    // comes in text. An empty text reads as 0 and so collides with another row at 0.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (static_cast<int>(r) == row || CellValue(rows[r], column) != value)
            continue;
        std::string message;
        if (BalloonMessages(frame.Editor))
            FormatToString(message, "Строка %d уже содержит введённое значение %G!", static_cast<int>(r) + 1,
                           static_cast<double>(value));
        else
            FormatToString(message, "Присутствует строка %d с такой же частотой!", static_cast<int>(r) + 1);
        // The message names the other row counted from one (index 2 is shown as 3), while the
        // fault points back to the cell being edited.
        return TTableFault{message, BalloonMessages(frame.Editor), row, column};
    }
    return std::nullopt;
}

void SortActionRows(TActionRows& rows, int column)
{
    // The order uses the double values, finer than the float equality of the checks.
    std::stable_sort(rows.begin(), rows.end(), [column](const auto& a, const auto& b) {
        return CellNumber(a, column) < CellNumber(b, column);
    });
}

int InsertZeroRow(TActionRows& rows, int current, int columns)
{
    // With three rows, current 1 gives index 2 and current 2 gives 3, the end; -1 or an index past
    // the table gives 0.
    const int at = current >= 0 && current < static_cast<int>(rows.size()) ? current + 1 : 0;
    rows.insert(rows.begin() + at, std::vector<std::string>(static_cast<std::size_t>(columns), "0"));
    return at;
}

std::string FileOpenFailedText(const char* path)
{
    return std::string("Не удалось открыть файл \"") + path + "\"";
}

bool ReadRecordFile(const char* path, int fields, TActionRows& rows)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    std::size_t at = 0;
    for (;;) {
        std::vector<std::string> row;
        float value = 0.0f;
        // fields must be at least 1: with 0 no record would come up short and the loop would not
        // end. Text that is no number ends the reading without an error. For fields = 2 the text
        // "0 1 2" gives one row, 0 and 1, and the lone 2 is dropped.
        while (static_cast<int>(row.size()) < fields && ScanFloat(text, at, value))
            row.push_back(CellText(value));
        if (static_cast<int>(row.size()) < fields)
            break;
        rows.push_back(std::move(row));
    }
    return true;
}

bool WriteRecordFile(const char* path, const TActionRows& rows, const char* format, const char* separator,
                     int fields)
{
    std::FILE* file = std::fopen(Cp1251ToUtf8(path).c_str(), "wb");
    if (file == nullptr)
        return false;
    for (const auto& row : rows) {
        std::string line;
        for (int c = 0; c < fields; ++c) {
            if (c > 0)
                line += separator;
            // A row shorter than fields is filled up with zeros, so each line has the same number
            // of values and ReadRecordFile stays in step.
            line += CellText(format, c < static_cast<int>(row.size()) ? CellValue(row, c) : 0.0f);
        }
        line += '\n';
        std::fputs(line.c_str(), file);
    }
    // fclose writes out what is still buffered, so a failure at that point also gives false.
    return std::fclose(file) == 0;
}

bool ReadFieldLineFile(const char* path, int columns, TActionRows& rows)
{
    std::string text;
    if (!ReadWholeFile(path, text))
        return false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() > 1023)
            line.resize(1023);
        // The row starts with empty cells and the loop fills them from the left: with three
        // columns, "1.5 2" becomes "1.5", "2" and an empty cell. A blank line still yields a row,
        // all empty.
        std::vector<std::string> row(static_cast<std::size_t>(columns));
        std::size_t at = 0;
        for (int c = 0; c < columns; ++c) {
            while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
                ++at;
            if (at >= line.size())
                break;
            // The character at the cursor is no blank, so the end found lies beyond it and each
            // pass consumes something. CR is among the separators, which keeps it out of the last
            // field of a CR LF line.
            const std::size_t end = line.find_first_of(" \t\r\n", at);
            const std::string field = line.substr(at, end == std::string::npos ? std::string::npos : end - at);
            row[static_cast<std::size_t>(c)] = CellText("%G", CellValue(field));
            at = end == std::string::npos ? line.size() : end;
        }
        rows.push_back(std::move(row));
    }
    return true;
}
