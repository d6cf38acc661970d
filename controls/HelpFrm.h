#pragma once
// The base of forms with context help: F1 on the form or any of its
// controls hands the form's help context to the help request the shell sets.
#include <QDialog>
#include <functional>

// Opens the help at a context number; none set: F1 does nothing.
void SetHelpRequest(std::function<void(int context)> request);
void RequestHelp(int context);

class THelpForm : public QDialog {
public:
    explicit THelpForm(QWidget* owner = nullptr);
    int HelpContext = 0;

protected:
    bool event(QEvent* event) override;
};
