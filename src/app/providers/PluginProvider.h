#pragma once

#include <QObject>

class PluginManager;

// The state holder of the Plugin screen, over the context's plugin manager.
// For now it hands its screen the PluginManager; what the screen shows is added here.
class PluginProvider : public QObject {
    Q_OBJECT
public:
    explicit PluginProvider(PluginManager &pluginManager, QObject *parent = nullptr);

    PluginManager &pluginManager() const { return _pluginManager; }

signals:
    void changed();

private:
    PluginManager &_pluginManager;
};
