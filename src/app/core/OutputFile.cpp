/*
 * Manages a single output's temporary part file. claim checks the target and records it in a
 * process-wide set, the run writes partPath, and then commit moves the file into place or discard
 * removes it. The destructor discards anything uncommitted, and the claim is released on every
 * path, so the key can be claimed again. Static helpers build part-file names, recognise them and
 * compare files by device and inode.
 */
#include "core/OutputFile.h"

#include "core/Diagnostics.h"
#include "core/FileNameFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Targets being written by runs of this application, as absolute clean paths.
QSet<QString> &claimedTargets()
{
    // Keys come from keyOf; claim adds one and release removes it.
    static QSet<QString> claimed;
    return claimed;
}

QString keyOf(const QString &path)
{
    const QFileInfo info(path);
    // The folder is resolved through canonicalFilePath so that symlinked or relative folders give
    // one key. For a folder that does not exist the canonical path is empty and the absolute path
    // is used instead. The file name itself is never resolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName());
}

QString systemError()
{
    // Reads errno, so it has to be called straight after the failing system call, before anything
    // else can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

OutputFile::OutputFile(QString target, QString taskId, bool overwrite)
    : _target(std::move(target)), _partPath(partPathFor(_target, taskId)), _overwrite(overwrite)
{
}

OutputFile::~OutputFile()
{
    // Calling both is harmless: discard releases too, and release does nothing once the key has
    // been cleared.
    if (!_committed)
        discard();
    release();
}

QString OutputFile::partPathFor(const QString &target, const QString &taskId)
{
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    // The limit is one byte less because the leading dot is added outside fit. For example,
    // "a/clip.mp4" with id X gives "a/.clip.virelta-part-X.mp4".
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    // The name part gives way when the marks would make the name too long for the file system.
    const QString name = QLatin1Char('.') +
                         FileNameFit::fit(base, QStringLiteral(".virelta-part-") + taskId +
                                                    (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix),
                                          FileNameFit::kMaxBytes - 1);
    return info.path() + QLatin1Char('/') + name;
}

QString OutputFile::keptPathFor(const QString &target, const QString &taskId)
{
    const QFileInfo info(target);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    // For example, "out/clip.mp4" becomes the part path of "out/clip.kept", that is
    // "out/.clip.virelta-part-{id}.kept", so the original extension is replaced by ".kept".
    return partPathFor(info.path() + QLatin1Char('/') + base + QStringLiteral(".kept"), taskId);
}

bool OutputFile::isPartFileName(const QString &fileName)
{
    // Matches a leading dot, any base, the marker with 36 hex-or-dash characters and at most one
    // extension without dots. The UUID parse then rejects a 36-character run that is not a UUID.
    static const QRegularExpression pattern(QStringLiteral("^\\..*\\.virelta-part-([0-9a-fA-F-]{36})(\\.[^.]+)?$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    return match.hasMatch() && !QUuid::fromString(match.capturedView(1)).isNull();
}

bool OutputFile::isSameFile(const QString &a, const QString &b)
{
    struct stat first {};
    struct stat second {};
    // A path that cannot be stat'ed, such as a target not yet created, never counts as the same
    // file.
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<QString> OutputFile::refusal(const QString &target, const QStringList &inputs, bool overwrite)
{
    for (const QString &input : inputs) {
        // Checked before existence, so a target that is also an input gets this message even with
        // overwrite on.
        if (isSameFile(input, target))
            return QStringLiteral("Output is the same file as the input: ") + target;
    }
    if (!overwrite && QFileInfo(target).exists())
        return QStringLiteral("Output file already exists: ") + target;
    // A name the user chose is not cut behind their back; it is refused plainly instead.
    if (const QString name = QFileInfo(target).fileName(); FileNameFit::byteLength(name) > FileNameFit::kMaxBytes)
        return QCoreApplication::translate("OutputFile", "파일 이름이 너무 깁니다 (%1바이트, 최대 %2바이트): %3")
            .arg(FileNameFit::byteLength(name))
            .arg(FileNameFit::kMaxBytes)
            .arg(name);
    return std::nullopt;
}

std::optional<QString> OutputFile::claim(const QStringList &inputs)
{
    if (std::optional<QString> reason = refusal(_target, inputs, _overwrite))
        return reason;
    // The key is compared rather than the raw path, so two spellings of one target collide.
    const QString key = keyOf(_target);
    if (claimedTargets().contains(key))
        return QStringLiteral("Another task is writing ") + _target;
    // _claimKey is set only on success; release uses its emptiness to know whether anything is
    // held.
    claimedTargets().insert(key);
    _claimKey = key;
    return std::nullopt;
}

std::optional<QString> OutputFile::commit()
{
    // The claim stays held here until discard or the destructor releases it.
    if (!QFileInfo::exists(_partPath))
        return QStringLiteral("Output file was not created");
    const QByteArray part = QFile::encodeName(_partPath);
    const QByteArray target = QFile::encodeName(_target);
    if (_overwrite) {
        // rename replaces an existing target in one step when overwrite is on.
        if (::rename(part.constData(), target.constData()) != 0)
            return QStringLiteral("Cannot move the output into place: ") + systemError();
    } else if (::link(part.constData(), target.constData()) == 0) {
        // A link never replaces a file that appeared meanwhile; the temporary name then goes.
        ::unlink(part.constData());
    } else if (errno == EEXIST) {
        // The part file is left in place for discard or the destructor to remove.
        return QStringLiteral("Output file already exists: ") + _target;
    } else {
        // File systems without hard links.
        if (QFileInfo(_target).exists())
            return QStringLiteral("Output file already exists: ") + _target;
        // Reached only when link failed for a reason other than EEXIST.
        if (::rename(part.constData(), target.constData()) != 0)
            return QStringLiteral("Cannot move the output into place: ") + systemError();
    }
    // After rename or unlink the part path no longer exists, and this flag keeps discard and the
    // destructor from trying to remove it.
    _committed = true;
    release();
    return std::nullopt;
}

void OutputFile::discard()
{
    if (!_committed && QFileInfo::exists(_partPath)) {
        if (QFile::remove(_partPath))
            Diagnostics::print("OutputFile.discard", QStringLiteral("Removed unfinished output: ") + _partPath);
        else
            Diagnostics::print("OutputFile.discard", QStringLiteral("Could not remove unfinished output: ") + _partPath);
    }
    // Released even when removal failed, so the target can be claimed again.
    release();
}

void OutputFile::release()
{
    // std::exchange clears the key, so a second release does nothing.
    if (!_claimKey.isEmpty())
        claimedTargets().remove(std::exchange(_claimKey, QString()));
}
