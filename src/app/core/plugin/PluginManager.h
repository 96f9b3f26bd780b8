#pragma once

#include "core/plugin/InsertionOrderedMap.h"
#include "models/InstalledPlugin.h"
#include "models/PluginChangeEvent.h"
#include "models/PluginManifest.h"
#include "models/PluginProgress.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <chrono>
#include <optional>

// Keeps the plugins that can be installed (the registry's, or the built-in list when the registry
// cannot be read) and the installed ones (the installed-plugins file), and installs, updates and
// removes plugins with curl, unzip and chmod. One per application context, which initialises it once.
//
// Broadcast streams are the signals `progressed` and `changed`: listeners connect with
// Qt::QueuedConnection, so events arrive after the publishing call has returned.
class PluginManager : public QObject {
    Q_OBJECT
public:
    // The registry's base address unless the environment or a setter says otherwise.
    static constexpr const char *kDefaultRegistryBaseUrl = "https://plugins.virelta.app";
    static constexpr const char *kRegistryUrlVariable = "VIRELTA_PLUGIN_REGISTRY_URL";

    explicit PluginManager(QObject *parent = nullptr);
    ~PluginManager() override;

    // Works out and creates the plugin directory, loads the installed-plugins file, and starts
    // fetching the registry without waiting for it. Running it again repeats all of that.
    QCoro::Task<> initialize();

    QList<PluginManifest> availablePlugins() const { return _availablePlugins.values(); }
    QList<InstalledPlugin> installedPlugins() const { return _installedPlugins.values(); }
    // Fetches the registry again and returns the available plugins.
    QCoro::Task<QList<PluginManifest>> refreshAvailablePlugins();

    bool isInstalled(const QString &pluginId) const { return _installedPlugins.contains(pluginId); }
    // Installed, still available, and the available version is higher than the installed one.
    bool hasUpdate(const QString &pluginId) const;

    // Dependencies first; an identifier already installed returns its record and runs nothing.
    // Throws PluginException; a failed installation leaves no folder behind.
    QCoro::Task<InstalledPlugin> install(QString pluginId);
    // Nothing happens when the plugin is not installed.
    QCoro::Task<> uninstall(QString pluginId);
    // Installs the available version over the installed one: it is downloaded, verified and
    // unpacked beside it and replaces it only then, so a failed update keeps the installed version.
    QCoro::Task<InstalledPlugin> update(QString pluginId);

    // Absent until initialize has run.
    std::optional<QString> pluginDirectory() const { return _pluginDirectory; }

    // The registry's base address: the setter's value, else $VIRELTA_PLUGIN_REGISTRY_URL, else
    // the default; never with a trailing "/".
    QString registryBaseUrl() const;
    void setRegistryBaseUrl(const QString &url) { _registryBaseUrl = url; }
    // curl gives up on a download that moves no byte for this long (tests shorten it).
    void setStallTimeout(std::chrono::seconds timeout) { _stallTimeout = timeout; }

signals:
    // One step of an installation or removal.
    void progressed(const PluginProgress &progress);
    // The available or installed plugins have changed.
    void changed(const PluginChangeEvent &event);
    // Outcomes of the user's operations, for the activity log. An update reports only `updated`.
    void pluginInstalled(const InstalledPlugin &plugin);
    void pluginUpdated(const InstalledPlugin &plugin);
    void pluginRemoved(const QString &pluginId);
    void pluginFailed(const QString &pluginId, const QString &error);
    // A registry fetch has ended, read or fallen back to the built-in list (no data: listeners
    // read availablePlugins). The fall-back publishes no `changed`, so this is how one waits for it.
    void availablePluginsLoaded();

private:
    friend class TestPluginManager;

    static QString _getPluginDirectory();
    QCoro::Task<> _uninstall(QString pluginId);
    QCoro::Task<> _loadInstalledPlugins();
    QCoro::Task<> _loadAvailablePlugins();
    void _loadBuiltInPluginList();
    void _saveInstalledPlugins();
    QString _installedFilePath() const;
    QString _registryUrl() const;
    QString _defaultArchiveUrl(const QString &pluginId) const;
    QStringList _curlArguments(const QString &url) const;

    // `chain`: the plugins whose dependencies led here, outermost first, to refuse a cycle.
    // `replace`: an installed version is replaced (update) instead of returned as it is.
    QCoro::Task<InstalledPlugin> _install(QString pluginId, QStringList chain, bool replace = false);
    // Moves a finished staging folder to the install directory, replacing what is there.
    static void _putInPlace(const QString &staged, const QString &installDirectory);
    QCoro::Task<> _downloadFile(QString url, QString destination);
    void _verifyChecksum(const PluginManifest &manifest, const QString &archivePath, const QString &installDirectory);
    static QString _resolveExecutable(const PluginManifest &manifest, const QString &installDirectory);
    static void _checkPluginId(const QString &pluginId);
    void _publishProgress(const QString &pluginId, double progress, const QString &message);

    // 1, 0 or -1 by the first three dot-separated numbers; pieces that do not parse count as 0.
    static int _compareVersions(const QString &a, const QString &b);

    InsertionOrderedMap<InstalledPlugin> _installedPlugins;
    InsertionOrderedMap<PluginManifest> _availablePlugins;
    std::optional<QString> _pluginDirectory;
    QString _registryBaseUrl;
    std::chrono::seconds _stallTimeout{60};
};
