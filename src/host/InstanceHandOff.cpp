#include "InstanceHandOff.h"

#include "LaunchMessage.h"

#include <QLocalSocket>

namespace InstanceHandOff {

namespace {

// Limits for a window that is alive but busy; its loop answers at once when it is not stuck.
constexpr int kConnectTimeoutMs = 5000;
constexpr int kAnswerTimeoutMs = 15000;

} // namespace

Outcome send(const QString &serverPath, const QStringList &paths)
{
    if (serverPath.isEmpty())
        return Outcome::noInstance;
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return Outcome::noInstance;
    const QByteArray message = LaunchMessage::encode(paths);
    if (message.size() > LaunchMessage::kMaxBytes)
        return Outcome::notTaken;
    socket.write(message);
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0)
            return Outcome::notTaken;
        if (!socket.waitForReadyRead(kAnswerTimeoutMs) && !socket.canReadLine())
            return Outcome::notTaken;
    }
    return socket.readLine().trimmed() == "ok" ? Outcome::delivered : Outcome::notTaken;
}

} // namespace InstanceHandOff
