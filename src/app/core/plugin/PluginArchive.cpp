#include "core/plugin/PluginArchive.h"

#include "core/Diagnostics.h"
#include "core/plugin/PluginException.h"
#include "core/FailureReason.h"
#include "core/plugin/PluginFailureText.h"
#include "core/process/ProcessManager.h"
#include "core/process/RunningProcess.h"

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

QCoro::Task<> PluginArchive::checkDeclaredSize(QString archivePath, QString destination)
{
    // The totals of the central directory: what the archive says it unpacks to, read before a
    // single byte is written, so a zip bomb is refused without being tried.
    ProcessManager runner;
    QStringList arguments;
    arguments << QStringLiteral("-Zt") << archivePath;
    const ProcessResult totals = co_await runner.run(QStringLiteral("unzip"), arguments, kUnzipTimeout);
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) files?, (\\d+) bytes uncompressed"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pattern.match(totals.stdout);
    if (totals.exitCode != 0 || !match.hasMatch())
        throw PluginException(QStringLiteral("Extraction failed: ") + failureText(totals),
                              LiveText(FailureReason::archiveUnreadable));
    bool countRead = false;
    bool sizeRead = false;
    const qulonglong entries = match.captured(1).toULongLong(&countRead);
    const qulonglong bytes = match.captured(2).toULongLong(&sizeRead);
    if (!countRead || entries > kMaxEntries) {
        QDir(destination).removeRecursively();
        throw PluginException(QStringLiteral("Security: Archive has too many entries: %1 (at most %2)")
                                  .arg(match.captured(1))
                                  .arg(kMaxEntries),
                              LiveText(PluginFailureText::archiveRefused));
    }
    if (!sizeRead || bytes > kMaxUncompressedBytes) {
        QDir(destination).removeRecursively();
        throw PluginException(QStringLiteral("Security: Archive unpacks to too much: %1 bytes (at most %2)")
                                  .arg(match.captured(2))
                                  .arg(kMaxUncompressedBytes),
                              LiveText(PluginFailureText::archiveRefused));
    }
}

QCoro::Task<> PluginArchive::checkEntryNames(QString archivePath, QString destination)
{
    // Streamed line by line: however long the listing, every name is seen (a listing collected
    // whole would be cut at the runner's cap, and a bad name could hide behind the cut).
    ProcessManager runner;
    QStringList arguments;
    arguments << QStringLiteral("-Z1") << archivePath;
    const QString taskId = QStringLiteral("plugin-archive-listing");
    QCoro::AsyncGenerator<ProcessLine> lines = runner.runWithStream(QStringLiteral("unzip"), arguments, taskId);
    QString errors;
    std::optional<QString> unsafe;
    auto it = co_await lines.begin();
    while (it != lines.end()) {
        const ProcessLine line = *it;
        if (line.type == LineType::stderr)
            errors += line.content + QLatin1Char('\n');
        else if (!unsafe && !line.content.isEmpty() && isUnsafeEntryName(line.content))
            unsafe = line.content;
        co_await ++it;
    }
    const RunningProcess *process = runner.getProcess(taskId);
    const int exitCode = process ? process->exitCode().value_or(-1) : -1;
    if (unsafe) {
        QDir(destination).removeRecursively();
        throw PluginException(QStringLiteral("Security: Archive entry outside install directory: ") + *unsafe,
                              LiveText(PluginFailureText::archiveRefused));
    }
    if (exitCode != 0)
        throw PluginException(QStringLiteral("Extraction failed: ") + errors.trimmed(),
                              LiveText(FailureReason::archiveUnreadable));
}

QCoro::Task<> PluginArchive::extract(QString archivePath, QString destination)
{
    co_await checkDeclaredSize(archivePath, destination);
    co_await checkEntryNames(archivePath, destination);

    ProcessManager runner;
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
                              links.first(),
                              LiveText(PluginFailureText::archiveRefused));
    }
    // Exit 1 is only a warning to unzip, but it is what it says when it rewrote a name it
    // disliked: the result is then not the archive's own layout.
    if (result.exitCode != 0)
        throw PluginException(QStringLiteral("Extraction failed: ") + failureText(result),
                              LiveText(FailureReason::archiveUnreadable));
}
