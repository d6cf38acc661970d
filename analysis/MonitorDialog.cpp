/*
 * Runs one calculation behind a modal window: showing the window starts a TCalcThread, which
 * reports back through the TSolverMonitor methods. Log lines, progress, captions and the exit code
 * are queued to the window's own thread, so the widgets need no locking and the updates keep their
 * order. Two states must be kept apart: m_Finished turns the button into OK, while m_ThreadDone
 * says that the thread has been joined. EndModal ends the modal loop and puts that off until the
 * thread is done. The two Execute functions wrap the window's life and hand out the exit code.
 */
#include "MonitorDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "CalcOptions.h"
#include "ControlDialogs.h"
#include "GridDoc.h"
#include "PipelineRunHost.h"
#include "QtText.h"
#include "SolverRunner.h"
#include "UiThreadCall.h"

namespace {
QAction* AddItem(QMenu* menu, const char* caption, QKeySequence shortcut, bool enabled)
{
    QAction* item = menu->addAction(ToQString(caption));
    item->setShortcut(shortcut);
    item->setToolTip(ToQString(caption));
    item->setEnabled(enabled);
    return item;
}
} // namespace

const char* MonitorCaption(int kind)
{
    switch (kind) {
    case CalcStatic: return "Ход расчета на статическую и циклическую прочность";
    case CalcModal: return "Ход расчета собственных частот и форм";
    case CalcSeismic: return "Ход расчета на сейсмические воздействия";
    case CalcVibration: return "Ход расчета на вибрационные воздействия";
    case CalcDynamic: return "Ход расчета на динамические воздействия";
    default: return "Ход расчета";
    }
}

const char* GridMonitorCaption(int analysisKind)
{
    switch (analysisKind) {
    case AnalysisModal: return "Ход расчета собственых частот и форм колебаний";
    case AnalysisDynamics: return "Ход расчета на динамические воздействия";
    case AnalysisVibration: return "Ход расчета на вибрационные воздействия";
    case AnalysisSeismic: return "Ход расчета на сейсмические воздействия";
    // An unlisted kind gets the static strength caption here, where MonitorCaption falls back to a
    // neutral one.
    default: return "Ход расчета на статическую и циклическую прочность";
    }
}

TMonitorDlg::TMonitorDlg(int kind, TPipelineRunHost& host, std::string solverFolder, QWidget* parent)
    : TMonitorDlg(kind, &host, nullptr, std::move(solverFolder), parent)
{
}

TMonitorDlg::TMonitorDlg(TGridDoc& document, std::string solverFolder, QWidget* parent)
    : TMonitorDlg(0, nullptr, &document, std::move(solverFolder), parent)
{
}

// Both public constructors end here, one with the host set and the other with the document, the
// remaining pointer being null; showEvent chooses the thread's constructor by that.
TMonitorDlg::TMonitorDlg(int kind, TPipelineRunHost* host, TGridDoc* document, std::string solverFolder,
                         QWidget* parent)
    : QDialog(parent), m_Kind(kind), m_Host(host), m_GridDoc(document), m_SolverFolder(std::move(solverFolder))
{
    setWindowTitle(ToQString(document != nullptr ? GridMonitorCaption(document->CalcOptions.kind) : MonitorCaption(kind)));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowMinimizeButtonHint
                   & ~Qt::WindowContextHelpButtonHint);
    setMinimumSize(420, 304);
    auto* layout = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Memo1, 1);
    LabelPB = new QLabel(this);
    layout->addWidget(LabelPB);
    ProgressBar1 = new QProgressBar(this);
    // The bar and its label stay hidden until the run reports progress, so a run without any shows
    // just the log.
    ProgressBar1->setVisible(false);
    LabelPB->setVisible(false);
    layout->addWidget(ProgressBar1);
    Button1 = new QPushButton(ToQString("Отмена"), this);
    // As an auto-default button it would answer Enter, and a stray key press could cancel the run.
    Button1->setAutoDefault(false);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, &TMonitorDlg::Button1Click);

    PopupMenu = new QMenu(this);
    // The log is read-only, so the items that would change it are there but disabled.
    AddItem(PopupMenu, "Вырезать", QKeySequence(QStringLiteral("Ctrl+X")), false);
    CopyItem = AddItem(PopupMenu, "Копировать", QKeySequence(QStringLiteral("Ctrl+C")), true);
    AddItem(PopupMenu, "Вставить", QKeySequence(QStringLiteral("Ctrl+V")), false);
    AddItem(PopupMenu, "Удалить", QKeySequence(QStringLiteral("Del")), false);
    SelectAllItem = AddItem(PopupMenu, "Выделить всё", QKeySequence(QStringLiteral("Ctrl+A")), true);
    PopupMenu->addSeparator();
    AddItem(PopupMenu, "Найти...", QKeySequence(QStringLiteral("Ctrl+F")), true)->setVisible(false);
    AddItem(PopupMenu, "Найти далее", QKeySequence(QStringLiteral("F3")), true)->setVisible(false);
    connect(CopyItem, &QAction::triggered, Memo1, &QPlainTextEdit::copy);
    connect(SelectAllItem, &QAction::triggered, Memo1, &QPlainTextEdit::selectAll);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenuPopup();
        PopupMenu->popup(Memo1->mapToGlobal(at));
    });
}

