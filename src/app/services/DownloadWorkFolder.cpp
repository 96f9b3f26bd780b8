/*
 * Implements the private folder of one download, ".virelta-download-{task id}" inside the output
 * folder. yt-dlp writes into it through outputTemplate(), and refusedFile() vets its finished
 * files. deliver() moves each file out through moveToFreeName(), which tries the plain name and
 * then numbered names with a rename that refuses to replace. remove() then deletes whatever stayed
 * behind, parts included.
 */
#include "services/DownloadWorkFolder.h"

#include "core/VireltaException.h"
#include "services/DownloadFileTypes.h"

#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The highest counter tried; once "clip (9999).mp4" is taken too, the move gives up.
constexpr int kMaxNumber = 9999;

// rename() that fails with EEXIST instead of replacing the destination.
bool renameNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
#if defined(Q_OS_LINUX)
    // The kernel refuses with EEXIST when the target exists, in one step, so a file appearing
    // meanwhile is never replaced.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only a kernel or file system lacking the flag falls through to the link form; any other
    // error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
#elif defined(Q_OS_MACOS)
    if (::renamex_np(source.constData(), target.constData(), RENAME_EXCL) == 0)
        return true;
    if (errno != ENOTSUP)
        return false;
#endif
    // A file system without that form: a hard link fails on an existing name too.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        // Link then unlink moves the file just as a rename would, but without ever replacing an
        // existing name.
        return true;
    }
    // EPERM and EOPNOTSUPP mean the file system has no hard links. Any other error, EEXIST
    // included, ends here with errno left for moveToFreeName().
    if (errno != EPERM && errno != EOPNOTSUPP)
        return false;
    // Nor hard links (FAT): look, then rename; only another program could slip in between.
    if (QFileInfo::exists(to)) {
        // Set by hand so moveToFreeName() tries the next number.
        errno = EEXIST;
        return false;
    }
    return ::rename(source.constData(), target.constData()) == 0;
}

} // namespace

DownloadWorkFolder::DownloadWorkFolder(const QString &outputDirectory, const QString &taskId)
    : _outputDirectory(outputDirectory), _path(_outputDirectory.filePath(QStringLiteral(".virelta-download-") + taskId))
{
}

QString DownloadWorkFolder::partsPath() const
{
    return _path + QStringLiteral("/parts");
}

QString DownloadWorkFolder::outputTemplate() const
{
    // yt-dlp's "B" conversion counts bytes and drops a character it cut in half.
    return _path + QStringLiteral("/%(title).%1B.%(ext)s").arg(kTitleBytes);
}

bool DownloadWorkFolder::create() const
{
    return QDir().mkpath(partsPath());
}

std::optional<QString> DownloadWorkFolder::refusedFile() const
{
    const QStringList names = QDir(_path).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (std::optional<QString> refusal = DownloadFileTypes::refusal(name))
            return refusal;
    }
    return std::nullopt;
}

std::optional<QString> DownloadWorkFolder::deliver(const std::optional<QString> &produced) const
{
    const QDir folder(_path);
    std::optional<QString> delivered;
    std::optional<QString> last;
    // Sorted, so a video and its subtitles are moved in a stable order.
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        const QString source = folder.filePath(name);
        const std::optional<QString> target = moveToFreeName(source, _outputDirectory);
        if (!target)
            throw PlainException(QStringLiteral("Cannot move the downloaded file into ") + _outputDirectory.path());
        // Compared as absolute paths, since the tool's report and the folder listing may spell the
        // same file differently.
        if (produced && QFileInfo(*produced).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
            delivered = target;
        last = target;
    }
    // With no match, this is the last file in sorted order: "b.mp4" after "a.en.vtt". With no
    // files at all, it is nothing.
    return delivered ? delivered : last;
}

void DownloadWorkFolder::remove() const
{
    QDir(_path).removeRecursively();
}

QString DownloadWorkFolder::numberedName(const QString &fileName, int number)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString counter = QStringLiteral(" (%1)").arg(number);
    // A dot at position 0 begins a hidden name, not an extension: ".env" becomes ".env (2)".
    if (dot <= 0)
        return fileName + counter;
    return fileName.left(dot) + counter + fileName.mid(dot);
}

bool DownloadWorkFolder::isWorkFolderName(const QString &fileName)
{
    const QLatin1String prefix(".virelta-download-");
    const QStringView id = QStringView(fileName).mid(prefix.size());
    // The 36 characters are the dashed UUID form without braces. A name that only starts with the
    // prefix is not a work folder.
    return fileName.startsWith(prefix) && id.size() == 36 && !QUuid::fromString(id).isNull();
}

std::optional<QString> DownloadWorkFolder::moveToFreeName(const QString &file, const QDir &folder)
{
    const QString name = QFileInfo(file).fileName();
    for (int number = 1; number <= kMaxNumber; ++number) {
        // The first try keeps the plain name, so numbering starts at 2, as in "clip (2).mp4".
        const QString target = folder.filePath(number == 1 ? name : numberedName(name, number));
        if (renameNoReplace(file, target))
            return target;
        // Only a taken name moves on to the next number; any other failure ends the attempt at
        // once.
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}
