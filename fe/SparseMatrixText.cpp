// The text dumps of a sparse matrix: the profile form of the superelement
// matrix files, Matrix Market, Harwell-Boeing and a plain value list.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "NumberFields.h"
#include "RecordIO.h"
#include "SparseMatrix.h"
#include "TextTools.h"

namespace {
// Every row of the profile form has a record line of 24 characters.
constexpr std::int64_t kProfileRowBytes = 24;
// The shortest entry line of the coordinate form, "1 1 0\n".
constexpr std::int64_t kMarketEntryBytes = 6;
// An item line of the Harwell-Boeing form holds at least a digit and a break.
constexpr std::int64_t kBoeingItemBytes = 2;

// One line without its break; false at the end of the file.
bool ReadTextLine(std::FILE* stream, std::string& line)
{
    // Clearing first means that a failed read leaves an empty line, which ReadMatrixMarket relies
    // on when the file ends before its size line.
    line.clear();
    int c;
    while ((c = std::fgetc(stream)) != EOF) {
        if (c == '\n')
            return true;
        // Carriage returns are dropped wherever they stand, so files with either line ending read
        // alike.
        if (c != '\r')
            line.push_back(static_cast<char>(c));
    }
    // A last line without a break still counts as a line; an empty line inside the file returned
    // true above.
    return !line.empty();
}

// Runs of blanks count as one separator, and leading or trailing blanks give no empty items; a
// blank line gives an empty list.
std::vector<std::string> SplitBlanks(const std::string& line)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing blanks bring the scan to the end of the line with nothing collected, hence the
        // test.
        if (i > start)
            items.push_back(line.substr(start, i - start));
    }
    return items;
}

// The next blank-separated word of the stream; false at the end.
bool ReadWord(std::FILE* stream, std::string& word)
{
    word.clear();
    int c;
    while ((c = std::fgetc(stream)) != EOF && std::isspace(c)) {
    }
    // The blank that ends the word is consumed with it, so after the last word of a line the
    // stream usually stands at the start of the next.
    while (c != EOF && !std::isspace(c)) {
        word.push_back(static_cast<char>(c));
        c = std::fgetc(stream);
    }
    return !word.empty();
}

// The whole text must be a number that fits 32 bits: "12" passes, "12a" and "3000000000" fail.
bool ParseInt(const std::string& text, std::int32_t& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Fortran's D exponent is taken like E; the locale plays no part.
bool ParseReal(std::string text, double& value)
{
    // The text is a copy, so it can be rewritten here: "1.5D+03" becomes "1.5E+03" and reads as
    // 1500.
    std::replace(text.begin(), text.end(), 'D', 'E');
    std::replace(text.begin(), text.end(), 'd', 'e');
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // A number beyond the range of a double fails, as does one with characters left over.
    return result.ec == std::errc() && result.ptr == end;
}

bool ReadIntWord(std::FILE* stream, std::int32_t& value)
{
    std::string word;
    return ReadWord(stream, word) && ParseInt(word, value);
}

bool ReadRealWord(std::FILE* stream, double& value)
{
    std::string word;
    return ReadWord(stream, word) && ParseReal(word, value);
}

// Only the text is lowered, so the word must be given in lower case. It is also found inside a
// longer word.
bool ContainsWordNoCase(std::string text, const char* word)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.find(word) != std::string::npos;
}
} // namespace

template <class V>
void CSparseMatrix::StoreItem(std::vector<V>& target, std::int32_t i, V value) const
{
    std::int32_t place = i;
    if (!positionMap.empty()) {
        // The map is searched for the item number, and the place where it stands is the target:
        // with the map 2 0 1, item 0 goes to place 1. This is a linear search for every item.
        const auto found = std::find(positionMap.begin(), positionMap.end(), i);
        // An item the map does not name is dropped without an error.
        if (found == positionMap.end())
            return;
        place = static_cast<std::int32_t>(found - positionMap.begin());
    }
    if (place >= 0 && static_cast<std::size_t>(place) < target.size())
        target[static_cast<std::size_t>(place)] = value;
}

