#pragma once
// A binary result file held open for the life of its result object, through
// the file handle wrappers. Every read first seeks to its own 64-bit position,
// so none depends on where the last one left the file pointer; a read answers
// whether every byte asked for arrived. Values are little-endian 32-bit integers and floats.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "FileHandle.h"

class TResultFile {
public:
    TResultFile() = default;
    ~TResultFile();
    TResultFile(const TResultFile&) = delete;
    TResultFile& operator=(const TResultFile&) = delete;

    // The path is CP1251, as the program holds it. Closes a file held before.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return Handle != nullptr; }
    // Length taken at opening; 0 when closed.
    std::int64_t GetLength() const { return Length; }
    // Bytes between the position and the end.
    std::int64_t GetRemaining() const { return Position < Length ? Length - Position : 0; }

    std::int64_t GetPosition() const { return Position; }
    // A seek also drops the bytes read ahead: they never outlive one item.
    void Seek(std::int64_t position)
    {
        Position = position;
        AheadAt = -1;
    }

    // Exactly size bytes from the position, which then moves past them; on a
    // short read neither the buffer's meaning nor the position counts. Small
    // reads are served from a block read ahead, so that the records of many
    // runs read one after another cost one system call a block.
    bool Read(void* buffer, std::size_t size);
    // The same without a copy: the size bytes at the position, valid until
    // the next read or seek; null on a short read.
    const unsigned char* Take(std::size_t size);
    bool ReadAt(std::int64_t offset, void* buffer, std::size_t size) const;
    bool ReadInt32(std::int32_t& value);
    // n values, n checked against the bytes left before anything is allocated.
    bool ReadInt32s(std::vector<std::int32_t>& values, std::int64_t n);

private:
    static constexpr std::size_t AheadBytes = 256 * 1024;

    TFileHandle Handle = nullptr;
    std::int64_t Length = 0;
    std::int64_t Position = 0;
    std::vector<unsigned char> Ahead;
    std::int64_t AheadAt = -1; // file position of Ahead[0]; -1 when empty
};

inline std::int32_t DecodeInt32(const unsigned char* bytes)
{
    std::uint32_t word;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        word = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
               std::uint32_t(bytes[3]) << 24;
    }
    return static_cast<std::int32_t>(word);
}

inline float DecodeFloat(const unsigned char* bytes)
{
    const std::uint32_t word = static_cast<std::uint32_t>(DecodeInt32(bytes));
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// n floats of 4 bytes each.
inline void DecodeFloats(const unsigned char* bytes, float* values, std::size_t n)
{
    if constexpr (std::endian::native == std::endian::little) {
        if (n != 0)
            std::memcpy(values, bytes, 4 * n);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            values[i] = DecodeFloat(bytes + 4 * i);
    }
}
