// Preloaded into a solver by the tests: once the number of renames given in
// KESTRUNE_KILL_AFTER_RENAMES is done, the process ends by SIGKILL, as a
// solver killed between the renames of its result files would.
#include <cstdlib>
#include <dlfcn.h>
#include <signal.h>

extern "C" int rename(const char* from, const char* to)
{
    using TRename = int (*)(const char*, const char*);
    static const TRename real = reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
    static int done = 0;
    const int result = real(from, to);
    const char* limit = std::getenv("KESTRUNE_KILL_AFTER_RENAMES");
    if (limit != nullptr && ++done >= std::atoi(limit))
        ::raise(SIGKILL);
    return result;
}
