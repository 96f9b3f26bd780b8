/*
 * Downloads, checks and installs ffmpeg, ffprobe and yt-dlp into the tools folder.
 * installReporting wraps install with the installed and failed signals and a reset of the tool
 * locator's cache. install looks up the tool's source, settles the expected SHA-256 first, then
 * downloads with curl or reuses an archive the current run already verified, verifies the file,
 * and either moves a plain binary into place or extracts the named member through a private
 * staging folder before marking the result executable. beginRun and endRun bracket a
 * ToolDownloadCache shared by the installs in between, so one archive or checksum list serves
 * several tools. Every external step runs as a separate program through ProcessManager.
 */
#include "services/DependencyManager.h"

#include <QPointer>

#include "core/Diagnostics.h"
#include "core/FailureReason.h"
#include "core/FileDigest.h"
#include "core/StagingFolder.h"
#include "core/VireltaException.h"
#include "core/process/CurlFailure.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ProcessManager.h"
#include "core/process/ToolLocator.h"
#include "services/ToolDownloadCache.h"
#include "services/ToolSourceCatalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

// Short-running helpers (extraction, find, mv, chmod) get the runner's usual bound.
constexpr std::chrono::seconds kHelperTimeout{600};

QString ffmpegName()
{
    return QStringLiteral("ffmpeg");
}

QString ffprobeName()
{
    return QStringLiteral("ffprobe");
}

QString ytDlpName()
{
    return QStringLiteral("yt-dlp");
}

// A download that has not become the installed tool (or the run's kept archive) goes when the
// installation ends, however it ends: a failure, a stopped curl, a full disk.
struct PartialDownload {
    // Set just before curl writes to it; cleared once the file has been moved into place or kept
    // by the run, and an empty path removes nothing.
    QString path;
    ~PartialDownload()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

// A real file, not a link: what gets installed must be the program itself.
bool isRegularFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile follows links, so a link to a file would pass it; the extra test turns links away.
    return info.isFile() && !info.isSymLink();
}

} // namespace

DependencyManager::DependencyManager(QObject *parent) : DependencyManager(ToolLocator::standard(), parent) {}

// The locator is held by pointer; the parameterless constructor passes the standard one.
DependencyManager::DependencyManager(ToolLocator &tools, QObject *parent) : QObject(parent), _tools(&tools) {}

void DependencyManager::beginRun()
{
    // Each call starts an empty cache, replacing any earlier one; installs started after endRun
    // get none and reuse nothing.
    _run = std::make_shared<ToolDownloadCache>();
}

void DependencyManager::endRun()
{
    _run.reset();
}

void DependencyManager::log(const QString &text)
{
    Diagnostics::print("DependencyManager", text);
}

QCoro::Task<> DependencyManager::downloadFFmpeg()
{
    return installReporting(ffmpegName());
}

QCoro::Task<> DependencyManager::downloadFFprobe()
{
    return installReporting(ffprobeName());
}

QCoro::Task<> DependencyManager::downloadYtDlp()
{
    return installReporting(ytDlpName());
}

QCoro::Task<> DependencyManager::installReporting(QString tool)
{
    // The coroutine resumes after awaits during which the manager can be destroyed; signals go out
    // only if it still exists.
    QPointer<DependencyManager> self(this);
    // Held apart from the manager, which may go away while the installation runs.
    QPointer<ToolLocator> tools = _tools;
    try {
        // Copies of the limits and of the run's shared pointer go in, so an endRun during the
        // installation does not take the cache away from it.
        co_await install(tool, _limits, _run);
    } catch (const VireltaException &error) {
        if (self)
            emit self->toolInstallFailed(tool, error.message());
        // The failure is signalled first and then rethrown to the caller.
        throw;
    }
    // The next look-up searches again and finds the installed copy.
    if (tools)
        tools->clearCache();
    if (self)
        emit self->toolInstalled(tool);
}

