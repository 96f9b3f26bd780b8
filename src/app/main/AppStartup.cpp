#include "main/AppStartup.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/ProbeWorkerPool.h"
#include "core/plugin/PluginManager.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "core/store/KeyValueStore.h"
#include "providers/ConvertProvider.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "providers/FileListProvider.h"
#include "providers/LogProvider.h"
#include "providers/PluginProvider.h"
#include "providers/QueueProvider.h"
#include "providers/SettingsProvider.h"
#include "services/ActivityLog.h"
#include "services/ConvertService.h"
#include "services/DependencyManager.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/LogService.h"
#include "services/PresetService.h"
#include "services/SettingsKey.h"
#include "services/SettingsStore.h"
#include "services/JobQueue.h"
#include "services/QueueStore.h"
#include "services/RunLedger.h"
#include "services/TaskQueueService.h"

#include <QPointer>
#include <utility>

namespace {

void printGuarded(const QString &prefix, const std::exception &error)
{
    Diagnostics::print("AppStartup.run", prefix + ExceptionText::of(error));
}

// What a crash left of the installers' staging in their own folders goes before either installs
// again; nothing else there is touched. Guarded: a folder that cannot be read is no reason not to start.
void sweepInstallerLeftovers()
{
    try {
        PluginManager::sweepLeftovers(PlatformPaths::getPluginsDirectory());
        DependencyManager::sweepLeftovers(PlatformPaths::getToolsDirectory());
    } catch (const std::exception &error) {
        Diagnostics::print("AppStartup.run",
                           QStringLiteral("Staging leftovers not swept: ") + ExceptionText::of(error));
    }
}

// Step 5, also run again when the user changes the ffmpeg path. Guarded: without ffmpeg the
// runner looks it up again at each conversion, and the shared probe, left uninitialised, finds
// ffprobe at its first use. In the window (`checkHardware`) the hardware check follows: its test
// encodes come only after the first frame, and the screens offer a family once it is proven.
QCoro::Task<> initializeFFmpeg(QPointer<AppContext> context, bool checkHardware)
{
    try {
        co_await context->ffmpeg->initialize();
        if (context)
            co_await context->ffprobe->initialize();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("FFmpeg 초기화 실패: "), error);
    }
    // Also without ffmpeg: the screens then learn that no family is proven.
    if (checkHardware && context) {
        auto checking = context->ffmpeg->hardwareCheck().check();
        co_await std::move(checking);
    }
}

// Step 9, also run again when the user changes the yt-dlp path. Guarded.
QCoro::Task<> initializeDownloads(QPointer<AppContext> context)
{
    try {
        co_await context->downloadService->initialize();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("다운로드 서비스 초기화 실패: "), error);
    }
}

// Step 7. Guarded: the application goes on without plugins.
QCoro::Task<> initializePlugins(QPointer<AppContext> context)
{
    try {
        co_await context->initializePluginManager();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("플러그인 매니저 초기화 실패: "), error);
    }
}

// Steps 5, 7 and 9 side by side: they start child programs and fetch the registry, which is most
// of start-up's time, and none needs another's result.
QCoro::Task<> runGuardedSteps(QPointer<AppContext> context, AppStartup::Options options)
{
    std::optional<QCoro::Task<>> ffmpeg, plugins, downloads;
    if (options.initializeFFmpeg)
        ffmpeg.emplace(initializeFFmpeg(context, options.guardedStepsInBackground));
    if (options.initializePluginManager)
        plugins.emplace(initializePlugins(context));
    if (options.initializeDownloads)
        downloads.emplace(initializeDownloads(context));
    std::optional<QCoro::Task<>> *steps[] = {&ffmpeg, &plugins, &downloads};
    for (std::optional<QCoro::Task<>> *step : steps) {
        if (*step)
            co_await std::move(**step);
    }
    Diagnostics::print("AppStartup.run", QStringLiteral("Tool steps finished"));
}

