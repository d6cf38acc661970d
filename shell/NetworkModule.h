#pragma once
// What the program does over sockets, the single-instance channel, the
// update check's request and the probe's local server, lives in a module of
// the program folder that the program opens once its first window is up, so
// that Qt Network and the Kerberos and proxy libraries under it stay out of
// the start. The program and the module see each other only through this
// header.
#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "UpdateReply.h"

class QObject;

class TNetworkModule {
public:
    // The single-instance channel listening at the name (TInstanceChannel),
    // a child of the owner; null when another instance listens there.
    virtual QObject* ListenForInstances(const QString& name, std::function<void(std::string_view command)> handler,
                                        QObject* owner) = 0;
    virtual bool SendToRunningInstance(const QString& name, const std::string& command, int timeoutMs) = 0;
    // The version file of the server (RequestUpdateReply, ReadUpdateReply).
    virtual TUpdateFetch FetchUpdateReply(const std::string& server, int timeoutMs) = 0;
    // A local server, a child of the owner, that answers each client's first
    // line with the answer and a line break, then hangs up; its socket goes
    // when the application quits. False when it cannot listen.
    virtual bool ServeLines(const QString& name, std::function<QByteArray(const QString& line)> answer,
                            QObject* owner) = 0;

protected:
    ~TNetworkModule() = default;
};

// The module's one export, called once the module is opened.
extern "C" {
using TNetworkModuleEntry = TNetworkModule* (*)();
}
inline constexpr const char* NetworkModuleEntryName = "KestruneNetworkModule";
// By its Windows name, as the element libraries are named.
inline constexpr const char* NetworkModuleName = "kestrune_network.dll";

// The program's side.

// The folder the module is opened from, ending with '/'; empty: the
// program's own.
void SetNetworkModuleFolder(const std::string& folder);
// The module of the folder, or null after a message box that says it is
// missing.
TNetworkModule* OpenNetworkModule(const std::string& folder);
// The module, opened on the first call; null (and the message) while it is
// missing.
TNetworkModule* GetNetworkModule();
// The module once opened, else null; from any thread.
TNetworkModule* OpenedNetworkModule();
