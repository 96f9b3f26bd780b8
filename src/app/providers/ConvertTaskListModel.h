#pragma once

#include "models/ConvertTask.h"
#include "providers/TaskListModelOf.h"

class ConvertProvider;
class ConvertService;

// The convert progress list: one row per task of the convert service, in the order they were
// added. Rows answer the common roles of TaskListModel from the shared ConvertTask.
class ConvertTaskListModel : public TaskListModelOf<ConvertTask> {
    Q_OBJECT
public:
    explicit ConvertTaskListModel(ConvertService *service, QObject *parent = nullptr);
    // The Convert screen's own tasks (not every task of the service: the queue's are not shown).
    explicit ConvertTaskListModel(ConvertProvider *provider, QObject *parent = nullptr);

protected:
    // For lists of conversion tasks that follow another collection.
    explicit ConvertTaskListModel(QObject *parent) : TaskListModelOf<ConvertTask>(parent) {}

    QVariant dataOf(const ConvertTask &task, int role) const override;
};
