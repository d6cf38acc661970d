// Stand-in for the sibling element libraries caldrex and caldrev: it answers
// the identity call and leaves every dialog as cancelled.
#include <cstdint>

#ifndef ELEMENT_LIBRARY_RELEASE
#define ELEMENT_LIBRARY_RELEASE 202505
#endif

extern "C" __attribute__((visibility("default"))) int32_t Execute(int32_t code, void* data, int32_t arg1, int32_t arg2)
{
    (void)data;
    (void)arg1;
    (void)arg2;
    if (code == 1)
        return ELEMENT_LIBRARY_RELEASE;
    return 0; // the user cancelled
}
