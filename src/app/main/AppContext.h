#pragma once

#include <QObject>

class LogService;
class ActivityLog;
class DependencyManager;
class DownloadService;

// The long-lived services and state holders, built once by AppStartup in a fixed order and kept
// until the process ends. Screens receive what they use through their constructors.
class AppContext : public QObject {
    Q_OBJECT
public:
    explicit AppContext(QObject *parent = nullptr) : QObject(parent) {}

    // Services and state holders are added here as they are built, in start-up order.
    LogService *logService = nullptr;
    DownloadService *downloadService = nullptr;
    // Installs the tools on request (installation dialog, settings tool panel).
    DependencyManager *dependencyManager = nullptr;
    ActivityLog *activityLog = nullptr;
};
