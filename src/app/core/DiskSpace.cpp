/*
 * Reports free and total bytes of the file system under a path, which need not exist yet, or none
 * when unknown; refusal words a shortage only when the needed bytes exceed the free ones.
 */
#include "core/DiskSpace.h"

#include "models/SizeText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace DiskSpace {

namespace {

// The file system holding `path`, found from the nearest existing folder above it (an output
// folder may not exist yet).
std::optional<QStorageInfo> storageAt(const QString &path)
{
    const QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // Climbs parents until one exists; at the root the parent equals itself, so a missing root
    // yields none instead of looping.
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return std::nullopt;
        folder = parent;
    }
    QStorageInfo storage(folder);
    // An invalid or unready volume counts as unknown.
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    return storage;
}

std::optional<qint64> known(qint64 bytes)
{
    // Negative byte counts mean unknown and become none.
    return bytes < 0 ? std::nullopt : std::optional<qint64>(bytes);
}

} // namespace

std::optional<qint64> available(const QString &path)
{
    const std::optional<QStorageInfo> storage = storageAt(path);
    return storage ? known(storage->bytesAvailable()) : std::nullopt;
}

std::optional<qint64> capacity(const QString &path)
{
    const std::optional<QStorageInfo> storage = storageAt(path);
    return storage ? known(storage->bytesTotal()) : std::nullopt;
}

QString shortage(qint64 free, qint64 need)
{
    return QCoreApplication::translate("DiskSpace", "디스크 공간이 부족합니다 (%1 남음, 약 %2 필요)")
        .arg(SizeText::bytes(free), SizeText::bytes(need));
}

std::optional<QString> refusal(const QString &path, qint64 need)
{
    const std::optional<qint64> free = available(path);
    // A need equal to the free space still fits, and unknown free space never refuses.
    if (!free || need <= *free)
        return std::nullopt;
    return shortage(*free, need);
}

} // namespace DiskSpace
