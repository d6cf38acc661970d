#pragma once
// Text written to the descriptor a sibling library is handed: all of it,
// resuming short writes; a failed write ends the line quietly, as the caller
// has nowhere to report it.
#include <cstring>
#include <unistd.h>

inline void WriteLine(int fd, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, text + done, length - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}
