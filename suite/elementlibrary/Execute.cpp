// Stand-in for the sibling element libraries caldrex and caldrev: it answers
// the identity call, shows its colour-table dialog for codes 4 and 5 and
// leaves every other dialog as cancelled.
#include <cstdint>

#include "ColorTableDialog.h"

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
    if (code == 4 && data != nullptr)
        return ExecuteColorBandsDialog(*static_cast<TColorBands*>(data));
    if (code == 5 && data != nullptr)
        return ExecuteColorScaleDialog(*static_cast<TColorScale*>(data));
    return 0; // the user cancelled
}
