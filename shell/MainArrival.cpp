/*
 * Turns drops on the main form and commands from other program instances into calls on the arrival
 * port that this class implements. The event filter gathers local file names, converts them to
 * CP1251 and hands them to OnDropFiles, while the instance channel hands its command text to
 * OnDdeExecute. Both receive this object and act on the form, document and project view through
 * its overrides. The update slot is set for as long as the object lives.
 */
#include "MainArrival.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "Cp1251.h"
#include "FileCommandActions.h"
#include "FileCommands.h"
#include "MainCommands.h"
#include "MainForm.h"
#include "MainRefresh.h"
#include "NetworkModule.h"
#include "PipelineDoc.h"
#include "ProjectView.h"
#include "ProjectWnd.h"
#include "UpdateCheck.h"

namespace {
// The local files of a drop, as the system names them.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> names;
    if (data == nullptr || !data->hasUrls())
        return names;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            names.push_back(url.toLocalFile().toStdString());
    return names;
}
} // namespace

TMainFileArrival::TMainFileArrival(TMainForm& form)
    : QObject(&form), Form(form)
{
    Form.setAcceptDrops(true);
    Form.installEventFilter(this);
    // The main window's command runs the manual check through its slot.
    QueryUpdatesSlot = [] { CheckForUpdates(nullptr); };
}

TMainFileArrival::~TMainFileArrival()
{
    QueryUpdatesSlot = nullptr;
}

bool TMainFileArrival::ListenForInstances(const QString& name)
{
    TNetworkModule* network = GetNetworkModule();
    if (network == nullptr)
        return false;
    // The old channel goes before the new one is asked for, so a repeated call leaves one listener
    // at most. Without a network module the existing channel stays untouched.
    delete Channel;
    Channel = network->ListenForInstances(name, [this](std::string_view command) { OnDdeExecute(command, *this); }, this);
    return Channel != nullptr;
}

bool TMainFileArrival::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &Form)
        return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!LocalFiles(drag->mimeData()).empty())
            drag->acceptProposedAction();
        // The event ends here even when it carries no local file; it is then left unaccepted,
        // which refuses the drop.
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        std::vector<std::string> names;
        for (const std::string& name : LocalFiles(drop->mimeData()))
            names.push_back(Utf8ToCp1251(name));
        if (!names.empty())
            drop->acceptProposedAction();
        OnDropFiles(names, *this);
        return true;
    }
    return false;
}

bool TMainFileArrival::CanCloseDocument()
{
    return Form.GetDocument().CanClose(true);
}

void TMainFileArrival::ImportPcfGroup(const std::vector<std::string>& names)
{
    MainFileCommands(Form).ImportPcfGroup(".pcf", names);
}

void TMainFileArrival::OpenFile(const std::string& path)
{
    Form.GetDocument().OpenFile(path.c_str());
    if (TProjectWnd* window = Form.GetMainProjectWindow())
        if (TProjectView* view = window->GetView())
            view->OnDocumentUpdate(HintModelReplaced, 0);
}

void TMainFileArrival::BringToFront()
{
    // Clearing just the minimized bit lets a maximized window come back maximized, which
    // showNormal would undo.
    Form.setWindowState(Form.windowState() & ~Qt::WindowMinimized);
    Form.show();
    Form.raise();
    Form.activateWindow();
}

void TMainFileArrival::RefreshAfterDrop()
{
    SyncFragmentWindow(true);
    UpdateNavigationBoxes();
    UpdateLoadVariantBox();
}

void TMainFileArrival::RefreshAfterOpen()
{
    UpdateNavigationBoxes();
    Form.GetDocument().UpdateMainCaption();
}
