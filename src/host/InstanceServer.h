#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Keeps the window to one per user: the first launch listens on a local socket in the user's
// runtime folder, and a later launch (InstanceHandOff) sends it its files there instead of opening
// a second window over the same stores. Only processes of the same user are heard: the socket is
// made private to its owner, and every connection's peer is checked besides.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    explicit InstanceServer(QObject *parent = nullptr);
    ~InstanceServer() override;

    // "{runtime folder}/virelta-pro-{uid}", or empty when the user has no runtime folder.
    static QString defaultPath();
    // Whether the process at the other end of a connected local socket runs as this user.
    static bool peerIsThisUser(qintptr socketDescriptor);

    // Listens at `path`. A socket left there by a window that ended without removing it (nobody
    // answers on it) is replaced; one somebody answers on is left alone, and the call fails.
    // The socket is removed again when the server goes.
    bool listen(const QString &path);
    QString errorString() const { return _error; }
    QString path() const { return _path; }

signals:
    // A later launch sent these absolute paths (possibly none: it only asked to be shown).
    void filesReceived(const QStringList &paths);

private:
    void _accept();
    void _read(QLocalSocket *socket);

    QLocalServer *_server;
    QString _path;
    QString _error;
};
