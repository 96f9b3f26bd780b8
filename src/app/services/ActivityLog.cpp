/*
 * Turns events from the conversion, edit, download, plugin and tool services into log service
 * entries. For conversions and downloads, the last status seen is remembered per task id, so a
 * repeated status adds nothing. That memory is forgotten once a task reaches an outcome, so a task
 * retried under the same id is logged afresh. Edits keep no memory: each emission carrying an
 * outcome is logged. Plugin and tool events are connected queued, with one entry per event.
 */
#include "services/ActivityLog.h"

#include "core/plugin/PluginManager.h"
#include "models/ConvertTask.h"
#include "models/DownloadTask.h"
#include "models/EditTask.h"
#include "services/ConvertService.h"
#include "services/DependencyManager.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/LogMessageText.h"
#include "services/LogService.h"

ActivityLog::ActivityLog(LogService *log, QObject *parent) : QObject(parent), _log(log) {}

void ActivityLog::watch(ConvertService *conversions)
{
    // Direct, like downloads: a queued call could see the task already past its start.
    connect(conversions, &ConvertService::taskStream, this, &ActivityLog::onConversion);
}

void ActivityLog::watch(EditService *edits)
{
    connect(edits, &EditService::taskStream, this, &ActivityLog::onEdit);
}

void ActivityLog::watch(DownloadService *downloads)
{
    // Direct: a task may move on before a queued call would look at it, and the start would be lost.
    connect(downloads, &DownloadService::taskStream, this, &ActivityLog::onDownload);
}

void ActivityLog::watch(PluginManager *plugins)
{
    // The message carries the manifest name and version joined by a space. The entry has no task
    // id, and the install path is its path.
    connect(plugins, &PluginManager::pluginInstalled, this, [this](const InstalledPlugin &plugin) {
        _log->add(LogLevel::success, LogCategory::plugin,
                  LogMessageText::stored(LogMessageText::pluginInstalled, plugin.manifest.name + QLatin1Char(' ') + plugin.manifest.version),
                  std::nullopt, plugin.installPath);
    }, Qt::QueuedConnection);
    connect(plugins, &PluginManager::pluginUpdated, this, [this](const InstalledPlugin &plugin) {
        _log->add(LogLevel::success, LogCategory::plugin,
                  LogMessageText::stored(LogMessageText::pluginUpdated, plugin.manifest.name + QLatin1Char(' ') + plugin.manifest.version),
                  std::nullopt, plugin.installPath);
    }, Qt::QueuedConnection);
    // A removal is logged under the plugin id alone, with no path.
    connect(plugins, &PluginManager::pluginRemoved, this, [this](const QString &pluginId) {
        _log->add(LogLevel::info, LogCategory::plugin, LogMessageText::stored(LogMessageText::pluginRemoved, pluginId));
    }, Qt::QueuedConnection);
    // The error text goes in the last argument, with no task id or path.
    connect(plugins, &PluginManager::pluginFailed, this, [this](const QString &pluginId, const QString &error) {
        _log->add(LogLevel::error, LogCategory::plugin, LogMessageText::stored(LogMessageText::pluginFailed, pluginId),
                  std::nullopt, std::nullopt, error);
    }, Qt::QueuedConnection);
}

void ActivityLog::watch(DependencyManager *tools)
{
    // Tool events are logged under the system category, not under the tool's own.
    connect(tools, &DependencyManager::toolInstalled, this, [this](const QString &tool) {
        _log->add(LogLevel::success, LogCategory::system, LogMessageText::stored(LogMessageText::toolInstalled, tool));
    }, Qt::QueuedConnection);
    connect(tools, &DependencyManager::toolInstallFailed, this, [this](const QString &tool, const QString &error) {
        _log->add(LogLevel::error, LogCategory::system, LogMessageText::stored(LogMessageText::toolInstallFailed, tool), std::nullopt,
                  std::nullopt, error);
    }, Qt::QueuedConnection);
}

