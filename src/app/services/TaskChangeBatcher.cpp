/*
 * Collects the task ids noted during one turn of the event loop and emits them once, in first-note
 * order; _noted rejects duplicates, _scheduled keeps a single zero-delay flush pending, and forget
 * drops an id before it is sent.
 */
#include "services/TaskChangeBatcher.h"

#include <QTimer>

TaskChangeBatcher::TaskChangeBatcher(QObject *parent) : QObject(parent) {}

void TaskChangeBatcher::note(const QString &taskId)
{
    if (_noted.contains(taskId))
        return;
    _noted.insert(taskId);
    _taskIds << taskId;
    if (!_scheduled) {
        _scheduled = true;
        QTimer::singleShot(0, this, &TaskChangeBatcher::flush);
    }
}

void TaskChangeBatcher::forget(const QString &taskId)
{
    if (_noted.remove(taskId))
        _taskIds.removeAll(taskId);
}

void TaskChangeBatcher::flush()
{
    _scheduled = false;
    if (_taskIds.isEmpty())
        return;
    const QStringList taskIds = std::exchange(_taskIds, QStringList());
    _noted.clear();
    emit flushed(taskIds);
}
