/*
 * Implements the plugins command: run parses the verb and IDs, opens the application context, and
 * waits in open until the plugin manager has initialised and reported its available plugins. list
 * then prints either a padded table or one JSON document, while install, uninstall and update go
 * through act. act handles the IDs one at a time, names each bar by the ID in _current, and
 * forwards the manager's progress signals into that bar. A failure on one ID becomes that ID's
 * outcome and the loop goes on.
 */
#include "PluginsCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "ProgressPrinter.h"
#include "TerminalText.h"

#include "core/FailureReason.h"
#include "core/plugin/PluginException.h"
#include "core/plugin/PluginManager.h"

#include <QCoroSignal>

QCoro::Task<int> PluginsCommand::run(QStringList words)
{
    CommandLine line(QStringLiteral("plugins"), tr("list | install ID… | uninstall ID… | update ID… [옵션]"),
                     tr("플러그인 목록을 보여 주거나 플러그인을 설치, 제거, 업데이트합니다."));
    line.addArgument(QStringLiteral("list"), tr("레지스트리의 플러그인과 설치된 플러그인"));
    line.addArgument(QStringLiteral("install ID…"), tr("플러그인 설치 (의존 플러그인 먼저)"));
    line.addArgument(QStringLiteral("uninstall ID…"), tr("플러그인 제거"));
    line.addArgument(QStringLiteral("update ID…"), tr("제거한 뒤 레지스트리의 버전으로 다시 설치"));
    line.addOption(QCommandLineOption(QStringLiteral("json"), tr("결과를 JSON으로 씁니다")));
    // parse returning false means help was printed.
    if (!parse(line, words))
        co_return ExitCode::success;
    const bool json = line.isSet(QStringLiteral("json"));
    QStringList positional = line.positional();
    if (positional.isEmpty())
        throw UsageError(tr("하위 명령을 지정하세요: list, install, uninstall, update"));
    // The first positional is the verb; the rest are plugin IDs.
    const QString verb = positional.takeFirst();
    std::optional<Action> action;
    // list leaves action empty, which is how the rest of run tells a listing from a change.
    if (verb == QStringLiteral("install"))
        action = Action::install;
    else if (verb == QStringLiteral("uninstall"))
        action = Action::uninstall;
    else if (verb == QStringLiteral("update"))
        action = Action::update;
    else if (verb != QStringLiteral("list"))
        throw UsageError(tr("알 수 없는 하위 명령입니다: ") + verb);
    // e.g. "plugins install" with no ID and "plugins list foo" are both usage errors.
    if (action && positional.isEmpty())
        throw UsageError(tr("플러그인 ID를 지정하세요"));
    if (!action && !positional.isEmpty())
        throw UsageError(tr("list는 인자를 받지 않습니다: ") + positional.first());

    // The plugin manager is initialised here rather than during start-up, so that the registry
    // fetch it starts is seen.
    AppContext *app = co_await openContext(AppStartup::Options::buildOnly());
    if (!app)
        co_return ExitCode::failure;
    PluginManager &manager = *app->pluginManager;
    // An initialisation failure ends the command with the failure status before any listing or
    // change, its reason put into one line by FailureReason::of.
    try {
        co_await open(*app);
    } catch (...) {
        _console.error(tr("플러그인 매니저 초기화 실패: ") + FailureReason::of(std::current_exception()));
        co_return ExitCode::failure;
    }
    // A listing needs no progress display and always ends as success once the manager is open.
    if (!action) {
        list(manager, json);
        co_return ExitCode::success;
    }
    co_return co_await act(manager, *action, positional, json);
}

QCoro::Task<> PluginsCommand::open(AppContext &app)
{
    PluginManager &manager = *app.pluginManager;
    bool loaded = false;
    // Connected before initialisation starts, so an availablePluginsLoaded emitted during it is
    // not missed; the lambda refers to the local flag, which is why the connection is removed
    // before open returns.
    const QMetaObject::Connection connection =
        connect(&manager, &PluginManager::availablePluginsLoaded, this, [&loaded] { loaded = true; });
    co_await app.initializePluginManager();
    // initialize starts the registry fetch without waiting for it; a listing needs its answer.
    if (!loaded) {
        // Named: g++ 12 mishandles temporaries inside co_await expressions.
        auto fetched = qCoro(&manager, &PluginManager::availablePluginsLoaded);
        co_await std::move(fetched);
    }
    disconnect(connection);
}

