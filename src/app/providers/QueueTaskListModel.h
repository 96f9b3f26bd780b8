#pragma once

#include "providers/ConvertTaskListModel.h"

class TaskQueueService;

// The queue list, in the order the queue screen shows it: waiting tasks in queue order, then
// running ones in start order, then finished ones in finishing order. A task that starts,
// finishes, is retried or reordered moves to its new row; clearing finished tasks removes rows.
class QueueTaskListModel : public ConvertTaskListModel {
    Q_OBJECT
public:
    explicit QueueTaskListModel(TaskQueueService *queue, QObject *parent = nullptr);
};
