#include "FileBlocks.h"

#include <sys/types.h>

#include <algorithm>

#include "PosixFile.h"
#include "TextError.h"

std::size_t ReadFileBlock(std::FILE* stream, void* destination, std::size_t size)
{
    if (size == 0)
        return 0;
    if (!stream || std::fread(destination, size, 1, stream) != 1)
        ThrowText("Ошибка при чтении файла!");
    return size;
}

std::size_t WriteFileBlock(std::FILE* stream, const void* source, std::size_t size)
{
    if (size == 0)
        return 0;
    if (!stream || std::fwrite(source, size, 1, stream) != 1)
        ThrowText("Ошибка при записи в файл");
    return size;
}

int SeekStream(std::FILE* stream, std::int64_t offset, int origin)
{
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (!stream || whence < 0)
        return -1;
    return ::fseeko(stream, off_t(offset), whence);
}

std::int64_t GetStreamRemaining(std::FILE* stream)
{
    if (!stream)
        return -1;
    off_t here = ::ftello(stream);
    if (here < 0 || ::fseeko(stream, 0, SEEK_END) != 0)
        return -1;
    off_t end = ::ftello(stream);
    if (::fseeko(stream, here, SEEK_SET) != 0 || end < here)
        return -1;
    return std::int64_t(end - here);
}

bool StreamCanHold(std::FILE* stream, std::int64_t count, std::int64_t minSize)
{
    if (count < 0)
        return false;
    const std::int64_t remaining = GetStreamRemaining(stream);
    return remaining < 0 || minSize <= 0 || count <= remaining / minSize;
}

void CloseStream(std::FILE* stream)
{
    if (stream)
        std::fclose(stream);
}

std::int64_t SeekDescriptor(int descriptor, std::int64_t offset, int origin)
{
    return PosixSeek(descriptor, offset, origin);
}

std::size_t ReadDescriptorBlock(int descriptor, void* destination, std::size_t size)
{
    if (size == 0)
        return 0;
    if (PosixRead(descriptor, destination, size) != std::int64_t(size))
        throw 0;
    return size;
}

std::size_t WriteDescriptorBlock(int descriptor, const void* source, std::size_t size)
{
    if (size == 0)
        return 0;
    if (PosixWrite(descriptor, source, size) != std::int64_t(size))
        throw 0;
    return size;
}

namespace {
// 0 and 0: no limit.
thread_local std::uintptr_t LimitBegin = 0;
thread_local std::uintptr_t LimitEnd = 0;
} // namespace

CMemoryReadLimit::CMemoryReadLimit(const void* begin, std::size_t size) : SavedBegin(LimitBegin), SavedEnd(LimitEnd)
{
    LimitBegin = reinterpret_cast<std::uintptr_t>(begin);
    LimitEnd = LimitBegin + size;
}

CMemoryReadLimit::~CMemoryReadLimit()
{
    LimitBegin = SavedBegin;
    LimitEnd = SavedEnd;
}

void CMemoryReadLimit::Check(const void* cursor, std::size_t size)
{
    if (LimitEnd == 0)
        return;
    const auto at = reinterpret_cast<std::uintptr_t>(cursor);
    if (at < LimitBegin || at > LimitEnd || size > LimitEnd - at)
        ThrowText("Не достаточная длина буфера");
}

std::size_t CMemoryReadLimit::Available(const void* cursor, std::size_t available)
{
    if (LimitEnd == 0)
        return available;
    const auto at = reinterpret_cast<std::uintptr_t>(cursor);
    if (at < LimitBegin || at > LimitEnd)
        return 0;
    return std::min<std::size_t>(available, LimitEnd - at);
}
