#pragma once
// The small data dialogs that the property pages open: the density value,
// the damping parameters and the two allowable-amplitude forms. Each checks
// its edits at OK and keeps the values for its opener.
#include <QDialog>
#include <functional>
#include <vector>

#include "FloatEdit.h"
#include "ModalDialogs.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class TIntEdit;

// The common frame: captioned edits one under the other, OK and "Отмена".
class TDataDlgBase : public QDialog {
public:
    TDataDlgBase(QWidget* owner, const char* caption);
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    // OK: every edit checked in order; the first failure keeps the dialog.
    virtual void OKBtnClick();

protected:
    TFloatEdit* AddReal(const char* caption, float min, TLimType minKind, float max, TLimType maxKind);
    TIntEdit* AddInteger(const char* caption, std::int32_t min, std::int32_t max);
    QLabel* AddLabel(const char* caption, QWidget* field);
    // After the edits check: false keeps the dialog open.
    virtual bool Accept() { return true; }
    QFormLayout* Form = nullptr;
    std::vector<std::function<bool()>> Checks;
};

class TRhoDlg : public TDataDlgBase {
public:
    explicit TRhoDlg(QWidget* owner = nullptr);
    QLabel* LabelRho = nullptr;
    TFloatEdit* EditRho = nullptr;

protected:
    // The form sees Enter before the edit: it acts as OK.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TReleyDlg : public TDataDlgBase {
public:
    explicit TReleyDlg(QWidget* owner = nullptr);
    TFloatEdit* EditFre1 = nullptr;
    TFloatEdit* EditKsi1 = nullptr;
    TFloatEdit* EditFre2 = nullptr;
    TFloatEdit* EditKsi2 = nullptr;
    float AlfaD = 0.0f;
    float BetaD = 0.0f;

protected:
    bool Accept() override;
};

// The four values of "Параметры демпфирования" shared by every opening.
TReleyDlgData& ReleyDlgMemory();

class TGapAESDlg : public TDataDlgBase {
public:
    explicit TGapAESDlg(QWidget* owner = nullptr);
    TIntEdit* EditNC = nullptr;
    TFloatEdit* EditR = nullptr;
    TFloatEdit* EditZ = nullptr;
    TFloatEdit* EditNsig = nullptr;
    TFloatEdit* EditNn = nullptr;
    TFloatEdit* EditKsig = nullptr;
};

class TGapTESDlg : public TDataDlgBase {
public:
    explicit TGapTESDlg(QWidget* owner = nullptr);
    TIntEdit* EditNC = nullptr;
    QLabel* LabelMatType = nullptr;
    QComboBox* MatTypeBox = nullptr;

protected:
    bool Accept() override;
};

// The form with an endurance limit and a critical stress-intensity factor.
class TGapSUDDlg : public TDataDlgBase {
public:
    explicit TGapSUDDlg(QWidget* owner = nullptr);
    TIntEdit* EditNC = nullptr;
    TFloatEdit* EditR = nullptr;
    TFloatEdit* EditSigFatig = nullptr; // in the current stress unit
    TFloatEdit* EditKcri = nullptr;
};

// The runner of the user interface: these four dialogs shown, the others
// answered with Cancel until they are built.
class TQtModalDialogs : public TModalDialogs {
public:
    int RunRhoDlg(TRhoDlgData& data) override;
    int RunReleyDlg(TReleyDlgData& data) override;
    int RunGapAESDlg(TGapAESDlgData& data) override;
    int RunGapTESDlg(TGapTESDlgData& data) override;
    int RunInsDlg(TInsDlgData& dialog) override;
    // The coefficient tables (CoefficientTables.h).
    int RunTable9(TTable9Data& data) override;
    int RunTable53(float& value) override;
    // "Погонный вес изоляции" (MnogoRhoDlg.h).
    int RunMnogoRhoDlg(TInsulationLayers& layers) override;
    // "Материалы" (MaterialsDlg.h).
    int RunMaterialsDlg(TPipeline& pipeline, std::int32_t& lastChosen) override;
    // "Свойства грунта" and "Грунты" (GroundsDlg.h).
    int RunGrnPropDlg(TGroundProps& record) override;
    // "Температурная история" of a new history (THistoryDlg.h).
    int RunTHistoryDlg(TTHistory& history) override;
    // The load variants and load combinations of a pipeline document.
    int RunListDialog(TDataListDialog dialog, TPipeline& pipeline) override;
};
