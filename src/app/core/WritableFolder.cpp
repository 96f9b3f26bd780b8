#include "core/WritableFolder.h"

#include "core/FailureReason.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace WritableFolder {

std::optional<QString> refusal(const QString &folder)
{
    const QString shown = QDir::cleanPath(folder);
    // The nearest part of the path that exists must be a folder that takes a file.
    QFileInfo existing(QDir::cleanPath(QDir(folder).absolutePath()));
    while (!existing.exists() && !existing.isRoot() && existing.absoluteFilePath() != existing.absolutePath())
        existing = QFileInfo(existing.absolutePath());
    if (!existing.isDir())
        return FailureReason::outputFolderUnwritable(shown);
    QTemporaryFile probe(QDir(existing.absoluteFilePath()).filePath(QStringLiteral(".virelta-write-check-XXXXXX")));
    if (!probe.open())
        return FailureReason::outputFolderUnwritable(shown);
    return std::nullopt;
}

} // namespace WritableFolder