QCoro::Task<> DependencyManager::install(QString tool, TransferLimits limits, std::shared_ptr<ToolDownloadCache> run)
{
    const ToolSource source = ToolSourceCatalog::sourceFor(tool);
    // Without an inline sha256 or a checksum list the tool is not installed at all.
    if (!source.isVerifiable())
        throw PlainException(QStringLiteral("Refusing to install %1 unverified: its download source has neither "
                                            "\"sha256\" nor \"checksums_url\" (tool sources file: %2)")
                                 .arg(tool, ToolSourceCatalog::userFilePath()),
                             tr("확인할 체크섬이 없어 설치하지 않습니다: %1").arg(ToolSourceCatalog::userFilePath()));

    QString toolsDirectory;
    try {
        toolsDirectory = PlatformPaths::getToolsDirectory();
    } catch (const DirectoryException &e) {
        // Its message names the folder after the colon.
        throw PlainException(e.message(), tr("도구 폴더를 만들 수 없습니다: %1").arg(e.message().section(QStringLiteral(": "), 1)));
    }
    if (tool == ffmpegName())
        log(QStringLiteral("Tools Dir: ") + toolsDirectory);

    // For example tools folder "/t" and tool "ffmpeg" give "/t/ffmpeg".
    const QString toolPath = toolsDirectory + QLatin1Char('/') + tool;
    // Tells another process's start-up not to sweep what this installation stages here.
    const StagingFolder::Hold hold = StagingFolder::hold(toolsDirectory);

    // Known before the transfer: a source whose checksum list cannot be read fails fast.
    const QString expected = co_await expectedDigest(source, limits, run);

    // An archive this run already fetched and verified serves again; it is verified once more,
    // since it lay in a folder between the two steps.
    const bool isArchive = source.archive != ToolSource::Archive::binary;
    // Only archive sources are reused, and only within a run; a plain binary is downloaded each
    // time.
    const std::optional<QString> kept = run && isArchive ? run->archive(source.url, expected) : std::nullopt;
    QString download = toolsDirectory + QLatin1Char('/') + source.downloadFileName();
    // The run's kept archive belongs to the run.
    PartialDownload partial;
    if (kept) {
        log(QStringLiteral("Reusing the archive downloaded for this run: ") + *kept);
        download = *kept;
    } else {
        if (tool == ffmpegName())
            log(QStringLiteral("Starting download to ") + download);
        else if (tool == ffprobeName())
            log(QStringLiteral("Downloading FFprobe..."));
        // Set before the transfer, so a half-written file is removed whether curl, the checksum or
        // a later step fails.
        partial.path = download;
        co_await downloadFile(source.url, download, limits);
        if (tool == ffmpegName())
            log(QStringLiteral("Download complete"));
        else if (tool == ffprobeName())
            log(QStringLiteral("FFprobe download complete"));
    }

    co_await verify(tool, download, expected);

    if (!isArchive) {
        // After the move the download path no longer holds the file, so the cleanup has nothing to
        // remove.
        co_await moveFile(download, toolPath);
        partial.path.clear();
    } else {
        if (tool == ffmpegName())
            log(QStringLiteral("Extracting %1 from %2").arg(ToolSource::archiveName(source.archive), download));
        co_await extractArchive(source, download, toolsDirectory);
        // The archive has served its purpose, unless the run keeps it for the next tool (the run
        // deletes it when it ends); a file that will not go away is harmless.
        if (run) {
            run->keepArchive(source.url, expected, download);
            partial.path.clear();
        }
    }

    // Both steps run for every tool; their exit codes are not checked here.
    co_await setExecutable(toolPath);
    co_await removeQuarantine(toolPath);
}

QStringList DependencyManager::curlArguments(const TransferLimits &limits)
{
    // --fail: an HTTP error is a failed download, never an error page saved as the tool.
    // --silent --show-error: standard error carries curl's error text and nothing else.
    QStringList arguments;
    // -L follows redirects; curl reads the connect timeout and speed time as seconds and aborts a
    // transfer slower than the speed limit for that long, so 1000 and 30 end a transfer stuck
    // under 1000 bytes a second for half a minute.
    arguments << QStringLiteral("--fail") << QStringLiteral("--silent") << QStringLiteral("--show-error")
              << QStringLiteral("-L") << QStringLiteral("--connect-timeout")
              << QString::number(limits.connectTimeout.count()) << QStringLiteral("--speed-limit")
              << QString::number(limits.stallBytesPerSecond) << QStringLiteral("--speed-time")
              << QString::number(limits.stallTime.count());
    return arguments;
}

