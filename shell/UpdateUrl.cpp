/*
 * Builds the address of the version reply from the server setting. An empty QUrl is the answer for
 * a setting that cannot be used, so callers test isValid.
 */
#include "UpdateCheck.h"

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

QUrl UpdateReplyUrl(const std::string& server)
{
    QUrl base = HttpsUrl(server);
    if (!base.isValid())
        return {};
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    return base.resolved(QUrl(QStringLiteral("download/version.ini")));
}
