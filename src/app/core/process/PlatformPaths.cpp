#include "core/process/PlatformPaths.h"

#include "core/process/ProcessManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

std::optional<QString> &cacheFor(const QString &name)
{
    static std::optional<QString> ffmpeg, ffprobe, ytDlp;
    if (name == QLatin1String("ffmpeg"))
        return ffmpeg;
    if (name == QLatin1String("ffprobe"))
        return ffprobe;
    return ytDlp;
}

std::optional<QStringList> &systemDirectoriesOverride()
{
    static std::optional<QStringList> directories;
    return directories;
}

QString homeDirectory()
{
    return qEnvironmentVariable("HOME");
}

QString join(std::initializer_list<QString> parts)
{
    QString path;
    for (const QString &part : parts) {
        if (path.isEmpty())
            path = part;
        else
            path = path + (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + part;
    }
    return path;
}

QString xdgDirectory(const char *variable, const QString &fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore relative values.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return join({homeDirectory(), fallbackBelowHome});
}

} // namespace

bool PlatformPaths::isExecutable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const auto perms = info.permissions();
    return perms & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

QString PlatformPaths::ensureDirectory(const QString &path)
{
    if (!QDir().mkpath(path))
        throw DirectoryException(QStringLiteral("Cannot create directory: ") + path);
    return path;
}

QString PlatformPaths::getAppDataDirectory()
{
#ifdef Q_OS_MACOS
    return ensureDirectory(join({homeDirectory(), QStringLiteral("Library"), QStringLiteral("Application Support"),
                                 QStringLiteral("VireltaPro")}));
#else
    return ensureDirectory(join({xdgDirectory("XDG_DATA_HOME", QStringLiteral(".local/share")),
                                 QStringLiteral("VireltaPro")}));
#endif
}

QString PlatformPaths::getToolsDirectory()
{
    return ensureDirectory(join({getAppDataDirectory(), QStringLiteral("tools")}));
}

QString PlatformPaths::getTempDirectory()
{
    return ensureDirectory(join({getAppDataDirectory(), QStringLiteral("temp")}));
}

QString PlatformPaths::getDocumentsDirectory()
{
#ifdef Q_OS_MACOS
    return ensureDirectory(join({homeDirectory(), QStringLiteral("Documents")}));
#else
    return ensureDirectory(join({getAppDataDirectory(), QStringLiteral("store")}));
#endif
}

QString PlatformPaths::getConfigDirectory()
{
#ifdef Q_OS_MACOS
    return ensureDirectory(join({homeDirectory(), QStringLiteral("Library"), QStringLiteral("Preferences"),
                                 QStringLiteral("VireltaPro")}));
#else
    return ensureDirectory(join({xdgDirectory("XDG_CONFIG_HOME", QStringLiteral(".config")),
                                 QStringLiteral("VireltaPro")}));
#endif
}

QString PlatformPaths::getPluginsDirectory()
{
#ifdef Q_OS_MACOS
    return ensureDirectory(join({homeDirectory(), QStringLiteral("Library"), QStringLiteral("Application Support"),
                                 QStringLiteral("Virelta"), QStringLiteral("plugins")}));
#else
    return ensureDirectory(join({xdgDirectory("XDG_DATA_HOME", QStringLiteral(".local/share")),
                                 QStringLiteral("Virelta"), QStringLiteral("plugins")}));
#endif
}

void PlatformPaths::clearCache()
{
    cacheFor(QStringLiteral("ffmpeg")).reset();
    cacheFor(QStringLiteral("ffprobe")).reset();
    cacheFor(QStringLiteral("yt-dlp")).reset();
}

void PlatformPaths::setSystemSearchDirectories(std::optional<QStringList> directories)
{
    systemDirectoriesOverride() = std::move(directories);
}

std::optional<QString> PlatformPaths::findInApplication(const QString &name)
{
    QStringList candidates;
    // The folder above the executable's: an application package's contents directory.
    const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!exeDir.isEmpty()) {
        const QString contents = QFileInfo(exeDir).dir().absolutePath();
        candidates << join({contents, QStringLiteral("Tools"), name})
                   << join({contents, QStringLiteral("Resources"), QStringLiteral("tools"), name});
    }
    try {
        candidates << join({getToolsDirectory(), name});
    } catch (const DirectoryException &) {
        // An unusable data directory only means no tools there.
    }
    candidates << join({QDir::currentPath(), QStringLiteral("tools"), name});
    for (const QString &candidate : candidates) {
        if (isExecutable(candidate))
            return candidate;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> PlatformPaths::findInSystemPath(QString name)
{
    const QString home = homeDirectory();
    // Built with << : g++ 12 miscompiles braced lists of objects inside coroutines.
    QStringList directories;
    if (systemDirectoriesOverride())
        directories = *systemDirectoriesOverride();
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

QCoro::Task<std::optional<QString>> PlatformPaths::lookUp(QString name)
{
    std::optional<QString> &cache = cacheFor(name);
    if (cache)
        co_return std::optional<QString>(cache); // a copy: QCoro moves from a returned lvalue
    std::optional<QString> found = findInApplication(name);
    if (!found)
        found = co_await findInSystemPath(name);
    if (found)
        cacheFor(name) = found;
    co_return found;
}

QCoro::Task<std::optional<QString>> PlatformPaths::getFFmpegPath()
{
    return lookUp(QStringLiteral("ffmpeg"));
}

QCoro::Task<std::optional<QString>> PlatformPaths::getYtDlpPath()
{
    return lookUp(QStringLiteral("yt-dlp"));
}

QCoro::Task<std::optional<QString>> PlatformPaths::getFFprobePath()
{
    std::optional<QString> &cache = cacheFor(QStringLiteral("ffprobe"));
    if (cache)
        co_return std::optional<QString>(cache); // a copy: QCoro moves from a returned lvalue
    std::optional<QString> found;
    // The ffprobe that came with the ffmpeg in use speaks its language best.
    if (const auto ffmpeg = co_await getFFmpegPath()) {
        const QString sibling = join({QFileInfo(*ffmpeg).absolutePath(), QStringLiteral("ffprobe")});
        if (isExecutable(sibling))
            found = sibling;
    }
    if (!found)
        found = co_await lookUp(QStringLiteral("ffprobe"));
    if (found)
        cacheFor(QStringLiteral("ffprobe")) = found;
    co_return found;
}

QCoro::Task<BinaryAvailability> PlatformPaths::checkBinaryAvailability()
{
    BinaryAvailability availability;
    availability.ffmpeg = co_await getFFmpegPath();
    availability.ffprobe = co_await getFFprobePath();
    availability.ytDlp = co_await getYtDlpPath();
    co_return availability;
}
