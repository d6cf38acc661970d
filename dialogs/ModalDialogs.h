#pragma once
// The modal dialogs of the pipeline data and the catalogues that the
// launchers and the property pages open, as one replaceable runner: each
// call fills or edits what it is handed and answers the modal result (1 OK,
// 2 cancel). The base answers Cancel to every dialog; the user interface's
// runner shows the dialogs that exist, and tests install one that scripts
// OK with values or Cancel.
#include <cstdint>
#include <string>

#include "DetailSortDlg.h"
#include "MaterialAttribDlg.h"

class TDynAffect;
class TGroundProps;
class TMat;
class TPipeline;
class TVibrAffect;
class TInsulationLayers;
class TTHistory;
struct TPipeHardValues;
struct TInsDlgData;

inline constexpr int ModalResultOk = 1;
inline constexpr int ModalResultCancel = 2;

// "Погонный вес": one value in a unit of a pipeline unit group.
struct TRhoDlgData {
    std::string Caption = "Погонный вес";
    std::string Label = "Плотность материала трубы";
    int UnitGroup = 7; // "Плотность"
    int UnitIndex = -1; // -1: the group's current unit
    float Value = 0.0f;
};

// "Параметры демпфирования": two frequencies (Hz) with their damping ratios
// in; the coefficients alfa (1/s) and beta (s) out.
struct TReleyDlgData {
    float Fre1 = 0.0f;
    float Ksi1 = 0.02f;
    float Fre2 = 0.0f;
    float Ksi2 = 0.02f;
    float AlfaD = 0.0f;
    float BetaD = 0.0f;
};

// "Амплитуды допускаемых напряжений" of norms 0 and 8.
struct TGapAESDlgData {
    std::int32_t NC = 3000;
    float R = 0.0f;
    float Z = 0.0f;
    float Nsig = 1.0f;
    float Nn = 1.0f;
    float Ksig = 1.0f;
};

// The same caption for norm 1: cycles and the material class shown.
struct TGapTESDlgData {
    std::int32_t NC = 3000;
    std::int32_t MatType = 0; // -1: none
};

// The code-table dialog of a norm opened on a table number; after OK the
// chosen coefficient.
struct TTable9Data {
    int Norm = 0;
    int Table = 0;
    float Value = 0.0f;
};

// The list dialogs that edit the pipeline's lists in place.
enum class TDataListDialog { NkolcSort, LoadVariants, LoadCombinations, Grounds, THistoryes };

class TModalDialogs {
public:
    virtual ~TModalDialogs() = default;
    // "Материалы", opened on and storing the chosen index in lastChosen.
    virtual int RunMaterialsDlg(TPipeline& pipeline, std::int32_t& lastChosen)
    {
        (void)pipeline, (void)lastChosen;
        return ModalResultCancel;
    }
    // The catalogue browser of the catalogues' own layer.
    virtual int RunDetailSortDlg(TDetailSortRequest& request) { return RunDetailSortRequest(request); }
    // "Свойства материала": on OK made is the new material (MakeMat).
    virtual int RunMaterialAttribDlg(TMat*& made) { return RunMaterialAttribRequest(made); }
    virtual int RunGrnPropDlg(TGroundProps& record)
    {
        (void)record;
        return ModalResultCancel;
    }
    virtual int RunVibrAffectDlg(TVibrAffect& action)
    {
        (void)action;
        return ModalResultCancel;
    }
    virtual int RunDynAffectDlg(TDynAffect& action)
    {
        (void)action;
        return ModalResultCancel;
    }
    virtual int RunListDialog(TDataListDialog dialog, TPipeline& pipeline)
    {
        (void)dialog, (void)pipeline;
        return ModalResultCancel;
    }
    virtual int RunRhoDlg(TRhoDlgData& data)
    {
        (void)data;
        return ModalResultCancel;
    }
    virtual int RunReleyDlg(TReleyDlgData& data)
    {
        (void)data;
        return ModalResultCancel;
    }
    virtual int RunGapAESDlg(TGapAESDlgData& data)
    {
        (void)data;
        return ModalResultCancel;
    }
    virtual int RunGapTESDlg(TGapTESDlgData& data)
    {
        (void)data;
        return ModalResultCancel;
    }
    // "Погонный вес изоляции" on the layers; on OK they hold the edited ones.
    virtual int RunMnogoRhoDlg(TInsulationLayers& layers)
    {
        (void)layers;
        return ModalResultCancel;
    }
    virtual int RunTable9(TTable9Data& data)
    {
        (void)data;
        return ModalResultCancel;
    }
    // "Жесткость трубы" showing the values (the property pages' own window;
    // tests answer it here).
    virtual int RunPipeHardDlg(TPipeHardValues& values)
    {
        (void)values;
        return ModalResultCancel;
    }
    // "Таблица 5.3 РД-10-400-01": after OK the chosen factor.
    virtual int RunTable53(float& value)
    {
        (void)value;
        return ModalResultCancel;
    }
    // "Температурная история" on the record.
    virtual int RunTHistoryDlg(TTHistory& history)
    {
        (void)history;
        return ModalResultCancel;
    }
    // "Вставка" of a clipboard fragment (InsDlg.h).
    virtual int RunInsDlg(TInsDlgData& dialog)
    {
        (void)dialog;
        return ModalResultCancel;
    }
};

// The installed runner; without one the user interface's own (in the Qt
// build) or the base that cancels.
inline TModalDialogs* InstalledModalDialogs = nullptr;
TModalDialogs& GetModalDialogs();
inline void SetModalDialogs(TModalDialogs* dialogs)
{
    InstalledModalDialogs = dialogs;
}