// Each row is written as a record line with its number, first column and value count, followed by
// the values from its first nonzero to its last. Zeros between the two are written as well. A
// symmetric matrix gives whole rows, the mirrored part included, and ReadProfileText folds them
// back.
void CSparseMatrix::WriteProfileText(std::FILE* stream) const
{
    FilePrintf(stream, "%7d %7d", rows, columnCount);
    WriteExpE(stream, 23, 16, 1.0);
    FilePrintf(stream, "\n");
    std::vector<double> dense(static_cast<std::size_t>(std::max(columnCount, 0)));
    for (std::int32_t i = 0; i < rows; ++i) {
        GetRow(i, dense.data());
        std::int32_t f = -1, l = -1;
        for (std::int32_t j = 0; j < columnCount; ++j)
            if (dense[static_cast<std::size_t>(j)] != 0.0) {
                if (f < 0)
                    f = j;
                l = j;
            }
        if (f < 0) {
            // An empty row still gets its record, with a count of 0 and a first column one past
            // the row count; the reader takes no values for it and so never checks that column.
            FilePrintf(stream, "%7d %7d %7d\n", i + 1, rows + 1, 0);
            continue;
        }
        FilePrintf(stream, "%7d %7d %7d\n", i + 1, f + 1, l - f + 1);
        for (std::int32_t j = f; j <= l; ++j) {
            WriteExpE(stream, 23, 16, dense[static_cast<std::size_t>(j)]);
            // Three values go on a line, counted from the first one of the row. Columns 2 to 6
            // break after column 4 and again after column 6.
            if ((j - f) % 3 == 2 || j == l)
                FilePrintf(stream, "\n");
        }
    }
    // The closing record carries a row number past the last row, which is how the reader knows the
    // end; its single value only completes the record.
    FilePrintf(stream, "%7d %7d %7d\n", rows + 1, 1, 1);
    WriteExpE(stream, 23, 16, 1.0);
    FilePrintf(stream, "\n");
}

// Works word by word, so line breaks carry no meaning. Each false return comes before the matrix
// is changed.
bool CSparseMatrix::ReadProfileText(std::FILE* stream)
{
    std::int32_t n = 0, width = 0;
    double headerScale = 0.0;
    if (!ReadIntWord(stream, n) || !ReadIntWord(stream, width) || !ReadRealWord(stream, headerScale))
        return false;
    if (n < 0 || !CountFitsInFile(stream, n, kProfileRowBytes))
        return false;
    // The values are gathered first: every one takes bytes of the text,
    // whereas the whole triangle of the order it names need not.
    std::vector<CMatrixEntry> entries;
    std::int32_t r = 0, c = 0, m = 0;
    while (ReadIntWord(stream, r) && ReadIntWord(stream, c) && ReadIntWord(stream, m)) {
        double value = 0.0;
        // A row number above the order is the closing record. Its value is read so that the stream
        // stands behind it, and a missing one does no harm.
        if (r > n) {
            ReadRealWord(stream, value);
            break;
        }
        // Stays true when the count runs out and turns false only when a value cannot be read,
        // which tells a complete row from a broken one.
        bool whole = true;
        for (std::int32_t k = 0; k < m && (whole = ReadRealWord(stream, value)); ++k) {
            // Formed in 64 bits, since first column plus offset may exceed 32 bits for numbers
            // taken from a text.
            const std::int64_t column = static_cast<std::int64_t>(c) - 1 + k;
            if (r < 1 || column < 0 || column >= n)
                return false;
            const auto i = static_cast<std::int32_t>(r - 1), j = static_cast<std::int32_t>(column);
            // Both halves of a symmetric matrix fold onto the upper triangle: row 3, column 1
            // becomes (0, 2), the same position as row 1, column 3. The one read later wins in
            // BuildFromEntries.
            entries.push_back({std::min(i, j), std::max(i, j), value});
        }
        if (!whole)
            break;
    }
    if (!BuildFromEntries(n, n, true, entries))
        return false;
    // Set only after the build has succeeded, so a failed read keeps the former scale.
    scale = headerScale;
    return true;
}

// The size line with the entry count comes before the entries, so the rows are expanded twice:
// once to count, once to write.
void CSparseMatrix::WriteMatrixMarket(std::FILE* stream) const
{
    FilePrintf(stream, "%%%%MatrixMarket matrix coordinate real %s\n", IsSymmetric() ? "symmetric" : "general");
    std::vector<double> dense(static_cast<std::size_t>(std::max(columnCount, 0)));
    std::int64_t count = 0;
    for (std::int32_t i = 0; i < rows; ++i) {
        GetRow(i, dense.data());
        // Both passes must start at the same column and skip the same zeros, or the count would
        // not match the list.
        for (std::int32_t j = FirstDumpColumn(i); j < columnCount; ++j)
            count += dense[static_cast<std::size_t>(j)] != 0.0 ? 1 : 0;
    }
    FilePrintf(stream, "%d %d %lld\n", rows, columnCount, static_cast<long long>(count));
    for (std::int32_t i = 0; i < rows; ++i) {
        GetRow(i, dense.data());
        for (std::int32_t j = FirstDumpColumn(i); j < columnCount; ++j) {
            const double value = dense[static_cast<std::size_t>(j)];
            if (value == 0.0)
                continue;
            FilePrintf(stream, "%d %d ", i + 1, j + 1);
            WriteExpE(stream, 14, 8, value);
            FilePrintf(stream, "\n");
        }
    }
}

