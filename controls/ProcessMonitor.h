#pragma once
// The small window through which long operations report while it is open:
// it sets the process's progress hook, shows a caption, a line of text and a
// bar, keeps the interface alive (one round of events per report) and lets
// the user stop with Esc.
#include <QDialog>
#include <cstdint>
#include <string>

#include "ChildProcess.h"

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

// The window of a wait for another program: modal, with the caption, a
// moving bar and the button «Прервать», which asks the wait to stop it.
class TChildWaitDlg : public QDialog {
public:
    explicit TChildWaitDlg(const char* caption, QWidget* parent = nullptr);

    QLabel* Label;
    QProgressBar* ProgressBar1;
    class QPushButton* StopButton;
    bool StopAsked = false;

protected:
    // Esc and the window's close leave the program running.
    void reject() override {}
};

// The user-interface side of the program's waits: the window above while a
// program runs, the events handled meanwhile.
class TQtChildWaitPort : public TChildWaitPort {
public:
    void BeginChildWait(const std::string& caption) override;
    bool ChildWaitStep(int ms) override;
    void EndChildWait() override;
    // The open window, null between waits.
    TChildWaitDlg* Window() const { return m_Window; }

private:
    TChildWaitDlg* m_Window = nullptr;
};
