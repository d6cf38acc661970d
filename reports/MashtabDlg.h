#pragma once
// The one-value dialog of a scale: a combo box of values and a check box
// hidden unless a caller shows it.
#include <QDialog>

class QCheckBox;
class QComboBox;

class TMashtabDlg : public QDialog {
public:
    explicit TMashtabDlg(float value, QWidget* parent = nullptr);
    // The entered value; false when the text is not a number.
    bool GetValue(float& value) const;

    QComboBox* MBox;
    QCheckBox* cbAuto;
};

// Makes AskScale of the views open this dialog.
void InstallMashtabDlg();
