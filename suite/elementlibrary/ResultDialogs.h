#pragma once
// The library's result dialogs of the FE view: the strength display (code
// 30, over the unpacked image of its block), the displacement and stress
// displays (codes 27 to 29, over their records) and the analysis options
// (code 11: the analysis kind and the heat-conduction pre-run). Scripted for
// tests (LibraryScript.h): "field=value" lines name the fields as the
// dialogs' object names do. Without an application object they count as
// cancelled.
#include <cstdint>

int32_t ExecuteStrengthDisplayDialog(void* block);
int32_t ExecuteResultDisplayDialog(int32_t code, void* record);
int32_t ExecuteAnalysisDialog(void* record);
// Codes 41 and 42: the dynamic and the seismic options.
int32_t ExecuteDynOptionsDialog(void* record);
int32_t ExecuteSeismOptionsDialog(void* record);
