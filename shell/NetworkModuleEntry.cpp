// The network module's export: the program's sockets behind the plain
// interface of NetworkModule.h.
#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include "InstanceChannel.h"
#include "NetworkModule.h"
#include "UpdateCheck.h"

namespace {

class TNetwork final : public TNetworkModule {
public:
    QObject* ListenForInstances(const QString& name, std::function<void(std::string_view command)> handler,
                                QObject* owner) override
    {
        auto* channel = new TInstanceChannel(std::move(handler), owner);
        if (channel->Listen(name))
            return channel;
        // The owner would otherwise keep the failed channel as a child until its own end.
        delete channel;
        return nullptr;
    }
    bool SendToRunningInstance(const QString& name, const std::string& command, int timeoutMs) override
    {
        // The leading colons choose the free function; without them the method would call itself
        // without end.
        return ::SendToRunningInstance(name, command, timeoutMs);
    }
    TUpdateFetch FetchUpdateReply(const std::string& server, int timeoutMs) override
    {
        return ::FetchUpdateReply(server, timeoutMs);
    }
    bool ServeLines(const QString& name, std::function<QByteArray(const QString& line)> answer, QObject* owner) override
    {
        auto* server = new QLocalServer(owner);
        // On Unix a crashed process can leave its socket file behind, and listening at that name
        // would then fail.
        QLocalServer::removeServer(name);
        if (!server->listen(name)) {
            delete server;
            return false;
        }
        QObject::connect(server, &QLocalServer::newConnection, server, [server, answer] {
            // Takes every connection waiting in the queue; null ends the loop.
            while (QLocalSocket* socket = server->nextPendingConnection()) {
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, answer] {
                    // A line may arrive in pieces. Until its line break is there nothing is read,
                    // and the next readyRead tries again.
                    if (!socket->canReadLine())
                        return;
                    socket->write(answer(QString::fromUtf8(socket->readLine())));
                    socket->write("\n");
                    socket->flush();
                    // Qt sends what is still unwritten before it closes the connection; the
                    // disconnected signal then disposes of the socket.
                    socket->disconnectFromServer();
                });
            }
        });
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, server, [name] { QLocalServer::removeServer(name); });
        return true;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) TNetworkModule* KestruneNetworkModule()
{
    // Built on the first call and shared by all later ones. The caller gets a pointer it does not
    // own and must not delete.
    static TNetwork network;
    return &network;
}
