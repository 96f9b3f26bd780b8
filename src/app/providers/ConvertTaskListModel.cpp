/*
 * Supplies the row values of conversion tasks. Each constructor attaches the list to a service or
 * a provider through follow(), and dataOf answers each role from a single ConvertTask.
 */
#include "providers/ConvertTaskListModel.h"

#include "core/ProgressText.h"
#include "providers/ConvertProvider.h"
#include "services/ConvertService.h"

ConvertTaskListModel::ConvertTaskListModel(ConvertService *service, QObject *parent)
    : TaskListModelOf<ConvertTask>(parent)
{
    follow(service);
}

ConvertTaskListModel::ConvertTaskListModel(ConvertProvider *provider, QObject *parent)
    : TaskListModelOf<ConvertTask>(parent)
{
    follow(provider);
}

QVariant ConvertTaskListModel::dataOf(const ConvertTask &task, int role) const
{
    switch (role) {
    // While its process is being stopped a task shows that, and offers nothing to click.
    case StatusRole: return task.isCancelling() ? QStringLiteral("cancelling") : QString(enumName(task.status()));
    // Uses the same cancelling test as the status role, so the status code and its text always
    // agree.
    case StatusTextRole: return task.isCancelling() ? tr("취소 중...") : QString(displayName(task.status()));
    case ProgressRole: return task.progress();
    case EtaRole:
        if (!task.eta())
            return {};
        // Gives whole seconds, cut toward zero by duration_cast: an estimate of 90.7 s shows as
        // 90. With no estimate the value is empty.
        return QVariant::fromValue(std::chrono::duration_cast<std::chrono::seconds>(*task.eta()).count());
    case ErrorMessageRole: return task.errorMessage() ? QVariant(*task.errorMessage()) : QVariant();
    case FileNameRole: return task.inputFileName();
    case InputPathRole: return task.inputPath();
    case OutputPathRole: return task.outputPath();
    // A running pass's text wins over the notice. With neither, the stage is an empty string
    // rather than no value.
    case StageRole:
        if (task.pass())
            return ProgressText::pass(*task.pass());
        return task.notice().value_or(QString());
    default: return {};
    }
}
