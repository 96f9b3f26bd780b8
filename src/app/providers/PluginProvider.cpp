#include "providers/PluginProvider.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/plugin/PluginManager.h"

#include <QPointer>

PluginProvider::PluginProvider(PluginManager &pluginManager, std::function<QCoro::Task<>()> initializer,
                               QObject *parent)
    : QObject(parent), _pluginManager(pluginManager), _initializer(std::move(initializer))
{
    connect(&_pluginManager, &PluginManager::progressed, this, &PluginProvider::_onProgress, Qt::QueuedConnection);
    connect(&_pluginManager, &PluginManager::changed, this, &PluginProvider::changed, Qt::QueuedConnection);
    // The fetch that initialize starts ends later, and a fall-back to the built-in list publishes
    // no change: the list is redrawn after every fetch.
    connect(&_pluginManager, &PluginManager::availablePluginsLoaded, this, &PluginProvider::changed,
            Qt::QueuedConnection);
}

void PluginProvider::_setLoading(bool loading)
{
    _isLoading = loading;
    emit changed();
}

QCoro::Task<> PluginProvider::initialize()
{
    if (_isInitialized || _isLoading)
        co_return;
    QPointer<PluginProvider> self(this);
    _setLoading(true);
    bool succeeded = false;
    try {
        if (_initializer) {
            QCoro::Task<> first = _initializer();
            co_await std::move(first);
        } else {
            co_await _pluginManager.initialize();
        }
        succeeded = true;
    } catch (const std::exception &error) {
        Diagnostics::print("PluginProvider.initialize", QStringLiteral("Failed: ") + ExceptionText::of(error));
    }
    if (!self)
        co_return;
    _isInitialized = succeeded;
    _setLoading(false);
}

QCoro::Task<> PluginProvider::refreshAvailablePlugins()
{
    QPointer<PluginProvider> self(this);
    _setLoading(true);
    try {
        co_await _pluginManager.refreshAvailablePlugins();
    } catch (const std::exception &error) {
        Diagnostics::print("PluginProvider.refreshAvailablePlugins", QStringLiteral("Failed: ") + ExceptionText::of(error));
    }
    if (self)
        _setLoading(false);
}

QList<PluginManifest> PluginProvider::availablePlugins() const
{
    const QString query = _searchQuery.toLower();
    QList<PluginManifest> shown;
    for (const PluginManifest &manifest : _pluginManager.availablePlugins()) {
        if (_selectedCategory && manifest.category != *_selectedCategory)
            continue;
        if (!query.isEmpty() && !manifest.name.toLower().contains(query) &&
            !manifest.description.toLower().contains(query))
            continue;
        shown << manifest;
    }
    return shown;
}

QMap<PluginCategory, int> PluginProvider::pluginCountByCategory() const
{
    QMap<PluginCategory, int> counts;
    for (const PluginManifest &manifest : _pluginManager.availablePlugins())
        ++counts[manifest.category];
    return counts;
}

bool PluginProvider::isInstalled(const QString &pluginId) const
{
    return _pluginManager.isInstalled(pluginId);
}

bool PluginProvider::hasUpdate(const QString &pluginId) const
{
    return _pluginManager.hasUpdate(pluginId);
}

std::optional<PluginProgress> PluginProvider::progress(const QString &pluginId) const
{
    const auto it = _progress.constFind(pluginId);
    if (it == _progress.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<bool> PluginProvider::installPlugin(QString pluginId)
{
    return _run(Operation::install, std::move(pluginId));
}

QCoro::Task<bool> PluginProvider::uninstallPlugin(QString pluginId)
{
    return _run(Operation::uninstall, std::move(pluginId));
}

QCoro::Task<bool> PluginProvider::updatePlugin(QString pluginId)
{
    return _run(Operation::update, std::move(pluginId));
}

QCoro::Task<bool> PluginProvider::_run(Operation operation, QString pluginId)
{
    QPointer<PluginProvider> self(this);
    bool succeeded = false;
    try {
        switch (operation) {
        case Operation::install:
            co_await _pluginManager.install(pluginId);
            break;
        case Operation::uninstall:
            co_await _pluginManager.uninstall(pluginId);
            break;
        case Operation::update:
            co_await _pluginManager.update(pluginId);
            break;
        }
        succeeded = true;
    } catch (const std::exception &error) {
        Diagnostics::print("PluginProvider._run", pluginId + QStringLiteral(": ") + ExceptionText::of(error));
    }
    if (!self)
        co_return succeeded;
    if (_cancelling.remove(pluginId)) {
        // A stopped installation sends no final step: its last one goes, after any step still
        // queued, so the card offers to install again.
        QMetaObject::invokeMethod(
            this,
            [this, pluginId] {
                _progress.remove(pluginId);
                emit changed();
            },
            Qt::QueuedConnection);
    }
    emit changed();
    co_return succeeded;
}

void PluginProvider::cancelInstall(const QString &pluginId)
{
    if (!_pluginManager.cancelInstall(pluginId))
        return;
    _cancelling.insert(pluginId);
    emit changed();
}

bool PluginProvider::canCancel(const QString &pluginId) const
{
    return _pluginManager.isInstalling(pluginId) && !_cancelling.contains(pluginId);
}

void PluginProvider::_onProgress(const PluginProgress &progress)
{
    if (progress.progress >= 1.0)
        _progress.remove(progress.pluginId);
    else
        _progress.insert(progress.pluginId, progress);
    emit changed();
}

void PluginProvider::setSearchQuery(const QString &query)
{
    _searchQuery = query;
    emit changed();
}

void PluginProvider::setSelectedCategory(std::optional<PluginCategory> category)
{
    _selectedCategory = category;
    emit changed();
}
