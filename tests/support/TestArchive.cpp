/*
 * Builds archive bytes for tests by writing the entries into a temporary folder and running the
 * zip or tar command there. Both public functions pass their own options and archive name to one
 * shared packer. The packer lays out files or symbolic links, collects each distinct top-level
 * name and hands only those names to the tool, which recurses into subfolders itself. When the
 * tool fails or its output cannot be read, the result is empty bytes.
 */
#include "TestArchive.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace TestArchive {

namespace {

// Lays the entries out under a folder, packs their top-level names with the given program and
// returns the archive's bytes.
QByteArray pack(const QList<Entry> &entries, const QString &program, const QStringList &leadingArguments,
                const QString &archiveName)
{
    // The temporary folder and everything in it, the archive included, is removed when pack
    // returns, so only the bytes read back survive.
    QTemporaryDir dir;
    // Entries go under a separate root so the archive, which is written beside root, is never
    // packed into itself.
    const QString root = dir.path() + QStringLiteral("/root");
    QDir().mkpath(root);
    QStringList topLevel;
    for (const Entry &entry : entries) {
        const QString path = root + QLatin1Char('/') + entry.path;
        if (entry.symlinkTarget.isEmpty()) {
            TestSupport::writeFile(path, entry.content, entry.executable);
        } else {
            QDir().mkpath(QFileInfo(path).absolutePath());
            if (!QFile::link(entry.symlinkTarget, path))
                qWarning("cannot link %s", qPrintable(path));
        }
        // Only the first path part goes to the tool. "pkg/bin/ffmpeg" contributes "pkg", a second
        // entry under "pkg" adds nothing, and recursion still picks up both.
        const QString first = entry.path.section(QLatin1Char('/'), 0, 0);
        if (!topLevel.contains(first))
            topLevel << first;
    }
    const QString archive = dir.path() + QLatin1Char('/') + archiveName;
    QProcess process;
    // The tool runs inside root, so the names stored in the archive are relative.
    process.setWorkingDirectory(root);
    process.start(program, QStringList(leadingArguments) << archive << topLevel);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return {};
    }
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QByteArray zip(const QList<Entry> &entries)
{
    // -y keeps symbolic links as links.
    return pack(entries, QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("-y")},
                QStringLiteral("archive.zip"));
}

QByteArray tarXz(const QList<Entry> &entries)
{
    return pack(entries, QStringLiteral("tar"), QStringList{QStringLiteral("-cJf")}, QStringLiteral("archive.tar.xz"));
}

} // namespace TestArchive
