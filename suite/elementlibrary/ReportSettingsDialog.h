#pragma once
// The library's report settings dialog of a fitting (code 32) over the
// 79-byte record: the flags as check boxes, the numbers as spin boxes and
// the font name as a line. It runs in the program's application object;
// without one it is taken as cancelled.
#include <cstdint>

struct TStrengthReportRecord;

// Non-zero when the user confirmed; the record then holds the edited values
// (its three trailing flags as they came).
int32_t ExecuteReportSettingsDialog(TStrengthReportRecord& record);
