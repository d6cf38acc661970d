#pragma once
// The single-instance channel of one user: the running program listens on a
// local socket open to that user only; `kestrune --dde FILE` hands it
// "[open(\"FILE\")]" and exits. A command is its bytes up to a zero byte (at
// most 520 of them); the server acknowledges with one byte and then carries
// it out.
#include <QLocalServer>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TInstanceChannel : public QObject {
public:
    using THandler = std::function<void(std::string_view command)>;
    explicit TInstanceChannel(THandler handler, QObject* owner = nullptr);

    // The user's socket: in XDG_RUNTIME_DIR, else the temporary folder with the user id.
    static QString DefaultName();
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

// Takes `--dde` off the command line; true when its file went to a running
// instance, so this start ends. Else the file stays as argument 1 and is opened here.
bool HandOverToRunningInstance(std::vector<std::string>& arguments, const QString& name = TInstanceChannel::DefaultName());
// `--dde FILE` off the command line: true with the file's absolute path
// (empty when none follows); the other arguments stay in order.
bool TakeDdeSwitch(std::vector<std::string>& arguments, std::string& file);