void PluginsCommand::list(PluginManager &manager, bool json)
{
    const QList<PluginManifest> available = manager.availablePlugins();
    const QList<InstalledPlugin> installed = manager.installedPlugins();
    if (json) {
        // ordered_json keeps "available" ahead of "installed" in the written document.
        nlohmann::ordered_json document;
        document["available"] = nlohmann::ordered_json::array();
        for (const PluginManifest &manifest : available)
            document["available"].push_back(manifest.toJson());
        document["installed"] = nlohmann::ordered_json::array();
        for (const InstalledPlugin &plugin : installed)
            document["installed"].push_back(plugin.toJson());
        _console.json(document);
        return;
    }
    // IDs from the registry come first in its order, then installed plugins the registry does not
    // list, each ID once.
    QStringList ids;
    for (const PluginManifest &manifest : available)
        ids << manifest.id;
    for (const InstalledPlugin &plugin : installed) {
        if (!ids.contains(plugin.manifest.id))
            ids << plugin.manifest.id;
    }
    _console.out(TerminalText::pad(QStringLiteral("ID"), 16) + TerminalText::pad(tr("이름"), 24) +
                 TerminalText::pad(tr("버전"), 10) + tr("상태"));
    for (const QString &id : ids) {
        const auto manifest = std::find_if(available.cbegin(), available.cend(),
                                           [&id](const PluginManifest &m) { return m.id == id; });
        const auto record = std::find_if(installed.cbegin(), installed.cend(),
                                         [&id](const InstalledPlugin &p) { return p.manifest.id == id; });
        // Every ID came from one list or the other, so when the registry lacks it the installed
        // record exists; the registry's manifest is preferred for the name and version columns.
        const PluginManifest &shown = manifest != available.cend() ? *manifest : record->manifest;
        QString state = QStringLiteral("-");
        // The state shows the installed version, which can differ from the registry version in the
        // column beside it.
        if (record != installed.cend()) {
            state = tr("설치됨 (%1)").arg(record->manifest.version);
            if (manager.hasUpdate(id))
                state += tr(", 업데이트 있음");
        } else if (!shown.isCurrentPlatformSupported()) {
            state = tr("이 플랫폼 미지원");
        }
        _console.out(TerminalText::pad(id, 16) + TerminalText::pad(shown.name, 24) + TerminalText::pad(shown.version, 10) + state);
    }
}

QCoro::Task<int> PluginsCommand::act(PluginManager &manager, Action action, QStringList ids, bool json)
{
    openProgress(json);
    ProgressPrinter *bars = printer();
    // Steps of the plugin under way fill its bar; those of a dependency it installs first show
    // as the bar's text.
    const QMetaObject::Connection connection = connect(
        &manager, &PluginManager::progressed, this,
        [this, bars](const PluginProgress &progress) {
            // Queued, so this runs on the event loop after emission and compares against _current
            // as it is then; progress for another ID, such as a dependency installed first, only
            // changes the text, and only while the current bar runs.
            if (progress.pluginId == _current)
                bars->update(_current, progress.progress, progress.message);
            else if (bars->isRunning(_current))
                bars->update(_current, std::nullopt, progress.pluginId + QStringLiteral(": ") + progress.message);
        },
        Qt::QueuedConnection);

    // Each ID is awaited before the next starts; an exception from one becomes that ID's failed
    // outcome and the rest still run.
    for (const QString &id : ids) {
        _current = id;
        started(id, id, id);
        try {
            const std::optional<QString> installPath = co_await actOn(manager, action, id);
            // installPath is nullopt after an uninstall.
            finished(id, TaskOutcome::completed(id, id, installPath));
        } catch (...) {
            finished(id, TaskOutcome::failed(id, id, FailureReason::of(std::current_exception())));
        }
    }
    // Disconnected before the final report, so no later progress reaches the bars.
    disconnect(connection);
    co_return co_await finishRun();
}

QCoro::Task<std::optional<QString>> PluginsCommand::actOn(PluginManager &manager, Action action, QString id)
{
    switch (action) {
    case Action::install: {
        const InstalledPlugin plugin = co_await manager.install(id);
        co_return plugin.installPath;
    }
    case Action::update: {
        const InstalledPlugin plugin = co_await manager.update(id);
        co_return plugin.installPath;
    }
    case Action::uninstall:
        // Removing what is not there is reported, not passed over: a script may have a typo.
        if (!manager.isInstalled(id))
            throw PluginException(QStringLiteral("Plugin not installed: ") + id);
        co_await manager.uninstall(id);
        co_return std::nullopt;
    }
    // Reached only for an Action value outside the three cases above.
    co_return std::nullopt;
}
