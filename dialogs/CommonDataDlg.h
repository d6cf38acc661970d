#pragma once
// "Общие данные расчетной схемы": the norm with its pipeline types and
// overload coefficient, friction, additional modes, the project texts, the
// spring, pressure and test options, the seismic margins and the damping
// coefficients of the model, stored at OK after the results question.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include "CommonData.h"
#include "FloatEdit.h"
#include "HelpFrm.h"
#include "IntEdit.h"

class TPipelineDoc;

class TCommonDataDlg : public THelpForm {
public:
    explicit TCommonDataDlg(TPipelineDoc& document, QWidget* owner = nullptr);

    void OKBtnClick();
    void cbNormBoxChange();
    void DefaultBtnClick();
    void AlfaBtnClick();
    void BetaBtnClick();
    void ShowNormControls(int code);
    // Checks, asks and stores; false keeps the dialog open.
    bool ApplyData();
    bool GetChangeFlags();
    // The values of the controls as they stand.
    TCommonDataValues GetValues() const;
    int GetFlags() const { return m_ChangeFlags; }
    int GetShownNorm() const { return m_ShownNorm; }

    QTabWidget* PageControl = nullptr;
    TIntEdit* EditZU = nullptr;
    TIntEdit* EditZUZ = nullptr;
    QComboBox* cbNormBox = nullptr;
    QComboBox* cbTypePipe = nullptr;
    QLabel* LabelKP = nullptr;
    TFloatEdit* EditKP = nullptr;
    QLabel* LabelND = nullptr;
    TIntEdit* EditND = nullptr;
    QScrollBar* UpDownND = nullptr;
    QComboBox* cbTrenie = nullptr;
    QLineEdit* EditKOD = nullptr;
    QLineEdit* EditObj = nullptr;
    QLineEdit* EditSys = nullptr;
    QLineEdit* EditData = nullptr;
    QLineEdit* EditVersion = nullptr;
    TIntEdit* EditZS = nullptr;
    QScrollBar* UpDownZS = nullptr;
    QCheckBox* cbILOS1 = nullptr;
    QCheckBox* cbIPRGI = nullptr;
    QCheckBox* cbRASPOR = nullptr;
    QCheckBox* cbIPUASS = nullptr;
    QCheckBox* cbAXELF = nullptr;
    QCheckBox* cbIRAZGIB = nullptr;
    QPushButton* DefaultBtn = nullptr;
    QCheckBox* cbUpro = nullptr;
    QCheckBox* cbIBOKN4 = nullptr;
    QCheckBox* cbITRGI = nullptr;
    QCheckBox* cbITGIDR = nullptr;
    QCheckBox* cbGround = nullptr;
    TFloatEdit* EditPGArle = nullptr;
    TFloatEdit* EditFmiu = nullptr;
    TFloatEdit* EditZPGA = nullptr;
    QWidget* ZeroPeriodGroup = nullptr;
    TFloatEdit* EditUrZatuh = nullptr;
    TFloatEdit* EditLimFreq = nullptr;
    TFloatEdit* EditAlfaD = nullptr;
    QPushButton* AlfaBtn = nullptr;
    TFloatEdit* EditBetaD = nullptr;
    QPushButton* BetaBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    void SetSwitches(const TStacSettings& settings);
    // "Параметры демпфирования"; true with the coefficients on OK.
    bool RunDamping(float& alfa, float& beta);

    TPipelineDoc& m_Document;
    int m_ChangeFlags = 0;
    int m_ShownNorm = -1;
    bool m_Changed = false;
};

// Shows the form modally over the owner; true when something was stored.
bool ExecuteCommonDataDlg(TPipelineDoc& document, QWidget* owner);
