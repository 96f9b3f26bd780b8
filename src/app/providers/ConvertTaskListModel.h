#pragma once

#include "models/ConvertTask.h"
#include "providers/TaskListModelOf.h"

class ConvertService;

// The convert progress list: one row per task of the convert service, in the order they were
// added. Rows answer the common roles of TaskListModel from the shared ConvertTask.
class ConvertTaskListModel : public TaskListModelOf<ConvertTask> {
    Q_OBJECT
public:
    explicit ConvertTaskListModel(ConvertService *service, QObject *parent = nullptr);

protected:
    // For lists of conversion tasks that follow another collection.
    explicit ConvertTaskListModel(QObject *parent) : TaskListModelOf<ConvertTask>(parent) {}

    QVariant dataOf(const ConvertTask &task, int role) const override;
};
