#pragma once

#include "core/ytdlp/YtDlpWrapper.h"
#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"
#include "models/VideoInfo.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>
#include <vector>

// Turns requests to download an address into tasks, runs each through yt-dlp at once (no queue,
// no limit) and keeps every task of this run of the application in memory. Each change of a task
// is published on `taskStream`; listeners connect with Qt::QueuedConnection, so they see the task
// after the publishing call has returned, as it is then.
class DownloadService : public QObject {
    Q_OBJECT
public:
    // Looks yt-dlp up through ToolLocator::standard().
    explicit DownloadService(QObject *parent = nullptr);
    // Looks yt-dlp up through `tools`, which must outlive the service.
    explicit DownloadService(ToolLocator &tools, QObject *parent = nullptr);
    ~DownloadService() override;

    // Finds the tool and reads its version.
    QCoro::Task<> initialize();

    // The wrapper's failures pass through unchanged (YtDlpException).
    QCoro::Task<VideoInfo> getVideoInfo(QString url);

    // Creates the output folder (with its parents) when missing, makes a task, publishes it and
    // starts its download; gives the task back as soon as it is registered. Fails with the plain
    // error "yt-dlp not found. Please install it from Settings." when the tool is not installed.
    // Without `videoInfo` the information is fetched first; when that fails the task goes on
    // without it.
    QCoro::Task<std::shared_ptr<DownloadTask>> download(DownloadOptions options, QString outputDirectory, QString url,
                                                        std::optional<VideoInfo> videoInfo = std::nullopt);
    // download() with DownloadOptions::audioPreset(): the best audio stream as MP3.
    QCoro::Task<std::shared_ptr<DownloadTask>> downloadAudio(QString outputDirectory, QString url,
                                                             std::optional<VideoInfo> videoInfo = std::nullopt);

    // True when the download's process was stopped; the task is then published as cancelled.
    QCoro::Task<bool> cancelTask(QString taskId);
    // Stops every download, then marks every active task cancelled.
    QCoro::Task<> cancelAllTasks();

    // In order of creation.
    QList<std::shared_ptr<DownloadTask>> getAllTasks() const;
    QList<std::shared_ptr<DownloadTask>> activeTasks() const;
    QList<std::shared_ptr<DownloadTask>> completedTasks() const;
    // Drops completed, failed and cancelled tasks; publishes nothing.
    void clearCompletedTasks();

    YtDlpWrapper &wrapper() { return _wrapper; }

signals:
    // A task changed (or was made).
    void taskStream(std::shared_ptr<DownloadTask> task);

private:
    QCoro::Task<> _executeDownload(std::shared_ptr<DownloadTask> task);
    std::shared_ptr<DownloadTask> find(const QString &taskId) const;
    void publish(const std::shared_ptr<DownloadTask> &task);

    ToolLocator *_tools;
    YtDlpWrapper _wrapper;
    // In order of creation; identifiers are unique.
    std::vector<std::shared_ptr<DownloadTask>> _tasks;
};
