#pragma once

#include "providers/TaskListModel.h"

#include <QList>
#include <memory>

// A TaskListModel over tasks of type T (shared with the service that runs them). `follow`
// mirrors a service: it lists the service's tasks() and applies its structural events as they
// are published (a direct connection, so a row goes before the service forgets its task).
// Subclasses answer the roles from one task in `dataOf`.
template<typename T>
class TaskListModelOf : public TaskListModel {
public:
    std::shared_ptr<T> taskAt(int row) const { return std::static_pointer_cast<T>(entryAt(row)); }

protected:
    using TaskListModel::TaskListModel;

    virtual QVariant dataOf(const T &task, int role) const = 0;

    // Service: tasks() -> a list of std::shared_ptr<T> in its order, and the signals named in
    // TaskListModel (taskMoved only where the order can change).
    template<typename Service>
    void follow(Service *service)
    {
        QList<QPair<QString, std::shared_ptr<void>>> entries;
        QList<std::shared_ptr<T>> tasks;
        // The queue names its whole list allTasks().
        if constexpr (requires { service->allTasks(); })
            tasks = service->allTasks();
        else
            tasks = service->tasks();
        for (const std::shared_ptr<T> &task : tasks)
            entries.append({task->id(), task});
        resetEntries(entries);
        QObject::connect(service, &Service::taskAdded, this,
                         [this](std::shared_ptr<T> task) { appendEntry(task->id(), task); });
        QObject::connect(service, &Service::taskAboutToBeRemoved, this,
                         [this](const QString &taskId) { removeEntry(taskId); });
        // A collection whose order never changes has no taskMoved.
        if constexpr (requires { &Service::taskMoved; })
            QObject::connect(service, &Service::taskMoved, this, [this](int from, int to) { moveEntry(from, to); });
        QObject::connect(service, &Service::tasksChanged, this,
                         [this](const QStringList &taskIds) { changeEntries(taskIds); });
    }

private:
    QVariant taskData(int row, int role) const final { return dataOf(*taskAt(row), role); }
};
