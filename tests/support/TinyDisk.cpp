/*
 * Mounts a 2 MiB tmpfs over a temporary folder so tests can fill a disk quickly. _mounted records
 * whether the mount succeeded, and only then does the destructor unmount.
 */
#include "TinyDisk.h"

#include <QProcess>

TinyDisk::TinyDisk()
{
    if (!_dir.isValid())
        return;
    QProcess mount;
    mount.start(QStringLiteral("mount"), QStringList()
                                             << QStringLiteral("-t") << QStringLiteral("tmpfs") << QStringLiteral("-o")
                                             << QStringLiteral("size=2m") << QStringLiteral("tmpfs") << _dir.path());
    _mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

TinyDisk::~TinyDisk()
{
    // -l detaches at once, even while files on the mount are still open.
    if (_mounted)
        QProcess::execute(QStringLiteral("umount"), QStringList() << QStringLiteral("-l") << _dir.path());
}
