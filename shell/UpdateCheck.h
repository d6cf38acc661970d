#pragma once
// The update check over the network: one GET of "download/version.ini" from
// the configured server, HTTPS only with the certificate verified, given up
// after a few seconds; no address, no request. The manual check says why it
// found nothing; the automatic one keeps quiet. It never fetches anything to
// run: a newer release only opens the download page in the browser after the
// user's Yes.
// The request and its reading are the network module's (NetworkModule.h).
#include <QUrl>
#include <string>

#include "UpdateReply.h"

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// How long a request may take from its start; tests set it short.
extern int UpdateCheckTimeoutMs;

// Only an https address with a host; a bare host name means https.
QUrl HttpsUrl(const std::string& address);
// The version file of a server setting ("https://host[/folder]" or a bare
// host); an invalid address when there is none or it is not HTTPS.
QUrl UpdateReplyUrl(const std::string& server);
// Starts the request; null when the address gives none (nothing is sent).
QNetworkReply* RequestUpdateReply(QNetworkAccessManager& manager, const std::string& server, int timeoutMs);
// Waits for the request's end in a local loop, at most the time-out, and
// takes its first 1023 bytes; on a failure no bytes and its kind (a null
// reply is no server).
TUpdateFetch ReadUpdateReply(QNetworkReply* reply, int timeoutMs);
// The two above with a manager of its own: the network module's request.
TUpdateFetch FetchUpdateReply(const std::string& server, int timeoutMs);

// Non-null: the automatic check of the worker thread, whose text goes to the
// user-interface thread for the balloon; null: the manual check of the help
// menu on the user-interface thread. Returns 0.
int CheckForUpdates(void* automatic);
// The automatic check at start on a thread of its own at the lowest
// priority; null when no server is set. The caller stops it at the end
// with StopUpdateCheck, which drops a request still under way.
QThread* StartAutomaticUpdateCheck();
void StopUpdateCheck(QThread* thread);
