#pragma once
// The fields of the model data dialogs that the document fills before showing
// them and reads after OK.
#include "ExtraSectionSettings.h"

// "Параметры расстановки сечений": the settings, and whether "only the
// selected runs" may be chosen.
struct TCreateGridDlgData {
    TExtraSectionSettings Settings;
    bool rbSelectEnabled = false;
};

// "Определение веса": the options are kept between calls.
struct TIndWeightDlgData {
    bool cbMat = true;    // "Материала"
    bool cbPro = false;   // "Продукта"
    bool cbIso = false;   // "Изоляции"
    bool cbKoeff = false; // "Учет коэффициентов перегрузки"
    bool cbArm = false;   // "Учет веса арматуры, компенсаторов, переходов"
    bool cbNkolc = false; // "Учет веса некольцевых сечений"
    bool cbQ3 = true;     // "Учет дополнительной распределенной нагрузки по оси Z"
};

// The dialogs of the model data commands that only show the model's lists.
enum class TModelDataDialog {
    Materials,
    NkolcSort,
    LoadVariants,
    LoadCombinations,
    SeismAffects,
    VibrAffects,
    DynAffects,
    THistories,
    Grounds,
    MSEs,
    OutMSEs,
    Components,
    Razbivki, // "Координационные оси"
    SourceTable,
};

// The model data actions whose update operation sets something; the others
// leave their binding as it was made.
enum class TModelDataCommand {
    InsertSectionsAuto,
    RemoveAutoSections,
    PlaceMassesAuto,
    RemoveMasses,
    NkolcSort,
    LoadCombinations,
    THistories,
    Components,
    SelectedWeight,
    SourceTable,
    RenumberCuthillMcKee,
};
