#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <memory>

// Coalesces "this task changed" notes of one turn of the event loop into one list, handed over
// on the next turn in first-change order. A service with a task collection owns one and relays
// `flushed` as its `tasksChanged`, so a list over it redraws once per turn, not once per event.
class TaskChangeBatcher : public QObject {
    Q_OBJECT
public:
    explicit TaskChangeBatcher(QObject *parent = nullptr);

    void note(const QString &taskId);
    // A task that left the collection is not named any more.
    void forget(const QString &taskId);

    // Removes from `tasks` (a service's collection) every task `doomed` picks, in order, with the
    // service's taskAboutToBeRemoved before and taskRemoved after each.
    template<typename Service, typename T, typename Predicate>
    void removeWhere(Service *service, QList<std::shared_ptr<T>> &tasks, Predicate doomed)
    {
        for (qsizetype i = 0; i < tasks.size();) {
            if (!doomed(*tasks[i])) {
                ++i;
                continue;
            }
            const QString taskId = tasks[i]->id();
            emit service->taskAboutToBeRemoved(taskId);
            tasks.removeAt(i);
            forget(taskId);
            emit service->taskRemoved(taskId);
        }
    }

signals:
    void flushed(QStringList taskIds);

private:
    void flush();

    QStringList _taskIds;
    QSet<QString> _noted;
    bool _scheduled = false;
};
