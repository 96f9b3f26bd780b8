#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of its own (tmpfs) for full-disk cases, mounted where the machine allows
// it (root, or a container that permits mounts) and unmounted when the object goes. A test
// asks ok() and skips when the machine does not allow it.
class TinyDisk {
public:
    explicit TinyDisk(qint64 bytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool ok() const { return _mounted; }
    QString path() const { return _dir.path(); }
    // Bytes still free for files.
    qint64 available() const;
    // Fills the disk with a hidden file until about `bytes` stay free (tmpfs counts whole pages,
    // so the figure is rounded down to one).
    void leaveFree(qint64 bytes);

private:
    QTemporaryDir _dir;
    bool _mounted = false;
};
