#pragma once

#include <QHash>
#include <QObject>
#include <memory>

class ConvertService;
class ConvertTask;
class DependencyManager;
class DownloadService;
class DownloadTask;
class EditService;
class EditTask;
class LogService;
class PluginManager;

// Writes what a user would look for afterwards into the log store: conversions and downloads
// started, completed, failed or cancelled; edits completed or failed; plugins installed, updated,
// removed or failed; tools installed or failed.
// It only listens to the services' broadcasts, so the services stay unaware of the log store.
class ActivityLog : public QObject {
    Q_OBJECT
public:
    explicit ActivityLog(LogService *log, QObject *parent = nullptr);

    void watch(ConvertService *conversions);
    void watch(EditService *edits);
    void watch(DownloadService *downloads);
    void watch(PluginManager *plugins);
    void watch(DependencyManager *tools);

private:
    void onConversion(const std::shared_ptr<ConvertTask> &task);
    void onEdit(const std::shared_ptr<EditTask> &task);
    void onDownload(const std::shared_ptr<DownloadTask> &task);

    LogService *_log;
    // The last status written per task, so a task changing many times is logged once per outcome.
    QHash<QString, int> _convertStatus;
    QHash<QString, int> _downloadStatus;
};
