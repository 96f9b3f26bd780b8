#include "providers/ConvertTaskListModel.h"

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
    case StatusRole: return enumName(task.status());
    case StatusTextRole: return displayName(task.status());
    case ProgressRole: return task.progress();
    case EtaRole:
        if (!task.eta())
            return {};
        return QVariant::fromValue(std::chrono::duration_cast<std::chrono::seconds>(*task.eta()).count());
    case ErrorMessageRole: return task.errorMessage() ? QVariant(*task.errorMessage()) : QVariant();
    case FileNameRole: return task.inputFileName();
    case InputPathRole: return task.inputPath();
    case OutputPathRole: return task.outputPath();
    default: return {};
    }
}
