#pragma once
// The small window through which long operations report while it is open:
// it sets the process's progress hook, shows a caption, a line of text and a
// bar, keeps the interface alive (one round of events per report) and lets
// the user stop with Esc.
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;

class TStepDlg : public QDialog {
public:
    explicit TStepDlg(QWidget* parent = nullptr);

    // Null texts and zero numbers leave their item as it was; repaints at once.
    void ShowStep(const char* caption, const char* text, int32_t max, int32_t position);

    QLabel* Label;
    QProgressBar* ProgressBar1;

protected:
    // Esc does not close the window: it asks whether to stop the operation.
    void reject() override {}
};

// The open progress window, null while none is open.
TStepDlg* GetStepDlg();
void ShowProgressDialog(const char* caption);
void CloseProgressDialog();
int32_t ProgressDialogCallback(const char* caption, const char* text, int32_t max, int32_t position);
