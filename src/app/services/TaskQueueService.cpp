/*
 * Runs conversion tasks through a JobQueue and keeps each task in one of three lists, waiting,
 * running and finished, whose joining in that order gives the positions its signals report. A task
 * enters by enqueue, is submitted to the job queue, and moves to running when the queue gives it a
 * turn; its convertFile stream then drives progress and completion, which moves it to finished and
 * hands the turn back. Every move between lists goes through _relocate, which emits taskMoved with
 * the positions before and after and notes the task in the change batcher. The job queue is either
 * this service's own or a shared one given by setJobQueue; holding, suspending and withdrawing all
 * go through it.
 */
#include "services/TaskQueueService.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "models/Limits.h"
#include "services/ConvertService.h"
#include "services/JobQueue.h"

#include <QPointer>
#include <algorithm>

namespace {

// Linear search by id, giving -1 when absent; enqueue and addFinished refuse an id already
// present, so an id is found in at most one list.
qsizetype indexOf(const QList<std::shared_ptr<ConvertTask>> &tasks, const QString &taskId)
{
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->id() == taskId)
            return i;
    }
    return -1;
}

} // namespace

// _jobs starts as the owned queue; setJobQueue may point it elsewhere, and _ownJobs remains the
// fallback.
TaskQueueService::TaskQueueService(ConvertService *convertService, QObject *parent)
    : QObject(parent), _convertService(convertService), _ownJobs(new JobQueue(1, this)), _jobs(_ownJobs)
{
    connect(&_changes, &TaskChangeBatcher::flushed, this, &TaskQueueService::tasksChanged);
}

TaskQueueService::~TaskQueueService()
{
    // Their handlers refer to this queue.
    for (const auto &subscription : std::as_const(_subscriptions))
        subscription->cancel();
    // A shared scheduler must not give a turn to, or wait for, a queue that is gone.
    if (_jobs && _jobs != _ownJobs) {
        // Only for a shared queue; the owned one has this object as parent and goes with it.
        for (const auto &task : std::as_const(_pendingQueue))
            _jobs->withdraw(task->id());
        // Running turns are handed back so the shared queue does not keep them taken.
        for (const auto &entry : _runningTasks)
            _jobs->finish(entry.first);
    }
}

int TaskQueueService::maxConcurrent() const
{
    return _jobQueue().limit();
}

void TaskQueueService::setMaxConcurrent(int limit)
{
    _jobQueue().setLimit(limit);
}

void TaskQueueService::setJobQueue(JobQueue *jobs)
{
    // A null argument returns to the owned queue; the current pause state is applied to the new
    // queue at once.
    _jobs = jobs ? jobs : _ownJobs;
    _jobs->hold(JobKind::conversion, _isPaused);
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
    // A null task or an id already in any list is refused, and so is a task whose status is
    // running or paused.
    if (!task || _holds(task->id()))
        return false;
    if (task->status() == TaskStatus::running || task->status() == TaskStatus::paused)
        return false;
    task->markQueued();
    // The position is taken before appending: the task is first announced at the end of the whole
    // list, then moved to the end of the waiting part. With 2 waiting, 1 running and 3 finished,
    // it is added at 6 and moved to 2.
    const int appendedAt = static_cast<int>(allTasks().size());
    _pendingQueue.append(task);
    emit taskAdded(task);
    const int waitingEnd = static_cast<int>(_pendingQueue.size()) - 1;
    if (appendedAt != waitingEnd)
        emit taskMoved(appendedAt, waitingEnd);
    // Its status changed too (to queued), for lists that held it before.
    _changes.note(task->id());
    _notifyStatusUpdate();
    emit unfinishedChanged();
    // Submitted last, so a turn handler that runs finds it already in the waiting list.
    _submit(task);
    return true;
}

bool TaskQueueService::addFinished(std::shared_ptr<ConvertTask> task)
{
    if (!task || _holds(task->id()))
        return false;
    // Goes straight to the finished list, with no job-queue turn.
    _finishedTasks.append(task);
    emit taskAdded(task);
    _changes.note(task->id());
    emit taskUpdateStream(task);
    _notifyStatusUpdate();
    return true;
}