// Gathers the entries in a list and hands them to BuildFromEntries, so the matrix stays as it was
// when the text is refused.
bool CSparseMatrix::ReadMatrixMarket(std::FILE* stream)
{
    std::string line;
    bool sawHeader = false, symmetric = false;
    while (ReadTextLine(stream, line)) {
        // The first line without a percent sign is taken as the size line; an empty line ends the
        // scan as well and then fails the size test.
        if (line.empty() || line[0] != '%')
            break;
        // The banner names the symmetry; files without one were symmetric.
        sawHeader = true;
        symmetric = symmetric || ContainsWordNoCase(line, "symmetric");
    }
    const std::vector<std::string> size = SplitBlanks(line);
    std::int32_t rowCount = 0, columnsOfRow = 0, count = 0;
    if (size.size() < 3 || !ParseInt(size[0], rowCount) || !ParseInt(size[1], columnsOfRow) ||
        !ParseInt(size[2], count))
        return false;
    if (!sawHeader)
        symmetric = true;
    // The writers expand a row whole, so neither side may run past the
    // file: a row of 210 million columns would take 1.7 GB.
    if (count < 0 || rowCount < 0 || !CountFitsInFile(stream, count, kMarketEntryBytes) ||
        !CountFitsInFile(stream, rowCount, 1) || !CountFitsInFile(stream, columnsOfRow, 1))
        return false;
    // A symmetric matrix is square, so its row count also bounds the columns.
    const std::int32_t columnTotal = symmetric ? rowCount : columnsOfRow;
    std::vector<CMatrixEntry> entries;
    for (std::int32_t k = 0; k < count && ReadTextLine(stream, line); ++k) {
        const std::vector<std::string> items = SplitBlanks(line);
        std::int32_t r = 0, c = 0;
        double value = 0.0;
        // A line that does not parse ends the list, and the entries before it still make a matrix.
        // A well-formed line with an index outside the matrix refuses the whole text instead.
        if (items.size() < 3 || !ParseInt(items[0], r) || !ParseInt(items[1], c) || !ParseReal(items[2], value))
            break;
        if (r < 1 || r > rowCount || c < 1 || c > columnTotal)
            return false;
        --r;
        --c;
        // Symmetric entries may come from either triangle: 3 1 and 1 3 both end as (0, 2).
        entries.push_back(symmetric ? CMatrixEntry{std::min(r, c), std::max(r, c), value} : CMatrixEntry{r, c, value});
    }
    return BuildFromEntries(rowCount, columnTotal, symmetric, entries);
}

