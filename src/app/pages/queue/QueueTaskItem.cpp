/*
 * Supplies the Queue screen's row rules on top of TaskRowItem: the buttons a row offers, the
 * percentage and remaining-time text, whether a drag handle shows, and the ring drawn for a
 * running task. Each status check compares the row's status string with the enum's name.
 */
#include "pages/queue/QueueTaskItem.h"

#include "core/ProgressText.h"
#include "models/TaskStatus.h"
#include "providers/TaskListModel.h"
#include "widgets/common/ProgressRing.h"
#include "widgets/common/ThemeColors.h"

#include <cmath>

namespace {

bool hasStatus(const QModelIndex &index, TaskStatus status)
{
    // A status string that names no enum value matches no case, so such a row gets no buttons and
    // no handle.
    return index.data(TaskListModel::StatusRole).toString() == enumName(status);
}

} // namespace

QList<TaskRowItem::Action> QueueTaskItem::actions(const QModelIndex &index) const
{
    QList<Action> shown;
    if (hasStatus(index, TaskStatus::running))
        shown << Action::pause;
    if (hasStatus(index, TaskStatus::paused))
        shown << Action::resume;
    if (hasStatus(index, TaskStatus::failed) || hasStatus(index, TaskStatus::cancelled))
        shown << Action::retry;
    if (hasStatus(index, TaskStatus::pending) || hasStatus(index, TaskStatus::queued) ||
        hasStatus(index, TaskStatus::running) || hasStatus(index, TaskStatus::paused))
        shown << Action::cancel;
    if (hasStatus(index, TaskStatus::completed))
        shown << Action::showInFolder << Action::open;
    return shown;
}

QString QueueTaskItem::percentText(double progress) const
{
    // Progress is a fraction: 0.257 becomes 25.7 and rounds to "26%".
    return QStringLiteral("%1%").arg(std::lround(progress * 100.0));
}

QString QueueTaskItem::remainingText(std::chrono::seconds eta) const
{
    return ProgressText::remainingTime(eta);
}

bool QueueTaskItem::showsHandle(const QModelIndex &index) const
{
    // Only waiting rows get a handle.
    return hasStatus(index, TaskStatus::queued);
}

void QueueTaskItem::paintRunningIcon(QPainter &painter, const QRectF &box, const QModelIndex &index) const
{
    ProgressRing::paintRing(painter, box, index.data(TaskListModel::ProgressRole).toDouble(), colors().accent);
}
