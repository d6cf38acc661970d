#pragma once
// The fields of the dialog "Новый участок" that the document fills before
// showing it and reads after OK.
#include <cstdint>

struct TNewAreaDlg {
    std::int32_t EditNAU = 0; // start node
    std::int32_t EditKOU = 0; // end node
    // "Вставить после участка:": 0-based row of the run list, -1 none.
    std::int32_t SEBox = -1;
    bool cbBreak = false; // "Вставить с разрывом"
    bool cbBreakEnabled = true;
    bool cbCoord = false; // "Координаты": enables the three offsets
    float EditX = 0.0f;
    float EditY = 0.0f;
    float EditZ = 0.0f;
};
