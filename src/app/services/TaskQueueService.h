#pragma once

#include "core/StreamSubscription.h"
#include "models/ConvertProgress.h"
#include "models/ConvertTask.h"
#include "services/QueueStatus.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ConvertService;

// Runs conversion tasks through the convert service, at most `maxConcurrent` at a time. Three
// collections hold every task it knows, each task in exactly one: waiting (first in, first
// out), running (in start order) and finished (in finishing order). Pausing the queue holds back
// the start of waiting tasks; running ones go on.
class TaskQueueService : public QObject {
    Q_OBJECT
public:
    explicit TaskQueueService(ConvertService *convertService, QObject *parent = nullptr);
    ~TaskQueueService() override;

    // Waiting tasks in queue order, then running tasks in start order, then finished tasks in
    // finishing order.
    QList<std::shared_ptr<ConvertTask>> allTasks() const;
    // allTasks(): the order the structural events below refer to.
    QList<std::shared_ptr<ConvertTask>> tasks() const { return allTasks(); }
    QList<std::shared_ptr<ConvertTask>> runningTasks() const;
    // The counters as they stand now.
    QueueStatus status() const { return _buildStatus(); }
    bool isPaused() const { return _isPaused; }

    // Places a task at the end of the waiting queue as `queued`, publishes the status and starts
    // waiting tasks. False, changing nothing, for a task the queue holds already or one that runs
    // (running or paused) elsewhere.
    bool enqueue(std::shared_ptr<ConvertTask> task);

    // How many tasks run at once: 1 until set; clamped to 1..8. Raising it starts waiting tasks.
    int maxConcurrent() const { return _maxConcurrent; }
    void setMaxConcurrent(int limit);

    void start();
    void pause();
    void togglePause();
    // Status only: the conversion goes on while the task shows paused.
    void pauseTask(const QString &taskId);
    void resumeTask(const QString &taskId);
    // A waiting task goes straight to the finished list; a running one is stopped first (this
    // waits for its ffmpeg to exit) and the next waiting task starts.
    QCoro::Task<> cancelTask(QString taskId);
    QCoro::Task<> cancelAll();
    void cancelAllPending();
    // A failed or cancelled task goes back to the end of the waiting queue.
    void retryTask(const QString &taskId);
    // Moves one waiting task; positions out of range change nothing.
    void reorder(int oldIndex, int newIndex);
    void clearCompleted();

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

private:
    using Subscription = StreamSubscription<ConvertProgress>;

    void _processNext();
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

    ConvertService *_convertService;
    int _maxConcurrent = 1;
    bool _isPaused = false;
    QList<std::shared_ptr<ConvertTask>> _pendingQueue;
    // Insertion-ordered map of identifier to task.
    std::vector<std::pair<QString, std::shared_ptr<ConvertTask>>> _runningTasks;
    QList<std::shared_ptr<ConvertTask>> _finishedTasks;
    QHash<QString, std::shared_ptr<Subscription>> _subscriptions;
    TaskChangeBatcher _changes;
};
