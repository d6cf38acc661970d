#pragma once
// The fields of the dialog "Новый участок" that the document fills before
// showing it and reads after OK.
#include <cstdint>

class TPipeline;
class TSection;

struct TNewAreaDlgData {
    // The pipeline the numbers are checked against and the section point the
    // run may start from (none in an empty selection).
    const TPipeline* Pipeline = nullptr;
    const TSection* BaseSection = nullptr;
    std::int32_t EditNAU = 0; // start node
    std::int32_t EditKOU = 0; // end node
    // "Вставить после участка:": 0-based row of the run list, -1 none.
    std::int32_t SEBox = -1;
    // "Вставить с разрывом": after OK, whether the run starts with a break.
    bool cbBreak = false;
    bool cbBreakEnabled = true;
    bool cbCoord = false; // "Координаты": the three values are global coordinates
    // After OK: the increments from the base section point with a break, the
    // start point's global coordinates without a base section point (mm).
    float EditX = 0.0f;
    float EditY = 0.0f;
    float EditZ = 0.0f;
};
