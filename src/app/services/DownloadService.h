#pragma once

#include "core/OneShotEvent.h"
#include "core/ytdlp/YtDlpWrapper.h"
#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"
#include "models/VideoInfo.h"
#include "services/JobQueue.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Turns requests to download an address into tasks, runs them through yt-dlp at most
// `maxConcurrent` at a time (the others wait, `pending`, in the order they were made) and keeps
// every task of this run of the application in memory.
//
// Each task runs in its own hidden folder inside its output folder (DownloadWorkFolder): only a
// finished download's files leave it, under names free at that moment, and a cancelled or failed
// download leaves nothing behind. A file the user had is never overwritten or changed.
//
// Events: `taskAdded` when a task is made (appended to tasks()), `taskAboutToBeRemoved` /
// `taskRemoved` around each removal, `tasksChanged` once per turn of the event loop with the
// identifiers of every task that changed in it. `taskStream` publishes each change of a task on its
// own, for listeners that follow every step (connect it queued to see the task after the publishing
// call has returned, as it is then).

class MediaProbeCache;
class RunLedger;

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
    // starts it, or lets it wait when `maxConcurrent` downloads run already; gives the task back as
    // soon as it is registered. Fails with the plain error "yt-dlp not found. Please install it
    // from Settings." when the tool is not installed. Without `videoInfo` the information is
    // fetched first; when that fails the task goes on without it.
    QCoro::Task<std::shared_ptr<DownloadTask>> download(DownloadOptions options, QString outputDirectory, QString url,
                                                        std::optional<VideoInfo> videoInfo = std::nullopt);
    // download() with DownloadOptions::audioPreset(): the best audio (or the combined format's
    // audio) as MP3.
    QCoro::Task<std::shared_ptr<DownloadTask>> downloadAudio(QString outputDirectory, QString url,
                                                             std::optional<VideoInfo> videoInfo = std::nullopt);

    // Stops a waiting or running task; true when it was stopped, and it is then published as
    // cancelled with its partial files removed. False for an unknown or finished task, and for one
    // whose tool has just ended: its outcome (completed or failed) follows.
    QCoro::Task<bool> cancel(QString taskId);
    QCoro::Task<bool> cancelTask(QString taskId) { return cancel(std::move(taskId)); }
    // Cancels the waiting tasks first (none of them starts), then every running one.
    QCoro::Task<> cancelAll();
    QCoro::Task<> cancelAllTasks() { return cancelAll(); }

    // How many tool runs go at once: the scheduler's limit (see JobQueue). The application hands
    // every service its one scheduler; a service made on its own has its own, limit 1.
    int maxConcurrent() const;
    void setMaxConcurrent(int limit);
    void setJobQueue(JobQueue *jobs);
    // Where a run notes its work folder before yt-dlp starts, so a crash leaves nothing.
    void setRunLedger(std::shared_ptr<RunLedger> ledger) { _ledger = std::move(ledger); }
    // Where openableFile() learns what a finished file holds; it must outlive the service.
    void setProbeCache(MediaProbeCache *cache) { _probeCache = cache; }
    // The free space a download of unknown size leaves on its disk; by default
    // DownloadSpaceWatch::marginFor() that disk.
    void setDiskMargin(std::optional<qint64> bytes) { _diskMargin = bytes; }

    // The finished file of a completed task, once the probe has found media in it (video or
    // audio): what the open action may hand to the desktop. Fails with PlainException and a
    // Korean reason for anything else (no such file, a type a download may not deliver, not
    // media, no probe).
    QCoro::Task<QString> openableFile(QString taskId);

    // The bytes a download will write, when the information tells for certain: the size of the
    // one format offered, or of the formats an explicit "id" or "id+id" names.
    static std::optional<qint64> expectedSize(const std::optional<VideoInfo> &info, const DownloadOptions &options);
    JobQueue &jobQueue() const;

    // In order of creation.
    QList<std::shared_ptr<DownloadTask>> tasks() const;
    QList<std::shared_ptr<DownloadTask>> getAllTasks() const { return tasks(); }
    std::shared_ptr<DownloadTask> task(const QString &taskId) const;
    QList<std::shared_ptr<DownloadTask>> activeTasks() const;
    QList<std::shared_ptr<DownloadTask>> completedTasks() const;
    // Downloads whose tool has not yet been seen to end: a cancelled task counts until its process
    // is gone and its run has cleaned up, after the task already shows as cancelled.
    int runsUnderWay() const { return _runsUnderWay; }
    // Completes once no download's tool runs and every run has removed its work folder.
    QCoro::Task<> runsEnded();
    // Removes a finished (completed, failed or cancelled) task; false for any other.
    bool removeTask(const QString &taskId);
    // Removes every finished task.
    void clearCompletedTasks();

    YtDlpWrapper &wrapper() { return _wrapper; }

signals:
    // A task changed (or was made).
    void taskStream(std::shared_ptr<DownloadTask> task);
    void taskAdded(std::shared_ptr<DownloadTask> task);
    void taskAboutToBeRemoved(QString taskId);
    void taskRemoved(QString taskId);
    void tasksChanged(QStringList taskIds);

private:
    // How a run ended, told once its folder is gone.
    struct Outcome {
        std::optional<QString> failure;
        std::optional<DownloadProgress> completed;
    };

    QCoro::Task<> _executeDownload(std::shared_ptr<DownloadTask> task);
    // Applies one progress event, or notes the outcome the event tells. Gives the reason to stop
    // the tool at once: a file type that may not be delivered, a disk running full.
    std::optional<QString> _apply(const std::shared_ptr<DownloadTask> &task, const DownloadProgress &event,
                                  const class DownloadSpaceWatch &space, Outcome &outcome);
    // Delivers a completed run's files, removes the work folder, then tells the outcome.
    void _finish(const std::shared_ptr<DownloadTask> &task, const class DownloadWorkFolder &folder,
                 const DownloadSpaceWatch &space, Outcome outcome);
    void _runEnded();
    void markCancelled(const std::shared_ptr<DownloadTask> &task);
    void removeAt(std::size_t index);
    void publish(const std::shared_ptr<DownloadTask> &task);

    ToolLocator *_tools;
    YtDlpWrapper _wrapper;
    // In order of creation; identifiers are unique.
    std::vector<std::shared_ptr<DownloadTask>> _tasks;
    std::shared_ptr<RunLedger> _ledger;
    JobQueue *_ownJobs;
    QPointer<JobQueue> _jobs;
    int _runsUnderWay = 0;
    // Fired when the last run has ended; made by the first waiter.
    std::shared_ptr<OneShotEvent> _settled;
    MediaProbeCache *_probeCache = nullptr;
    std::optional<qint64> _diskMargin;
    // Changed since the last tasksChanged.
    TaskChangeBatcher _changes;
};
