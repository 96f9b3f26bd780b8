#include "services/TaskQueueService.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "models/Limits.h"
#include "services/ConvertService.h"

#include <QPointer>
#include <algorithm>

namespace {

qsizetype indexOf(const QList<std::shared_ptr<ConvertTask>> &tasks, const QString &taskId)
{
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->id() == taskId)
            return i;
    }
    return -1;
}

} // namespace

TaskQueueService::TaskQueueService(ConvertService *convertService, QObject *parent)
    : QObject(parent), _convertService(convertService)
{
    connect(&_changes, &TaskChangeBatcher::flushed, this, &TaskQueueService::tasksChanged);
}

TaskQueueService::~TaskQueueService()
{
    // Their handlers refer to this queue.
    for (const auto &subscription : std::as_const(_subscriptions))
        subscription->cancel();
}

QList<std::shared_ptr<ConvertTask>> TaskQueueService::allTasks() const
{
    QList<std::shared_ptr<ConvertTask>> tasks = _pendingQueue;
    tasks << runningTasks();
    tasks << _finishedTasks;
    return tasks;
}

QList<std::shared_ptr<ConvertTask>> TaskQueueService::runningTasks() const
{
    QList<std::shared_ptr<ConvertTask>> tasks;
    for (const auto &entry : _runningTasks)
        tasks << entry.second;
    return tasks;
}

bool TaskQueueService::enqueue(std::shared_ptr<ConvertTask> task)
{
    if (!task || _holds(task->id()))
        return false;
    if (task->status() == TaskStatus::running || task->status() == TaskStatus::paused)
        return false;
    task->markQueued();
    const int appendedAt = static_cast<int>(allTasks().size());
    _pendingQueue.append(task);
    emit taskAdded(task);
    const int waitingEnd = static_cast<int>(_pendingQueue.size()) - 1;
    if (appendedAt != waitingEnd)
        emit taskMoved(appendedAt, waitingEnd);
    _notifyStatusUpdate();
    _processNext();
    return true;
}

void TaskQueueService::setMaxConcurrent(int limit)
{
    _maxConcurrent = std::clamp(limit, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks);
    _processNext();
}

void TaskQueueService::start()
{
    _isPaused = false;
    _notifyStatusUpdate();
    _processNext();
}

void TaskQueueService::pause()
{
    _isPaused = true;
    _notifyStatusUpdate();
}

void TaskQueueService::togglePause()
{
    if (_isPaused)
        start();
    else
        pause();
}

void TaskQueueService::pauseTask(const QString &taskId)
{
    _changeRunningTask(taskId, TaskStatus::running, &ConvertTask::pause);
}

void TaskQueueService::resumeTask(const QString &taskId)
{
    _changeRunningTask(taskId, TaskStatus::paused, &ConvertTask::resume);
}

void TaskQueueService::_changeRunningTask(const QString &taskId, TaskStatus from, void (ConvertTask::*change)())
{
    const qsizetype index = _runningIndex(taskId);
    if (index < 0)
        return;
    const auto task = _runningTasks[index].second;
    if (task->status() != from)
        return;
    (task.get()->*change)();
    _publishTask(task);
    _notifyStatusUpdate();
}

QCoro::Task<> TaskQueueService::cancelTask(QString taskId)
{
    const qsizetype waiting = indexOf(_pendingQueue, taskId);
    if (waiting >= 0) {
        const auto task = _pendingQueue[waiting];
        task->cancel();
        _relocate(task, [&] {
            _pendingQueue.removeIf([&](const auto &t) { return t->id() == taskId; });
            _finishedTasks.append(task);
        });
        emit taskUpdateStream(task);
        _notifyStatusUpdate();
        co_return;
    }

    const qsizetype running = _runningIndex(taskId);
    if (running < 0)
        co_return;
    const auto task = _runningTasks[running].second;
    QPointer<TaskQueueService> self(this);
    co_await _convertService->cancelTask(taskId);
    if (!self)
        co_return;
    // Meanwhile the stream has usually ended and moved the task to the finished list.
    _dropSubscription(taskId);
    task->cancel();
    _relocate(task, [&] {
        const qsizetype stillRunning = _runningIndex(taskId);
        if (stillRunning >= 0)
            _runningTasks.erase(_runningTasks.begin() + stillRunning);
        if (!_finishedTasks.contains(task))
            _finishedTasks.append(task);
    });
    emit taskUpdateStream(task);
    _notifyStatusUpdate();
    _processNext();
}

QCoro::Task<> TaskQueueService::cancelAll()
{
    cancelAllPending();
    QStringList ids;
    for (const auto &entry : _runningTasks)
        ids << entry.first;
    QPointer<TaskQueueService> self(this);
    for (const QString &taskId : ids) {
        co_await cancelTask(taskId);
        if (!self)
            co_return;
    }
}

void TaskQueueService::cancelAllPending()
{
    while (!_pendingQueue.isEmpty()) {
        const auto task = _pendingQueue.first();
        task->cancel();
        _relocate(task, [&] {
            _pendingQueue.removeFirst();
            _finishedTasks.append(task);
        });
        emit taskUpdateStream(task);
    }
    _notifyStatusUpdate();
}

