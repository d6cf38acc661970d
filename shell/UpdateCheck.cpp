/*
 * Runs the update check in two ways that share one fetch helper and one result routine, which
 * talks to the user through the port class. The manual check runs on the calling thread and
 * reports failures too. The automatic one runs on a worker thread, drops failures and queues a
 * successful reply to the user-interface thread. The thread returned by the starter has to be
 * given back to the stop function, which ends and deletes it.
 */
#include "UpdateCheck.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QThread>

#include "ControlDialogs.h"
#include "NetworkModule.h"
#include "UpdateReply.h"
#include "UpdateSettings.h"

int UpdateCheckTimeoutMs = 5000;

namespace {
class TQtUpdatePort : public TUpdateCheckPort {
public:
    void ShowBalloon(const std::string& text, const std::string& title, int icon) override
    {
        ::ShowTrayBalloon(text.c_str(), title.c_str(), icon);
    }
    bool AskYesNo(const std::string& text) override
    {
        return ShowAppMessage(text.c_str(), nullptr, mbYesNo | mbIconQuestion) == idYes;
    }
    void Inform(const std::string& text) override { ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconInformation); }
    void Warn(const std::string& text) override { ShowAppMessage(text.c_str(), nullptr, mbOk | mbIconWarning); }
    void OpenDownloadPage() override
    {
        // An address that gives no valid https URL opens nothing.
        const QUrl page = HttpsUrl(UpdateDownloadPage);
        if (page.isValid())
            QDesktopServices::openUrl(page);
    }
};

// The worker thread's check takes the module opened on the user-interface
// thread; it never opens it, nor says that it is missing.
TUpdateFetch FetchUpdateReply(const std::string& server, bool automatic)
{
    TNetworkModule* module = automatic ? OpenedNetworkModule() : GetNetworkModule();
    if (module == nullptr) {
        TUpdateFetch fetch;
        fetch.Failure = TUpdateFailure::NoConnection;
        return fetch;
    }
    return module->FetchUpdateReply(server, UpdateCheckTimeoutMs);
}

std::string HostOf(const std::string& server)
{
    return HttpsUrl(server).host().toStdString();
}

} // namespace

namespace {
void RunUpdateCheck(bool automatic, const std::string& server)
{
    if (automatic) {
        if (!UpdateReplyUrl(server).isValid())
            return;
        const TUpdateFetch fetch = FetchUpdateReply(server, true);
        // Tested after the fetch, so a check that was stopped meanwhile posts no result.
        if (QThread::currentThread()->isInterruptionRequested() || fetch.Failure != TUpdateFailure::None)
            return;
        // Using qApp as the context makes the lambda run on the user-interface thread, where
        // message boxes are allowed. It captures copies because this function has usually returned
        // by then.
        QMetaObject::invokeMethod(qApp, [fetch, server] {
            TQtUpdatePort port;
            ShowUpdateCheckResult(true, fetch, HostOf(server), port);
        }, Qt::QueuedConnection);
        return;
    }
    TQtUpdatePort port;
    if (!UpdateReplyUrl(server).isValid()) {
        // Nothing is sent: the notice names the setting as it stands.
        TUpdateFetch fetch;
        // A setting of nothing but spaces and tabs counts as no server; other text that gives no
        // valid address is reported as a bad one.
        const bool none = server.find_first_not_of(" \t") == std::string::npos;
        fetch.Failure = none ? TUpdateFailure::NoServer : TUpdateFailure::BadAddress;
        ShowUpdateCheckResult(false, fetch, server, port);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TUpdateFetch fetch = FetchUpdateReply(server, false);
    QApplication::restoreOverrideCursor();
    ShowUpdateCheckResult(false, fetch, HostOf(server), port);
}
} // namespace

int CheckForUpdates(void* automatic)
{
    RunUpdateCheck(automatic != nullptr, UpdateServer);
    return 0;
}

QThread* StartAutomaticUpdateCheck()
{
    // The address is tested first, so without a valid one the module is not asked for. Getting the
    // module here, before the thread starts, is what lets the worker find it already opened.
    if (!UpdateReplyUrl(UpdateServer).isValid() || GetNetworkModule() == nullptr)
        return nullptr;
    // The worker reads its own copy of the address.
    QThread* thread = QThread::create([server = UpdateServer] { RunUpdateCheck(true, server); });
    thread->start(QThread::LowestPriority);
    return thread;
}

void StopUpdateCheck(QThread* thread)
{
    if (thread == nullptr)
        return;
    // The order matters: the interruption flag is set before quit ends the event loop the worker
    // may be waiting in, so the worker sees the flag when it wakes. The wait must come before the
    // delete, since a QThread may not be destroyed while it runs.
    thread->requestInterruption();
    thread->quit();
    thread->wait();
    delete thread;
}
