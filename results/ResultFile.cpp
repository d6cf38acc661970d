#include "ResultFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Cp1251.h"

TResultFile::~TResultFile()
{
    Close();
}

bool TResultFile::Open(const char* path)
{
    Close();
    if (path == nullptr)
        return false;
    const std::string name = Cp1251ToUtf8(path);
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    Descriptor = descriptor;
    Length = status.st_size;
    Position = 0;
    return true;
}

void TResultFile::Close()
{
    if (Mapped != nullptr)
        ::munmap(const_cast<unsigned char*>(Mapped), static_cast<std::size_t>(Length));
    Mapped = nullptr;
    MapTried = false;
    if (Descriptor >= 0)
        ::close(Descriptor);
    Descriptor = -1;
    Length = 0;
    Position = 0;
}

bool TResultFile::ReadAt(std::int64_t offset, void* buffer, std::size_t size) const
{
    if (Descriptor < 0 || offset < 0 || (buffer == nullptr && size != 0))
        return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(Descriptor, bytes + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

bool TResultFile::Read(void* buffer, std::size_t size)
{
    if (!ReadAt(Position, buffer, size))
        return false;
    Position += static_cast<std::int64_t>(size);
    return true;
}

const unsigned char* TResultFile::Take(std::size_t size)
{
    if (Descriptor < 0 || Position < 0 || static_cast<std::int64_t>(size) > GetRemaining() || Length <= 0)
        return nullptr;
    if (!MapTried) {
        MapTried = true;
        void* bytes = ::mmap(nullptr, static_cast<std::size_t>(Length), PROT_READ, MAP_SHARED, Descriptor, 0);
        Mapped = bytes != MAP_FAILED ? static_cast<const unsigned char*>(bytes) : nullptr;
    }
    if (Mapped == nullptr)
        return nullptr;
    // Pages past a file cut short since the opening cannot be read in
    // place: such a file goes through the reads, which answer false.
    struct stat status {};
    if (::fstat(Descriptor, &status) != 0 || status.st_size < Length)
        return nullptr;
    const unsigned char* at = Mapped + Position;
    Position += static_cast<std::int64_t>(size);
    return at;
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
