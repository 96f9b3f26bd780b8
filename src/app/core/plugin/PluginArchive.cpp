#include "core/plugin/PluginArchive.h"

#include "core/Diagnostics.h"
#include "core/plugin/PluginException.h"
#include "core/process/ProcessManager.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Large plugins unpack for a while; a stuck unzip must still end some day.
constexpr std::chrono::minutes kUnzipTimeout{30};

QString failureText(const ProcessResult &result)
{
    // unzip writes some of its complaints to standard output.
    const QString error = result.stderr.trimmed();
    return error.isEmpty() ? result.stdout.trimmed() : error;
}

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool PluginArchive::isWithin(const QString &path, const QString &directory)
{
    return path == directory || path.startsWith(directory + QLatin1Char('/'));
}

bool PluginArchive::isUnsafeEntryName(const QString &name)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) || drive.match(name).hasMatch())
        return true;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return name.split(separators).contains(QStringLiteral(".."));
}

QStringList PluginArchive::linksOutside(const QString &directory)
{
    const QString root = cleanAbsolute(directory);
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    QStringList outside;
    // Links are listed, not followed; dangling ones count too.
    QDirIterator it(root, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (!info.isSymLink())
            continue;
        // The target as written, and where the kernel would actually lead when it exists.
        const QString target = QDir::cleanPath(info.symLinkTarget());
        const QString canonical = info.canonicalFilePath();
        if (target.isEmpty() || !isWithin(target, root) ||
            (!canonical.isEmpty() && !isWithin(canonical, canonicalRoot)))
            outside << QDir(root).relativeFilePath(info.filePath());
    }
    return outside;
}

QCoro::Task<> PluginArchive::extract(QString archivePath, QString destination)
{
    ProcessManager runner;
    QStringList listArguments;
    listArguments << QStringLiteral("-Z1") << archivePath;
    const ProcessResult listing = co_await runner.run(QStringLiteral("unzip"), listArguments, kUnzipTimeout);
    if (listing.exitCode != 0)
        throw PluginException(QStringLiteral("Extraction failed: ") + failureText(listing));

    const QStringList entries = listing.stdout.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (isUnsafeEntryName(entry)) {
            QDir(destination).removeRecursively();
            throw PluginException(QStringLiteral("Security: Archive entry outside install directory: ") + entry);
        }
    }

    QStringList arguments;
    arguments << QStringLiteral("-o") << QStringLiteral("-q") << archivePath << QStringLiteral("-d") << destination;
    const ProcessResult result = co_await runner.run(QStringLiteral("unzip"), arguments, kUnzipTimeout);

    // Checked before the exit code: unzip creates a link as soon as it meets it, so a run that
    // fails later on may already have left one behind.
    const QStringList links = linksOutside(destination);
    if (!links.isEmpty()) {
        Diagnostics::print("PluginArchive.extract", QStringLiteral("Links outside: ") + links.join(QStringLiteral(", ")));
        QDir(destination).removeRecursively();
        throw PluginException(QStringLiteral("Security: Archive link points outside install directory: ") +
                              links.first());
    }
    // Exit 1 is only a warning to unzip, but it is what it says when it rewrote a name it
    // disliked: the result is then not the archive's own layout.
    if (result.exitCode != 0)
        throw PluginException(QStringLiteral("Extraction failed: ") + failureText(result));
}
