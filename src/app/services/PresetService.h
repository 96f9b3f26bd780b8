#pragma once

#include <QCoroTask>
#include <memory>

class KeyValueStore;

// Owner of the persistent "presets" key-value store, opened once at start-up; one per application
// context. The store is kept
// for user-defined presets; the built-in quick presets (ConvertPreset) need no storage.
class PresetService {
public:
    PresetService();
    ~PresetService();
    PresetService(const PresetService &) = delete;
    PresetService &operator=(const PresetService &) = delete;

    // Opens the "presets" store unless an open one is held already. Throws KeyValueStoreException
    // when even a fresh store cannot be created.
    QCoro::Task<> init();

    // The opened store, or null before init.
    KeyValueStore *store() const { return _store.get(); }

private:
    std::unique_ptr<KeyValueStore> _store;
};
