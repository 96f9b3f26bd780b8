#include "pages/convert/ConvertTaskItem.h"

#include "core/ProgressText.h"
#include "models/TaskStatus.h"
#include "providers/TaskListModel.h"

#include <QFileInfo>

QList<TaskRowItem::Action> ConvertTaskItem::actions(const QModelIndex &index) const
{
    const QString status = index.data(TaskListModel::StatusRole).toString();
    if (status == enumName(TaskStatus::running) || status == enumName(TaskStatus::paused) ||
        status == enumName(TaskStatus::queued) || status == enumName(TaskStatus::pending))
        return {Action::cancel};
    if (status != enumName(TaskStatus::completed) && status != enumName(TaskStatus::failed) &&
        status != enumName(TaskStatus::cancelled))
        return {}; // being cancelled
    // Removing comes first, far from where the cancel button stood (the rightmost place), so a
    // second click on it never erases the record.
    QList<Action> shown;
    shown << Action::remove;
    if (status == enumName(TaskStatus::completed))
        shown << Action::showInFolder << Action::open;
    else
        shown << Action::retry;
    return shown;
}

QString ConvertTaskItem::percentText(double progress) const
{
    return QStringLiteral("%1%").arg(progress * 100.0, 0, 'f', 1);
}

QString ConvertTaskItem::remainingText(std::chrono::seconds eta) const
{
    return ProgressText::remainingTime(eta);
}

QString ConvertTaskItem::statusLine(const QModelIndex &index) const
{
    const QString status = index.data(TaskListModel::StatusRole).toString();
    if (status == enumName(TaskStatus::failed))
        return index.data(TaskListModel::ErrorMessageRole).toString();
    // A finished output is named, since it may have gone to a folder of the user's choice.
    if (status == enumName(TaskStatus::completed)) {
        // How it was done matters more than the output's name.
        const QString notice = index.data(TaskListModel::StageRole).toString();
        if (!notice.isEmpty())
            return tr("완료 · %1").arg(notice);
        return tr("완료 · %1").arg(QFileInfo(index.data(TaskListModel::OutputPathRole).toString()).fileName());
    }
    return TaskRowItem::statusLine(index);
}
