#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <chrono>

// A small HTTP/1.1 server on 127.0.0.1 for tests. Each path answers with a configured route;
// routes can misbehave on purpose (error status, truncated body, slow trickle, no answer).
// Unknown paths answer 404. Runs on the test's event loop: await work with TestSupport::await
// or QTRY_* so the server can answer while the client runs.
class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // Send only this many bytes of the body, then close (Content-Length still announces all).
        qsizetype truncateAt = -1;
        // Send the body in pieces of this size with this pause between them.
        qsizetype chunkSize = 0;
        std::chrono::milliseconds chunkDelay{0};
        // Accept the request and never answer.
        bool hang = false;
        // Honour "Range: bytes=N-" requests (yt-dlp resumes and probes with them).
        bool acceptRanges = true;
        // Announce this Content-Length instead of the body's (a size the body never reaches).
        qint64 announcedLength = -1;
        // Announce no length and send the body again and again until the client goes away
        // (every chunkDelay, or as fast as the client reads).
        bool endless = false;
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    // Listens on 127.0.0.1 on a free port.
    void start();
    quint16 port() const { return _server.serverPort(); }
    // "http://127.0.0.1:{port}{path}"
    QString url(const QString &path) const;

    void setRoute(const QString &path, const Route &route);
    void setFile(const QString &path, const QByteArray &body, const QByteArray &contentType = "application/octet-stream");
    void removeRoute(const QString &path);

    // How many requests each path has received.
    int hits(const QString &path) const { return _hits.value(path); }

private:
    void onConnection();
    void answer(class QTcpSocket *socket, const QByteArray &request);

    QTcpServer _server;
    QHash<QString, Route> _routes;
    QHash<QString, int> _hits;
};