QCoro::Task<QString> DependencyManager::expectedDigest(ToolSource source, TransferLimits limits,
                                                      std::shared_ptr<ToolDownloadCache> run)
{
    // An inline sha256 needs no network and wins over a checksum list.
    if (source.sha256)
        co_return *source.sha256;
    if (run) {
        // A checksum list already read in this run answers for the same list and asset.
        if (const std::optional<QString> known = run->digest(*source.checksumsUrl, source.checksumsAsset))
            co_return QString(*known);
    }

    const QString listAddress = *source.checksumsUrl;
    log(QStringLiteral("Fetching checksum list: ") + listAddress);
    ProcessManager runner;
    QStringList arguments = curlArguments(limits);
    arguments << listAddress;
    // Curl prints the list to standard output, which is searched below; a non-zero exit fails
    // before any search.
    const ProcessResult result = co_await runner.run(QStringLiteral("curl"), arguments, limits.runTimeout);
    if (result.exitCode != 0)
        throw PlainException(QStringLiteral("Checksum list download failed: ") + result.stderr.trimmed(),
                             curlReason(result, listAddress));

    if (const std::optional<QString> digest = ToolSource::digestInList(result.stdout, source.checksumsAsset)) {
        // Kept under the list address and asset, so later installs of this run skip the fetch.
        if (run)
            run->keepDigest(listAddress, source.checksumsAsset, *digest);
        co_return QString(*digest);
    }
    throw PlainException(QStringLiteral("No checksum for %1 in %2").arg(source.checksumsAsset, listAddress),
                         tr("체크섬 목록에 이 파일이 없습니다: %1").arg(source.checksumsAsset));
}

QString DependencyManager::curlReason(const ProcessResult &result, const QString &address)
{
    // The result reads as the curl failure's description, then ": ", then the address.
    return FailureReason::ofCurl(CurlFailure::read(result.exitCode, result.stderr)) + QStringLiteral(": ") + address;
}

QString DependencyManager::missingInArchive(const QString &tool, const QString &archive)
{
    return tr("내려받은 압축 파일에 %1이(가) 없습니다: %2").arg(tool, QFileInfo(archive).fileName());
}

QCoro::Task<> DependencyManager::downloadFile(QString address, QString destination, TransferLimits limits)
{
    log(QStringLiteral("Downloading via curl: ") + address);
    // Whatever an earlier attempt left is gone, so a file found afterwards is this download.
    QFile::remove(destination);

    ProcessManager runner;
    QStringList arguments = curlArguments(limits);
    arguments << QStringLiteral("-o") << destination << address;
    const ProcessResult result = co_await runner.run(QStringLiteral("curl"), arguments, limits.runTimeout);
    // Any non-zero exit, an HTTP error under --fail included, throws with curl's own text in the
    // log message.
    if (result.exitCode != 0) {
        const QString error = result.stderr.trimmed();
        log(QStringLiteral("curl failed: ") + error);
        throw PlainException(QStringLiteral("Download failed: ") + error, curlReason(result, address));
    }
    const QFileInfo file(destination);
    // A zero exit with no file at the destination is still a failure.
    if (!file.exists())
        throw PlainException(QStringLiteral("Download completed but file not found at ") + destination,
                             tr("내려받은 파일이 없습니다: %1").arg(destination));
    log(QStringLiteral("File downloaded. Size: %1 bytes").arg(file.size()));
}