void ActivityLog::onConversion(const std::shared_ptr<ConvertTask> &task)
{
    const TaskStatus status = task->status();
    // A task not yet seen reads -1.
    if (_convertStatus.value(task->id(), -1) == static_cast<int>(status))
        return;
    // The status is recorded before anything is logged, so statuses that log nothing still count
    // as seen.
    _convertStatus.insert(task->id(), static_cast<int>(status));
    const QString name = task->inputFileName();
    switch (status) {
    case TaskStatus::running:
        _log->add(LogLevel::info, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::conversionStarted, name), task->id(),
                  task->inputPath());
        // A running status is returned from without being forgotten, so a repeated running status
        // is skipped.
        return;
    case TaskStatus::completed:
        _log->add(LogLevel::success, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::conversionCompleted, name), task->id(),
                  task->outputPath());
        // A completed task with a notice gets a second, warning entry, with the task name appended
        // to the notice.
        if (task->notice())
            _log->add(LogLevel::warning, LogCategory::ffmpeg, *task->notice() + QStringLiteral(": ") + name, task->id(),
                      task->outputPath());
        break;
    case TaskStatus::failed:
        _log->add(LogLevel::error, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::conversionFailed, name), task->id(),
                  task->inputPath(), task->errorMessage());
        break;
    case TaskStatus::cancelled:
        _log->add(LogLevel::warning, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::conversionCancelled, name), task->id(),
                  task->inputPath());
        break;
    // Other statuses log nothing and stay remembered until an outcome arrives.
    default:
        return;
    }
    // A retried task starts again under the same identifier.
    _convertStatus.remove(task->id());
}

void ActivityLog::onEdit(const std::shared_ptr<EditTask> &task)
{
    // Edit entries are named after the output path, not the input.
    if (task->status() == EditTaskStatus::completed)
        _log->add(LogLevel::success, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::editCompleted, task->outputPath()), task->id(),
                  task->outputPath());
    else if (task->status() == EditTaskStatus::failed)
        _log->add(LogLevel::error, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::editFailed, task->outputPath()), task->id(),
                  task->outputPath(), task->errorMessage());
    else if (task->status() == EditTaskStatus::cancelled)
        _log->add(LogLevel::warning, LogCategory::ffmpeg, LogMessageText::stored(LogMessageText::editCancelled, task->outputPath()), task->id(),
                  task->outputPath());
}

void ActivityLog::onDownload(const std::shared_ptr<DownloadTask> &task)
{
    const DownloadTaskStatus status = task->status();
    // -1 marks a download not seen since its last outcome.
    const int previous = _downloadStatus.value(task->id(), -1);
    if (previous == static_cast<int>(status))
        return;
    // Only the moments a user looks for: the start and the outcome.
    const bool started = isActive(status) && (previous < 0 || !isActive(static_cast<DownloadTaskStatus>(previous)));
    const bool ended = status == DownloadTaskStatus::completed || status == DownloadTaskStatus::failed ||
                       status == DownloadTaskStatus::cancelled;
    _downloadStatus.insert(task->id(), static_cast<int>(status));
    // The start entry names the URL, because the title may not be known yet; outcome entries name
    // the title.
    if (started) {
        _log->add(LogLevel::info, LogCategory::ytdlp, LogMessageText::stored(LogMessageText::downloadStarted, task->url()), task->id());
    } else if (status == DownloadTaskStatus::completed) {
        _log->add(LogLevel::success, LogCategory::ytdlp, LogMessageText::stored(LogMessageText::downloadCompleted, task->title()), task->id(),
                  task->filePath());
    } else if (status == DownloadTaskStatus::failed) {
        _log->add(LogLevel::error, LogCategory::ytdlp, LogMessageText::stored(LogMessageText::downloadFailed, task->title()), task->id(),
                  task->filePath(), task->error());
    } else if (status == DownloadTaskStatus::cancelled) {
        _log->add(LogLevel::warning, LogCategory::ytdlp, LogMessageText::stored(LogMessageText::downloadCancelled, task->title()), task->id());
    }
    // Forgetting the outcome lets a retry with the same id log its start again.
    if (ended)
        _downloadStatus.remove(task->id());
}
