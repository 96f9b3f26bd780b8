#include "providers/PluginProvider.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/plugin/PluginFailureText.h"
#include "core/plugin/PluginManager.h"

#include <QPointer>

namespace {

QCoro::Task<bool> nothingToRetry()
{
    co_return false;
}

} // namespace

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
    // What a failure or a lost step left goes now, not after the fetch: the user asked for a
    // clean list. An operation still under way keeps its card.
    _failures.clear();
    _dropStaleProgress();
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

std::optional<QString> PluginProvider::failure(const QString &pluginId) const
{
    const auto it = _failures.constFind(pluginId);
    if (it == _failures.constEnd())
        return std::nullopt;
    return it->reason.text();
}

PluginCardState PluginProvider::cardState(const QString &pluginId) const
{
    PluginCardState state;
    state.installed = isInstalled(pluginId);
    state.hasUpdate = hasUpdate(pluginId);
    state.progress = progress(pluginId);
    state.cancellable = canCancel(pluginId);
    state.failure = failure(pluginId);
    return state;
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

QCoro::Task<bool> PluginProvider::retry(QString pluginId)
{
    const auto it = _failures.constFind(pluginId);
    if (it == _failures.constEnd())
        return nothingToRetry();
    return _run(it->operation, std::move(pluginId));
}

QCoro::Task<bool> PluginProvider::_run(Operation operation, QString pluginId)
{
    QPointer<PluginProvider> self(this);
    _running.insert(pluginId, operation);
    // The card leaves its failure at once; otherwise it changes with the first step.
    if (_failures.remove(pluginId) > 0)
        emit changed();
    bool succeeded = false;
    LiveText reason;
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
        // The raw text is for the log; the card gets the sentence.
        Diagnostics::print("PluginProvider._run", pluginId + QStringLiteral(": ") + ExceptionText::of(error));
        // Worded at each reading: a card that failed before a language switch follows it.
        reason = LiveText([failure = std::current_exception()] { return PluginFailureText::of(failure); });
    }
    if (!self)
        co_return succeeded;
    _running.remove(pluginId);
    // A stop the user asked for is no failure: the card goes back to what it showed before.
    const bool cancelled = _cancelling.remove(pluginId);
    if (!succeeded && !cancelled)
        _failures.insert(pluginId, Failed{operation, reason});
    // A failed or stopped operation sends no last step. Its steps still queued arrive before this
    // (queued in order), so the card never falls back to a step it had passed.
    QMetaObject::invokeMethod(
        this,
        [this] {
            _dropStaleProgress();
            emit changed();
        },
        Qt::QueuedConnection);
    emit changed();
    co_return succeeded;
}

void PluginProvider::_dropStaleProgress()
{
    for (auto it = _progress.begin(); it != _progress.end();) {
        // A dependency installed for another plugin runs in the manager, not here.
        if (!_running.contains(it.key()) && !_pluginManager.isInstalling(it.key()))
            it = _progress.erase(it);
        else
            ++it;
    }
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
