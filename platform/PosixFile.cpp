/*
 * Wraps the POSIX descriptor calls so that callers get whole transfers and plain -1 failures. The
 * functions share no state: a descriptor from PosixOpen is passed to the others and belongs to the
 * caller until PosixClose. Reads and writes move the descriptor's own position, which PosixSeek
 * sets.
 */
#include "PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(sizeof(off_t) == 8, "64-bit file offsets are needed for the result files");

int PosixOpen(const char* path, EPosixOpen mode)
{
    if (!path)
        return -1;
    int flags = mode == EPosixOpen::Read ? O_RDONLY : (O_RDWR | O_CREAT);
    int descriptor;
    do {
        // The 0666 matters only when the file is created, and the process's umask cuts it down.
        descriptor = ::open(path, flags | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

bool PosixClose(int descriptor)
{
    // No retry on EINTR: on Linux the descriptor is gone either way.
    return descriptor >= 0 && ::close(descriptor) == 0;
}

std::int64_t PosixSeek(int descriptor, std::int64_t offset, int origin)
{
    // An unknown origin is refused here, without calling lseek and without setting errno.
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : -1;
    if (whence < 0)
        return -1;
    return ::lseek(descriptor, off_t(offset), whence);
}

std::int64_t PosixRead(int descriptor, void* destination, std::size_t size)
{
    auto* at = static_cast<char*>(destination);
    std::size_t done = 0;
    // One read may return less than asked: for 10 bytes it may bring 4, and the next round asks
    // for the other 6 at at + 4. If that round fails, the answer is 4 and not -1, so callers
    // compare the count with size. A size of 0 gives 0 without a system call.
    while (done < size) {
        ssize_t got = ::read(descriptor, at + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return done == 0 ? -1 : std::int64_t(done);
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    return std::int64_t(done);
}

std::int64_t PosixWrite(int descriptor, const void* source, std::size_t size)
{
    const auto* at = static_cast<const char*>(source);
    std::size_t done = 0;
    while (done < size) {
        ssize_t put = ::write(descriptor, at + done, size - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write that moves nothing ends the loop too, which would otherwise spin without
        // progress.
        if (put <= 0)
            return done == 0 ? -1 : std::int64_t(done);
        done += std::size_t(put);
    }
    return std::int64_t(done);
}

std::int64_t PosixDescriptorLength(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return -1;
    return info.st_size;
}
