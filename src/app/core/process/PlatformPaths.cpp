/*
 * Builds the application's directory paths from HOME and the XDG variables at each call, and
 * creates each directory with its parents before returning it. The private helpers join path
 * pieces and choose an XDG location or its fallback below home. Every public getter ends in
 * ensureDirectory, which throws DirectoryException when mkpath fails. Tools, temp and, off macOS,
 * store sit inside the app-data directory, so asking for them also creates that directory first.
 */
#include "core/process/PlatformPaths.h"

#include <QDir>

namespace {

QString homeDirectory()
{
    return qEnvironmentVariable("HOME");
}

// Adds a "/" between pieces only when the path so far lacks one: {"/home/u/", ".config"} gives
// "/home/u/.config". An empty first piece is replaced by the next one, so an unset HOME yields the
// relative path ".local/share".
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
    // A value such as "relative/dir" falls back to the home-based default, just as an unset or
    // empty one does.
    const QString value = qEnvironmentVariable(variable);
    // The XDG rules ignore relative values.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return value;
    return join({homeDirectory(), fallbackBelowHome});
}

} // namespace

QString PlatformPaths::ensureDirectory(const QString &path)
{
    // mkpath also succeeds when the directory already exists, so calling a getter again does not
    // throw.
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
