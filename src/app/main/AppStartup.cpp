#include "main/AppStartup.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/plugin/PluginManagerSingleton.h"
#include "core/process/PlatformPaths.h"
#include "core/store/KeyValueStore.h"
#include "services/ActivityLog.h"
#include "services/ConvertService.h"
#include "services/DependencyManager.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/LogService.h"
#include "services/PresetService.h"
#include "services/TaskQueueService.h"

namespace {

void printGuarded(const QString &prefix, const std::exception &error)
{
    Diagnostics::print("AppStartup.run", prefix + ExceptionText::of(error));
}

} // namespace

QCoro::Task<std::unique_ptr<AppContext>> AppStartup::run()
{
    auto context = std::make_unique<AppContext>();

    // 1. The toolkit's binding to the host is the QApplication the host created.

    // 2. The persistent key-value stores live in the application's documents directory.
    KeyValueStore::setRootDirectory(PlatformPaths::getDocumentsDirectory());

    // 3. Log service: opens the "logs" store and prunes it. Not guarded: a store that cannot be
    //    opened even afresh ends start-up.
    context->logService = new LogService(context.get());
    co_await context->logService->initialize();

    // 4. The shared ffmpeg runner (with its own probe and hardware detector), then the shared
    //    probe over a process runner of its own.
    context->ffmpeg = new FFmpegWrapper(context.get());
    context->ffprobe = std::make_unique<FFprobeWrapper>(std::make_unique<ProcessManager>());

    // 5. Guarded: without ffmpeg the runner looks it up again at each conversion, and the shared
    //    probe, left uninitialised, finds ffprobe at its first use.
    try {
        co_await context->ffmpeg->initialize();
        co_await context->ffprobe->initialize();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("FFmpeg 초기화 실패: "), error);
    }

    // 6. The preset store. Not guarded.
    co_await PresetService::instance().init();

    // 7. Guarded: the plugin manager; the application goes on without plugins.
    try {
        co_await PluginManagerSingleton::initialize();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("플러그인 매니저 초기화 실패: "), error);
    }

    // 8. Services, in this order: convert, edit, download, queue. Creation does no input or output.
    context->convertService = new ConvertService(context->ffmpeg, context->ffprobe.get(), context.get());
    context->editService = new EditService(context->ffmpeg, context->ffprobe.get(), context.get());
    context->downloadService = new DownloadService(context.get());
    context->taskQueue = new TaskQueueService(context->convertService, context.get());

    // 9. Guarded: the download service finds yt-dlp and reads its version.
    try {
        co_await context->downloadService->initialize();
    } catch (const std::exception &error) {
        printGuarded(QStringLiteral("다운로드 서비스 초기화 실패: "), error);
    }

    // The tool installer does no work until asked.
    context->dependencyManager = new DependencyManager(context.get());

    // What the services do is recorded in the log store.
    context->activityLog = new ActivityLog(context->logService, context.get());
    context->activityLog->watch(context->convertService);
    context->activityLog->watch(context->editService);
    context->activityLog->watch(context->downloadService);
    context->activityLog->watch(&PluginManagerSingleton::instance());
    context->activityLog->watch(context->dependencyManager);

    // 10. State holders, then the root view (the host shows it).

    Diagnostics::print("AppStartup.run", QStringLiteral("Start-up finished"));
    co_return context;
}
