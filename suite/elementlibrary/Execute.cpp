// Stand-in for the sibling element libraries caldrex and caldrev: it answers
// the identity call, shows its colour-table dialog for codes 4 and 5 and its
// report settings dialog for code 32, its load-case dialog for codes 20 to 22,
// the FE picture's fragment, image, numbering and clip-volume dialogs for
// codes 23, 24, 25 and 31,
// the unit-load component dialog for code 19, the FE material and section
// editors for codes 6 and 7,
// the fittings' parameter dialogs for codes 12 to 17, the analysis options
// for code 11, the result displays for codes 27 to 29, the strength
// display for code 30, the dynamic and seismic options for codes 41 and 42,
// the FE model generation window for code 3, and leaves every other dialog
// as cancelled.
#include <cstdint>
#include <cstring>

#include "ColorTableDialog.h"
#include "ComponentFactorsDialog.h"
#include "FEObjectDialogs.h"
#include "GenerationDialog.h"
#include "LoadCaseDialog.h"
#include "ParamsDialog.h"
#include "ReportSettingsDialog.h"
#include "ResultDialogs.h"
#include "StrengthReportSettings.h"
#include "ViewOptionDialogs.h"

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
    if (code == 6 && data != nullptr)
        return ExecuteFEMaterialDialog(data);
    if (code == 7 && data != nullptr)
        return ExecuteFESectionDialog(data);
    if (code >= 12 && code <= 17 && data != nullptr)
        return ExecuteParamsDialog(code, data);
    if (code == 19 && data != nullptr)
        return ExecuteComponentFactorsDialog(data);
    if (code >= 20 && code <= 22 && data != nullptr)
        return ExecuteLoadCaseDialog(code == 20 ? 3 : code == 21 ? 2 : 1, data);
    if (code == 23 && data != nullptr)
        return ExecuteFragmentDialog(data);
    if (code == 24 && data != nullptr)
        return ExecuteImageOptionsDialog(data);
    if (code == 25 && data != nullptr)
        return ExecuteNumberingDialog(data);
    if (code == 31 && data != nullptr)
        return ExecuteClipVolumeDialog(data);
    if (code == 32 && data != nullptr)
        return ExecuteReportSettingsDialog(*static_cast<TStrengthReportRecord*>(data));
    if (code == 11 && data != nullptr)
        return ExecuteAnalysisDialog(data);
    if (code >= 27 && code <= 29 && data != nullptr)
        return ExecuteResultDisplayDialog(code, data);
    if (code == 30 && data != nullptr)
        return ExecuteStrengthDisplayDialog(data);
    if (code == 41 && data != nullptr)
        return ExecuteDynOptionsDialog(data);
    if (code == 42 && data != nullptr)
        return ExecuteSeismOptionsDialog(data);
    if (code == 3 && data != nullptr)
        return ExecuteGenerationDialog(arg1, data);
    // Code 10: the reply is one leading byte, then what was received, in
    // the same block (its first word is the capacity).
    if (code == 10 && data != nullptr) {
        auto* block = static_cast<std::uint8_t*>(data);
        std::uint32_t capacity = 0;
        std::memcpy(&capacity, block, sizeof capacity);
        if (capacity < 1)
            return 0;
        std::memmove(block + 5, block + 4, capacity - 1);
        block[4] = 0;
        return 1;
    }
    return 0; // the user cancelled
}
