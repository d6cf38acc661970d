#pragma once
// A counted array of doubles that stores itself in a file stream (count, then
// the values) or in a byte buffer (the values alone).
#include <cstdint>
#include <cstdio>
#include <memory>

class CByteBuffer;

class CDoubleArray {
public:
    CDoubleArray() = default;
    CDoubleArray(const CDoubleArray& other);
    CDoubleArray(CDoubleArray&& other) noexcept;
    CDoubleArray& operator=(const CDoubleArray& other);
    CDoubleArray& operator=(CDoubleArray&& other) noexcept;
    ~CDoubleArray() = default;

    // An unchanged count keeps the values; another one gives count zeros.
    // A negative count throws std::bad_array_new_length.
    void SetCount(std::int32_t count);
    std::int32_t GetCount() const { return m_Count; }
    // Null when the count is 0.
    double* GetValues() { return m_Values.get(); }
    const double* GetValues() const { return m_Values.get(); }
    // An index outside the array throws "Нарушение дипазона".
    double& operator[](std::int32_t index);
    double operator[](std::int32_t index) const;

    // Bytewise: 0.0 and -0.0 differ, identical NaN images are equal.
    bool operator==(const CDoubleArray& other) const;

    std::uint64_t GetByteSize() const { return std::uint64_t(m_Count) * sizeof(double); }

    void WriteToFile(std::FILE* stream) const;
    // False when the array cannot be read whole; the array is then as it was.
    bool ReadFromFile(std::FILE* stream);
    void WriteToBuffer(CByteBuffer& buffer) const;
    // Reads GetCount() values; too short a buffer throws and changes nothing.
    void ReadFromBuffer(CByteBuffer& buffer);

    void swap(CDoubleArray& other) noexcept;

private:
    std::int32_t m_Count = 0;
    std::unique_ptr<double[]> m_Values;
};
