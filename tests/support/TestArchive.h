#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Archives made by the real zip and tar for tests, returned as bytes to serve or write.
namespace TestArchive {

struct Entry {
    // Relative path inside the archive ("ffmpeg", "pkg/bin/ffmpeg").
    QString path;
    QByteArray content;
    bool executable = true;
    // When set, the entry is a symbolic link to this target instead of a file.
    QString symlinkTarget;
};

// Empty bytes, with a warning, when the tool fails.
QByteArray zip(const QList<Entry> &entries);
QByteArray tarXz(const QList<Entry> &entries);

} // namespace TestArchive
