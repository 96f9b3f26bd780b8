#include "providers/QueueProvider.h"

#include "services/TaskQueueService.h"

QueueProvider::QueueProvider(TaskQueueService &queue, QObject *parent) : QObject(parent), _queue(queue) {}
