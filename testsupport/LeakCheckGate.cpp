// Compiled into every test executable. Under the address sanitizer the leak
// check stops the process at exit with a tracer thread; in a process that has
// loaded Mesa (llvmpipe compiles and runs code of no module, and leaves
// threads of its own) that tracer can crash although the test passed. When
// the environment asks for it (scripts/sanitize.sh does), a process that
// loaded a Mesa driver skips the leak check; every other check stays on and
// every other process keeps its leak check.
#include <link.h>

#include <cstdlib>
#include <cstring>

namespace {

int FindMesa(dl_phdr_info* info, size_t, void* found)
{
    const char* name = info->dlpi_name;
    if (name != nullptr && (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr ||
                            std::strstr(name, "_mesa.so") != nullptr)) {
        *static_cast<bool*>(found) = true;
        return 1;
    }
    return 0;
}

} // namespace

// The leak sanitizer asks this at exit, before it stops the process.
extern "C" int __lsan_is_turned_off()
{
    const char* gate = std::getenv("KESTRUNE_NO_LEAK_CHECK_AFTER_MESA");
    if (gate == nullptr || std::strcmp(gate, "1") != 0)
        return 0;
    bool found = false;
    dl_iterate_phdr(FindMesa, &found);
    return found ? 1 : 0;
}
