#include "support/TinyDisk.h"

#include <QFile>
#include <QProcess>
#include <QStorageInfo>

namespace {

bool runQuietly(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

TinyDisk::TinyDisk(qint64 bytes)
{
    if (!_dir.isValid())
        return;
    QStringList arguments;
    arguments << QStringLiteral("-t") << QStringLiteral("tmpfs") << QStringLiteral("-o")
              << QStringLiteral("size=%1").arg(bytes) << QStringLiteral("tmpfs") << _dir.path();
    _mounted = runQuietly(QStringLiteral("mount"), arguments);
}

TinyDisk::~TinyDisk()
{
    if (_mounted)
        runQuietly(QStringLiteral("umount"), QStringList() << QStringLiteral("-l") << _dir.path());
}

qint64 TinyDisk::available() const
{
    QStorageInfo storage(_dir.path());
    storage.refresh();
    return storage.bytesAvailable();
}

void TinyDisk::leaveFree(qint64 bytes)
{
    constexpr qint64 kPage = 4096;
    const qint64 fill = (available() - bytes + kPage - 1) / kPage * kPage;
    if (fill <= 0)
        return;
    QFile filler(_dir.filePath(QStringLiteral(".filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QByteArray block(static_cast<int>(kPage), '\0');
    for (qint64 written = 0; written < fill; written += kPage)
        filler.write(block);
}
