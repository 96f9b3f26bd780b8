/*
 * Mirrors the task queue for the Queue screen. The counters are a copy of the last QueueStatus the
 * stream delivered, while task lists and the pause flag are read from the service at each call. So
 * the counters can lag behind the lists until the queued status arrives. Actions pass straight to
 * the queue; the screen hears of their effect only through the streams.
 */
#include "providers/QueueProvider.h"

#include "services/TaskQueueService.h"

#include <cmath>

QueueProvider::QueueProvider(TaskQueueService &queue, QObject *parent) : QObject(parent), _queue(queue)
{
    // Both streams are broadcasts: they arrive after the queue's call has returned.
    connect(&_queue, &TaskQueueService::statusStream, this, [this](const QueueStatus &status) {
        _status = status;
        emit changed();
    }, Qt::QueuedConnection);
    connect(&_queue, &TaskQueueService::taskUpdateStream, this, [this] { emit changed(); }, Qt::QueuedConnection);
    // Read after connecting, so a status published in between still arrives, queued, and replaces
    // this one.
    _status = _queue.status();
}

QList<std::shared_ptr<ConvertTask>> QueueProvider::allTasks() const
{
    return _queue.allTasks();
}

QList<std::shared_ptr<ConvertTask>> QueueProvider::runningTasks() const
{
    return _queue.runningTasks();
}

bool QueueProvider::isPaused() const
{
    return _queue.isPaused();
}

bool QueueProvider::isComplete() const
{
    // The total >= 1 check keeps an empty queue from counting as complete.
    return _status.pending == 0 && _status.running == 0 && _status.total >= 1;
}

bool QueueProvider::isProcessing() const
{
    return _status.running >= 1 && !_status.isPaused;
}

double QueueProvider::overallProgress() const
{
    if (_status.total == 0)
        return 0.0;
    // Counters come from the cached status, fractions from the live running tasks. For example,
    // with a total of 4, one completed, one failed and one running at 0.5, this gives (2 + 0.5) /
    // 4 = 0.625, shown as 63%.
    double done = _status.completed + _status.failed + _status.cancelled;
    for (const auto &task : _queue.runningTasks())
        done += task->progress();
    return done / _status.total;
}

int QueueProvider::overallProgressPercent() const
{
    return static_cast<int>(std::lround(overallProgress() * 100.0));
}

double QueueProvider::finishedShare() const
{
    if (_status.total == 0)
        return 0.0;
    return double(_status.completed + _status.failed + _status.cancelled) / _status.total;
}

void QueueProvider::setStatusFilter(std::optional<TaskStatus> filter)
{
    if (filter == _statusFilter)
        return;
    _statusFilter = filter;
    emit changed();
}

void QueueProvider::togglePause()
{
    _queue.togglePause();
}

void QueueProvider::clearCompleted()
{
    _queue.clearCompleted();
}

QCoro::Task<> QueueProvider::cancelAll()
{
    return _queue.cancelAll();
}

QCoro::Task<> QueueProvider::cancelTask(QString taskId)
{
    return _queue.cancelTask(std::move(taskId));
}

void QueueProvider::retryTask(const QString &taskId)
{
    _queue.retryTask(taskId);
}

void QueueProvider::pauseTask(const QString &taskId)
{
    _queue.pauseTask(taskId);
}

void QueueProvider::resumeTask(const QString &taskId)
{
    _queue.resumeTask(taskId);
}

void QueueProvider::reorderTask(int oldIndex, int newIndex)
{
    _queue.reorder(oldIndex, newIndex);
}
