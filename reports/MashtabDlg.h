#pragma once
// The one-value dialog of the views: a scale, the size of diagrams or masses,
// or the angle of the through-wall plot. A text that is not a number, or
// (outside angle mode) not above zero, keeps it open.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
struct TMassSizeDlg;

class TMashtabDlg : public QDialog {
public:
    explicit TMashtabDlg(float value, QWidget* parent = nullptr);
    void SetValue(float value);
    // The lines of an angle; any number is taken, zero and below too.
    void SetAngleMode();
    // The value of the last accepted text.
    float GetValue() const { return Value; }
    bool IsAngleMode() const { return AngleMode; }
    // Refused texts beep, focus the box and select its text.
    void OkBtnClick();

    QComboBox* MBox;
    QCheckBox* cbAuto;
    QPushButton* OkBtn;

protected:
    // Centred on the owner's window, whatever the window manager would do.
    void showEvent(QShowEvent* event) override;

private:
    float Value = 0.0f;
    bool AngleMode = false;
};

// The mass-size command's question in this dialog; true on OK.
bool ExecuteMashtabMassSize(TMassSizeDlg& dialog, QWidget* parent = nullptr);

// Makes the views' value questions open this dialog, centred on the owner
// (the main form); the mass-size question takes the same owner by default.
void InstallMashtabDlg(QWidget* owner = nullptr);
