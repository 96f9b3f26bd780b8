#pragma once

#include "core/process/BinaryAvailability.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

// Thrown when an application directory cannot be created.
class DirectoryException : public std::runtime_error {
public:
    explicit DirectoryException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Where the external tools are and where the application keeps its files. Stateless but for three
// process-wide path caches. Every location is read from the environment at call time, so tests
// can point HOME, PATH and XDG_DATA_HOME elsewhere.
class PlatformPaths {
public:
    static QCoro::Task<std::optional<QString>> getFFmpegPath();
    static QCoro::Task<std::optional<QString>> getFFprobePath();
    static QCoro::Task<std::optional<QString>> getYtDlpPath();
    static QCoro::Task<BinaryAvailability> checkBinaryAvailability();

    // Created with all missing parents; DirectoryException when that fails.
    // macOS: ~/Library/Application Support/VireltaPro; elsewhere $XDG_DATA_HOME (default
    // ~/.local/share) joined with "VireltaPro".
    static QString getAppDataDirectory();
    static QString getToolsDirectory();
    static QString getTempDirectory();
    // Root of the persistent key-value stores.
    static QString getDocumentsDirectory();
    // Folder of the preferences file: $XDG_CONFIG_HOME (default ~/.config) + "VireltaPro";
    // ~/Library/Preferences/VireltaPro on macOS.
    static QString getConfigDirectory();
    // Plugins live apart from the application data: ~/Library/Application Support/Virelta/plugins
    // on macOS, $XDG_DATA_HOME/Virelta/plugins elsewhere.
    static QString getPluginsDirectory();

    static void clearCache();

    // The fixed system folders searched before `which` ("{HOME}/bin" and "{HOME}/.local/bin" are
    // added at look-up time). Replaceable so tests can stage a machine without a tool; nullopt
    // restores the default list.
    static void setSystemSearchDirectories(std::optional<QStringList> directories);

    // True when a file exists at the path and has at least one execute bit.
    static bool isExecutable(const QString &path);

private:
    static QCoro::Task<std::optional<QString>> lookUp(QString name);
    static std::optional<QString> findInApplication(const QString &name);
    static QCoro::Task<std::optional<QString>> findInSystemPath(QString name);
    static QString ensureDirectory(const QString &path);
};
