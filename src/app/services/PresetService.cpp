/*
 * Opens the "presets" key-value store once and holds it only if opening succeeded, so store()
 * stays null when the store is unavailable.
 */
#include "services/PresetService.h"

#include "core/Diagnostics.h"
#include "core/store/KeyValueStore.h"

PresetService::PresetService() = default;

PresetService::~PresetService() = default;

QCoro::Task<> PresetService::init()
{
    if (_store && _store->isOpen())
        co_return;
    auto store = std::make_unique<KeyValueStore>(QStringLiteral("presets"));
    try {
        if (const auto movedAside = store->open())
            Diagnostics::print("PresetService.init", QStringLiteral("Damaged store moved aside: ") + *movedAside);
    } catch (const KeyValueStoreException &error) {
        // Only an unavailable store can be carried on without; any other KeyValueStoreException
        // reaches the caller of init.
        if (!error.isUnavailable())
            throw;
        // Busy, full or read-only: the stored presets stay untouched; this run goes on without them.
        Diagnostics::print("PresetService.init", QStringLiteral("The preset store is not available now: ") +
                                                     QString::fromUtf8(error.what()));
        co_return;
    }
    // Taken only after a successful open, so a later init call tries again.
    _store = std::move(store);
}
