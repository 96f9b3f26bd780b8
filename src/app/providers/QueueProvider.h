#pragma once

#include <QObject>

class TaskQueueService;

// The state holder of the Queue screen, over the task queue.
// For now it hands its screen the TaskQueueService; what the screen shows is added here.
class QueueProvider : public QObject {
    Q_OBJECT
public:
    explicit QueueProvider(TaskQueueService &queue, QObject *parent = nullptr);

    TaskQueueService &queue() const { return _queue; }

signals:
    void changed();

private:
    TaskQueueService &_queue;
};