int TaskQueueService::restore(const QList<std::shared_ptr<ConvertTask>> &waiting,
                              const QList<std::shared_ptr<ConvertTask>> &interrupted)
{
    for (const auto &task : interrupted) {
        if (!task || _holds(task->id()))
            continue;
        // Tasks cut off when the program ended show as failed, so retryTask can queue them again.
        task->fail(tr("중단됨 (프로그램이 종료됨)"));
        addFinished(task);
    }
    int restored = 0;
    // Restored waiting tasks start paused, so nothing runs until the user resumes; an empty list
    // leaves the pause state as it is.
    if (!waiting.isEmpty())
        pause();
    for (const auto &task : waiting) {
        if (task && enqueue(task))
            ++restored;
    }
    _restoredCount = restored;
    return restored;
}

void TaskQueueService::discardWaiting()
{
    // Each waiting task is withdrawn and removed without passing through finished;
    // taskAboutToBeRemoved comes before the list change and taskRemoved after it, and forget keeps
    // a stale id out of the next flush.
    while (!_pendingQueue.isEmpty()) {
        const auto task = _pendingQueue.first();
        _jobQueue().withdraw(task->id());
        emit taskAboutToBeRemoved(task->id());
        _pendingQueue.removeFirst();
        _changes.forget(task->id());
        emit taskRemoved(task->id());
    }
    // Ends by resuming, which also clears the restored count.
    start();
}

void TaskQueueService::start()
{
    _isPaused = false;
    _restoredCount = 0;
    _notifyStatusUpdate();
    emit unfinishedChanged();
    // The hold is lifted last, after listeners have seen the unpaused state.
    _jobQueue().hold(JobKind::conversion, false);
}

void TaskQueueService::pause()
{
    _isPaused = true;
    // Here the hold comes first, so the job queue is held before anyone is told.
    _jobQueue().hold(JobKind::conversion, true);
    _notifyStatusUpdate();
    emit unfinishedChanged();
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
    // Only a running task that is not being cancelled can be paused; a waiting or finished id is
    // ignored.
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
    if (task->status() != from || task->isCancelling())
        return;
    // The process first: a task shows paused only while its ffmpeg really is stopped.
    const bool done = from == TaskStatus::running ? _jobQueue().suspend(taskId) : _jobQueue().resume(taskId);
    // When the job queue could not stop or continue the process, the task's status stays as it
    // was.
    if (!done)
        return;
    (task.get()->*change)();
    _publishTask(task);
    _notifyStatusUpdate();
}

