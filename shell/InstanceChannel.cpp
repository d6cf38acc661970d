#include "InstanceChannel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "DdeCommand.h"

namespace {
constexpr char Acknowledgement = '\x01';

// In a shared temporary folder another user could have put a socket of his
// own at the name: only one of this user's counts.
bool ForeignSocket(const QString& name)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(name).constData(), &status) == 0 && status.st_uid != ::getuid();
}
} // namespace

TInstanceChannel::TInstanceChannel(THandler handler, QObject* owner) : QObject(owner), Handler(std::move(handler))
{
    Server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&Server, &QLocalServer::newConnection, this, [this] { Accept(); });
}

bool TInstanceChannel::Listen(const QString& name)
{
    // The socket is put in place by a rename, which would replace a live
    // one: an instance that answers keeps it, a stale one is taken over.
    if (ForeignSocket(name))
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(name);
    return Server.listen(name);
}

void TInstanceChannel::Accept()
{
    while (QLocalSocket* socket = Server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<std::string>();
        auto done = std::make_shared<bool>(false);
        // The command ends at its zero byte, at the buffer's end or when the client goes.
        auto finish = [this, socket, buffer, done] {
            if (*done)
                return;
            *done = true;
            if (socket->state() == QLocalSocket::ConnectedState) {
                socket->write(&Acknowledgement, 1);
                socket->flush();
                socket->disconnectFromServer();
            }
            // Carried out from the loop, not inside the socket's own signal;
            // a probe that only connected sent nothing to carry out.
            if (buffer->empty())
                return;
            QMetaObject::invokeMethod(this, [this, command = *buffer] { Handler(command); }, Qt::QueuedConnection);
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, buffer, done, finish] {
            if (*done) {
                socket->readAll();
                return;
            }
            const QByteArray part = socket->read(static_cast<qint64>(DdeCommandLimit + 1 - buffer->size()));
            buffer->append(part.constData(), static_cast<size_t>(part.size()));
            const size_t zero = buffer->find('\0');
            if (zero != std::string::npos) {
                buffer->resize(zero);
                finish();
            } else if (buffer->size() > DdeCommandLimit) {
                finish();
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, finish);
    }
}

bool SendToRunningInstance(const QString& name, const std::string& command, int timeoutMs)
{
    if (command.size() > DdeCommandLimit || command.find('\0') != std::string::npos)
        return false;
    if (ForeignSocket(name))
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(command.data(), static_cast<qint64>(command.size()));
    socket.write("", 1);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (socket.bytesAvailable() == 0)
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Acknowledgement;
}