QCoro::Task<> DependencyManager::verify(QString name, QString path, QString expected)
{
    const std::optional<QString> actual = co_await FileDigest::sha256(path);
    // An unreadable file has no digest and fails without being deleted.
    if (!actual)
        throw PlainException(QStringLiteral("Cannot read %1 to verify it").arg(path),
                             tr("내려받은 파일을 읽을 수 없습니다: %1").arg(path));
    // The comparison is exact text, so the expected digest must be written the way FileDigest
    // writes it.
    if (*actual != expected) {
        // A file that does not match is deleted before the throw, a reused kept archive included.
        QFile::remove(path);
        log(QStringLiteral("Checksum mismatch for %1, download deleted").arg(name));
        throw PlainException(QStringLiteral("Checksum mismatch for %1: expected %2, got %3").arg(name, expected, *actual),
                             FailureReason::checksumMismatch() + QStringLiteral(": ") + QFileInfo(path).fileName());
    }
    log(QStringLiteral("Checksum verified for %1: %2").arg(name, expected));
}

QCoro::Task<> DependencyManager::extractArchive(ToolSource source, QString archive, QString directory)
{
    const QString name = source.tool;
    const bool zip = source.archive == ToolSource::Archive::zip;
    // Every archive that is not zip goes to tar.
    const QString program = zip ? QStringLiteral("unzip") : QStringLiteral("tar");
    log(QStringLiteral("Extracting %1 from %2 using system %3").arg(name, archive, program));

    // Everything is unpacked into a fresh folder of its own and only the tool is moved out: nothing
    // else of the archive lands among the tools, and a search never finds a stale earlier copy.
    const QString staging = extractFolder(directory, name);
    // A staging folder left by an earlier attempt is removed before the new one is made.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        throw PlainException(QStringLiteral("Cannot create directory: ") + staging,
                             tr("도구 폴더에 쓸 수 없습니다: %1").arg(directory));
    // The staging folder goes on every exit from this coroutine, thrown or not.
    struct StagingCleanup {
        QString path;
        ~StagingCleanup() { QDir(path).removeRecursively(); }
    } cleanup{staging};

    ProcessManager runner;
    QStringList direct;
    if (zip) {
        // unzip -o overwrites and -j drops the member's folders, so only the member lands directly
        // in staging.
        direct << QStringLiteral("-o") << QStringLiteral("-j") << archive << source.member << QStringLiteral("-d")
               << staging;
    } else {
        direct << QStringLiteral("-x") << QStringLiteral("-f") << archive << QStringLiteral("-C") << staging
               << QStringLiteral("--no-same-owner");
        // The member's folder depth is stripped: "ffmpeg-x/bin/ffmpeg" has two slashes, so
        // --strip-components=2 puts it at staging/ffmpeg.
        if (const auto depth = source.member.count(QLatin1Char('/')); depth > 0)
            direct << QStringLiteral("--strip-components=%1").arg(depth);
        direct << source.member;
    }
    const QString target = directory + QLatin1Char('/') + name;
    // Where the direct extraction leaves the tool when the member's file name matches the tool
    // name.
    QString candidate = staging + QLatin1Char('/') + name;

    const ProcessResult directResult = co_await runner.run(program, direct, kHelperTimeout);
    // A failed direct extraction falls back to unpacking everything into staging.
    if (directResult.exitCode != 0) {
        log(QStringLiteral("Direct extract failed, trying full extract..."));
        QStringList full;
        if (zip)
            full << QStringLiteral("-o") << archive << QStringLiteral("-d") << staging;
        else
            full << QStringLiteral("-x") << QStringLiteral("-f") << archive << QStringLiteral("-C") << staging
                 << QStringLiteral("--no-same-owner");
        const ProcessResult fullResult = co_await runner.run(program, full, kHelperTimeout);
        if (fullResult.exitCode != 0) {
            const QString error = fullResult.stderr.trimmed();
            log(QStringLiteral("%1 failed: %2").arg(program, error));
            throw PlainException(QStringLiteral("Extraction failed: ") + error,
                                 FailureReason::archiveUnreadable() + QStringLiteral(": ") + QFileInfo(archive).fileName());
        }
        // The full unpack may leave the tool in a subfolder; find looks for a regular file of that
        // name and its first line of output is used.
        if (!isRegularFile(candidate)) {
            QStringList search;
            search << staging << QStringLiteral("-name") << name << QStringLiteral("-type") << QStringLiteral("f");
            const ProcessResult found = co_await runner.run(QStringLiteral("find"), search, kHelperTimeout);
            // Empty output gives an empty first entry, which is refused below.
            const QString first = found.stdout.trimmed().split(QLatin1Char('\n')).value(0).trimmed();
            if (first.isEmpty() || !isRegularFile(first))
                throw PlainException(QStringLiteral("Could not find %1 in extracted %2")
                                         .arg(name, zip ? QStringLiteral("zip") : QStringLiteral("archive")),
                                     missingInArchive(name, archive));
            log(QStringLiteral("Found %1 at %2, moving to %3").arg(name, first, target));
            candidate = first;
        }
    }

    if (!isRegularFile(candidate))
        throw PlainException(QStringLiteral("Extraction completed but %1 not found").arg(name),
                             missingInArchive(name, archive));
    // Moved out of staging before the cleanup deletes it, then checked again at its final place.
    co_await moveFile(candidate, target);
    if (!isRegularFile(target))
        throw PlainException(QStringLiteral("Extraction completed but %1 not found").arg(name),
                             missingInArchive(name, archive));
    log(QStringLiteral("Extracted %1: %2 bytes").arg(name).arg(QFileInfo(target).size()));
}