void CSparseMatrix::WriteHarwellBoeing(std::FILE* stream) const
{
    // A general matrix goes by columns, as its type says; a symmetric one's
    // upper triangle by rows already is its lower triangle by columns.
    std::vector<std::int32_t> starts = rowStarts, indices = columns;
    std::vector<double> items = values;
    std::int32_t pointerCount = rows + 1;
    if (!IsSymmetric()) {
        pointerCount = columnCount + 1;
        // Turns rows into columns with a counting sort: count per column, sum up to starts, then
        // place each entry. A full 2 x 2 matrix with the rows a b and c d gets the starts 0 2 4,
        // the row indices 0 1 0 1 and the values a c b d.
        starts.assign(static_cast<std::size_t>(pointerCount), 0);
        for (std::int32_t c : columns)
            if (c >= 0 && c < columnCount)
                ++starts[static_cast<std::size_t>(c) + 1];
        for (std::int32_t j = 0; j < columnCount; ++j)
            starts[static_cast<std::size_t>(j) + 1] += starts[static_cast<std::size_t>(j)];
        // A moving copy of the starts gives the next free place of each column, while the starts
        // themselves stay intact for the output.
        std::vector<std::int32_t> next(starts.begin(), starts.end() - 1);
        for (std::int32_t i = 0; i < rows && !rowStarts.empty(); ++i)
            for (std::int32_t k = rowStarts[static_cast<std::size_t>(i)];
                 k < rowStarts[static_cast<std::size_t>(i) + 1] && k < entryCount; ++k) {
                const std::int32_t c = columns[static_cast<std::size_t>(k)];
                if (c < 0 || c >= columnCount)
                    continue;
                const std::int32_t place = next[static_cast<std::size_t>(c)]++;
                indices[static_cast<std::size_t>(place)] = i;
                items[static_cast<std::size_t>(place)] = values[static_cast<std::size_t>(k)];
            }
    }
    // A symmetric matrix without entries has no row starts; zeros stand in and print as 1, which
    // marks every row as empty.
    if (starts.empty())
        starts.assign(static_cast<std::size_t>(std::max(pointerCount, 0)), 0);
    FilePrintf(stream, "Stiffness matrix from VELTOR SUB  file dumped into Harwell-Boeing format\n");
    // These are line counts: total, pointers, indices, values and right-hand sides. With one item
    // to a line they equal the item counts: a full symmetric order 3 has 4 pointers and 6 entries,
    // so 4 + 12 = 16 lines in total.
    FilePrintf(stream, "%14d%14d%14d%14d%14d\n", pointerCount + 2 * entryCount, pointerCount, entryCount, entryCount,
               0);
    FilePrintf(stream, "%3s           %14d%14d%14d%14d\n", IsSymmetric() ? "RSA" : "RUA", rows, columnCount,
               entryCount, 0);
    FilePrintf(stream, "(I14)           (I14)           (d25.15)            (d25.15)\n");
    // Pointers and indices are 0-based in memory and 1-based in the file; the reader subtracts the
    // 1 again.
    for (std::int32_t start : starts)
        FilePrintf(stream, "%14d\n", start + 1);
    for (std::int32_t index : indices)
        FilePrintf(stream, "%14d\n", index + 1);
    for (double value : items) {
        WriteExpD(stream, 25, 15, value);
        FilePrintf(stream, "\n");
    }
}

