#include "UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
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
    void OpenDownloadPage() override
    {
        const QUrl page = HttpsUrl(UpdateDownloadPage);
        if (page.isValid())
            QDesktopServices::openUrl(page);
    }
};

std::string FetchUpdateReply(const std::string& server)
{
    QNetworkAccessManager manager;
    return ReadUpdateReply(RequestUpdateReply(manager, server, UpdateCheckTimeoutMs));
}

std::string HostOf(const std::string& server)
{
    return HttpsUrl(server).host().toStdString();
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

std::string ReadUpdateReply(QNetworkReply* reply)
{
    if (reply == nullptr)
        return {};
    std::unique_ptr<QNetworkReply> owned(reply);
    std::string bytes;
    bool full = false;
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
    // The manual check keeps the user waiting, as it always did, but no
    // longer than the time-out; no click of his runs in between.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (full)
        return bytes;
    if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return {};
    const QByteArray rest = reply->read(static_cast<qint64>(UpdateReplyLimit - bytes.size()));
    bytes.append(rest.constData(), static_cast<size_t>(rest.size()));
    return bytes;
}

namespace {
void RunUpdateCheck(bool automatic, const std::string& server)
{
    if (!UpdateReplyUrl(server).isValid())
        return;
    const std::string bytes = FetchUpdateReply(server);
    if (!automatic) {
        TQtUpdatePort port;
        ShowUpdateCheckResult(false, bytes, HostOf(server), port);
        return;
    }
    if (QThread::currentThread()->isInterruptionRequested() || bytes.empty())
        return;
    QMetaObject::invokeMethod(qApp, [bytes, server] {
        TQtUpdatePort port;
        ShowUpdateCheckResult(true, bytes, HostOf(server), port);
    }, Qt::QueuedConnection);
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
