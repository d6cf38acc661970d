#pragma once
// A matrix of doubles in compressed rows. A symmetric matrix keeps only its
// upper triangle. The binary and Harwell-Boeing readers take the layout the
// file gives; the other text readers build a full layout (every column of a
// row, or every column from the diagonal on), whose positions are found
// without a search, unless a short text names a large order: its entries
// alone are kept then, so that no text asks for more than it holds.
#include <cstdint>
#include <cstdio>
#include <vector>

// One value a text gives, 0-based.
struct CMatrixEntry {
    std::int32_t row;
    std::int32_t column;
    double value;
};

class CSparseMatrix {
public:
    static constexpr std::int32_t kSymmetric = 1;

    CSparseMatrix() = default;
    CSparseMatrix(const CSparseMatrix& other) { Assign(other); }
    CSparseMatrix& operator=(const CSparseMatrix& other) { return Assign(other); }

    bool IsSymmetric() const { return (flags & kSymmetric) != 0; }
    std::int32_t GetEntryCount() const { return entryCount; }
    std::int32_t GetRows() const { return rows; }
    std::int32_t GetColumns() const { return columnCount; }

    // Fresh arrays for the current entry count and rows: values 0, columns
    // -1, row starts 0; none with no entries.
    void Allocate();
    // The symmetric layout of order n, all values 0; false (nothing changed)
    // when n(n+1)/2 does not fit 32 bits.
    bool InitFullSymmetric(std::int32_t n);
    // The full layout of rows x columns, all values 0; false when too large.
    bool InitFull(std::int32_t rowCount, std::int32_t columns);
    void SetSize(std::int32_t rowCount, std::int32_t columns);
    // Releases the arrays; rows, entries and flags 0, the column count stays.
    void Clear();

    // 0-based; outside the matrix or its entries throws "Нарушение границ массива".
    double& At(std::int32_t row, std::int32_t column);
    double At(std::int32_t row, std::int32_t column) const;
    // The row expanded into `dense` (column-count long), the mirrored lower
    // part included for a symmetric matrix.
    bool GetRow(std::int32_t row, double* dense) const;

    // Entries, flags and sizes; scale and position map stay.
    CSparseMatrix& Assign(const CSparseMatrix& other);
    bool IsEqual(const CSparseMatrix& other) const;
    bool Differs(const CSparseMatrix& other) const { return !IsEqual(other); }

    // Flags, sizes, values, columns and, from 201304 on, the row starts.
    void Write(std::FILE* stream, int version) const;
    // False on a short read or on counts the file cannot hold, the matrix
    // then left empty.
    bool Read(std::FILE* stream, int version);

    void WriteProfileText(std::FILE* stream) const;
    // False when the header cannot be read or names no order that fits; the
    // values read before a line that does not match stay.
    bool ReadProfileText(std::FILE* stream);
    // The standard coordinate form: symmetric upper triangle or general.
    void WriteMatrixMarket(std::FILE* stream) const;
    bool ReadMatrixMarket(std::FILE* stream);
    void WriteHarwellBoeing(std::FILE* stream) const;
    bool ReadHarwellBoeing(std::FILE* stream);
    void WriteDenseValues(std::FILE* stream) const;

    double scale = 1.0;
    std::vector<std::int32_t> positionMap; // empty: item i goes to position i

private:
    // The full layout holding the entries given (folded into the upper
    // triangle when symmetric), or, when that layout is large and the
    // entries few, the rows of those entries alone in column order; false
    // when they cannot be counted in 32 bits.
    bool BuildFromEntries(std::int32_t rowCount, std::int32_t columnsOfRow, bool symmetric,
                          std::vector<CMatrixEntry>& entries);
    // The index of (row, column), -1 outside the matrix or its entries.
    std::int64_t IndexOf(std::int32_t row, std::int32_t column) const;
    // The first column a dump writes of a row.
    std::int32_t FirstDumpColumn(std::int32_t row) const { return IsSymmetric() ? row : 0; }
    // Item i of a list read from a file, through the position map.
    template <class V>
    void StoreItem(std::vector<V>& target, std::int32_t i, V value) const;

    std::int32_t entryCount = 0;
    std::vector<double> values;
    std::vector<std::int32_t> rowStarts;
    std::vector<std::int32_t> columns;
    std::int32_t rows = 0;
    std::int32_t columnCount = 0;
    std::int32_t flags = kSymmetric;
};
