// The update check's request, in the network module.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "UpdateCheck.h"

namespace {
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

TUpdateFetch FetchUpdateReply(const std::string& server, int timeoutMs)
{
    QNetworkAccessManager manager;
    return ReadUpdateReply(RequestUpdateReply(manager, server, timeoutMs), timeoutMs);
}
