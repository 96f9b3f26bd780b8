#pragma once

#include "core/plugin/PluginManager.h"

#include <QCoroTask>

// The process's one PluginManager, and whether its initialize has completed.
class PluginManagerSingleton {
public:
    // Created on first use; lives until the process ends.
    static PluginManager &instance();

    // Initialises the manager once per process. A failure leaves it uninitialised and propagates;
    // a later call tries again.
    static QCoro::Task<> initialize();
    static bool isInitialized() { return _initialized; }

private:
    static inline bool _initialized = false;
};
