#include "InstanceServer.h"

#include "LaunchMessage.h"
#include "core/Diagnostics.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A peer that has not sent its line by then is dropped, so a stuck client holds nothing for long.
constexpr int kMessageTimeoutMs = 10000;
// How long a socket left at the path gets to answer before it is taken for a dead window's.
constexpr int kProbeTimeoutMs = 1000;

} // namespace

InstanceServer::InstanceServer(QObject *parent) : QObject(parent), _server(new QLocalServer(this))
{
    // Owner-only from the moment the socket appears: Qt binds it in a private folder first.
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server, &QLocalServer::newConnection, this, &InstanceServer::_accept);
}

InstanceServer::~InstanceServer() = default;

QString InstanceServer::defaultPath()
{
    // Qt makes sure the folder belongs to the user and is private (0700), creating it when unset.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/virelta-pro-") + QString::number(::geteuid());
}

bool InstanceServer::peerIsThisUser(qintptr socketDescriptor)
{
#if defined(SO_PEERCRED)
    struct ucred credentials { };
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(int(socketDescriptor), &user, &group) != 0)
        return false;
    return user == ::geteuid();
#endif
}

bool InstanceServer::listen(const QString &path)
{
    _path = path;
    // Qt binds the socket in a private folder and renames it into place, which would silently
    // take the place of a live window's socket: what is there is asked first.
    if (QFileInfo::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeTimeoutMs)) {
            probe.abort();
            _error = QStringLiteral("Another window listens at ") + path;
            return false;
        }
        // Nobody answers: a window that ended without removing it left it.
        QLocalServer::removeServer(path);
    }
    if (_server->listen(path))
        return true;
    _error = _server->errorString();
    return false;
}

void InstanceServer::_accept()
{
    while (QLocalSocket *socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket->socketDescriptor())) {
            Diagnostics::print("InstanceServer.accept", QStringLiteral("Refused a connection of another user"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QTimer::singleShot(kMessageTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _read(socket); });
    }
}

void InstanceServer::_read(QLocalSocket *socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > LaunchMessage::kMaxBytes)
            socket->abort();
        return;
    }
    // One message per connection.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    QByteArray line = socket->readLine(LaunchMessage::kMaxBytes + 2);
    if (!line.endsWith('\n')) {
        socket->abort();
        return;
    }
    line.chop(1);
    const std::optional<QStringList> paths = LaunchMessage::decode(line);
    socket->write(paths ? "ok\n" : "error\n");
    socket->flush();
    socket->disconnectFromServer();
    if (paths)
        emit filesReceived(*paths);
    else
        Diagnostics::print("InstanceServer.read", QStringLiteral("Ignored a message that is not a launch"));
}
