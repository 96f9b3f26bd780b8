#include "providers/PluginProvider.h"

#include "core/plugin/PluginManager.h"

PluginProvider::PluginProvider(PluginManager &pluginManager, QObject *parent) : QObject(parent), _pluginManager(pluginManager) {}
