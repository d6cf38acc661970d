#pragma once
// Runs an FE window's analysis command (the static one unless named) in the
// started program and OKs the monitor once its run has ended.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <string>
#include <vector>

#include "ControlDialogs.h"
#include "GModelWnd.h"
#include "MonitorDialog.h"

// Answers every question No and keeps what the program said.
class TQuietDialogs : public TControlDialogs {
public:
    std::vector<std::string> Messages;
    int MessageBox(QWidget*, const char* text, const char*, int) override
    {
        Messages.emplace_back(text);
        return idNo;
    }
    void ShowTrayBalloon(const char* text, const char*, int) override { Messages.emplace_back(text); }
    bool ExecuteColorDialog(QWidget*, uint32_t&) override { return false; }
    void Beep() override {}
};

// Answers how many monitors were closed; `log` gets the last one's text.
inline int RunFeAnalysisCommand(TGModelWnd& viewWindow, std::string& log, const char* name = "GridCalcAction")
{
    int monitors = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* monitor = dynamic_cast<TMonitorDlg*>(QApplication::activeModalWidget()))
            if (monitor->IsFinished() && monitor->ThreadDone()) {
                ++monitors;
                log = monitor->Memo1->toPlainText().toStdString();
                monitor->Button1->click();
            }
    });
    timer.start();
    TQtAction* run = viewWindow.FindWindowAction(name);
    if (run == nullptr) {
        ADD_FAILURE() << "no " << name;
        return 0;
    }
    run->OnUpdate(*run);
    if (!run->isEnabled()) {
        ADD_FAILURE() << name << " is disabled";
        return 0;
    }
    run->trigger(); // returns when the monitor has been closed
    QCoreApplication::processEvents();
    return monitors;
}
