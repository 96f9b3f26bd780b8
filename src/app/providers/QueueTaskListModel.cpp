/*
 * Lists the queue's tasks by following the given queue service from construction on.
 */
#include "providers/QueueTaskListModel.h"

#include "services/TaskQueueService.h"

QueueTaskListModel::QueueTaskListModel(TaskQueueService *queue, QObject *parent) : ConvertTaskListModel(parent)
{
    follow(queue);
}
