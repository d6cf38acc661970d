/*
 * Builds, searches, compares and stores a matrix kept as three parallel pieces: the values, the
 * column of each value, and the row starts that cut both lists into rows. Allocate sizes these
 * arrays from the entry count and row count, so both must be set before it runs; the Init methods,
 * BuildFromEntries and Read work in that order. IndexOf turns a position into an array index for
 * At, while GetRow expands a whole row and tolerates missing or odd entries. With no entries all
 * three arrays are empty, which the lookups test first.
 */
#include "SparseMatrix.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "FileBlocks.h"
#include "RecordIO.h"
#include "TextError.h"

namespace {
// Write and Read must share this threshold: the four leading integers do not tell whether row
// starts follow the columns.
constexpr int kRowStartVersion = 201304;
// Entry counts and row starts are 32-bit, which bounds a full symmetric layout at order 65535
// (2147450880 entries); order 65536 would need 2147516416.
constexpr std::int64_t kMaxEntries = std::numeric_limits<std::int32_t>::max();
// Entries a full layout may have whatever the text gives (12 MB).
constexpr std::int64_t kFullLayoutFloor = 1 << 20;
} // namespace

void CSparseMatrix::Allocate()
{
    values.clear();
    columns.clear();
    rowStarts.clear();
    // The row starts stay empty too, so code that reads them must test for that even when rows is
    // above 0.
    if (entryCount == 0)
        return;
    values.assign(static_cast<std::size_t>(entryCount), 0.0);
    // Column -1 marks an entry without a position; GetRow passes over it.
    columns.assign(static_cast<std::size_t>(entryCount), -1);
    rowStarts.assign(static_cast<std::size_t>(rows) + 1, 0);
}

// Row i starts at its diagonal. For n = 3 the columns become 0 1 2 1 2 2 and the row starts 0 3 5
// 6.
bool CSparseMatrix::InitFullSymmetric(std::int32_t n)
{
    const std::int64_t entries = static_cast<std::int64_t>(n) * (static_cast<std::int64_t>(n) + 1) / 2;
    // The sign needs its own test, since a negative order can give a positive count: -5 * -4 / 2
    // is 10.
    if (n < 0 || entries > kMaxEntries)
        return false;
    rows = columnCount = n;
    entryCount = static_cast<std::int32_t>(entries);
    flags = kSymmetric;
    Allocate();
    if (entryCount == 0)
        return true;
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        rowStarts[static_cast<std::size_t>(i)] = k;
        for (std::int32_t j = i; j < n; ++j)
            columns[static_cast<std::size_t>(k++)] = j;
    }
    // The closing start lets row i always end at start i + 1, the last row included.
    rowStarts[static_cast<std::size_t>(n)] = k;
    return true;
}

// Every row lists every column: 2 x 3 gives the columns 0 1 2 0 1 2 and the row starts 0 3 6.
bool CSparseMatrix::InitFull(std::int32_t rowCount, std::int32_t columnsOfRow)
{
    const std::int64_t entries = static_cast<std::int64_t>(rowCount) * columnsOfRow;
    if (rowCount < 0 || columnsOfRow < 0 || entries > kMaxEntries)
        return false;
    rows = rowCount;
    columnCount = columnsOfRow;
    entryCount = static_cast<std::int32_t>(entries);
    flags = 0;
    Allocate();
    // A 4 x 0 matrix keeps its 4 rows but has no arrays, so there is no start to fill in.
    if (entryCount == 0)
        return true;
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < rows; ++i) {
        rowStarts[static_cast<std::size_t>(i)] = k;
        for (std::int32_t j = 0; j < columnCount; ++j)
            columns[static_cast<std::size_t>(k++)] = j;
    }
    rowStarts[static_cast<std::size_t>(rows)] = k;
    return true;
}

// Changes the two sizes alone; the entry count and the arrays stay as they were.
void CSparseMatrix::SetSize(std::int32_t rowCount, std::int32_t columnsOfRow)
{
    rows = rowCount;
    columnCount = columnsOfRow;
}

void CSparseMatrix::Clear()
{
    values.clear();
    columns.clear();
    rowStarts.clear();
    rows = 0;
    entryCount = 0;
    flags = 0;
}

