#pragma once

#include "core/ffmpeg/FFprobeWrapper.h"

#include <QObject>
#include <memory>

class ActivityLog;
class ConvertService;
class DependencyManager;
class DownloadService;
class EditService;
class FFmpegWrapper;
class LogService;
class TaskQueueService;

// The long-lived services and state holders, built once by AppStartup in a fixed order and kept
// until the process ends. Screens receive what they use through their constructors.
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr) : QObject(parent) {}

    // Services and state holders, in start-up order.
    LogService *logService = nullptr;
    FFmpegWrapper *ffmpeg = nullptr;
    // The shared probe, apart from the ffmpeg runner's inner one.
    std::unique_ptr<FFprobeWrapper> ffprobe;
    ConvertService *convertService = nullptr;
    EditService *editService = nullptr;
    DownloadService *downloadService = nullptr;
    TaskQueueService *taskQueue = nullptr;
    // Installs the tools on request (installation dialog, settings tool panel).
    DependencyManager *dependencyManager = nullptr;
    ActivityLog *activityLog = nullptr;
};
