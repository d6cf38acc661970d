#pragma once
// A table of double arrays with a fixed row width; stores itself in a byte
// buffer as the row count, the width, then the values of every row in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "DoubleArray.h"

class CByteBuffer;

class CDoubleTable {
public:
    explicit CDoubleTable(std::int32_t width = 0) : m_Width(width) {}

    // Drops every row; the width stays.
    void Clear();
    // A changed row count starts all rows anew at width zeros; an unchanged one
    // keeps the rows that already hold width values.
    void SetRowCount(std::int32_t rowCount);
    std::int32_t GetRowCount() const { return std::int32_t(m_Rows.size()); }
    std::int32_t GetWidth() const { return m_Width; }

    // An index outside the table throws "Нарушение дипазона".
    CDoubleArray& operator[](std::int32_t index);
    const CDoubleArray& operator[](std::int32_t index) const;

    // Same row count and bytewise equal rows; the width is not compared.
    bool operator==(const CDoubleTable& other) const;

    // The values alone, without the two leading integers of the buffer form.
    std::uint64_t GetByteSize() const;

    void WriteToBuffer(CByteBuffer& buffer) const;
    // A table that the rest of the buffer cannot hold throws "Не достаточная
    // длина буфера" before anything is allocated, and this table stays as it was.
    void ReadFromBuffer(CByteBuffer& buffer);

    // Value 0 and value `column` of every row, each array led by 0.0 when
    // withOrigin is set; returns the number of points. A column that some row
    // does not have throws "Нарушение дипазона".
    std::int32_t GetColumnPair(std::int32_t column, bool withOrigin, std::unique_ptr<double[]>& first,
                               std::unique_ptr<double[]>& second) const;

private:
    std::vector<CDoubleArray> m_Rows;
    std::int32_t m_Width = 0;
};
