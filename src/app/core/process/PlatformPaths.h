#pragma once

#include "core/VireltaException.h"

#include <QString>

// Thrown when an application directory cannot be created.
class DirectoryException : public VireltaException {
public:
    explicit DirectoryException(QString message)
        : VireltaException(QStringLiteral("DirectoryException"), std::move(message))
    {
    }
};

// Where the application keeps its files (the tools are found by ToolLocator). Stateless: every
// location is read from the environment at call time, so tests can point HOME and XDG_DATA_HOME
// elsewhere.
class PlatformPaths {
public:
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

private:
    static QString ensureDirectory(const QString &path);
};
