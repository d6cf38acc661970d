#include "DoubleTable.h"

#include <new>

#include "ByteBuffer.h"
#include "TextError.h"

namespace {

const char kOutOfRange[] = "Нарушение дипазона";
const char kShortBuffer[] = "Не достаточная длина буфера";

} // namespace

void CDoubleTable::Clear()
{
    m_Rows.clear();
    m_Rows.shrink_to_fit();
}

void CDoubleTable::SetRowCount(std::int32_t rowCount)
{
    if (rowCount < 0)
        throw std::bad_array_new_length();
    if (rowCount != GetRowCount()) {
        std::vector<CDoubleArray> rows(static_cast<std::size_t>(rowCount));
        m_Rows.swap(rows);
    }
    for (std::int32_t i = 0; i < rowCount; ++i)
        (*this)[i].SetCount(m_Width);
}

CDoubleArray& CDoubleTable::operator[](std::int32_t index)
{
    if (index < 0 || index >= GetRowCount())
        ThrowText(kOutOfRange);
    return m_Rows[std::size_t(index)];
}

const CDoubleArray& CDoubleTable::operator[](std::int32_t index) const
{
    if (index < 0 || index >= GetRowCount())
        ThrowText(kOutOfRange);
    return m_Rows[std::size_t(index)];
}

bool CDoubleTable::operator==(const CDoubleTable& other) const { return m_Rows == other.m_Rows; }

std::uint64_t CDoubleTable::GetByteSize() const
{
    std::uint64_t size = 0;
    for (const CDoubleArray& row : m_Rows)
        size += row.GetByteSize();
    return size;
}

void CDoubleTable::WriteToBuffer(CByteBuffer& buffer) const
{
    buffer.Write(GetRowCount());
    buffer.Write(m_Width);
    for (const CDoubleArray& row : m_Rows)
        row.WriteToBuffer(buffer);
}

void CDoubleTable::ReadFromBuffer(CByteBuffer& buffer)
{
    std::int32_t rowCount = 0;
    std::int32_t width = 0;
    buffer.Read(rowCount);
    buffer.Read(width);
    if (rowCount < 0 || width < 0)
        ThrowText(kShortBuffer);
    // Both numbers came from the buffer: what they ask must be there already.
    std::uint64_t values = std::uint64_t(rowCount) * std::uint64_t(width);
    if (values > buffer.GetRemaining() / sizeof(double))
        ThrowText(kShortBuffer);
    // Rows of width 0 take no bytes; bound them by the block so that a forged
    // count cannot ask for rows out of all proportion to it.
    if (width == 0 && std::uint64_t(rowCount) > buffer.GetCapacity())
        ThrowText(kShortBuffer);
    CDoubleTable table(width);
    table.SetRowCount(rowCount);
    for (CDoubleArray& row : table.m_Rows)
        row.ReadFromBuffer(buffer);
    *this = std::move(table);
}

std::int32_t CDoubleTable::GetColumnPair(std::int32_t column, bool withOrigin, std::unique_ptr<double[]>& first,
                                         std::unique_ptr<double[]>& second) const
{
    for (const CDoubleArray& row : m_Rows)
        if (column < 0 || column >= row.GetCount())
            ThrowText(kOutOfRange);
    std::int32_t lead = withOrigin ? 1 : 0;
    std::int32_t count = GetRowCount() + lead;
    auto xs = std::make_unique<double[]>(std::size_t(count));
    auto ys = std::make_unique<double[]>(std::size_t(count));
    for (std::int32_t i = 0; i < GetRowCount(); ++i) {
        xs[std::size_t(i + lead)] = m_Rows[std::size_t(i)][0];
        ys[std::size_t(i + lead)] = m_Rows[std::size_t(i)][column];
    }
    first = std::move(xs);
    second = std::move(ys);
    return count;
}