// Reads the header, then pointers, indices and values with one item to a line, and for a general
// matrix turns the columns back into rows.
bool CSparseMatrix::ReadHarwellBoeing(std::FILE* stream)
{
    std::string line;
    std::vector<std::string> counts, sizes;
    // The first line is a title and is read only to reach the counts on the second.
    if (!ReadTextLine(stream, line) || !ReadTextLine(stream, line))
        return false;
    counts = SplitBlanks(line);
    if (!ReadTextLine(stream, line))
        return false;
    sizes = SplitBlanks(line);
    std::int32_t valueLines = 0, rhsLines = 0, rowCount = 0, columnsOfRow = 0, entries = 0;
    if (counts.size() < 5 || sizes.size() < 4 || !ParseInt(counts[3], valueLines) || !ParseInt(counts[4], rhsLines) ||
        !ParseInt(sizes[1], rowCount) || !ParseInt(sizes[2], columnsOfRow) || !ParseInt(sizes[3], entries))
        return false;
    // The second letter of the type decides: U means a general matrix stored by columns, anything
    // else is taken as symmetric.
    const bool general = sizes[0].size() >= 2 && std::toupper(static_cast<unsigned char>(sizes[0][1])) == 'U';
    const std::int32_t pointerCount = general ? columnsOfRow : rowCount;
    // The largest 32-bit number is refused as a pointer count because one more pointer than that
    // is read below.
    if (rowCount < 0 || columnsOfRow < 0 || entries < 0 || pointerCount == std::numeric_limits<std::int32_t>::max())
        return false;
    // Pointers, indices and, if present, values each take a line. Order 3 with 6 entries and
    // values makes 4 + 12 = 16 lines, so at least 32 bytes.
    const std::int64_t lines = static_cast<std::int64_t>(pointerCount) + 1 + entries * (valueLines > 0 ? 2LL : 1LL);
    if (!CountFitsInFile(stream, lines, kBoeingItemBytes))
        return false;
    // The format line is skipped, since items are read by line and not by the widths it names. A
    // file with right-hand sides has one more header line.
    ReadTextLine(stream, line);
    if (rhsLines != 0)
        ReadTextLine(stream, line);
    // The members are set before the items are read, so unlike in the other two text readers a
    // false return further down does not keep the former matrix.
    flags = general ? 0 : kSymmetric;
    rows = rowCount;
    columnCount = columnsOfRow;
    entryCount = entries;
    Allocate();
    // One reader serves all three lists; the target's element type decides whether whole or real
    // numbers are parsed. Only the first word of a line counts, and a line that cannot be read
    // stops the list.
    const auto readItems = [&](auto& target, std::int32_t n, auto parse) {
        for (std::int32_t i = 0; i < n; ++i) {
            typename std::decay_t<decltype(target)>::value_type value{};
            if (!ReadTextLine(stream, line) || !parse(SplitBlanks(line), value))
                return false;
            StoreItem(target, i, value);
        }
        return true;
    };
    const auto asInt = [](const std::vector<std::string>& items, std::int32_t& value) {
        if (items.empty() || !ParseInt(items[0], value))
            return false;
        value -= 1;
        return true;
    };
    const auto asReal = [](const std::vector<std::string>& items, double& value) {
        return !items.empty() && ParseReal(items[0], value);
    };
    std::vector<std::int32_t> pointers(static_cast<std::size_t>(pointerCount) + 1, 0);
    // No entries means no arrays, the state Allocate has just left, so the pointers need not be
    // read.
    if (entries == 0)
        return true;
    if (!readItems(pointers, pointerCount + 1, asInt) || !readItems(columns, entries, asInt))
        return false;
    // A file without value lines gives the pattern alone; the values then stay at the zeros
    // Allocate set.
    if (valueLines > 0 && !readItems(values, entries, asReal))
        return false;
    // Columns of the lower triangle are rows of the upper one, so the pointers and indices already
    // have the stored form.
    if (!general) {
        rowStarts = pointers;
        return true;
    }
    // Column pointers and row indices become row starts and columns.
    for (std::int32_t j = 0; j < pointerCount; ++j) {
        // Rising pointers within the entry count keep the loops below inside the arrays and make
        // them visit an entry at most once, so no row receives more than was counted for it.
        const std::int32_t a = pointers[static_cast<std::size_t>(j)], b = pointers[static_cast<std::size_t>(j) + 1];
        if (a < 0 || b < a || b > entries)
            return false;
    }
    std::vector<std::int32_t> starts(static_cast<std::size_t>(rowCount) + 1, 0);
    // At this point the column array still holds the row indices of the file; counting them gives
    // the length of each row.
    for (std::int32_t r : columns) {
        if (r < 0 || r >= rowCount)
            return false;
        ++starts[static_cast<std::size_t>(r) + 1];
    }
    for (std::int32_t i = 0; i < rowCount; ++i)
        starts[static_cast<std::size_t>(i) + 1] += starts[static_cast<std::size_t>(i)];
    std::vector<std::int32_t> next(starts.begin(), starts.end() - 1), newColumns(columns.size());
    std::vector<double> newValues(values.size());
    // Going through the file's columns in rising order leaves each row's columns rising too, as
    // the search in IndexOf requires.
    for (std::int32_t j = 0; j < pointerCount; ++j)
        for (std::int32_t k = pointers[static_cast<std::size_t>(j)]; k < pointers[static_cast<std::size_t>(j) + 1]; ++k) {
            const std::int32_t place = next[static_cast<std::size_t>(columns[static_cast<std::size_t>(k)])]++;
            newColumns[static_cast<std::size_t>(place)] = j;
            newValues[static_cast<std::size_t>(place)] = values[static_cast<std::size_t>(k)];
        }
    // The arrays are replaced only now because the loop above still reads the old columns and
    // values.
    rowStarts = std::move(starts);
    columns = std::move(newColumns);
    values = std::move(newValues);
    return true;
}

// Zeros are written too, because the values carry no indices and only their order tells where they
// belong. A symmetric order 3 gives 3 + 2 + 1 = 6 values, a general 3 x 3 matrix 9.
void CSparseMatrix::WriteDenseValues(std::FILE* stream) const
{
    FilePrintf(stream, "%d %d\n", rows, columnCount);
    std::vector<double> dense(static_cast<std::size_t>(std::max(columnCount, 0)));
    for (std::int32_t i = 0; i < rows; ++i) {
        GetRow(i, dense.data());
        for (std::int32_t j = FirstDumpColumn(i); j < columnCount; ++j) {
            WriteExpD(stream, 25, 15, dense[static_cast<std::size_t>(j)]);
            FilePrintf(stream, "\n");
        }
    }
}
