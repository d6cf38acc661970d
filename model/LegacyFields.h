#pragma once
// Field transfer of the older project-file layouts: 4-byte little-endian
// values, raw byte blocks, and counts checked against what the file still
// holds before anything is made for them.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "FileBlocks.h"
#include "TextError.h"
#include "Vector3D.h"

inline constexpr std::int32_t LegacyAbsentInt = -99;
inline constexpr std::uint32_t LegacyAbsentFloatBits = 0x00800000u; // smallest normal float
inline constexpr std::uint32_t ModelNotGivenBits = 0x7FFFFFFFu;

class CLegacyReader {
public:
    explicit CLegacyReader(std::FILE* file) : File(file) {}
    std::FILE* GetFile() const { return File; }
    std::int32_t Int()
    {
        std::int32_t value = 0;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    float Float()
    {
        float value = 0.0f;
        ReadFileBlock(File, &value, sizeof value);
        return value;
    }
    void Int(std::int32_t& field) { field = Int(); }
    void Float(float& field) { field = Float(); }
    // A word the reader passes over that the writer fills.
    void Spare(float) { Skip(1); }
    void Skip(std::size_t words)
    {
        for (std::size_t i = 0; i < words; ++i)
            Int();
    }
    void Bytes(void* target, std::size_t size) { ReadFileBlock(File, target, size); }
    // A count of entries that take at least entrySize bytes each; a
    // negative count, one above limit or one the rest of the file cannot
    // hold is refused.
    std::int32_t Count(std::int64_t entrySize, std::int32_t limit = 0x7FFFFFFF)
    {
        const std::int32_t count = Int();
        if (count < 0 || count > limit)
            ThrowText("Ошибка при чтении файла!");
        const std::int64_t remaining = GetStreamRemaining(File);
        if (remaining >= 0 && std::int64_t(count) * entrySize > remaining)
            ThrowText("Ошибка при чтении файла!");
        return count;
    }
    // A text of an int32 length up to capacity and that many bytes. All of
    // them are consumed; a text that fills the field loses its last byte to
    // the terminator, so that nothing reads past the field afterwards.
    void Text(char* field, std::size_t capacity)
    {
        const std::int32_t length = Int();
        if (length < 0 || std::size_t(length) > capacity)
            ThrowText("Ошибка при чтении файла!");
        std::memset(field, 0, capacity);
        ReadFileBlock(File, field, std::size_t(length));
        field[capacity - 1] = '\0';
    }

private:
    std::FILE* File;
};

class CLegacyWriter {
public:
    explicit CLegacyWriter(std::FILE* file) : File(file) {}
    std::FILE* GetFile() const { return File; }
    void Int(std::int32_t value) { WriteFileBlock(File, &value, sizeof value); }
    void Float(float value) { WriteFileBlock(File, &value, sizeof value); }
    void Spare(float value) { Float(value); }
    void Bytes(const void* source, std::size_t size) { WriteFileBlock(File, source, size); }
    void Zeros(std::size_t words)
    {
        for (std::size_t i = 0; i < words; ++i)
            Int(0);
    }
    // The length is counted only within the field, so a field without a
    // terminator is written whole and never read past.
    void Text(const char* field, std::size_t capacity)
    {
        const std::size_t length = strnlen(field, capacity);
        Int(static_cast<std::int32_t>(length));
        Bytes(field, length);
    }

private:
    std::FILE* File;
};

// Three floats; a NaN in any of them makes all three zero. False when the
// read fails.
bool ReadCheckedVector(CVector3D& vector, std::FILE* file);

// Absent values of the older layouts and the model's not-given mark.
inline void LegacyIntToModel(std::int32_t& value)
{
    if (value == LegacyAbsentInt)
        value = static_cast<std::int32_t>(ModelNotGivenBits);
}
inline void LegacyFloatToModel(float& value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    if (bits == LegacyAbsentFloatBits)
        std::memcpy(&value, &ModelNotGivenBits, 4);
}
inline std::int32_t ModelIntToLegacy(std::int32_t value)
{
    return value == static_cast<std::int32_t>(ModelNotGivenBits) ? LegacyAbsentInt : value;
}
inline float ModelFloatToLegacy(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    if (bits == ModelNotGivenBits)
        std::memcpy(&value, &LegacyAbsentFloatBits, 4);
    return value;
}
