#include "pages/convert/ConvertTaskItem.h"

#include "core/ProgressText.h"
#include "models/TaskStatus.h"
#include "providers/TaskListModel.h"

#include <QFileInfo>

QList<TaskRowItem::Action> ConvertTaskItem::actions(const QModelIndex &index) const
{
    const QString status = index.data(TaskListModel::StatusRole).toString();
    if (status == enumName(TaskStatus::running))
        return {Action::cancel};
    QList<Action> shown;
    if (status == enumName(TaskStatus::completed))
        shown << Action::showInFolder << Action::open;
    if (status == enumName(TaskStatus::failed) || status == enumName(TaskStatus::cancelled))
        shown << Action::retry;
    shown << Action::remove;
    return shown;
}

QString ConvertTaskItem::percentText(double progress) const
{
    return QStringLiteral("%1%").arg(progress * 100.0, 0, 'f', 1);
}

QString ConvertTaskItem::remainingText(std::chrono::seconds eta) const
{
    return tr("남은 시간: %1").arg(ProgressText::koreanDuration(eta));
}

QString ConvertTaskItem::statusLine(const QModelIndex &index) const
{
    const QString status = index.data(TaskListModel::StatusRole).toString();
    if (status == enumName(TaskStatus::failed))
        return index.data(TaskListModel::ErrorMessageRole).toString();
    // A finished output is named, since it may have gone to a folder of the user's choice.
    if (status == enumName(TaskStatus::completed))
        return tr("완료 · %1").arg(QFileInfo(index.data(TaskListModel::OutputPathRole).toString()).fileName());
    return TaskRowItem::statusLine(index);
}
