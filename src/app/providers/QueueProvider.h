#pragma once

#include "models/ConvertTask.h"
#include "services/QueueStatus.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <memory>
#include <optional>

class TaskQueueService;

// The state holder of the Queue screen: mirrors the task queue's counters (its status stream)
// and notifies on every change of a task, keeps the status filter of the list, and passes the
// screen's actions to the queue.
class QueueProvider : public QObject {
    Q_OBJECT
public:
    explicit QueueProvider(TaskQueueService &queue, QObject *parent = nullptr);

    TaskQueueService &queue() const { return _queue; }

    // Waiting, then running, then finished tasks.
    QList<std::shared_ptr<ConvertTask>> allTasks() const;
    QList<std::shared_ptr<ConvertTask>> runningTasks() const;
    // The latest counters the queue published.
    const QueueStatus &status() const { return _status; }
    // The queue's own flag, read now.
    bool isPaused() const;
    bool isEmpty() const { return _status.total == 0; }
    bool isComplete() const;
    bool isProcessing() const;
    // (finished + the running tasks' fractions) / total; 0 for an empty queue.
    double overallProgress() const;
    int overallProgressPercent() const;
    // Finished tasks (completed, failed, cancelled) / total; 0 for an empty queue.
    double finishedShare() const;

    const std::optional<TaskStatus> &statusFilter() const { return _statusFilter; }
    // Notifies only when the filter changes.
    void setStatusFilter(std::optional<TaskStatus> filter);

    void togglePause();
    void clearCompleted();
    QCoro::Task<> cancelAll();
    QCoro::Task<> cancelTask(QString taskId);
    void retryTask(const QString &taskId);
    void pauseTask(const QString &taskId);
    void resumeTask(const QString &taskId);
    // Positions in the waiting queue; out of range changes nothing.
    void reorderTask(int oldIndex, int newIndex);

signals:
    void changed();

private:
    TaskQueueService &_queue;
    QueueStatus _status;
    std::optional<TaskStatus> _statusFilter;
};
