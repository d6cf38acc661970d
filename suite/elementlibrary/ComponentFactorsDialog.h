#pragma once
// The library's dialog of the FE view's unit-load components (code 19): one
// weight per component of the fitting's kind, over a packed block (capacity
// word, then the kind, ten floats, the flag byte and a zero byte); accepted,
// the ten weights go back at the start of the payload. Scripted for tests
// ("Factor0" ... "Factor9"); without an application object it counts as
// cancelled.
#include <cstdint>

int32_t ExecuteComponentFactorsDialog(void* block);
