#include "core/DiskSpace.h"

#include "models/SizeText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace DiskSpace {

std::optional<qint64> available(const QString &path)
{
    QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // Walk up to the nearest existing folder: an output folder may not exist yet.
    while (!QFileInfo::exists(folder)) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder)
            return std::nullopt;
        folder = parent;
    }
    const QStorageInfo storage(folder);
    if (!storage.isValid() || !storage.isReady())
        return std::nullopt;
    const qint64 free = storage.bytesAvailable();
    if (free < 0)
        return std::nullopt;
    return free;
}

QString shortage(qint64 free, qint64 need)
{
    return QCoreApplication::translate("DiskSpace", "디스크 공간이 부족합니다 (%1 남음, 약 %2 필요)")
        .arg(SizeText::bytes(free), SizeText::bytes(need));
}

std::optional<QString> refusal(const QString &path, qint64 need)
{
    const std::optional<qint64> free = available(path);
    if (!free || need <= *free)
        return std::nullopt;
    return shortage(*free, need);
}

} // namespace DiskSpace
