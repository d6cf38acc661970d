#pragma once
// The range, step and frame delay of an animation over analysis steps.
#include <QDialog>

class QCheckBox;
class QPushButton;
class TIntEdit;

class TAnimateDlg : public QDialog {
public:
    explicit TAnimateDlg(QWidget* owner = nullptr);
    // Closes with OK only when the four edits pass their ranges.
    void OkBtnClick();

    TIntEdit* EditN1;
    TIntEdit* EditN2;
    TIntEdit* EditH;
    TIntEdit* EditT;
    TIntEdit* EditK;
    QCheckBox* cbMinMax;
    QCheckBox* cbAutomashtab;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};
