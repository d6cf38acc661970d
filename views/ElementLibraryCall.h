#pragma once
// One way into the element libraries' dialogs for the FE view: the record is
// filled by the caller, edited by the library, and taken back only when the
// answer is non-zero. No library loaded counts as a refusal.
#include <cstdint>

#include "ElementLibrary.h"

inline int32_t CallElementLibrary(const TElementLibrarySlot& slot, int32_t code, void* record, int32_t arg1 = 0,
                                  int32_t arg2 = 0)
{
    return slot.Execute != nullptr ? slot.Execute(code, record, arg1, arg2) : 0;
}
