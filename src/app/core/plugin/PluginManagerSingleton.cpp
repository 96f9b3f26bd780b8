#include "core/plugin/PluginManagerSingleton.h"

PluginManager &PluginManagerSingleton::instance()
{
    // Never deleted: listeners may hold on to it until the very end of the process.
    static PluginManager *manager = new PluginManager();
    return *manager;
}

QCoro::Task<> PluginManagerSingleton::initialize()
{
    if (_initialized)
        co_return;
    co_await instance().initialize();
    _initialized = true;
}
