#pragma once

#include <QString>
#include <QTemporaryDir>

// A 2 MiB tmpfs, for a disk that really fills up. Mounting needs root: a test skips (QSKIP) when
// `mounted()` is false. Unmounted when it goes.
class TinyDisk {
public:
    TinyDisk();
    ~TinyDisk();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool mounted() const { return _mounted; }
    QString path() const { return _dir.path(); }

private:
    QTemporaryDir _dir;
    bool _mounted = false;
};