QString DependencyManager::extractFolder(const QString &directory, const QString &tool)
{
    // For example "/t" and "ffmpeg" give "/t/.ffmpeg-extract", a dot folder beside the tools.
    return directory + QStringLiteral("/.") + tool + QStringLiteral("-extract");
}

QStringList DependencyManager::sweepLeftovers(const QString &toolsDirectory)
{
    QStringList leftovers;
    // The names are every download file name of the three tools in each of the three source forms,
    // plus each tool's staging folder; StagingFolder::sweep gets a predicate that matches only
    // those names.
    for (const QString &tool : {ffmpegName(), ffprobeName(), ytDlpName()}) {
        ToolSource source;
        source.tool = tool;
        for (const ToolSource::Archive archive :
             {ToolSource::Archive::zip, ToolSource::Archive::tarXz, ToolSource::Archive::binary}) {
            source.archive = archive;
            leftovers << source.downloadFileName();
        }
        leftovers << QFileInfo(extractFolder(toolsDirectory, tool)).fileName();
    }
    return StagingFolder::sweep(toolsDirectory, [&](const QString &name) { return leftovers.contains(name); });
}

QCoro::Task<> DependencyManager::moveFile(QString from, QString to)
{
    ProcessManager runner;
    QStringList arguments;
    // -f replaces an existing target without asking, so a reinstall overwrites the old tool.
    arguments << QStringLiteral("-f") << from << to;
    const ProcessResult result = co_await runner.run(QStringLiteral("mv"), arguments, kHelperTimeout);
    if (result.exitCode != 0)
        throw PlainException(QStringLiteral("Could not move %1 to %2: %3").arg(from, to, result.stderr.trimmed()),
                             tr("도구 폴더에 쓸 수 없습니다: %1").arg(QFileInfo(to).absolutePath()));
}

QCoro::Task<> DependencyManager::setExecutable(QString path)
{
    // The outcome shows in the tool lookup, which only accepts executable files.
    ProcessManager runner;
    QStringList arguments;
    arguments << QStringLiteral("+x") << path;
    co_await runner.run(QStringLiteral("chmod"), arguments, kHelperTimeout);
}

QCoro::Task<> DependencyManager::removeQuarantine(QString path)
{
#ifdef Q_OS_MACOS
    // Without this macOS refuses to run a downloaded program; any failure is ignored.
    ProcessManager runner;
    QStringList arguments;
    arguments << QStringLiteral("-cr") << path;
    co_await runner.run(QStringLiteral("xattr"), arguments, kHelperTimeout);
#else
    // Nothing to do on other platforms.
    Q_UNUSED(path);
    co_return;
#endif
}
