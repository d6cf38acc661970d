#pragma once
// The library's colour-table dialog on a view's colour bands (code 4) or
// colour scale (code 5): a row per band or entry with its colour and shown
// flag. It runs in the program's application object; without one it is
// taken as cancelled.
#include <cstdint>

struct TColorBands;
struct TColorScale;

// Non-zero when the user confirmed; the record then holds the edited values.
int32_t ExecuteColorBandsDialog(TColorBands& bands);
int32_t ExecuteColorScaleDialog(TColorScale& scale);
