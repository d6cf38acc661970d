#pragma once
// The library's load-case dialog of the FE view (codes 20 three ends, 21
// two, 22 one) over the record of the fitting's lists and its current case:
// the case's fields, its name and its end components (shown in kN and
// kN m, held in MN and MN m). Only the current case and its name are
// written. Scripted for tests (LibraryScript.h); without an application
// object it counts as cancelled.
#include <cstdint>

int32_t ExecuteLoadCaseDialog(int ends, void* record);
