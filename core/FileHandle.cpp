#include "FileHandle.h"

#include <cstdio>
#include <string>

#include "Cp1251.h"
#include "PosixFile.h"

struct TFileHandleData {
    int descriptor = -1;
};

TFileHandle OpenFileHandle(const char* fileName, int mode)
{
    if (!fileName || (mode != 0 && mode != 1))
        return nullptr;
    std::string path = Cp1251ToUtf8(fileName);
    int descriptor = PosixOpen(path.c_str(), mode == 0 ? EPosixOpen::Read : EPosixOpen::ReadWrite);
    if (descriptor < 0)
        return nullptr;
    return new TFileHandleData{descriptor};
}

std::uint32_t SeekFileHandle(TFileHandle handle, std::int64_t distance, int method)
{
    if (!handle)
        return kSeekFileHandleFailed;
    std::int64_t position = PosixSeek(handle->descriptor, distance, method);
    return position < 0 ? kSeekFileHandleFailed : std::uint32_t(std::uint64_t(position) & 0xFFFFFFFFu);
}

std::uint32_t ReadFileHandle(TFileHandle handle, void* buffer, std::uint32_t size)
{
    if (!handle || (!buffer && size != 0))
        return 0;
    std::int64_t got = PosixRead(handle->descriptor, buffer, size);
    return got < 0 ? 0 : std::uint32_t(got);
}

std::uint32_t WriteFileHandle(TFileHandle handle, const void* buffer, std::uint32_t size)
{
    if (!handle || (!buffer && size != 0))
        return 0;
    std::int64_t put = PosixWrite(handle->descriptor, buffer, size);
    return put < 0 ? 0 : std::uint32_t(put);
}

std::uint32_t PrintFileHandle(TFileHandle handle, const char* format, ...)
{
    if (!handle || !format)
        return 0;
    char local[1024];
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(local, sizeof local, format, args);
    va_end(args);
    std::uint32_t written = 0;
    if (length >= 0 && std::size_t(length) < sizeof local) {
        written = WriteFileHandle(handle, local, std::uint32_t(length));
    } else if (length >= 0) {
        // Longer than the local buffer: format it whole rather than cut it.
        std::string text(std::size_t(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, again);
        written = WriteFileHandle(handle, text.data(), std::uint32_t(length));
    }
    va_end(again);
    return written;
}

bool CloseFileHandle(TFileHandle handle)
{
    if (!handle)
        return false;
    bool closed = PosixClose(handle->descriptor);
    delete handle;
    return closed;
}

int FileHandleDescriptor(TFileHandle handle)
{
    return handle ? handle->descriptor : -1;
}
