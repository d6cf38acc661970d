// Untrusted bytes as the gasket list and as a table of executions: both
// open or refuse, and every execution gives its values or is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

#include "FlLabelForm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const int fd = memfd_create("fllabel-fuzz", 0);
    if (fd < 0)
        return 0;
    const std::string name = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        return 0;
    TFlLabelTable list;
    list.SetFileName(name);
    if (!list.Open() && !list.Entries.empty())
        __builtin_trap();
    TFlTable executions;
    executions.SetFileName(name);
    if (executions.Open()) {
        for (int r = -1; r <= static_cast<int>(executions.Records.size()); ++r)
            if (executions.Choose(r) && (r < 0 || r >= static_cast<int>(executions.Records.size())))
                __builtin_trap();
    } else if (!executions.Records.empty()) {
        __builtin_trap();
    }
    return 0;
}
