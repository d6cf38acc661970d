#pragma once
// "Ввод характеристик пружин": after a static run that selected springs,
// whether the stiffnesses and working loads go into the model's springs.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
struct TSetPrugAttrDlg;

class TSetPrugAttrForm : public QDialog {
public:
    explicit TSetPrugAttrForm(const TSetPrugAttrDlg& record, QWidget* parent = nullptr);
    // OK with either box checked; with none it is the same as "Нет".
    void OkBtnClick();
    void WriteTo(TSetPrugAttrDlg& record) const;

    QLabel* Label1;
    QCheckBox* cbRigid;
    QCheckBox* cbNagr;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

// The form shown modally on the record; true for OK.
bool ExecuteSetPrugAttrForm(TSetPrugAttrDlg& record, QWidget* parent = nullptr);
