#pragma once

#include <QHash>
#include <QObject>
#include <memory>

class DependencyManager;
class DownloadService;
class DownloadTask;
class LogService;
class PluginManager;

// Writes what a user would look for afterwards into the log store: downloads started, completed,
// failed or cancelled; plugins installed, updated, removed or failed; tools installed or failed.
// It only listens to the services' broadcasts, so the services stay unaware of the log store.
class ActivityLog : public QObject {
    Q_OBJECT
public:
    explicit ActivityLog(LogService *log, QObject *parent = nullptr);

    void watch(DownloadService *downloads);
    void watch(PluginManager *plugins);
    void watch(DependencyManager *tools);

private:
    void onDownload(const std::shared_ptr<DownloadTask> &task);

    LogService *_log;
    // The last status written per task, so a task changing many times is logged once per outcome.
    QHash<QString, int> _downloadStatus;
};
