/*
 * Reads a binary file through one owned handle, either in sequence or at a given offset.
 * Sequential reads start at Position and, unless they are large, are cut from a block kept in
 * Ahead by Take; ReadAt does the actual file access and leaves Position alone. A failed read
 * answers false or null without moving Position, and reads fail until Open has succeeded.
 */
#include "ResultFile.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

TResultFile::~TResultFile()
{
    Close();
}

bool TResultFile::Open(const char* path)
{
    // The file held before is closed even when the new one then fails to open.
    Close();
    if (path == nullptr)
        return false;
    const TFileHandle handle = OpenFileHandle(path, 0);
    if (handle == nullptr)
        return false;
    // The length in 64 bits (a seek to the end answers only its low word),
    // and a folder is no result file.
    struct stat status {};
    if (::fstat(FileHandleDescriptor(handle), &status) != 0 || !S_ISREG(status.st_mode)) {
        CloseFileHandle(handle);
        return false;
    }
    Handle = handle;
    Length = status.st_size;
    Position = 0;
    return true;
}

void TResultFile::Close()
{
    AheadAt = -1;
    Ahead.clear();
    if (Handle != nullptr)
        CloseFileHandle(Handle);
    // Clearing the handle makes a second Close harmless, as when the destructor follows an
    // explicit one.
    Handle = nullptr;
    Length = 0;
    Position = 0;
}

bool TResultFile::ReadAt(std::int64_t offset, void* buffer, std::size_t size) const
{
    if (Handle == nullptr || offset < 0 || (buffer == nullptr && size != 0))
        return false;
    // A seek from the start to a position at or past 0 does not fail on a
    // regular file, so the low word answered is the one asked for.
    if (SeekFileHandle(Handle, offset, 0) != static_cast<std::uint32_t>(offset))
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        // The wrapper takes a 32-bit count, so large reads go in parts of at most 1 GiB: 2.5 GiB
        // takes three calls.
        const auto part = static_cast<std::uint32_t>(std::min<std::size_t>(size, std::size_t{1} << 30));
        if (ReadFileHandle(Handle, bytes, part) != part)
            return false;
        bytes += part;
        size -= part;
    }
    return true;
}

const unsigned char* TResultFile::Take(std::size_t size)
{
    if (Handle == nullptr || Position < 0 || size > static_cast<std::uint64_t>(GetRemaining()))
        return nullptr;
    const std::int64_t end = Position + static_cast<std::int64_t>(size);
    // The whole range must lie in the block; a partial overlap loads a new block starting at
    // Position.
    const bool held =
        AheadAt >= 0 && Position >= AheadAt && end <= AheadAt + static_cast<std::int64_t>(Ahead.size());
    if (!held) {
        // In a 300 KiB file the first small read loads 256 KiB; one of 10 KiB at 250 KiB then
        // loads the remaining 50 KiB.
        Ahead.resize(std::max<std::size_t>(
            size, static_cast<std::size_t>(std::min<std::int64_t>(AheadBytes, Length - Position))));
        // The old bytes are about to be overwritten, so the block counts as empty until a read
        // succeeds.
        AheadAt = -1;
        // A file cut short since it was opened still gives what was asked.
        if (ReadAt(Position, Ahead.data(), Ahead.size()))
            AheadAt = Position;
        else if (Ahead.size() > size && ReadAt(Position, Ahead.data(), size)) {
            Ahead.resize(size);
            AheadAt = Position;
        } else
            return nullptr;
    }
    const unsigned char* at = Ahead.data() + (Position - AheadAt);
    Position = end;
    return at;
}

bool TResultFile::Read(void* buffer, std::size_t size)
{
    // Requests larger than a block go straight into the caller's buffer, without a second copy.
    if (size > AheadBytes) {
        if (!ReadAt(Position, buffer, size))
            return false;
        Position += static_cast<std::int64_t>(size);
        return true;
    }
    // At the end of the file Take could answer null from an empty block, which would pass for a
    // failure.
    if (size == 0)
        return Handle != nullptr && Position >= 0;
    const unsigned char* at = Take(size);
    if (at == nullptr)
        return false;
    std::memcpy(buffer, at, size);
    return true;
}

bool TResultFile::ReadInt32(std::int32_t& value)
{
    unsigned char bytes[4];
    if (!Read(bytes, sizeof bytes))
        return false;
    value = DecodeInt32(bytes);
    return true;
}

bool TResultFile::ReadInt32s(std::vector<std::int32_t>& values, std::int64_t n)
{
    // Dividing the bytes left avoids an overflow of n x 4; with 10 bytes left, 2 values pass and 3
    // are refused.
    if (n < 0 || n > GetRemaining() / 4)
        return false;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * 4);
    if (!Read(bytes.data(), bytes.size()))
        return false;
    values.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = DecodeInt32(bytes.data() + 4 * i);
    return true;
}
