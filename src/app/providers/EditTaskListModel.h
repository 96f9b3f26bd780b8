#pragma once

#include "models/EditTask.h"
#include "providers/TaskListModelOf.h"

class EditService;

// The edit outcomes: one row per edit of the edit service, in the order they were started, with
// its progress while it runs and how it ended.
class EditTaskListModel : public TaskListModelOf<EditTask> {
    Q_OBJECT
public:
    enum EditRole {
        OperationRole = FirstCustomRole, // EditTask::operation: "trimmed", "merged", …
    };

    explicit EditTaskListModel(EditService *service, QObject *parent = nullptr);

protected:
    QVariant dataOf(const EditTask &task, int role) const override;
    QHash<int, QByteArray> customRoleNames() const override;
};