// Each setting takes effect where it is used, at start and whenever it changes.
void applySettings(AppContext &context, const AppStartup::Options &options)
{
    SettingsStore &settings = *context.settings;
    // The custom tool paths were given to the locator before the tools were first looked up.
    context.jobQueue->setLimit(settings.maxConcurrentTasks());
    context.convertService->setDefaultOutputDirectory(settings.defaultOutputDirectory());
    context.editService->setDefaultOutputDirectory(settings.defaultOutputDirectory());

    const QPointer<AppContext> guard(&context);
    const bool ffmpegStarted = options.initializeFFmpeg;
    const bool downloadsStarted = options.initializeDownloads;
    const bool checkHardware = options.guardedStepsInBackground;
    QObject::connect(&settings, &SettingsStore::settingChanged, &context,
                     [guard, ffmpegStarted, downloadsStarted, checkHardware](const QString &key) {
        AppContext &context = *guard;
        SettingsStore &settings = *context.settings;
        if (key == SettingsKey::maxConcurrentTasks) {
            context.jobQueue->setLimit(settings.maxConcurrentTasks());
        } else if (key == SettingsKey::defaultOutputDirectory) {
            context.convertService->setDefaultOutputDirectory(settings.defaultOutputDirectory());
            context.editService->setDefaultOutputDirectory(settings.defaultOutputDirectory());
        } else if (key == SettingsKey::customFFmpegPath) {
            context.toolLocator->setCustomFFmpegPath(settings.customFFmpegPath());
            // Runners keep the path they found: they look again now, not at the next start.
            if (ffmpegStarted)
                QCoro::Task<> again = initializeFFmpeg(guard, checkHardware);
        } else if (key == SettingsKey::customYtDlpPath) {
            context.toolLocator->setCustomYtDlpPath(settings.customYtDlpPath());
            if (downloadsStarted)
                QCoro::Task<> again = initializeDownloads(guard);
        }
    });
}

// Step 10: the eight state holders, in this order; each is made on its first look-up.
void registerProviders(AppContext &context)
{
    ProviderRegistry &providers = context.providers();
    AppContext *c = &context;
    providers.add<LogProvider>([c] { return std::make_unique<LogProvider>(c->logService); });
    providers.add<SettingsProvider>([c] {
        return std::make_unique<SettingsProvider>(*c->settings, *c->toolLocator, &c->ffmpeg->hardwareCheck());
    });
    providers.add<FileListProvider>([c] { return std::make_unique<FileListProvider>(*c->probeCache); });
    providers.add<ConvertProvider>([c] { return std::make_unique<ConvertProvider>(*c->convertService, c->taskQueue); });
    providers.add<EditProvider>([c] { return std::make_unique<EditProvider>(*c->editService); });
    providers.add<DownloadProvider>([c] { return std::make_unique<DownloadProvider>(*c->downloadService); });
    providers.add<QueueProvider>([c] { return std::make_unique<QueueProvider>(*c->taskQueue); });
    // The screen's first load is the context's: after a successful start-up step it fetches nothing again.
    providers.add<PluginProvider>(
        [c] { return std::make_unique<PluginProvider>(*c->pluginManager, [c] { return c->initializePluginManager(); }); });
}

} // namespace

AppContext::AppContext(QObject *parent) : QObject(parent) {}

AppContext::~AppContext() = default;

QCoro::Task<> AppContext::initializePluginManager()
{
    if (_pluginManagerInitialized)
        co_return;
    QPointer<AppContext> self(this);
    co_await pluginManager->initialize();
    if (self)
        self->_pluginManagerInitialized = true;
}

void AppContext::startDeferredSteps()
{
    if (std::function<void()> start = std::exchange(_deferredSteps, nullptr))
        start();
}

QCoro::Task<std::unique_ptr<AppContext>> AppStartup::run()
{
    return run(Options());
}

