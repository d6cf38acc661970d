#pragma once
// The modal window shown while one pipeline analysis runs: the run's log,
// the progress bar with its caption and one button that cancels the run and,
// once it has finished, closes the window. It starts the calculation thread
// when shown; the thread and the runner reach it through TSolverMonitor,
// whose operations are queued onto the user interface thread.
#include <QDialog>
#include <memory>
#include <string>

#include "CalcThread.h"
#include "SolverMonitor.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TMonitorDlg : public QDialog, public TSolverMonitor {
    Q_OBJECT
public:
    // kind 1 to 5; solverFolder as for TCalcThread.
    TMonitorDlg(int kind, TPipelineRunHost& host, std::string solverFolder = {}, QWidget* parent = nullptr);
    // The run of an FE or fitting document (kind 0).
    TMonitorDlg(TGridDoc& document, std::string solverFolder = {}, QWidget* parent = nullptr);
    ~TMonitorDlg() override;

    // --- TSolverMonitor, callable from any thread ---
    void AddLogLine(const char* text) override;
    void SetProgressRange(int maximum) override;
    void SetProgressPosition(int position, const char* caption) override;
    void SetExitCode(unsigned code) override;
    void SetFinished() override;
    void Beep() override;
    void SetCaption(const char* text) override;

    int CalcKind() const { return m_Kind; }
    unsigned ExitCode() const { return m_ExitCode; }
    bool IsFinished() const { return m_Finished; }
    bool ThreadDone() const { return m_ThreadDone; }

    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LabelPB = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* CopyItem = nullptr;
    QAction* SelectAllItem = nullptr;

    void Button1Click();
    void PopupMenuPopup();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override; // Esc acts as the button
    void changeEvent(QEvent* event) override;

private:
    TMonitorDlg(int kind, TPipelineRunHost* host, TGridDoc* document, std::string solverFolder, QWidget* parent);
    void Finish();
    void OnThreadDone();
    void EndModal();

    int m_Kind;
    TPipelineRunHost* m_Host = nullptr;
    TGridDoc* m_GridDoc = nullptr;
    std::string m_SolverFolder;
    std::unique_ptr<TCalcThread> m_Thread;
    unsigned m_ExitCode = 0;
    bool m_Finished = false;
    bool m_ThreadDone = true;
    bool m_CloseWhenDone = false;
};

// The window caption of a pipeline analysis kind.
const char* MonitorCaption(int kind);
// The window caption of an FE document's run by its FE analysis kind.
const char* GridMonitorCaption(int analysisKind);

class TPipelineDocRunHost;

// The monitor of the kind shown modally over the pipeline document's host:
// the host's document steps run on this (the user interface) thread. True
// for the modal result mrOk; the run's exit code in exitCode. solverFolder
// as for TCalcThread.
bool ExecutePipelineMonitor(int kind, TPipelineDocRunHost& host, unsigned& exitCode, QWidget* parent = nullptr,
                            std::string solverFolder = {});
// The monitor of an FE or fitting document's run, shown modally; as above.
bool ExecuteGridMonitor(TGridDoc& document, unsigned& exitCode, QWidget* parent = nullptr,
                        std::string solverFolder = {});
