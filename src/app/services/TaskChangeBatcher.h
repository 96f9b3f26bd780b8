#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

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

signals:
    void flushed(QStringList taskIds);

private:
    void flush();

    QStringList _taskIds;
    QSet<QString> _noted;
    bool _scheduled = false;
};
