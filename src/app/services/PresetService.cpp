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
    if (const auto movedAside = store->open())
        Diagnostics::print("PresetService.init", QStringLiteral("Damaged store moved aside: ") + *movedAside);
    _store = std::move(store);
}
