#include "UpdateCheck.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "ControlDialogs.h"
#include "UpdateReply.h"
#include "UpdateSettings.h"

int UpdateCheckTimeoutMs = 5000;

namespace {
// Only an https address with a host; a bare host name means https.
QUrl HttpsUrl(const std::string& address)
{
    const QString text = QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())).trimmed();
    if (text.isEmpty())
        return {};
    QUrl url(text.contains(QStringLiteral("://")) ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty())
        return {};
    return url;
}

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
        const QUrl page = HttpsUrl(UpdateDownloadPage);
        if (page.isValid())
            QDesktopServices::openUrl(page);
    }
};

TUpdateFetch FetchUpdateReply(const std::string& server)
{
    QNetworkAccessManager manager;
    return ReadUpdateReply(RequestUpdateReply(manager, server, UpdateCheckTimeoutMs), UpdateCheckTimeoutMs);
}

std::string HostOf(const std::string& server)
{
    return HttpsUrl(server).host().toStdString();
}

TUpdateFailure FailureOf(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return TUpdateFailure::None;
    case QNetworkReply::ConnectionRefusedError:
        return TUpdateFailure::Refused;
    case QNetworkReply::HostNotFoundError:
        return TUpdateFailure::HostNotFound;
    case QNetworkReply::TimeoutError:
        return TUpdateFailure::TimedOut;
    // Qt's own transfer time-out ends a request as cancelled; nothing else here cancels one.
    case QNetworkReply::OperationCanceledError:
        return TUpdateFailure::TimedOut;
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::InsecureRedirectError:
        return TUpdateFailure::Insecure;
    default:
        break;
    }
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400 ? TUpdateFailure::ServerError
                                                                                      : TUpdateFailure::NoConnection;
}
} // namespace

QUrl UpdateReplyUrl(const std::string& server)
{
    QUrl base = HttpsUrl(server);
    if (!base.isValid())
        return {};
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    return base.resolved(QUrl(QStringLiteral("download/version.ini")));
}

QNetworkReply* RequestUpdateReply(QNetworkAccessManager& manager, const std::string& server, int timeoutMs)
{
    const QUrl url = UpdateReplyUrl(server);
    if (!url.isValid())
        return nullptr;
    QNetworkRequest request(url);
    // A redirect stays on https; the certificate is checked as Qt does by default.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    return manager.get(request);
}

TUpdateFetch ReadUpdateReply(QNetworkReply* reply, int timeoutMs)
{
    TUpdateFetch fetch;
    fetch.TimeoutSeconds = std::max(1, (timeoutMs + 999) / 1000);
    if (reply == nullptr) {
        fetch.Failure = TUpdateFailure::NoServer;
        return fetch;
    }
    std::unique_ptr<QNetworkReply> owned(reply);
    std::string bytes;
    bool full = false;
    bool timedOut = false;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray part = reply->read(static_cast<qint64>(UpdateReplyLimit - bytes.size()));
        bytes.append(part.constData(), static_cast<size_t>(part.size()));
        if (bytes.size() >= UpdateReplyLimit) {
            full = true;
            loop.quit();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer time-out counts from the last progress; a name lookup or a
    // server that drips its bytes ends here too, at the time-out from the start.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    // The manual check keeps the user waiting, as it always did, but no
    // longer than the time-out; no click of his runs in between.
    if (!reply->isFinished()) {
        deadline.start(std::max(timeoutMs, 1));
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (full) {
        fetch.Bytes = std::move(bytes);
        return fetch;
    }
    if (timedOut || !reply->isFinished() || reply->error() != QNetworkReply::NoError) {
        fetch.Failure = timedOut ? TUpdateFailure::TimedOut : FailureOf(*reply);
        fetch.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return fetch;
    }
    const QByteArray rest = reply->read(static_cast<qint64>(UpdateReplyLimit - bytes.size()));
    bytes.append(rest.constData(), static_cast<size_t>(rest.size()));
    fetch.Bytes = std::move(bytes);
    return fetch;
}

namespace {
void RunUpdateCheck(bool automatic, const std::string& server)
{
    if (automatic) {
        if (!UpdateReplyUrl(server).isValid())
            return;
        const TUpdateFetch fetch = FetchUpdateReply(server);
        if (QThread::currentThread()->isInterruptionRequested() || fetch.Failure != TUpdateFailure::None)
            return;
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
        const bool none = server.find_first_not_of(" \t") == std::string::npos;
        fetch.Failure = none ? TUpdateFailure::NoServer : TUpdateFailure::BadAddress;
        ShowUpdateCheckResult(false, fetch, server, port);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TUpdateFetch fetch = FetchUpdateReply(server);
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
    if (!UpdateReplyUrl(UpdateServer).isValid())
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
    thread->requestInterruption();
    thread->quit();
    thread->wait();
    delete thread;
}