std::int64_t CSparseMatrix::IndexOf(std::int32_t row, std::int32_t column) const
{
    if (row < 0 || row >= rows || column < 0 || column >= columnCount || rowStarts.empty())
        return -1;
    std::int32_t r = row, c = column, first = 0;
    // Only the upper triangle is stored, so (2, 1) is looked up as (1, 2). In the full layout of
    // order 3, row 1 starts at 3 and its first column is 1, which gives index 3 + (2 - 1) = 4.
    if (IsSymmetric()) {
        r = std::min(row, column);
        c = std::max(row, column);
        first = r;
    }
    const std::int64_t a = rowStarts[static_cast<std::size_t>(r)];
    const std::int64_t b = rowStarts[static_cast<std::size_t>(r) + 1];
    // The full layouts put the column at a known place; a layout of the
    // entries a file gave holds each row's columns in order.
    const std::int64_t guess = a + (c - first);
    if (guess >= 0 && guess < entryCount && columns[static_cast<std::size_t>(guess)] == c)
        return guess;
    // Row starts can come from a file, so they are checked before they become iterators.
    if (a < 0 || b > entryCount || a > b)
        return -1;
    const auto begin = columns.begin() + a, end = columns.begin() + b;
    const auto found = std::lower_bound(begin, end, c);
    return found != end && *found == c ? found - columns.begin() : -1;
}

// Sorts the caller's list in place, drops repeated positions, then picks one of two layouts. It
// returns false only before the matrix is touched.
bool CSparseMatrix::BuildFromEntries(std::int32_t rowCount, std::int32_t columnsOfRow, bool symmetric,
                                     std::vector<CMatrixEntry>& entries)
{
    // Later entries of a position replace earlier ones, as stores would.
    std::stable_sort(entries.begin(), entries.end(), [](const CMatrixEntry& x, const CMatrixEntry& y) {
        return x.row != y.row ? x.row < y.row : x.column < y.column;
    });
    std::vector<CMatrixEntry> kept;
    kept.reserve(entries.size());
    // Only the last of a run of equal positions is kept: (0,1) = 5 followed by (0,1) = 7 leaves 7.
    // This relies on the sort being stable.
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (k + 1 == entries.size() || entries[k + 1].row != entries[k].row ||
            entries[k + 1].column != entries[k].column)
            kept.push_back(entries[k]);
    if (static_cast<std::int64_t>(kept.size()) > kMaxEntries || rowCount < 0 || columnsOfRow < 0)
        return false;
    // The full layout when it is small or the text gave as many values:
    // it then costs no more than the text itself.
    const std::int64_t full = symmetric ? static_cast<std::int64_t>(rowCount) * (rowCount + 1) / 2
                                        : static_cast<std::int64_t>(rowCount) * columnsOfRow;
    // A symmetric order of 1447 needs 1047628 entries and is laid out in full; order 2000 needs
    // 2001000, so a text of 5000 entries takes the compact layout below.
    if (full <= std::max<std::int64_t>(kFullLayoutFloor, static_cast<std::int64_t>(entries.size())) &&
        (symmetric ? InitFullSymmetric(rowCount) : InitFull(rowCount, columnsOfRow))) {
        for (const CMatrixEntry& e : kept)
            At(e.row, e.column) = e.value;
        return true;
    }
    // The compact layout takes the sorted entries as they are, which leaves each row's columns
    // rising as the binary search in IndexOf needs.
    rows = rowCount;
    columnCount = columnsOfRow;
    flags = symmetric ? kSymmetric : 0;
    entryCount = static_cast<std::int32_t>(kept.size());
    Allocate();
    if (entryCount == 0)
        return true;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        values[k] = kept[k].value;
        columns[k] = kept[k].column;
        ++rowStarts[static_cast<std::size_t>(kept[k].row) + 1];
    }
    // The counts were put one place late, so a running sum makes them starts: entries in rows 0, 0
    // and 2 of three count as 0 2 0 1 and become 0 2 2 3.
    for (std::int32_t i = 0; i < rows; ++i)
        rowStarts[static_cast<std::size_t>(i) + 1] += rowStarts[static_cast<std::size_t>(i)];
    return true;
}

// A position the compact layout does not hold throws here, although GetRow gives 0 for it; storing
// through At cannot add an entry.
double& CSparseMatrix::At(std::int32_t row, std::int32_t column)
{
    const std::int64_t index = IndexOf(row, column);
    if (index < 0)
        ThrowText("Нарушение границ массива");
    return values[static_cast<std::size_t>(index)];
}

double CSparseMatrix::At(std::int32_t row, std::int32_t column) const
{
    // Dropping const is harmless because the lookup changes nothing and the value is returned by
    // copy.
    return const_cast<CSparseMatrix*>(this)->At(row, column);
}

