/*
 * Shows the progress of long work in two kinds of window. For work inside the program,
 * ShowProgressDialog creates StepDlg and installs ProgressDialogCallback, which updates the
 * window, lets Qt handle events and returns 0 to ask for a stop, until CloseProgressDialog removes
 * both. For another program, TQtChildWaitPort opens a TChildWaitDlg, and ChildWaitStep is called
 * between BeginChildWait and EndChildWait to wait and poll the stop button.
 */
#include "ProcessMonitor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include "ControlDialogs.h"
#include "ProgressCallback.h"
#include "QtText.h"

namespace {

TStepDlg* StepDlg = nullptr;

// Notices an Esc pressed anywhere while the hook lets events through, and
// keeps it from the widgets (a dialog would close on it).
class TEscapeFilter : public QObject {
public:
    bool Seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Seen = true;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The main form once the shell exists (whichever window is active when a
// long operation starts); until then the active window.
QWidget* CentreWidget()
{
    // The result may be null when no window is active; both dialogs then skip the centring.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) != nullptr && window->isVisible())
            return window;
    return QApplication::activeWindow();
}

} // namespace

TStepDlg::TStepDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label(new QLabel(this)),
      ProgressBar1(new QProgressBar(this))
{
    // Label at the top left, the bar along the bottom edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(Label, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch(1);
    layout->addWidget(ProgressBar1);
    ProgressBar1->setFixedHeight(21);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    setMinimumWidth(400);
    setFixedHeight(100);
    resize(454 + 10, 100);
    if (QWidget* centre = CentreWidget()) {
        const QRect area = centre->frameGeometry();
        // Subtracting the dialog's own middle puts the two centres together: with the area's
        // centre at (500, 400) and a 464 by 100 dialog, the corner goes to 500 - 231 = 269 and 400
        // - 49 = 351.
        move(area.center() - rect().center());
    }
}

// Null texts and zero numbers leave the shown state alone, so a call with only position 50 just
// moves the bar. The maximum goes first because QProgressBar ignores a value outside its range:
// with a range of 0 to 100, a call with 500 and 300 would otherwise lose the 300.
void TStepDlg::ShowStep(const char* caption, const char* text, int32_t max, int32_t position)
{
    if (caption)
        setWindowTitle(ToQString(caption));
    if (text) {
        Label->setText(ToQString(text));
        Label->adjustSize();
    }
    if (max != 0)
        ProgressBar1->setMaximum(max);
    if (position != 0)
        ProgressBar1->setValue(position);
    repaint();
}

TStepDlg* GetStepDlg()
{
    return StepDlg;
}

void ShowProgressDialog(const char* caption)
{
    StepDlg = new TStepDlg;
    if (caption)
        StepDlg->setWindowTitle(ToQString(caption));
    ProgressCallback = ProgressDialogCallback;
    StepDlg->show();
}

void CloseProgressDialog()
{
    delete StepDlg;
    StepDlg = nullptr;
    ProgressCallback = nullptr;
}

int32_t ProgressDialogCallback(const char* caption, const char* text, int32_t max, int32_t position)
{
    if (!StepDlg)
        return 0;
    StepDlg->ShowStep(caption, text, max, position);
    // A new filter for each call, so an Esc from an earlier call is not remembered. It is removed
    // before the question, which leaves Esc working in the message box. Esc at position 0 is
    // swallowed and the call returns 1; at position 40 it asks, and Yes returns 0.
    TEscapeFilter filter;
    qApp->installEventFilter(&filter);
    QApplication::processEvents();
    qApp->removeEventFilter(&filter);
    // Only a call that reports a position asks; a phase caption never does.
    if (position > 0 && filter.Seen &&
        ShowAppMessage("Прервать текущее действие?", nullptr, mbYesNo | mbIconQuestion) == idYes)
        return 0;
    return 1;
}

TChildWaitDlg::TChildWaitDlg(const char* caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label(new QLabel(this)),
      ProgressBar1(new QProgressBar(this)),
      StopButton(new QPushButton(ToQString("Прервать"), this))
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(ToQString(caption));
    Label->setText(ToQString(caption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(Label, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(ProgressBar1);
    layout->addWidget(StopButton, 0, Qt::AlignHCenter);
    ProgressBar1->setFixedHeight(21);
    ProgressBar1->setRange(0, 0); // no measure of the other program's progress
    ProgressBar1->setTextVisible(false);
    setMinimumWidth(400);
    connect(StopButton, &QPushButton::clicked, this, [this] { StopAsked = true; });
    adjustSize();
    if (QWidget* centre = CentreWidget()) {
        const QRect area = centre->frameGeometry();
        move(area.center() - rect().center());
    }
}

void TQtChildWaitPort::BeginChildWait(const std::string& caption)
{
    delete m_Window;
    m_Window = new TChildWaitDlg(caption.c_str());
    m_Window->show();
}

bool TQtChildWaitPort::ChildWaitStep(int ms)
{
    // A local event loop spends the ms milliseconds, so the window repaints and its button reacts
    // meanwhile. The button only sets StopAsked, so a stop stays reported on later steps while
    // this window exists.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return m_Window != nullptr && m_Window->StopAsked;
}

void TQtChildWaitPort::EndChildWait()
{
    delete m_Window;
    m_Window = nullptr;
}
