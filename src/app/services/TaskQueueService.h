#pragma once

#include "core/StreamSubscription.h"
#include "models/ConvertProgress.h"
#include "models/ConvertTask.h"
#include "services/QueueStatus.h"
#include "services/JobQueue.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ConvertService;


// The one list of conversions (the Convert screen's and the queue's): runs them through the convert
// service when the scheduler (JobQueue) gives them their turn. Three collections hold every task
// it knows, each task in exactly one: waiting (in line order), running (in start order, paused
// ones included) and finished (in finishing order). Pausing the queue holds back the start of
// waiting conversions; running ones go on. Pausing a task stops its ffmpeg (SIGSTOP) until it
// is resumed; cancelling a running task kills its ffmpeg at once.
class TaskQueueService : public QObject {
    Q_OBJECT
public:
    explicit TaskQueueService(ConvertService *convertService, QObject *parent = nullptr);
    ~TaskQueueService() override;

    // Waiting tasks in queue order, then running tasks in start order, then finished tasks in
    // finishing order.
    QList<std::shared_ptr<ConvertTask>> allTasks() const;
    QList<std::shared_ptr<ConvertTask>> runningTasks() const;
    // The counters as they stand now.
    QueueStatus status() const { return _buildStatus(); }
    bool isPaused() const { return _isPaused; }

    // Places a task at the end of the waiting queue as `queued`, publishes the status and starts
    // waiting tasks. False, changing nothing, for a task the queue holds already or one that runs
    // (running or paused) elsewhere.
    bool enqueue(std::shared_ptr<ConvertTask> task);

    // A task that could not be made ready (an unreadable file) joins the finished list as it is,
    // so the user sees it among the others and can retry it. False for a task held already.
    bool addFinished(std::shared_ptr<ConvertTask> task);

    // Tasks of an earlier run of the application (see QueueStore): waiting ones come back
    // waiting, with the queue paused so nothing starts before the user says so; ones that were
    // running come back failed, "중단됨 (프로그램이 종료됨)", so they can be retried. Returns how many
    // came back waiting.
    int restore(const QList<std::shared_ptr<ConvertTask>> &waiting, const QList<std::shared_ptr<ConvertTask>> &interrupted);
    // Removes every waiting task (the "discard" of restored work), and lets the queue run again.
    void discardWaiting();
    // How many tasks the last restore brought back waiting; 0 once the queue was started or the
    // waiting tasks discarded.
    int restoredCount() const { return _restoredCount; }

    // How many tool runs go at once: the scheduler's limit. The application hands every service
    // its one scheduler; a queue made on its own has its own, limit 1.
    int maxConcurrent() const;
    void setMaxConcurrent(int limit);
    void setJobQueue(JobQueue *jobs);

    void start();
    void pause();
    void togglePause();
    // Stops a running task's ffmpeg (its whole process group) where it is, and continues it. A
    // paused task keeps its place among the running ones. Nothing happens for a task whose ffmpeg
    // is not running (yet).
    void pauseTask(const QString &taskId);
    void resumeTask(const QString &taskId);
    // A waiting task goes straight to the finished list; a running (or paused) one shows
    // cancelling while its ffmpeg is killed, then finishes cancelled with no output left.
    QCoro::Task<> cancelTask(QString taskId);
    QCoro::Task<> cancelAll();
    void cancelAllPending();
    // A failed or cancelled task goes back to the end of the waiting queue.
    void retryTask(const QString &taskId);
    // Moves one waiting task; positions out of range change nothing.
    void reorder(int oldIndex, int newIndex);
    void clearCompleted();
    // Forgets one finished (completed, failed or cancelled) task; others stay.
    void removeTask(const QString &taskId);

signals:
    // Broadcast streams; listeners connect with Qt::QueuedConnection.
    void statusStream(QueueStatus status);
    void taskUpdateStream(std::shared_ptr<ConvertTask> task);

    // Structural events of tasks() for lists (see TaskListModel). A task that changes collection
    // (starts, finishes, is cancelled, retried or reordered) is moved: taskMoved(from, to) in
    // tasks() positions, emitted right after the change. enqueue appends (taskAdded) and then
    // moves the task to the end of the waiting part. clearCompleted removes.
    void taskAdded(std::shared_ptr<ConvertTask> task);
    void taskAboutToBeRemoved(QString taskId);
    void taskRemoved(QString taskId);
    void taskMoved(int from, int to);
    void tasksChanged(QStringList taskIds);
    // What a restart would need changed: a task was added, removed, moved between or within the
    // collections, or the queue paused or started. Not emitted for progress.
    void unfinishedChanged();

private:
    using Subscription = StreamSubscription<ConvertProgress>;

    void _submit(const std::shared_ptr<ConvertTask> &task);
    void _onTurn(const std::shared_ptr<ConvertTask> &task);
    void _startTask(const std::shared_ptr<ConvertTask> &task);
    void _onTaskComplete(const std::shared_ptr<ConvertTask> &task);
    void _notifyStatusUpdate();
    QueueStatus _buildStatus() const;
    void _dropSubscription(const QString &taskId);
    // Applies `change` to a running task whose status is `from`, and publishes it.
    void _changeRunningTask(const QString &taskId, TaskStatus from, void (ConvertTask::*change)());
    bool _holds(const QString &taskId) const;
    // Runs `change`, which moves the task between or within the collections, and tells lists
    // where it went.
    void _relocate(const std::shared_ptr<ConvertTask> &task, const std::function<void()> &change);
    int _positionOf(const QString &taskId) const;
    // taskUpdateStream, and the task's row changed.
    void _publishTask(const std::shared_ptr<ConvertTask> &task);
    qsizetype _runningIndex(const QString &taskId) const;

    JobQueue &_jobQueue() const { return _jobs ? *_jobs : *_ownJobs; }

    ConvertService *_convertService;
    JobQueue *_ownJobs;
    QPointer<JobQueue> _jobs;
    bool _isPaused = false;
    int _restoredCount = 0;
    QList<std::shared_ptr<ConvertTask>> _pendingQueue;
    // Insertion-ordered map of identifier to task.
    std::vector<std::pair<QString, std::shared_ptr<ConvertTask>>> _runningTasks;
    QList<std::shared_ptr<ConvertTask>> _finishedTasks;
    QHash<QString, std::shared_ptr<Subscription>> _subscriptions;
    TaskChangeBatcher _changes;
};
