// A library that exports no Execute: the loader must not take it as one of ours.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) int32_t Identify(int32_t code)
{
    return code == 1 ? 202505 : 0;
}
