/*
 * Serves configured HTTP routes from a local TCP listener on the test's event loop. Each accepted
 * socket gets its own byte buffer. Once a full request head arrives, answer parses the method,
 * path and any Range start, counts the hit, picks the route or a 404, and writes the headers. The
 * body then goes out in one of three ways: all at once, in timed chunks, or repeated without end.
 * Every response closes the connection afterwards, and timers are children of their socket, so
 * they are destroyed when the socket is.
 */
#include "TestHttpServer.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &TestHttpServer::onConnection);
}

TestHttpServer::~TestHttpServer() = default;

void TestHttpServer::start()
{
    // Port 0 lets the system pick a free port, which port() then reports. Tests cannot proceed
    // without a listener, so a failure here aborts.
    if (!_server.listen(QHostAddress::LocalHost, 0))
        qFatal("TestHttpServer: cannot listen: %s", qPrintable(_server.errorString()));
}

QString TestHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void TestHttpServer::setRoute(const QString &path, const Route &route)
{
    _routes.insert(path, route);
}

void TestHttpServer::setFile(const QString &path, const QByteArray &body, const QByteArray &contentType)
{
    Route route;
    route.body = body;
    route.contentType = contentType;
    setRoute(path, route);
}

void TestHttpServer::removeRoute(const QString &path)
{
    _routes.remove(path);
}

void TestHttpServer::onConnection()
{
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        // The buffer is freed on disconnect, in the same handler that schedules the socket's
        // deletion.
        auto *buffer = new QByteArray;
        connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            // Only the head up to the blank line is parsed. Any request body is ignored, and bytes
            // after the head stay in the buffer.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray request = buffer->left(end);
            buffer->remove(0, end + 4);
            answer(socket, request);
        });
    }
}

void TestHttpServer::answer(QTcpSocket *socket, const QByteArray &request)
{
    const QList<QByteArray> lines = request.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray method = first.value(0);
    // Taking the path from QUrl drops any query string, so "/file?x=1" is counted and routed as
    // "/file".
    const QString path = QUrl(QString::fromLatin1(first.value(1))).path();
    _hits[path] += 1;

    qint64 rangeStart = -1;
    for (const QByteArray &line : lines) {
        // Only the start of a range is read. For "Range: bytes=100-199", rangeStart is 100 and the
        // end is ignored, so everything from byte 100 onward is sent.
        static const QRegularExpression range(QStringLiteral("^range:\\s*bytes=(\\d+)-"),
                                              QRegularExpression::CaseInsensitiveOption);
        const auto m = range.match(QString::fromLatin1(line.trimmed()));
        if (m.hasMatch())
            rangeStart = m.captured(1).toLongLong();
    }

    const auto it = _routes.constFind(path);
    Route route;
    if (it == _routes.cend()) {
        route.status = 404;
        route.body = "Not Found";
        route.contentType = "text/plain";
    } else {
        route = it.value();
    }
    // A hanging route still counts a hit, but it writes nothing and leaves the socket open.
    if (route.hang)
        return;

    QByteArray body = route.body;
    int status = route.status;
    QByteArray extra;
    if (status == 200 && route.acceptRanges) {
        extra += "Accept-Ranges: bytes\r\n";
        // A start at or past the end is not treated as an error: the whole body is sent with
        // status 200. For a 1000-byte body and start 400, the header says "bytes 400-999/1000" and
        // 600 bytes follow.
        if (rangeStart >= 0 && rangeStart < body.size()) {
            status = 206;
            extra += "Content-Range: bytes " + QByteArray::number(rangeStart) + "-" +
                     QByteArray::number(body.size() - 1) + "/" + QByteArray::number(body.size()) + "\r\n";
            body = body.mid(rangeStart);
        }
    }
    // Every status other than 200, 206 and 404 gets the reason "Error"; clients still see the
    // number.
    const QByteArray reason = status == 200 ? "OK" : status == 206 ? "Partial Content" : status == 404 ? "Not Found" : "Error";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    // announcedLength overrides the real size, so a client may wait for bytes that never arrive.
    if (!route.endless)
        head +=
            "Content-Length: " + QByteArray::number(route.announcedLength >= 0 ? route.announcedLength : body.size()) +
            "\r\n";
    else
        extra.clear(); // no length, so no ranges either
    head += extra;
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (method == "HEAD") {
        socket->disconnectFromHost();
        return;
    }
    // Truncation applies after the range cut, so it limits the part actually sent. A truncated
    // body then ends with abort, which resets the connection instead of closing it normally.
    if (route.truncateAt >= 0)
        body = body.left(route.truncateAt);

    if (route.endless) {
        // As a child of the socket, the timer is destroyed when the socket is deleted after
        // disconnecting.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, timer, body] {
            if (socket->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            // Only what the client takes: the server's memory stays bounded.
            if (socket->bytesToWrite() < 4 * body.size() + 65536)
                socket->write(body);
        });
        timer->start(route.chunkDelay);
        return;
    }

    if (route.chunkSize <= 0) {
        socket->write(body);
        if (route.truncateAt >= 0)
            socket->abort();
        else
            socket->disconnectFromHost();
        return;
    }
    // Trickle the body piece by piece; stop quietly when the client goes away.
    auto *timer = new QTimer(socket);
    // The offset is held in a shared pointer because the lambda captures by value and is not
    // mutable, yet it must advance between ticks.
    auto offset = std::make_shared<qsizetype>(0);
    const bool truncated = route.truncateAt >= 0;
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, offset, chunk = route.chunkSize, truncated] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        socket->write(body.mid(*offset, chunk));
        *offset += chunk;
        // With a 10-byte body and a chunk size of 4, the ticks send 4, 4 and 2 bytes. On the third
        // tick offset reaches 12, which ends the transfer.
        if (*offset >= body.size()) {
            timer->stop();
            if (truncated)
                socket->abort();
            else
                socket->disconnectFromHost();
        }
    });
    timer->start(route.chunkDelay);
}
