/*
 * Implements an owning array of doubles with bounds-checked access, copy and move, and storage in
 * files and byte buffers. SetCount is where the size changes by allocation; copying and file
 * reading go through it, while moves and a finished file read hand blocks over by swap. The file
 * form carries its own count, the buffer form holds bare values, so a buffer reader has to set the
 * count beforehand.
 */
#include "DoubleArray.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "ByteBuffer.h"
#include "FileBlocks.h"
#include "TextError.h"

CDoubleArray::CDoubleArray(const CDoubleArray& other) { *this = other; }

CDoubleArray::CDoubleArray(CDoubleArray&& other) noexcept { swap(other); }

CDoubleArray& CDoubleArray::operator=(const CDoubleArray& other)
{
    // With equal counts SetCount keeps the present block, and the copy overwrites it without
    // allocating.
    if (this != &other) {
        SetCount(other.m_Count);
        if (m_Count != 0)
            std::memcpy(m_Values.get(), other.m_Values.get(), GetByteSize());
    }
    return *this;
}

CDoubleArray& CDoubleArray::operator=(CDoubleArray&& other) noexcept
{
    if (this != &other) {
        // The old block ends up in taken and is freed on leaving this scope, so the source does
        // not keep it.
        CDoubleArray taken(std::move(other));
        swap(taken);
    }
    return *this;
}

void CDoubleArray::swap(CDoubleArray& other) noexcept
{
    std::swap(m_Count, other.m_Count);
    std::swap(m_Values, other.m_Values);
}

// An unchanged count keeps the values; any other count discards them and gives zeros, so growing
// from 2 to 3 does not preserve the first two.
void CDoubleArray::SetCount(std::int32_t count)
{
    if (count == m_Count)
        return;
    if (count < 0)
        throw std::bad_array_new_length();
    // Allocating before touching the members leaves the array as it was if memory runs out.
    std::unique_ptr<double[]> values = count == 0 ? nullptr : std::make_unique<double[]>(std::size_t(count));
    m_Values = std::move(values);
    m_Count = count;
}

double& CDoubleArray::operator[](std::int32_t index)
{
    if (index < 0 || index >= m_Count)
        ThrowText("Нарушение дипазона");
    return m_Values[std::size_t(index)];
}

double CDoubleArray::operator[](std::int32_t index) const
{
    if (index < 0 || index >= m_Count)
        ThrowText("Нарушение дипазона");
    return m_Values[std::size_t(index)];
}

// Compares bytes, not numbers: 0.0 and -0.0 differ, while NaNs with the same bits are equal.
bool CDoubleArray::operator==(const CDoubleArray& other) const
{
    return m_Count == other.m_Count &&
           (m_Count == 0 || std::memcmp(m_Values.get(), other.m_Values.get(), GetByteSize()) == 0);
}

void CDoubleArray::WriteToFile(std::FILE* stream) const
{
    WriteFileBlock(stream, &m_Count, sizeof m_Count);
    WriteFileBlock(stream, m_Values.get(), GetByteSize());
}

// Everything is read into locals and swapped in at the end, so false leaves the array unchanged,
// though the stream may have moved on.
bool CDoubleArray::ReadFromFile(std::FILE* stream)
{
    try {
        std::int32_t count = 0;
        ReadFileBlock(stream, &count, sizeof count);
        if (count < 0)
            return false;
        std::int64_t remaining = GetStreamRemaining(stream);
        // The product is taken in 64 bits, as a large count times 8 would overflow 32. A count of
        // 3 needs 24 remaining bytes.
        if (remaining >= 0 && std::int64_t(count) * std::int64_t(sizeof(double)) > remaining)
            return false;
        // Read in chunks, so that a stream that cannot tell its end still
        // never makes us allocate much more than it really holds.
        constexpr std::int32_t kChunk = 1 << 16;
        std::vector<double> values;
        for (std::int32_t done = 0; done < count;) {
            // A count of 100000 is read as 65536 and then 34464 values.
            std::int32_t chunk = std::min(kChunk, count - done);
            values.resize(std::size_t(done) + std::size_t(chunk));
            ReadFileBlock(stream, values.data() + done, std::size_t(chunk) * sizeof(double));
            done += chunk;
        }
        CDoubleArray result;
        result.SetCount(count);
        if (count != 0)
            std::memcpy(result.m_Values.get(), values.data(), result.GetByteSize());
        swap(result);
        return true;
    } catch (const CTextError&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void CDoubleArray::WriteToBuffer(CByteBuffer& buffer) const
{
    for (std::int32_t i = 0; i < m_Count; ++i)
        buffer.Write(m_Values[std::size_t(i)]);
}

void CDoubleArray::ReadFromBuffer(CByteBuffer& buffer)
{
    // Checking the whole length first means a short buffer changes no element.
    if (GetByteSize() > buffer.GetRemaining())
        ThrowText("Не достаточная длина буфера");
    for (std::int32_t i = 0; i < m_Count; ++i)
        buffer.Read(m_Values[std::size_t(i)]);
}
