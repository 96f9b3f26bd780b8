#include "core/process/ToolLocator.h"

#include "core/process/PlatformPaths.h"
#include "core/process/ProcessManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kFFmpeg = QStringLiteral("ffmpeg");
const QString kFFprobe = QStringLiteral("ffprobe");
const QString kYtDlp = QStringLiteral("yt-dlp");

std::optional<QString> nonEmpty(std::optional<QString> path)
{
    if (path && path->trimmed().isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

ToolLocator::ToolLocator(QObject *parent) : QObject(parent) {}

ToolLocator &ToolLocator::standard()
{
    static ToolLocator locator;
    return locator;
}

bool ToolLocator::isExecutable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const auto perms = info.permissions();
    return perms & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

void ToolLocator::clearCache()
{
    _cache = Cache();
}

void ToolLocator::setCustomFFmpegPath(std::optional<QString> path)
{
    _customFFmpegPath = nonEmpty(std::move(path));
    // The ffprobe beside ffmpeg follows it.
    clearCache();
}

void ToolLocator::setCustomYtDlpPath(std::optional<QString> path)
{
    _customYtDlpPath = nonEmpty(std::move(path));
    _cache.ytDlp.reset();
}

void ToolLocator::setSystemSearchDirectories(std::optional<QStringList> directories)
{
    _systemDirectories = std::move(directories);
    clearCache();
}

std::optional<QString> &ToolLocator::_cacheFor(const QString &name)
{
    if (name == kFFmpeg)
        return _cache.ffmpeg;
    if (name == kFFprobe)
        return _cache.ffprobe;
    return _cache.ytDlp;
}

std::optional<QString> ToolLocator::_customPathFor(const QString &name) const
{
    const std::optional<QString> &custom = name == kFFmpeg ? _customFFmpegPath
                                           : name == kYtDlp ? _customYtDlpPath
                                                            : std::optional<QString>();
    // A custom path that names no executable file is ignored, not an error: the usual search
    // still finds a working tool.
    if (custom && isExecutable(*custom))
        return QFileInfo(*custom).absoluteFilePath();
    return std::nullopt;
}

std::optional<QString> ToolLocator::_findInApplication(const QString &name)
{
    QStringList candidates;
    // Everything here is relative to the running program, never to the current folder: a tools/
    // folder in whatever directory the program was started from (a downloaded archive, a cloned
    // repository) must not be able to plant a tool.
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exeDir.isEmpty()) {
        // The folder above the executable's: an application package's contents directory.
        const QString contents = QFileInfo(exeDir).dir().absolutePath();
        candidates << contents + QStringLiteral("/Tools/") + name
                   << contents + QStringLiteral("/Resources/tools/") + name;
    }
    try {
        candidates << PlatformPaths::getToolsDirectory() + QLatin1Char('/') + name;
    } catch (const DirectoryException &) {
        // An unusable data directory only means no tools there.
    }
    // A portable installation keeps its tools beside the program.
    if (!exeDir.isEmpty())
        candidates << exeDir + QStringLiteral("/tools/") + name;
    for (const QString &candidate : candidates) {
        if (isExecutable(candidate))
            return candidate;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> ToolLocator::_findInSystemPath(QString name)
{
    const QString home = qEnvironmentVariable("HOME");
    // Built with << : g++ 12 miscompiles braced lists of objects inside coroutines.
    QStringList directories;
    if (_systemDirectories)
        directories = *_systemDirectories;
    else
        directories << QStringLiteral("/opt/homebrew/bin") << QStringLiteral("/usr/local/bin")
                    << QStringLiteral("/usr/bin") << QStringLiteral("/bin");
    directories << home + QStringLiteral("/bin") << home + QStringLiteral("/.local/bin");
    for (const QString &directory : directories) {
        const QString candidate = directory + QLatin1Char('/') + name;
        if (isExecutable(candidate))
            co_return candidate;
    }
    ProcessManager runner;
    QStringList arguments;
    arguments << name;
    const ProcessResult result = co_await runner.run(QStringLiteral("which"), arguments, std::chrono::seconds(10));
    if (result.exitCode != 0)
        co_return std::nullopt;
    const QString first = result.stdout.trimmed().split(QLatin1Char('\n')).value(0).trimmed();
    if (!first.isEmpty() && isExecutable(first))
        co_return first;
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> ToolLocator::_lookUp(QString name)
{
    if (const std::optional<QString> custom = _customPathFor(name))
        co_return custom;
    std::optional<QString> &cache = _cacheFor(name);
    if (cache)
        co_return std::optional<QString>(cache); // a copy: QCoro moves from a returned lvalue
    std::optional<QString> found = _findInApplication(name);
    if (!found)
        found = co_await _findInSystemPath(name);
    if (found)
        _cacheFor(name) = found;
    co_return found;
}

QCoro::Task<std::optional<QString>> ToolLocator::ffmpegPath()
{
    return _lookUp(kFFmpeg);
}

QCoro::Task<std::optional<QString>> ToolLocator::ytDlpPath()
{
    return _lookUp(kYtDlp);
}

QCoro::Task<std::optional<QString>> ToolLocator::ffprobePath()
{
    if (_cache.ffprobe)
        co_return std::optional<QString>(_cache.ffprobe); // a copy: QCoro moves from a returned lvalue
    std::optional<QString> found;
    // The ffprobe that came with the ffmpeg in use speaks its language best.
    if (const auto ffmpeg = co_await ffmpegPath()) {
        const QString sibling = QFileInfo(*ffmpeg).absolutePath() + QStringLiteral("/ffprobe");
        if (isExecutable(sibling))
            found = sibling;
    }
    if (!found)
        found = co_await _lookUp(kFFprobe);
    if (found)
        _cache.ffprobe = found;
    co_return found;
}

QCoro::Task<BinaryAvailability> ToolLocator::checkBinaryAvailability()
{
    BinaryAvailability availability;
    availability.ffmpeg = co_await ffmpegPath();
    availability.ffprobe = co_await ffprobePath();
    availability.ytDlp = co_await ytDlpPath();
    co_return availability;
}
