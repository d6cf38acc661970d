#pragma once
// The mesh builders' arrays of FE node pointers: a grid of rows by columns
// and a line, every entry checked on access. Both own their storage, never
// the nodes.
#include <cstdint>
#include <vector>

#include "TextError.h"

class CGridNode;

class CNodeGrid {
public:
    CNodeGrid() = default;
    CNodeGrid(std::int32_t rowCount, std::int32_t colCount) { SetSize(rowCount, colCount); }

    // Fresh storage of the two sizes, every entry null; given stays.
    void SetSize(std::int32_t rowCount, std::int32_t colCount)
    {
        Release();
        if (rowCount <= 0 || colCount < 0)
            return;
        // A grid of rows without columns keeps its row count; every access
        // still fails.
        rows = rowCount;
        cols = colCount;
        cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), nullptr);
    }
    // A new row count re-makes the grid empty with the columns it had; the
    // same count keeps it as it is.
    void SetRowCount(std::int32_t rowCount)
    {
        if (rowCount != rows)
            SetSize(rowCount, cols);
    }
    CGridNode*& At(std::int32_t i, std::int32_t j)
    {
        Check(i, j);
        return cells[Slot(i, j)];
    }
    CGridNode* At(std::int32_t i, std::int32_t j) const
    {
        Check(i, j);
        return cells[Slot(i, j)];
    }
    // Entry by entry; sizes taken from the source.
    CNodeGrid(const CNodeGrid& source) { Assign(source); }
    CNodeGrid& operator=(const CNodeGrid& source) { return Assign(source); }
    CNodeGrid& Assign(const CNodeGrid& source)
    {
        if (&source != this) {
            rows = source.rows;
            cols = source.cols;
            cells = source.cells;
        }
        return *this;
    }
    void Transpose()
    {
        std::vector<CGridNode*> turned(cells.size(), nullptr);
        for (std::int32_t i = 0; i < rows; ++i)
            for (std::int32_t j = 0; j < cols; ++j)
                turned[static_cast<std::size_t>(j) * static_cast<std::size_t>(rows) + static_cast<std::size_t>(i)] =
                    cells[Slot(i, j)];
        cells.swap(turned);
        std::swap(rows, cols);
    }
    // Empty again; the nodes are not touched and given stays.
    void Release()
    {
        rows = 0;
        cols = 0;
        cells.clear();
    }
    std::int32_t GetRows() const { return rows; }
    std::int32_t GetCols() const { return cols; }

    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t given = 0; // 1: the nodes exist already and are reused

private:
    void Check(std::int32_t i, std::int32_t j) const
    {
        if (i < 0 || i >= rows || j < 0 || j >= cols)
            ThrowText("Индекс вне диапазона");
    }
    std::size_t Slot(std::int32_t i, std::int32_t j) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(j);
    }
    std::vector<CGridNode*> cells;
};

class CNodeLine {
public:
    CNodeLine() = default;

    // Keeps the first min(old, n) entries; the new ones are null.
    void Resize(std::int32_t n);
    CGridNode*& At(std::int32_t i);
    CGridNode* At(std::int32_t i) const;
    CNodeLine& Assign(const CNodeLine& source);
    std::int32_t GetCount() const { return count; }

    std::int32_t count = 0;

private:
    std::vector<CGridNode*> items;
};
