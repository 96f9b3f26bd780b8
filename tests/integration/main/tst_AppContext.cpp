/*
 * Checks the application context that AppStartup::run returns. Providers must be created lazily,
 * once each, and hold that context's own services, while two contexts share no tools, managers or
 * stores. The plugin manager must retry after a failed initialisation and skip any repeat after a
 * success. Stored preferences must apply at start, and settings changed later must reach the task
 * queue, convert service and tool locator at once. A failure in an unguarded start-up step must
 * propagate out of run as a DirectoryException.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/plugin/PluginManager.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "core/store/KeyValueStore.h"
#include "main/AppStartup.h"
#include "providers/ConvertProvider.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "providers/FileListProvider.h"
#include "providers/LogProvider.h"
#include "providers/PluginProvider.h"
#include "providers/QueueProvider.h"
#include "providers/SettingsProvider.h"
#include "services/ConvertService.h"
#include "services/PresetService.h"
#include "services/SettingsStore.h"
#include "services/TaskQueueService.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

// The composition root as every caller gets it: what it owns, what it wires, how it fails.
class TestAppContext : public QObject {
    Q_OBJECT
private slots:
    void stateHoldersAreMadeOnFirstLookUpOnce();
    void contextsShareNothing();
    void pluginManagerInitialisesOncePerContext();
    void storedSettingsApplyAtStart();
    void changedSettingsTakeEffectAtOnce();
    void unguardedStepFailureEndsStartUp();
};

void TestAppContext::stateHoldersAreMadeOnFirstLookUpOnce()
{
    TestHome home;
    // `buildOnly` options are used in most tests here; only `storedSettingsApplyAtStart` calls
    // `run` with defaults.
    auto context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    ProviderRegistry &providers = context->providers();
    // Right after start-up no provider exists yet.
    QVERIFY(!providers.isCreated<ConvertProvider>());
    QVERIFY(!providers.isCreated<SettingsProvider>());

    ConvertProvider &convert = context->provider<ConvertProvider>();
    // A second lookup returns the same address, so only one instance is made.
    QCOMPARE(&convert, &context->provider<ConvertProvider>());
    QVERIFY(providers.isCreated<ConvertProvider>());
    // Looking up one provider does not create the others.
    QVERIFY(!providers.isCreated<QueueProvider>());

    // Each holds the context's own service.
    QCOMPARE(&convert.convertService(), context->convertService);
    QCOMPARE(&context->provider<QueueProvider>().queue(), context->taskQueue);
    QCOMPARE(&context->provider<EditProvider>().editService(), context->editService);
    QCOMPARE(&context->provider<DownloadProvider>().downloadService(), context->downloadService);
    // The probe cache is a smart pointer on the context, so its raw pointer is compared; the other
    // services are compared as plain pointers.
    QCOMPARE(&context->provider<FileListProvider>().probeCache(), context->probeCache.get());
    QCOMPARE(&context->provider<PluginProvider>().pluginManager(), context->pluginManager);
    QCOMPARE(&context->provider<SettingsProvider>().settings(), context->settings);
    // The log provider is only looked up, to show it can be built; nothing about it is compared.
    context->provider<LogProvider>();

    // The settings holder notifies when a setting changes.
    QSignalSpy changed(&context->provider<SettingsProvider>(), &SettingsProvider::changed);
    // The change goes through the SettingsStore, yet the provider emits exactly one `changed`
    // signal for it.
    await(context->settings->setDefaultCrf(30));
    QCOMPARE(changed.count(), 1);
}

void TestAppContext::contextsShareNothing()
{
    TestHome home;
    auto first = await(AppStartup::run(AppStartup::Options::buildOnly()));
    auto second = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // Pointer inequality shows that each context built its own locator and its own manager.
    QVERIFY(first->toolLocator != second->toolLocator);
    QVERIFY(first->pluginManager != second->pluginManager);
    QVERIFY(first->presetService.get() != second->presetService.get());
    // The first context's preset store is still open after a second context started on the same
    // home.
    QVERIFY(first->presetService->store() && first->presetService->store()->isOpen());
    QVERIFY(&first->provider<ConvertProvider>() != &second->provider<ConvertProvider>());
}

void TestAppContext::pluginManagerInitialisesOncePerContext()
{
    TestHome home;
    TestHttpServer server;
    server.start();
    // The registry is served locally and lists one plugin, "served", for linux.
    server.setFile(QStringLiteral("/plugins.json"), R"({"plugins": [{"id": "served", "supported_platforms": ["linux"]}]})");
    home.setEnv(PluginManager::kRegistryUrlVariable, server.url(QString()));
    auto context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    PluginManager &manager = *context->pluginManager;
    QVERIFY(!context->isPluginManagerInitialized());

    // A plugin directory that cannot be created: the failure propagates, nothing is marked done.
    TestSupport::writeFile(home.path() + QStringLiteral("/blocked"), "a file, not a folder");
    home.setEnv("XDG_DATA_HOME", home.path() + QStringLiteral("/blocked/data"));
    // Any std::exception is accepted as long as it reaches the caller.
    QVERIFY_THROWS_EXCEPTION(std::exception, await(context->initializePluginManager()));
    QVERIFY(!context->isPluginManagerInitialized());
    QVERIFY(!manager.pluginDirectory());

    // A later call tries again.
    home.setEnv("XDG_DATA_HOME", home.dataHome());
    // The spy exists before the call, so a signal emitted during initialisation is counted.
    // Otherwise the test waits up to 120 seconds for it.
    QSignalSpy loaded(&manager, &PluginManager::availablePluginsLoaded);
    await(context->initializePluginManager());
    QVERIFY(context->isPluginManagerInitialized());
    // The plugin directory is created under the restored data home, in a `Virelta/plugins` folder.
    QCOMPARE(manager.pluginDirectory().value_or(QString()), home.dataHome() + QStringLiteral("/Virelta/plugins"));
    QVERIFY(loaded.count() > 0 || loaded.wait(120000));
    QCOMPARE(manager.availablePlugins().value(0).id, QStringLiteral("served"));

    // Once initialised, it is not initialised again: a record written since is not read.
    TestSupport::writeFile(*manager.pluginDirectory() + QStringLiteral("/installed.json"),
                           R"({"plugins":[{"manifest":{"id":"late"}}]})");
    await(context->initializePluginManager());
    QVERIFY(!manager.isInstalled(QStringLiteral("late")));
}

void TestAppContext::storedSettingsApplyAtStart()
{
    TestHome home;
    const QString custom = home.path() + QStringLiteral("/own/ffmpeg");
    QDir().mkpath(QFileInfo(custom).path());
    // The custom path is a symlink to /usr/bin/ffmpeg, so the test needs ffmpeg at that location.
    QVERIFY(QFile::link(QStringLiteral("/usr/bin/ffmpeg"), custom));
    const QString outputs = home.path() + QStringLiteral("/outputs");
    TestSupport::writeFile(home.configHome() + QStringLiteral("/VireltaPro/preferences.json"),
                           QStringLiteral(R"({"maxConcurrentTasks": 4, "customFFmpegPath": "%1", "defaultOutputDirectory": "%2"})")
                               .arg(custom, outputs)
                               .toUtf8());

    // Step 5 runs with the user's ffmpeg.
    auto context = await(AppStartup::run());
    QCOMPARE(context->ffmpeg->ffmpegPath(), std::optional(custom));
    QCOMPARE(context->taskQueue->maxConcurrent(), 4);

    // A conversion that names no output goes into the default folder, under the usual name.
    const QString clip = home.path() + QStringLiteral("/in/clip.mp4");
    QDir().mkpath(QFileInfo(clip).path());
    TestMedia::make(clip);
    // Passing no output path makes the service build one in the default output directory.
    const auto task = await(context->convertService->createTask(clip, std::nullopt, ConvertSettings()));
    QCOMPARE(QFileInfo(task->outputPath()).path(), outputs);
    QVERIFY(QFileInfo(task->outputPath()).fileName().startsWith(QStringLiteral("clip_converted_")));
}

void TestAppContext::changedSettingsTakeEffectAtOnce()
{
    TestHome home;
    auto context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    SettingsStore &settings = *context->settings;

    await(settings.setMaxConcurrentTasks(5));
    QCOMPARE(context->taskQueue->maxConcurrent(), 5);
    // A limit of 0 is raised to 1.
    await(settings.setMaxConcurrentTasks(0));
    QCOMPARE(context->taskQueue->maxConcurrent(), 1);

    await(settings.setDefaultOutputDirectory(home.path() + QStringLiteral("/out")));
    QCOMPARE(context->convertService->defaultOutputDirectory(), std::optional(home.path() + QStringLiteral("/out")));
    await(settings.setDefaultOutputDirectory(std::nullopt));
    QCOMPARE(context->convertService->defaultOutputDirectory(), std::nullopt);

    // The locator takes a custom tool only while it is a program; clearing it restores the search.
    const auto usual = await(context->toolLocator->ffmpegPath());
    const QString custom = home.path() + QStringLiteral("/own/ffmpeg");
    // The last argument writes the file without execute permission, so the locator ignores it and
    // keeps the usual path.
    TestSupport::writeFile(custom, "not a program", false);
    await(settings.setCustomFFmpegPath(custom));
    QCOMPARE(await(context->toolLocator->ffmpegPath()), usual);
    // Adding owner execute permission is enough for the same path to be taken from then on.
    QFile::setPermissions(custom, QFile::permissions(custom) | QFileDevice::ExeOwner);
    QCOMPARE(await(context->toolLocator->ffmpegPath()), std::optional(custom));
    await(settings.setCustomFFmpegPath(std::nullopt));
    // Clearing the custom path gives back the result the normal search found before.
    QCOMPARE(await(context->toolLocator->ffmpegPath()), usual);

    const QString ytDlp = home.path() + QStringLiteral("/own/yt-dlp");
    // An executable shell stub is enough for the yt-dlp path to be taken.
    TestSupport::writeFile(ytDlp, "#!/bin/sh\n", true);
    await(settings.setCustomYtDlpPath(ytDlp));
    QCOMPARE(await(context->toolLocator->ytDlpPath()), std::optional(ytDlp));
}

void TestAppContext::unguardedStepFailureEndsStartUp()
{
    TestHome home;
    // The data folder's place is taken by a plain file: the stores cannot be opened.
    TestSupport::writeFile(home.path() + QStringLiteral("/not-a-folder"), "x");
    home.setEnv("XDG_DATA_HOME", home.path() + QStringLiteral("/not-a-folder"));
    // Unlike the guarded tool steps, which only log their failures, this failure ends `run` with a
    // DirectoryException.
    QVERIFY_THROWS_EXCEPTION(DirectoryException, await(AppStartup::run(AppStartup::Options::buildOnly())));
}

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_AppContext.moc"
