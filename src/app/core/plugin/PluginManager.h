#pragma once

#include "core/plugin/InsertionOrderedMap.h"
#include "models/InstalledPlugin.h"
#include "models/PluginChangeEvent.h"
#include "models/PluginManifest.h"
#include "models/PluginProgress.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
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
    // Throws PluginException; a failed installation leaves no folder behind. A plugin without a
    // "sha256" is refused before anything is downloaded: nothing unverified is installed.
    QCoro::Task<InstalledPlugin> install(QString pluginId);
    // Stops the installation (or update) of the plugin under way, and any of its dependencies: it
    // fails with "설치가 취소되었습니다" and leaves nothing it had staged; an installed version stays.
    // False when none runs.
    bool cancelInstall(const QString &pluginId);
    // An installation or update of the plugin is under way (also as a dependency of another).
    bool isInstalling(const QString &pluginId) const { return _installing.contains(pluginId); }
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
    // A download with no new byte for this long stops ("응답이 없습니다"), and curl gives up on a
    // transfer slower than kStallBytesPerSecond for as long (in whole seconds). Tests shorten it.
    void setStallTimeout(std::chrono::milliseconds timeout) { _stallTimeout = timeout; }

    // A transfer slower than this counts as stalled: a trickle must not hold an installation.
    static constexpr int kStallBytesPerSecond = 1024;
    // A download may exceed the manifest's "download_size" by a tenth, at least by 1 MiB.
    static constexpr qint64 kMinimumSizeMargin = 1024 * 1024;
    // Without a declared size a download stops here.
    static constexpr qint64 kUndeclaredSizeCap = 2LL * 1024 * 1024 * 1024;
    // The most bytes an archive declared at `declaredSize` (0: undeclared) may have.
    static qint64 downloadLimit(qint64 declaredSize);

    // What a crash left in the plugin directory: the staging folders of installations, and the
    // installed versions that had stepped aside for an update (put back when the update never
    // took their place, else removed). Plugins' folders and the records are not touched, nor is
    // anything while another process installs there. Returns the names removed.
    static QStringList sweepLeftovers(const QString &pluginDirectory);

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
    // Stops past downloadLimit, and when the installation (one of `chain`) is cancelled.
    QCoro::Task<> _downloadFile(QString url, QString destination, qint64 declaredSize, QStringList chain);
    bool _isCancelled(const QStringList &chain) const;
    void _throwIfCancelled(const QStringList &chain) const;
    static QString _stagingPrefix() { return QStringLiteral(".staging-"); }
    static QString _previousPrefix() { return QStringLiteral(".previous-"); }
    void _verifyChecksum(const PluginManifest &manifest, const QString &archivePath, const QString &installDirectory);
    static QString _resolveExecutable(const PluginManifest &manifest, const QString &installDirectory);
    static void _checkPluginId(const QString &pluginId);
    int _stallSeconds() const;
    void _publishProgress(const QString &pluginId, double progress, const QString &message);

    // While it lives, an installation of the plugin counts as under way.
    class Underway {
    public:
        Underway(PluginManager *manager, QString id);
        ~Underway();
        Underway(const Underway &) = delete;
        Underway &operator=(const Underway &) = delete;

    private:
        QPointer<PluginManager> _manager;
        QString _id;
    };

    // 1, 0 or -1 by the first three dot-separated numbers; pieces that do not parse count as 0.
    static int _compareVersions(const QString &a, const QString &b);

    InsertionOrderedMap<InstalledPlugin> _installedPlugins;
    InsertionOrderedMap<PluginManifest> _availablePlugins;
    std::optional<QString> _pluginDirectory;
    QString _registryBaseUrl;
    std::chrono::milliseconds _stallTimeout{std::chrono::seconds(30)};
    // Installations under way (a count: an update and an install of one plugin may overlap), and
    // the ones the user asked to stop.
    QHash<QString, int> _installing;
    QSet<QString> _cancelRequests;
};