QCoro::Task<> TaskQueueService::cancelTask(QString taskId)
{
    // A waiting task is withdrawn and marked cancelled at once, without waiting on anything.
    const qsizetype waiting = indexOf(_pendingQueue, taskId);
    if (waiting >= 0) {
        const auto task = _pendingQueue[waiting];
        _jobQueue().withdraw(taskId);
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
    if (task->isCancelling())
        co_return;
    // Marked cancelling first, so a second cancel, a pause or a resume is ignored while the
    // service is asked to stop it.
    task->markCancelling();
    _publishTask(task);
    // The service may be destroyed during the await; the guard keeps the coroutine from touching
    // its members afterwards.
    QPointer<TaskQueueService> self(this);
    co_await _convertService->cancelTask(taskId);
    if (!self)
        co_return;
    // Meanwhile the stream has usually ended and moved the task to the finished list.
    _dropSubscription(taskId);
    // The stream's completion handler may already have moved the task; the relocation below
    // handles both cases, so the task is never listed twice.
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
    // The turn is handed back only after the task has left the running list.
    _jobQueue().finish(taskId);
}

QCoro::Task<> TaskQueueService::cancelAll()
{
    cancelAllPending();
    QStringList ids;
    // Ids are copied first, since each cancelTask awaits and the running list changes in the
    // meantime.
    for (const auto &entry : _runningTasks)
        ids << entry.first;
    QPointer<TaskQueueService> self(this);
    // Cancelled one after another, each awaited before the next.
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
        _jobQueue().withdraw(task->id());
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
    // Only failed or cancelled tasks are retried; a completed one stays where it is.
    if (task->status() != TaskStatus::failed && task->status() != TaskStatus::cancelled)
        return;
    task->markQueued();
    _relocate(task, [&] {
        _finishedTasks.removeAt(index);
        // Goes to the end of the waiting list and gets a fresh job-queue submission.
        _pendingQueue.append(task);
    });
    _notifyStatusUpdate();
    _submit(task);
}

void TaskQueueService::reorder(int oldIndex, int newIndex)
{
    // Works on a copy so that _relocate sees the old position before and the new one after;
    // waiting indexes equal whole-list positions. Moving 0 to 2 in [a, b, c] gives [b, c, a] and
    // taskMoved(0, 2).
    QList<std::shared_ptr<ConvertTask>> list = _pendingQueue;
    const qsizetype n = list.size();
    if (oldIndex < 0 || oldIndex >= n || newIndex < 0 || newIndex >= n)
        return;
    const auto task = list.takeAt(oldIndex);
    list.insert(newIndex, task);
    _relocate(task, [&] { _pendingQueue = list; });
    QStringList order;
    for (const auto &waiting : std::as_const(_pendingQueue))
        order << waiting->id();
    // The job queue gets the new order so that turns follow it.
    _jobQueue().arrange(order);
    _notifyStatusUpdate();
}

void TaskQueueService::clearCompleted()
{
    // Only completed tasks go; failed and cancelled ones stay available for retry.
    _changes.removeWhere(this, _finishedTasks, [](const ConvertTask &task) { return task.status() == TaskStatus::completed; });
    _notifyStatusUpdate();
}

void TaskQueueService::removeTask(const QString &taskId)
{
    // Only finished tasks can be removed this way; a waiting or running id matches nothing.
    _changes.removeWhere(this, _finishedTasks, [&](const ConvertTask &task) { return task.id() == taskId; });
    _notifyStatusUpdate();
}

void TaskQueueService::_submit(const std::shared_ptr<ConvertTask> &task)
{
    // The callback may run after this service is gone; the QPointer then makes it do nothing.
    const QPointer<TaskQueueService> self(this);
    _jobQueue().submit(task->id(), JobKind::conversion, [self, task] {
        if (self)
            self->_onTurn(task);
    });
}

void TaskQueueService::_onTurn(const std::shared_ptr<ConvertTask> &task)
{
    // Cancelled or removed meanwhile: the turn goes back at once.
    if (indexOf(_pendingQueue, task->id()) < 0) {
        // The turn is still handed back, so the queue does not wait on a task that will never run.
        _jobQueue().finish(task->id());
        return;
    }
    _relocate(task, [&] {
        _pendingQueue.removeIf([&](const auto &t) { return t->id() == task->id(); });
        _runningTasks.emplace_back(task->id(), task);
    });
    _startTask(task);
}

void TaskQueueService::_startTask(const std::shared_ptr<ConvertTask> &task)
{
    Diagnostics::print("TaskQueueService._startTask", task->toString());
    task->start();
    _jobQueue().attach(task->id(), &_convertService->processManager());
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
            // The failed status is set first, so _onTaskComplete does not mark the task completed.
            task->fail(ExceptionText::of(error));
            _onTaskComplete(task);
        });
    // Kept by id so that cancellation, completion and the destructor can stop the handlers.
    _subscriptions.insert(task->id(), subscription);
}

void TaskQueueService::_onTaskComplete(const std::shared_ptr<ConvertTask> &task)
{
    // Only a task still running becomes completed; a failed or cancelled one keeps its status.
    if (task->status() == TaskStatus::running)
        task->complete();
    _dropSubscription(task->id());
    _relocate(task, [&] {
        const qsizetype index = _runningIndex(task->id());
        if (index >= 0)
            _runningTasks.erase(_runningTasks.begin() + index);
        // The contains check avoids a second entry when cancelTask has already moved the task.
        if (!_finishedTasks.contains(task))
            _finishedTasks.append(task);
    });
    emit taskUpdateStream(task);
    _notifyStatusUpdate();
    _jobQueue().finish(task->id());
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
    // Finished tasks are counted by status. With 1 waiting, 2 running and finished [completed,
    // failed, completed], total is 6; a finished task with any other status adds to no count.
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
    // Positions follow allTasks order; no move is emitted when either position is -1 or the two
    // are equal.
    const int from = _positionOf(task->id());
    change();
    const int to = _positionOf(task->id());
    if (from >= 0 && to >= 0 && from != to)
        emit taskMoved(from, to);
    // Noted even when the position did not change, since the task's status usually did.
    _changes.note(task->id());
    emit unfinishedChanged();
}

int TaskQueueService::_positionOf(const QString &taskId) const
{
    // Builds the joined list on each call, so each relocation makes two full passes over all
    // tasks.
    const QList<std::shared_ptr<ConvertTask>> tasks = allTasks();
    return static_cast<int>(indexOf(tasks, taskId));
}

void TaskQueueService::_publishTask(const std::shared_ptr<ConvertTask> &task)
{
    emit taskUpdateStream(task);
    _changes.note(task->id());
}