void TaskQueueService::retryTask(const QString &taskId)
{
    const qsizetype index = indexOf(_finishedTasks, taskId);
    if (index < 0)
        return;
    const auto task = _finishedTasks[index];
    if (task->status() != TaskStatus::failed && task->status() != TaskStatus::cancelled)
        return;
    task->markQueued();
    _relocate(task, [&] {
        _finishedTasks.removeAt(index);
        _pendingQueue.append(task);
    });
    _notifyStatusUpdate();
    _processNext();
}

void TaskQueueService::reorder(int oldIndex, int newIndex)
{
    QList<std::shared_ptr<ConvertTask>> list = _pendingQueue;
    const qsizetype n = list.size();
    if (oldIndex < 0 || oldIndex >= n || newIndex < 0 || newIndex >= n)
        return;
    const auto task = list.takeAt(oldIndex);
    list.insert(newIndex, task);
    _relocate(task, [&] { _pendingQueue = list; });
    _notifyStatusUpdate();
}

void TaskQueueService::clearCompleted()
{
    _changes.removeWhere(this, _finishedTasks, [](const ConvertTask &task) { return task.status() == TaskStatus::completed; });
    _notifyStatusUpdate();
}

void TaskQueueService::_processNext()
{
    if (_isPaused || _pendingQueue.isEmpty())
        return;
    while (static_cast<int>(_runningTasks.size()) < _maxConcurrent && !_pendingQueue.isEmpty()) {
        const auto task = _pendingQueue.first();
        _relocate(task, [&] {
            _pendingQueue.removeFirst();
            _runningTasks.emplace_back(task->id(), task);
        });
        _startTask(task);
    }
}

void TaskQueueService::_startTask(const std::shared_ptr<ConvertTask> &task)
{
    Diagnostics::print("TaskQueueService._startTask", task->toString());
    task->start();
    _notifyStatusUpdate();

    // Handlers run on later turns of the event loop, never inside this call.
    auto subscription = Subscription::listen(
        _convertService->convertFile(task),
        [this, task](const ConvertProgress &event) {
            task->updateProgress(event.eta(), event.progress);
            _publishTask(task);
            _notifyStatusUpdate();
        },
        [this, task] { _onTaskComplete(task); },
        [this, task](std::exception_ptr error) {
            task->fail(ExceptionText::of(error));
            _onTaskComplete(task);
        });
    _subscriptions.insert(task->id(), subscription);
}

void TaskQueueService::_onTaskComplete(const std::shared_ptr<ConvertTask> &task)
{
    if (task->status() == TaskStatus::running)
        task->complete();
    _dropSubscription(task->id());
    _relocate(task, [&] {
        const qsizetype index = _runningIndex(task->id());
        if (index >= 0)
            _runningTasks.erase(_runningTasks.begin() + index);
        if (!_finishedTasks.contains(task))
            _finishedTasks.append(task);
    });
    emit taskUpdateStream(task);
    _notifyStatusUpdate();
    _processNext();
}

void TaskQueueService::_notifyStatusUpdate()
{
    emit statusStream(_buildStatus());
}

QueueStatus TaskQueueService::_buildStatus() const
{
    QueueStatus status;
    status.pending = static_cast<int>(_pendingQueue.size());
    status.running = static_cast<int>(_runningTasks.size());
    for (const auto &task : _finishedTasks) {
        switch (task->status()) {
        case TaskStatus::completed: ++status.completed; break;
        case TaskStatus::failed: ++status.failed; break;
        case TaskStatus::cancelled: ++status.cancelled; break;
        default: break;
        }
    }
    status.total = status.pending + status.running + status.completed + status.failed + status.cancelled;
    status.isPaused = _isPaused;
    return status;
}

void TaskQueueService::_dropSubscription(const QString &taskId)
{
    if (const auto subscription = _subscriptions.take(taskId))
        subscription->cancel();
}

bool TaskQueueService::_holds(const QString &taskId) const
{
    return indexOf(_pendingQueue, taskId) >= 0 || _runningIndex(taskId) >= 0 || indexOf(_finishedTasks, taskId) >= 0;
}

qsizetype TaskQueueService::_runningIndex(const QString &taskId) const
{
    for (size_t i = 0; i < _runningTasks.size(); ++i) {
        if (_runningTasks[i].first == taskId)
            return static_cast<qsizetype>(i);
    }
    return -1;
}

void TaskQueueService::_relocate(const std::shared_ptr<ConvertTask> &task, const std::function<void()> &change)
{
    const int from = _positionOf(task->id());
    change();
    const int to = _positionOf(task->id());
    if (from >= 0 && to >= 0 && from != to)
        emit taskMoved(from, to);
    _changes.note(task->id());
}

int TaskQueueService::_positionOf(const QString &taskId) const
{
    const QList<std::shared_ptr<ConvertTask>> tasks = allTasks();
    return static_cast<int>(indexOf(tasks, taskId));
}

void TaskQueueService::_publishTask(const std::shared_ptr<ConvertTask> &task)
{
    emit taskUpdateStream(task);
    _changes.note(task->id());
}
