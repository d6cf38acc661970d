#pragma once
// The node arrays of the elbow and joint builders: one row a position round
// the circumference, one entry a position through the wall. Every access is
// checked; the array owns its storage, never the nodes.
#include <cstdint>
#include <vector>

#include "NodeGrid.h"
#include "TextError.h"

class CNodeRowArray {
public:
    // The same count keeps every row and node; another one gives as many
    // empty rows.
    void Resize(std::int32_t n)
    {
        if (n == count)
            return;
        rows.clear();
        count = n > 0 ? n : 0;
        rows.resize(static_cast<std::size_t>(count));
    }
    // Every row n entries long, all null.
    void ResizeRows(std::int32_t n)
    {
        for (CNodeLine& row : rows) {
            row.Resize(n);
            for (std::int32_t j = 0; j < row.GetCount(); ++j)
                row.At(j) = nullptr;
        }
    }
    CNodeLine& Row(std::int32_t i)
    {
        Check(i);
        return rows[static_cast<std::size_t>(i)];
    }
    const CNodeLine& Row(std::int32_t i) const
    {
        Check(i);
        return rows[static_cast<std::size_t>(i)];
    }
    CGridNode*& At(std::int32_t i, std::int32_t j) { return Row(i).At(j); }
    CGridNode* At(std::int32_t i, std::int32_t j) const { return Row(i).At(j); }
    // Every pointer of the other array, row by row.
    void TakeAll(const CNodeRowArray& other)
    {
        Resize(other.count);
        for (std::int32_t i = 0; i < count; ++i)
            rows[static_cast<std::size_t>(i)].Assign(other.rows[static_cast<std::size_t>(i)]);
    }
    void Release()
    {
        rows.clear();
        count = 0;
    }
    std::int32_t GetCount() const { return count; }

private:
    void Check(std::int32_t i) const
    {
        if (i < 0 || i >= count)
            ThrowText("Нарушение дипазона");
    }
    std::vector<CNodeLine> rows;
    std::int32_t count = 0;
};