bool CSparseMatrix::GetRow(std::int32_t row, double* dense) const
{
    // Zeros go in first, so absent entries and a row outside the matrix read as 0.
    std::fill(dense, dense + std::max(columnCount, 0), 0.0);
    if (row < 0 || row >= rows || rowStarts.empty())
        return true;
    // Arrays read from a file are not trusted to stay inside the matrix.
    const auto inEntries = [&](std::int32_t k) { return k >= 0 && k <= entryCount; };
    const std::int32_t first = rowStarts[static_cast<std::size_t>(row)];
    const std::int32_t last = rowStarts[static_cast<std::size_t>(row) + 1];
    if (inEntries(first) && inEntries(last))
        for (std::int32_t k = first; k < last; ++k) {
            const std::int32_t c = columns[static_cast<std::size_t>(k)];
            if (c >= 0 && c < columnCount)
                dense[c] = values[static_cast<std::size_t>(k)];
        }
    if (!IsSymmetric())
        return true;
    // The part left of the diagonal is stored in the rows above, as column `row` of each row k.
    // For row 2 of a full order 3 it is found at 0 + 2 and 3 + 1.
    for (std::int32_t k = 0; k < row && k < columnCount; ++k) {
        const std::int32_t a = rowStarts[static_cast<std::size_t>(k)];
        const std::int32_t b = rowStarts[static_cast<std::size_t>(k) + 1];
        if (!inEntries(a) || !inEntries(b))
            continue;
        // The full layout puts (k, row) at a known place; search otherwise.
        const std::int64_t guess = static_cast<std::int64_t>(a) + (row - k);
        // The bound is the end of row k, since in a compact layout the guessed place may belong to
        // a later row.
        if (guess < b && columns[static_cast<std::size_t>(guess)] == row) {
            dense[k] = values[static_cast<std::size_t>(guess)];
            continue;
        }
        for (std::int32_t p = a; p < b; ++p)
            if (columns[static_cast<std::size_t>(p)] == row) {
                dense[k] = values[static_cast<std::size_t>(p)];
                break;
            }
    }
    return true;
}

// The copy constructor comes through here as well, so a copy starts with scale 1 and an empty
// position map whatever the source has.
CSparseMatrix& CSparseMatrix::Assign(const CSparseMatrix& other)
{
    if (&other == this)
        return *this;
    entryCount = other.entryCount;
    flags = other.flags;
    rows = other.rows;
    columnCount = other.columnCount;
    values = other.values;
    columns = other.columns;
    rowStarts = other.rowStarts;
    return *this;
}

// Compares what is stored, exactly and without tolerance: a zero kept as an entry on one side and
// absent on the other makes the matrices differ.
bool CSparseMatrix::IsEqual(const CSparseMatrix& other) const
{
    return flags == other.flags && rows == other.rows && columnCount == other.columnCount &&
           entryCount == other.entryCount && values == other.values && columns == other.columns;
}

// The order of the fields is the one Read expects; a change here needs the same change there.
void CSparseMatrix::Write(std::FILE* stream, int version) const
{
    WriteRecordInt(stream, flags);
    WriteRecordInt(stream, rows);
    WriteRecordInt(stream, columnCount);
    WriteRecordInt(stream, entryCount);
    WriteFileBlock(stream, values.data(), values.size() * sizeof(double));
    WriteFileBlock(stream, columns.data(), columns.size() * 4);
    if (version >= kRowStartVersion && !rowStarts.empty())
        WriteFileBlock(stream, rowStarts.data(), rowStarts.size() * 4);
}

bool CSparseMatrix::Read(std::FILE* stream, int version)
{
    try {
        const std::int32_t newFlags = ReadRecordInt(stream);
        const std::int32_t newRows = ReadRecordInt(stream);
        const std::int32_t newColumns = ReadRecordInt(stream);
        const std::int32_t newEntries = ReadRecordInt(stream);
        if (newRows < 0 || newRows == std::numeric_limits<std::int32_t>::max() || newColumns < 0 || newEntries < 0)
            ThrowText("Нарушение дипазона");
        const bool withStarts = version >= kRowStartVersion && newEntries != 0;
        // The row starts of an old file are not stored, so their count must
        // stay within the stored entries.
        if (newEntries != 0 && !withStarts && newRows > newEntries)
            ThrowText("Нарушение дипазона");
        // An entry takes 12 bytes, a double and a 32-bit column; 10 entries in 4 rows with starts
        // need 120 + 20 = 140 bytes. The check comes before Allocate, so a damaged count does not
        // lead to a huge allocation.
        const std::int64_t bytes = static_cast<std::int64_t>(newEntries) * 12 +
                                   (withStarts ? (static_cast<std::int64_t>(newRows) + 1) * 4 : 0);
        if (!CountFitsInFile(stream, bytes, 1))
            ThrowText("Не достаточная длина буфера");
        flags = newFlags;
        rows = newRows;
        columnCount = newColumns;
        entryCount = newEntries;
        Allocate();
        ReadFileBlock(stream, values.data(), values.size() * sizeof(double));
        ReadFileBlock(stream, columns.data(), columns.size() * 4);
        if (withStarts)
            ReadFileBlock(stream, rowStarts.data(), rowStarts.size() * 4);
    } catch (const std::exception&) {
        // A failed allocation lands here too, as it is a standard exception. The flags return to
        // the symmetric default after Clear has zeroed them.
        Clear();
        flags = kSymmetric;
        return false;
    }
    return true;
}
