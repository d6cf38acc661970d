#pragma once
// The fields of the model data dialogs that the document fills before showing
// them and reads after OK.
#include "ExtraSectionSettings.h"

// "Параметры расстановки сечений": the settings, and whether "only the
// selected runs" may be chosen.
struct TCreateGridDlg {
    TExtraSectionSettings Settings;
    bool rbSelectEnabled = false;
};

// "Определение веса": the options are kept between calls.
struct TIndWeightDlg {
    bool cbMat = true;    // "Материала"
    bool cbPro = false;   // "Продукта"
    bool cbIso = false;   // "Изоляции"
    bool cbKoeff = false; // "Учет коэффициентов перегрузки"
    bool cbArm = false;   // "Учет веса арматуры, компенсаторов, переходов"
    bool cbNkolc = false; // "Учет веса некольцевых сечений"
    bool cbQ3 = true;     // "Учет дополнительной распределенной нагрузки по оси Z"
};
