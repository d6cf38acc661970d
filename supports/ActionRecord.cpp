/*
 * Reads integers, counts and texts from a memory image, moving the cursor and the number of
 * remaining bytes together so that one call can follow another.
 */
#include "ActionRecord.h"

#include <cstring>

#include "FileBlocks.h"

namespace {
constexpr const char* BufferShortText = "Не достаточная длина буфера";
} // namespace

std::int32_t TakeImageInt(const char*& at, std::size_t& left)
{
    if (left < sizeof(std::int32_t))
        ThrowText(BufferShortText);
    std::int32_t value = 0;
    ReadMemoryBlock(at, &value, sizeof value);
    left -= sizeof value;
    return value;
}

std::size_t TakeImageCount(const char*& at, std::size_t& left, std::size_t itemSize)
{
    const std::int32_t count = TakeImageInt(at, left);
    // Loaders that trust their own block still stop at a read limit.
    left = CMemoryReadLimit::Available(at, left);
    // Dividing what is left avoids an overflow from a huge count: with 10 bytes left and 4-byte
    // items, 10 / 4 = 2, so a count of 3 is refused.
    if (count < 0 || (itemSize != 0 && static_cast<std::size_t>(count) > left / itemSize))
        ThrowText(BufferShortText);
    return static_cast<std::size_t>(count);
}

std::string TakeImageText(const char*& at, std::size_t& left)
{
    const std::size_t length = TakeImageCount(at, left, 1);
    std::string text(at, length);
    // The cursor passes the full stored length, even when the text itself is cut at an earlier
    // NUL.
    at += length;
    left -= length;
    text.resize(std::strlen(text.c_str()));
    return text;
}
