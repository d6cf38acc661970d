#pragma once
// The single-instance channel of one user: the running program listens on a
// local socket open to that user only; `kestrune --dde FILE` hands it
// "[open(\"FILE\")]" and exits. A command is its bytes up to a zero byte (at
// most 520 of them); the server acknowledges with one byte and then carries
// it out. The class is the network module's (NetworkModule.h).
#include <QLocalServer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InstanceHandOver.h"

class TInstanceChannel : public QObject {
public:
    using THandler = std::function<void(std::string_view command)>;
    explicit TInstanceChannel(THandler handler, QObject* owner = nullptr);

    // False when another instance listens there already (a stale socket of
    // a program that ended is taken over).
    bool Listen(const QString& name);
    bool IsListening() const { return Server.isListening(); }
    QString FullServerName() const { return Server.fullServerName(); }

private:
    void Accept();

    THandler Handler;
    QLocalServer Server;
};

// True when an instance listening on `name` acknowledged the command; a
// command longer than the channel takes is not sent.
bool SendToRunningInstance(const QString& name, const std::string& command, int timeoutMs);
