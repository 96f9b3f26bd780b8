/*
 * Gives TaskListModelOf the value of each role for each edit task of the edit service it follows,
 * and names the one role it adds, the operation.
 */
#include "providers/EditTaskListModel.h"

#include "services/EditService.h"

EditTaskListModel::EditTaskListModel(EditService *service, QObject *parent) : TaskListModelOf<EditTask>(parent)
{
    follow(service);
}

QVariant EditTaskListModel::dataOf(const EditTask &task, int role) const
{
    switch (role) {
    case StatusRole: return enumName(task.status());
    case StatusTextRole: return displayName(task.status());
    case ProgressRole: return task.progress();
    // An invalid QVariant, not an empty string, when the task has no error message, so a view can
    // tell "no error" from an empty one.
    case ErrorMessageRole: return task.errorMessage() ? QVariant(*task.errorMessage()) : QVariant();
    case FileNameRole: return task.inputFileName();
    // value(0) gives an empty string when the task has no input paths, instead of reading past the
    // end.
    case InputPathRole: return task.inputPaths().value(0);
    case OutputPathRole: return task.outputPath();
    case OperationRole: return task.operation();
    default: return {};
    }
}

// Only the role this class adds is named here.
QHash<int, QByteArray> EditTaskListModel::customRoleNames() const
{
    QHash<int, QByteArray> names;
    names.insert(OperationRole, "operation");
    return names;
}