QCoro::Task<std::unique_ptr<AppContext>> AppStartup::run(Options options)
{
    auto context = std::make_unique<AppContext>();

    // 1. The toolkit's binding to the host is the application object the caller created.

    // 2. The persistent key-value stores live in the application's documents directory. The tool
    //    locator and the settings come first: the settings say where the tools are.
    KeyValueStore::setRootDirectory(PlatformPaths::getDocumentsDirectory());
    context->toolLocator = new ToolLocator(context.get());
    if (options.systemToolDirectories)
        context->toolLocator->setSystemSearchDirectories(options.systemToolDirectories);
    context->settings = new SettingsStore(context.get());
    // The shared probe over a process runner of its own. A command about to probe its files has
    // the probe workers load their libraries now, beside the rest of start-up.
    context->ffprobe = std::make_unique<FFprobeWrapper>(std::make_unique<ProcessManager>(), context->toolLocator);
    context->probeCache = std::make_unique<MediaProbeCache>(*context->ffprobe);
    context->probeCache->workers().warmUp(options.probeWorkersAtStart);

    // 3. Log service: opens the "logs" store and prunes it. Not guarded: a store that cannot be
    //    opened even afresh ends start-up.
    context->logService = new LogService(context.get());
    co_await context->logService->initialize();

    // 4. The shared ffmpeg runner (with its own probe and hardware detector), checking its results
    //    through the shared probe's workers.
    context->ffmpeg = new FFmpegWrapper(*context->toolLocator, context.get());
    context->ffmpeg->setProbeCache(context->probeCache.get());
    // The user's own tools, if any, are the first place to look.
    context->toolLocator->setCustomFFmpegPath(context->settings->customFFmpegPath());
    context->toolLocator->setCustomYtDlpPath(context->settings->customYtDlpPath());

    sweepInstallerLeftovers();

    // 5. Guarded: ffmpeg and ffprobe.
    const bool inForeground = !options.guardedStepsInBackground;
    if (options.initializeFFmpeg && inForeground)
        co_await initializeFFmpeg(context.get(), false);

    // 6. The preset store. Not guarded.
    context->presetService = std::make_unique<PresetService>();
    co_await context->presetService->init();

    // 7. Guarded: the plugin manager; the application goes on without plugins.
    context->pluginManager = new PluginManager(context.get());
    if (options.initializePluginManager && inForeground)
        co_await initializePlugins(context.get());

    // 8. Services, in this order: convert, edit, download, queue. Creation does no input or output.
    context->convertService = new ConvertService(context->ffmpeg, context->ffprobe.get(), context.get());
    context->editService = new EditService(context->ffmpeg, context->ffprobe.get(), context.get());
    context->convertService->setProbeCache(context->probeCache.get());
    context->editService->setProbeCache(context->probeCache.get());
    context->downloadService = new DownloadService(*context->toolLocator, context.get());
    context->downloadService->setProbeCache(context->probeCache.get());
    context->taskQueue = new TaskQueueService(context->convertService, context.get());
    // One scheduler decides when any of them runs a tool, under one limit.
    context->jobQueue = new JobQueue(1, context.get());
    context->taskQueue->setJobQueue(context->jobQueue);
    context->editService->setJobQueue(context->jobQueue);
    context->downloadService->setJobQueue(context->jobQueue);
    // What a run that did not end (a crash, a kill) left behind goes first; then this process
    // notes what its own runs create.
    RunLedger::recover();
    context->runLedger = std::make_shared<RunLedger>();
    context->convertService->setRunLedger(context->runLedger);
    context->editService->setRunLedger(context->runLedger);
    context->downloadService->setRunLedger(context->runLedger);
    if (options.keepQueue) {
        context->queueStore = new QueueStore(*context->taskQueue, context.get());
        context->queueStore->restoreAndKeep();
    }
    // The tool installer does no work until asked.
    context->dependencyManager = new DependencyManager(*context->toolLocator, context.get());

    // What the services do is recorded in the log store, whoever starts it.
    context->activityLog = new ActivityLog(context->logService, context.get());
    context->activityLog->watch(context->convertService);
    context->activityLog->watch(context->editService);
    context->activityLog->watch(context->downloadService);
    context->activityLog->watch(context->pluginManager);
    context->activityLog->watch(context->dependencyManager);

    applySettings(*context, options);

    // 9. Guarded: the download service finds yt-dlp and reads its version.
    if (options.initializeDownloads && inForeground)
        co_await initializeDownloads(context.get());

    // 10. The state holders; the caller shows the root view.
    registerProviders(*context);

    if (!inForeground) {
        const QPointer<AppContext> guard(context.get());
        context->setDeferredSteps([guard, options] { QCoro::Task<> background = runGuardedSteps(guard, options); });
    }
    Diagnostics::print("AppStartup.run", QStringLiteral("Start-up finished"));
    co_return context;
}
