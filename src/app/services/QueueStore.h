#pragma once

#include <QObject>
#include <QString>
#include <memory>

class TaskQueueService;

// Keeps the unfinished conversions of the list (waiting, running and paused, in list order, with
// their settings and output targets) in "{application data}/queue.json", so a closed window, a
// crash or a power cut loses none of them. The file is replaced atomically whenever the list
// changes in a way a restart needs (add, remove, reorder, start, finish, pause of the queue),
// at most once per turn of the event loop, never for progress.
//
// Only the window keeps one: `virelta` runs its own work and leaves the window's list alone.
class QueueStore : public QObject {
    Q_OBJECT
public:
    explicit QueueStore(TaskQueueService &queue, QObject *parent = nullptr);

    // The file's path, from the environment at each call.
    static QString filePath();

    // Puts the tasks of the file back into the list (see TaskQueueService::restore) and starts
    // keeping it. A file that cannot be read is set aside ("queue.json.corrupt-{time}") and the
    // list starts empty; a missing file is an empty list. Gives how many tasks came back waiting.
    int restoreAndKeep();

    // Writes the file now (also what `restoreAndKeep` arranges for every later change).
    void save();

private:
    void _scheduleSave();

    TaskQueueService &_queue;
    bool _keeping = false;
    bool _saveScheduled = false;
};