TMonitorDlg::~TMonitorDlg()
{
    // The thread must not outlive the window it reports to.
    KeepRunning = false;
    // The flag goes down before the solver is killed, and the join comes last, so that it does not
    // have to wait for a solver's full run.
    TerminateSolverProcess();
    if (m_Thread)
        m_Thread->Join();
}

void TMonitorDlg::AddLogLine(const char* text)
{
    // The text is copied before queuing, because the caller's buffer may be gone when the lambda
    // runs.
    const QString line = ToQString(text);
    QMetaObject::invokeMethod(this, [this, line] { Memo1->appendPlainText(line); }, Qt::QueuedConnection);
}

void TMonitorDlg::SetProgressRange(int maximum)
{
    QMetaObject::invokeMethod(
        this,
        [this, maximum] {
            ProgressBar1->setRange(0, maximum);
            // A maximum of 0 hides the bar, which Qt would otherwise draw as a busy indicator for
            // the range 0 to 0. The m_Finished test keeps a late update from bringing it back.
            ProgressBar1->setVisible(maximum != 0 && !m_Finished);
        },
        Qt::QueuedConnection);
}

void TMonitorDlg::SetProgressPosition(int position, const char* caption)
{
    const QString text = ToQString(caption);
    QMetaObject::invokeMethod(
        this,
        [this, position, text] {
            // Cancelling calls Finish directly, so progress queued earlier can still arrive
            // afterwards; it is dropped here, or the bar would reappear beside the OK button.
            if (m_Finished)
                return;
            ProgressBar1->setVisible(true);
            LabelPB->setVisible(true);
            LabelPB->setText(text);
            ProgressBar1->setValue(position);
        },
        Qt::QueuedConnection);
}

void TMonitorDlg::SetExitCode(unsigned code)
{
    // Stored on the window's thread, where EndModal and ExitCode read it.
    QMetaObject::invokeMethod(this, [this, code] { m_ExitCode = code; }, Qt::QueuedConnection);
}

void TMonitorDlg::SetFinished()
{
    // The flag changes at once on the calling thread, while Finish waits its turn behind the log
    // lines already queued.
    KeepRunning = false;
    QMetaObject::invokeMethod(this, [this] { Finish(); }, Qt::QueuedConnection);
}

void TMonitorDlg::Beep() { GetControlDialogs().Beep(); }

void TMonitorDlg::SetCaption(const char* text)
{
    const QString caption = ToQString(text);
    QMetaObject::invokeMethod(this, [this, caption] { setWindowTitle(caption); }, Qt::QueuedConnection);
}

// Switches the window to its finished state but leaves it open, so that the log can be read; the
// next button press closes it. Repeated calls are harmless, as when a cancelled run later reports
// SetFinished itself.
void TMonitorDlg::Finish()
{
    KeepRunning = false;
    m_Finished = true;
    Button1->setText(QStringLiteral("OK"));
    ProgressBar1->setVisible(false);
    LabelPB->setVisible(false);
}

void TMonitorDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again, for example after being minimised; the existing thread marks
    // the run as started, so no second one begins.
    if (m_Thread)
        return;
    m_Thread = m_GridDoc != nullptr ? std::make_unique<TCalcThread>(*this, *m_GridDoc, m_SolverFolder)
                                    : std::make_unique<TCalcThread>(*this, *m_Host, m_Kind, m_SolverFolder);
    m_ThreadDone = false;
    // The end of the thread is queued too, because OnThreadDone joins it and a thread cannot join
    // itself.
    m_Thread->Start([this] { QMetaObject::invokeMethod(this, [this] { OnThreadDone(); }, Qt::QueuedConnection); });
}

void TMonitorDlg::OnThreadDone()
{
    // Joining precedes m_ThreadDone, so whoever sees that flag set can rely on the thread being
    // gone. A close asked for earlier is carried out now.
    m_Thread->Join();
    m_ThreadDone = true;
    if (m_CloseWhenDone)
        EndModal();
}

void TMonitorDlg::Button1Click()
{
    if (m_Finished) {
        EndModal();
        return;
    }
    if (IsSolverRunning()) {
        const unsigned code = GetSolverExitCode();
        KeepRunning = false;
        // With a solver running and no abnormal code, the click just lowers KeepRunning; the
        // button changes to OK later, when SetFinished arrives. An abnormal code is logged instead
        // and the window finishes at once, without waiting for that report.
        if (!IsAbnormalSolverEnd(code))
            return;
        Memo1->appendPlainText(ToQString(AbnormalSolverEndText(code).c_str()));
    }
    KeepRunning = false;
    Finish();
}

void TMonitorDlg::reject() { Button1Click(); }

void TMonitorDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Clearing the minimised flag below raises this event again; the nested call stops here
    // because the flag is off by then.
    if (event->type() != QEvent::WindowStateChange || !(windowState() & Qt::WindowMinimized))
        return;
    // Minimising the monitor alone would leave a blocked main window on the
    // screen: the whole program goes down instead, the monitor with its owner.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !window->isMinimized())
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
}

void TMonitorDlg::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself, since the thread may still be using it; leaving goes
    // through EndModal.
    event->ignore();
    if (IsSolverRunning()) {
        const std::string text = "Убить процесс расчёта " + GetSolverProgramName() + "?";
        // Any answer but yes lets the run go on. After yes the solver is killed and the window
        // stays open in its finished state, to be closed by OK.
        if (ShowAppMessage(text.c_str(), nullptr, mbIconWarning | mbYesNo) == idYes) {
            TerminateSolverProcess();
            KeepRunning = false;
            Finish();
        }
        return;
    }
    KeepRunning = false;
    Finish();
    EndModal();
}

void TMonitorDlg::EndModal()
{
    // A thread still preparing the run gets to its end first: it starts no
    // solver now and may still call the window.
    if (!m_ThreadDone) {
        // OnThreadDone calls back here once the thread is joined, so the user need not ask twice.
        m_CloseWhenDone = true;
        return;
    }
    // A run stopped by the user counts as accepted, like a normal end; callers that must tell the
    // two apart look at the exit code.
    done(m_ExitCode == SolverStoppedByUser || m_ExitCode == SolverNormalEnd ? QDialog::Accepted : QDialog::Rejected);
}

void TMonitorDlg::PopupMenuPopup() { CopyItem->setEnabled(Memo1->textCursor().hasSelection()); }

bool ExecutePipelineMonitor(int kind, TPipelineDocRunHost& host, unsigned& exitCode, QWidget* parent,
                            std::string solverFolder)
{
    TMonitorDlg monitor(kind, host, std::move(solverFolder), parent);
    // Both hooks refer to the local monitor, so they are valid just while it lives.
    host.UiDispatcher = [&monitor](const std::function<void()>& step) { RunOnObjectThread(&monitor, step); };
    host.MonitorInForeground = [&monitor] { return QApplication::activeWindow() == &monitor; };
    const int result = monitor.exec();
    // The modal loop ends after the thread is joined, so the run no longer needs the hooks; they
    // are cleared before the monitor they refer to is destroyed.
    host.UiDispatcher = nullptr;
    host.MonitorInForeground = nullptr;
    exitCode = monitor.ExitCode();
    return result == QDialog::Accepted;
}

bool ExecuteGridMonitor(TGridDoc& document, unsigned& exitCode, QWidget* parent, std::string solverFolder)
{
    TMonitorDlg monitor(document, std::move(solverFolder), parent);
    const int result = monitor.exec();
    exitCode = monitor.ExitCode();
    return result == QDialog::Accepted;
}
