#pragma once
// "Параметры расстановки масс": the choices of the automatic mass placement.
// The command prepares the dialog, shows it and reads the controls after OK;
// the dialog itself stores nothing.
#include <QDialog>

#include "ParamAutoMassData.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TIntEdit;

class TParamAutoMassDlg : public QDialog {
    Q_OBJECT
public:
    explicit TParamAutoMassDlg(QWidget* parent = nullptr);

    int GetHelpContext() const { return 100470; }
    // 0: placement by the mass-placement program, 1: masses into all sections.
    int GetMethod() const;
    void rgMethodClick();
    void OkBtnClick();
    // The command's answers into the controls, and the controls back.
    void Prepare(const TParamAutoMassData& data);
    void ReadChoices(TParamAutoMassData& data) const;

    QGroupBox* rgMethod = nullptr;
    QRadioButton* MethodItems[2] = {nullptr, nullptr};
    QStackedWidget* Notebook1 = nullptr;
    TIntEdit* EditIKSS = nullptr; // empty: no number passed
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QGroupBox* bbWhere = nullptr;
    QRadioButton* rbAll = nullptr;
    QRadioButton* rbSelect = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// Shown modally on the choices; true on OK, the choices then read back.
bool ExecuteParamAutoMassDlg(QWidget* owner, TParamAutoMassData& data);
