#pragma once
// "Жесткость трубы": the stiffnesses of the attached pipe shown read-only
// before the expansion joints take them (bending, torsion, tension, shear),
// each in the current unit of its group; OK or Cancel.
#include <QDialog>

class QPushButton;
class TFloatEdit;

// A value left not given (0x7FFFFFFF) shows 0.
struct TPipeHardValues {
    float Angular = 0.0f;
    float Spin = 0.0f;
    float Axial = 0.0f;
    float Lateral = 0.0f;
};

class TPipeHardDlg : public QDialog {
public:
    explicit TPipeHardDlg(QWidget* owner = nullptr);
    void SetValues(const TPipeHardValues& values);
    // 1 for OK, 2 for Cancel.
    int ShowModal();

    TFloatEdit* EditR_angular = nullptr;
    TFloatEdit* EditR_spin = nullptr;
    TFloatEdit* EditR_axial = nullptr;
    TFloatEdit* EditR_lateral = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// The dialog on the values: through the installed dialog runner when tests
// installed one, else the window itself. The modal result.
int RunPipeHardDlg(const TPipeHardValues& values);
