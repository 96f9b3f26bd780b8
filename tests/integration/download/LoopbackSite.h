#pragma once

// A small video site on 127.0.0.1 for the download tests: a direct clip, an audio file, slow
// copies of both, a page whose title holds terminal controls, a page with two clips (a playlist),
// a DASH manifest with separate video and audio (merged after download), a page and a manifest
// whose titles are too long for a file name, and an endless body. yt-dlp's generic extractor
// handles all of them, so nothing leaves the machine. The media are made once per test program by
// the real ffmpeg.

#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

class LoopbackSite {
public:
    LoopbackSite()
    {
        const QString media = _media.path();
        TestMedia::make(media + QStringLiteral("/clip.mp4"));
        TestMedia::Clip tone;
        tone.video = false;
        TestMedia::make(media + QStringLiteral("/tone.m4a"), tone);
        QDir().mkpath(media + QStringLiteral("/dash"));
        TestMedia::ffmpeg(QStringList() << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                                        << QStringLiteral("testsrc2=size=160x120:rate=25:duration=1") << QStringLiteral("-f")
                                        << QStringLiteral("lavfi") << QStringLiteral("-i")
                                        << QStringLiteral("sine=duration=1") << QStringLiteral("-map") << QStringLiteral("0:v")
                                        << QStringLiteral("-map") << QStringLiteral("1:a") << QStringLiteral("-c:v")
                                        << QStringLiteral("libx264") << QStringLiteral("-c:a") << QStringLiteral("aac")
                                        << QStringLiteral("-f") << QStringLiteral("dash")
                                        << media + QStringLiteral("/dash/manifest.mpd"));

        _server.start();
        _clip = read(media + QStringLiteral("/clip.mp4"));
        _server.setFile(QStringLiteral("/clip.mp4"), _clip, "video/mp4");
        _server.setFile(QStringLiteral("/tone.m4a"), read(media + QStringLiteral("/tone.m4a")), "audio/mp4");
        TestHttpServer::Route slow;
        slow.body = _clip;
        slow.contentType = "video/mp4";
        slow.chunkSize = 256;
        slow.chunkDelay = std::chrono::milliseconds(100);
        _server.setRoute(QStringLiteral("/slow.mp4"), slow);
        TestHttpServer::Route slowAudio = slow;
        slowAudio.body = read(media + QStringLiteral("/tone.m4a"));
        slowAudio.contentType = "audio/mp4";
        _server.setRoute(QStringLiteral("/slow.m4a"), slowAudio);
        // A page whose title tries to steer the terminal: ESC (an OSC that retitles the window,
        // ended by BEL), a C1 CSI that would clear the screen, and a right-to-left override.
        _server.setFile(QStringLiteral("/controls.html"),
                        "<html><head><meta charset=\"utf-8\"><title>Evil\x1b]0;pwned\x07 clip\xc2\x9b" "2J\xe2\x80\xae"
                        "end</title></head><body><video src=\"clip.mp4\"></video></body></html>",
                        "text/html; charset=utf-8");
        _server.setFile(QStringLiteral("/page.html"),
                        "<html><head><title>Two clips</title></head><body>"
                        "<video src=\"clip.mp4\"></video><video src=\"tone.m4a\"></video></body></html>",
                        "text/html");
        const QDir dash(media + QStringLiteral("/dash"));
        for (const QString &name : dash.entryList(QDir::Files))
            _server.setFile(QStringLiteral("/dash/") + name, read(dash.filePath(name)),
                            name.endsWith(QStringLiteral(".mpd")) ? "application/dash+xml" : "video/iso.segment");
        // A body without length or end: only a full disk (or its margin) stops the download.
        TestHttpServer::Route endless;
        endless.body = QByteArray(64 * 1024, 'x');
        endless.contentType = "video/mp4";
        endless.endless = true;
        _server.setRoute(QStringLiteral("/endless.mp4"), endless);
        // The same clip and manifest under a title longer than a file name may be.
        _server.setFile(QStringLiteral("/long.html"),
                        "<html><head><meta charset=\"utf-8\"><title>" + longTitle().toUtf8() +
                            "</title></head><body><video src=\"clip.mp4\"></video></body></html>",
                        "text/html; charset=utf-8");
        _server.setFile(QStringLiteral("/dash/") + longTitle() + QStringLiteral(".mpd"),
                        read(dash.filePath(QStringLiteral("manifest.mpd"))), "application/dash+xml");
    }

    QString url(const QString &path) const { return _server.url(path); }
    // 90 Hangul syllables: 270 bytes in UTF-8, more than the 255 a file name may have.
    static QString longTitle() { return QStringLiteral("가나다라마바사아자차").repeated(9); }
    TestHttpServer &server() { return _server; }
    TestHome &home() { return _home; }
    // A fresh folder for outputs that lives as long as the site.
    QString outputRoot() const { return _output.path(); }

    // Processes still in the group a child was started in (yt-dlp's own and the ffmpeg it runs).
    static QList<qint64> groupMembers(qint64 groupId)
    {
        QList<qint64> members;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool numeric = false;
            const qint64 pid = entry.toLongLong(&numeric);
            if (!numeric)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // "pid (name) state ppid pgrp ..."; the name may hold spaces and parentheses.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 2 && fields[0] != "Z" && fields[2].toLongLong() == groupId)
                members << pid;
        }
        return members;
    }

private:
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        return file.readAll();
    }

    TestHome _home;
    QTemporaryDir _media;
    QTemporaryDir _output;
    TestHttpServer _server;
    QByteArray _clip;
};
