#pragma once

#include "BatchCommand.h"

#include <QCoroTask>

class PluginManager;

// virelta plugins list [--json]: the registry's plugins and the installed ones.
// virelta plugins install|uninstall|update ID… [--json]: through the plugin manager, one plugin
// after the other, with its steps as progress.
class PluginsCommand : public BatchCommand {
    Q_OBJECT
public:
    using BatchCommand::BatchCommand;

    QCoro::Task<int> run(QStringList words) override;

private:
    enum class Action { install, uninstall, update };

    // Opens the installed-plugins file and waits for the registry (or its built-in fall-back).
    QCoro::Task<> open(AppContext &app);
    void list(PluginManager &manager, bool json);
    QCoro::Task<int> act(PluginManager &manager, Action action, QStringList ids, bool json);
    QCoro::Task<std::optional<QString>> actOn(PluginManager &manager, Action action, QString id);

    // The plugin being worked on; its progress fills the bar.
    QString _current;
};
