/*
 * Persists window layout sizes through a PreferencesStore file in the configuration directory.
 * When that directory cannot be found the path stays empty and nothing is loaded or saved, and
 * every error is printed to diagnostics rather than thrown.
 */
#include "services/WindowLayoutStore.h"

#include "core/Diagnostics.h"
#include "core/VireltaException.h"
#include "core/process/PlatformPaths.h"

#include <QDir>

namespace {

QString defaultFile()
{
    try {
        return QDir(PlatformPaths::getConfigDirectory()).filePath(QStringLiteral("window-layout.json"));
    } catch (const VireltaException &error) {
        Diagnostics::print("WindowLayoutStore", error.message());
        return {};
    }
}

} // namespace

WindowLayoutStore::WindowLayoutStore() : _store(defaultFile())
{
    load();
}

WindowLayoutStore::WindowLayoutStore(const QString &filePath) : _store(filePath)
{
    load();
}

void WindowLayoutStore::load()
{
    // An empty path comes from a missing configuration directory, and loading is skipped.
    if (!_store.filePath().isEmpty())
        _store.load();
}

std::optional<int> WindowLayoutStore::size(const QString &key) const
{
    const std::optional<qint64> value = _store.integer(key);
    // Values below 0 or above 100000 pixels count as not stored, e.g. a stored -5 gives none.
    if (!value || *value < 0 || *value > 100000)
        return std::nullopt;
    return int(*value);
}

void WindowLayoutStore::setSize(const QString &key, int pixels)
{
    if (_store.filePath().isEmpty())
        return;
    _store.setInteger(key, pixels);
    try {
        // Only the changed key is passed to save, and a write error is printed, so it costs only
        // this remembered size.
        _store.save({key});
    } catch (const VireltaException &error) {
        Diagnostics::print("WindowLayoutStore", error.message());
    }
}
