#pragma once

#include "core/LiveText.h"
#include "models/PluginCategory.h"
#include "models/PluginManifest.h"
#include "models/PluginProgress.h"
#include "providers/PluginCardState.h"

#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <functional>
#include <optional>

class PluginManager;

// The state holder of the Plugin screen, over the context's plugin manager: the first load, the
// search and category filters, the latest progress of each running operation, the failure of each
// operation that did not succeed, and the operations. Every operation ends in a state a card can
// show: done, back where it was (cancelled), or failed with a sentence and a way to run it again.
// Notifies after each change, after each of the manager's events, and after each registry fetch.
class PluginProvider : public QObject {
    Q_OBJECT
public:
    // `initializer` runs the first load; without one it is the manager's own `initialize`.
    explicit PluginProvider(PluginManager &pluginManager, std::function<QCoro::Task<>()> initializer = {},
                            QObject *parent = nullptr);

    PluginManager &pluginManager() const { return _pluginManager; }

    bool isInitialized() const { return _isInitialized; }
    bool isLoading() const { return _isLoading; }

    // Once: the first load. A failure leaves the holder uninitialised (nothing is shown); a later
    // call tries again.
    QCoro::Task<> initialize();
    // Fetches the registry again; a failure is swallowed. Failed cards, and steps of operations
    // that no longer run, go back to their idle state at once; installed plugins stay as they are.
    QCoro::Task<> refreshAvailablePlugins();

    // The manager's plugins, of the chosen category, whose name or description contains the query
    // (case ignored), in the manager's order.
    QList<PluginManifest> availablePlugins() const;
    // Over the whole list, neither filter applied; a category with none has no entry.
    QMap<PluginCategory, int> pluginCountByCategory() const;

    bool isInstalled(const QString &pluginId) const;
    bool hasUpdate(const QString &pluginId) const;
    // The latest step of an operation on the plugin that has not reached 1.0.
    std::optional<PluginProgress> progress(const QString &pluginId) const;
    // Why the last operation on the plugin failed, until it runs again or the list is refreshed.
    std::optional<QString> failure(const QString &pluginId) const;
    // Everything the plugin's card shows besides the manifest.
    PluginCardState cardState(const QString &pluginId) const;

    // True on success. A failure becomes the plugin's `failure` (the raw text goes to the log).
    QCoro::Task<bool> installPlugin(QString pluginId);
    QCoro::Task<bool> uninstallPlugin(QString pluginId);
    QCoro::Task<bool> updatePlugin(QString pluginId);
    // Runs the plugin's failed operation again; false at once when none failed.
    QCoro::Task<bool> retry(QString pluginId);
    // Stops the plugin's installation or update under way; its card goes back to what it showed
    // before, with no failure.
    void cancelInstall(const QString &pluginId);
    // An installation or update of the plugin runs and has not been asked to stop.
    bool canCancel(const QString &pluginId) const;

    const QString &searchQuery() const { return _searchQuery; }
    void setSearchQuery(const QString &query);
    std::optional<PluginCategory> selectedCategory() const { return _selectedCategory; }
    void setSelectedCategory(std::optional<PluginCategory> category);

signals:
    void changed();

private:
    enum class Operation { install, uninstall, update };
    struct Failed {
        Operation operation;
        LiveText reason;
    };
    QCoro::Task<bool> _run(Operation operation, QString pluginId);
    void _onProgress(const PluginProgress &progress);
    // Forgets the steps of operations that no longer run (a failure sends no last step).
    void _dropStaleProgress();
    void _setLoading(bool loading);

    PluginManager &_pluginManager;
    std::function<QCoro::Task<>()> _initializer;
    bool _isInitialized = false;
    bool _isLoading = false;
    QHash<QString, PluginProgress> _progress;
    // Operations started here and not yet ended, by plugin.
    QHash<QString, Operation> _running;
    QHash<QString, Failed> _failures;
    // Plugins whose installation the user asked to stop, until it has ended.
    QSet<QString> _cancelling;
    std::optional<PluginCategory> _selectedCategory;
    QString _searchQuery;
};
