#pragma once

#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "main/ProviderRegistry.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

class ActivityLog;
class ConvertService;
class DependencyManager;
class DownloadService;
class EditService;
class FFmpegWrapper;
class LogService;
class MethodChannel;
class PluginManager;
class PresetService;
class SettingsStore;
class TaskQueueService;
class JobQueue;
class RunLedger;
class QueueStore;
class ToolLocator;

// The long-lived services and state holders of one application (the window, or one `virelta`
// command), built once by AppStartup in a fixed order and kept as long as the context. Nothing
// here is process-wide: two contexts share no service. Screens receive what they use through
// their constructors, or look a state holder up by type with `provider<P>()`.
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr);
    ~AppContext() override;

    // Services, in start-up order. All are set once AppStartup::run has finished.
    ToolLocator *toolLocator = nullptr;
    SettingsStore *settings = nullptr;
    LogService *logService = nullptr;
    FFmpegWrapper *ffmpeg = nullptr;
    // The shared probe, apart from the ffmpeg runner's inner one.
    std::unique_ptr<FFprobeWrapper> ffprobe;
    // Probe results over the shared probe, kept by path, size and modification time, so a file the
    // list has probed is not probed again when a task is made from it.
    std::unique_ptr<MediaProbeCache> probeCache;
    // The native file-dialog channel the host answers; absent for `virelta`.
    MethodChannel *fileDialogChannel = nullptr;
    std::unique_ptr<PresetService> presetService;
    PluginManager *pluginManager = nullptr;
    ConvertService *convertService = nullptr;
    EditService *editService = nullptr;
    DownloadService *downloadService = nullptr;
    TaskQueueService *taskQueue = nullptr;
    // The one scheduler of every tool run (conversions, edits, downloads): "maxConcurrentTasks".
    JobQueue *jobQueue = nullptr;
    // What the running jobs of this process put on disk, so the next start can clean up after a
    // crash (shared: runs that are unwinding may outlive the context's other members).
    std::shared_ptr<RunLedger> runLedger;
    // The window's list of conversions kept across restarts; none for `virelta`.
    QueueStore *queueStore = nullptr;
    // Installs the tools on request (installation dialog, settings tool panel, `virelta tools`).
    DependencyManager *dependencyManager = nullptr;
    // Records what every service does in the log store, whoever started it.
    ActivityLog *activityLog = nullptr;

    // Initialises the plugin manager once per context: after a success further calls do nothing;
    // a failure propagates and leaves it uninitialised, so a later call tries again.
    QCoro::Task<> initializePluginManager();
    bool isPluginManagerInitialized() const { return _pluginManagerInitialized; }

    // Starts the guarded start-up steps that AppStartup left to the caller
    // (`Options::guardedStepsInBackground`), side by side and without waiting for them. Only the
    // first call does anything; with no steps left it does nothing.
    void startDeferredSteps();
    void setDeferredSteps(std::function<void()> start) { _deferredSteps = std::move(start); }

    // The state holder of type `P`, made on its first look-up (see ProviderRegistry).
    template<typename P>
    P &provider()
    {
        return _providers.provider<P>();
    }
    ProviderRegistry &providers() { return _providers; }

private:
    ProviderRegistry _providers;
    bool _pluginManagerInitialized = false;
    std::function<void()> _deferredSteps;
};
