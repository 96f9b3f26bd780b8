/*
 * Saves and restores the queue's unfinished tasks as a JSON file. restoreAndKeep reads the file
 * and sorts its tasks into interrupted (running or paused) and waiting ones. It hands both lists
 * to the queue's restore, then connects unfinishedChanged to a save that a zero-delay timer folds
 * into one per event-loop turn. save writes a version, the queue's pause state and the unfinished
 * tasks through QSaveFile. Only restoreAndKeep starts the connection, so changes are kept only
 * after it has run.
 */
#include "services/QueueStore.h"

#include "core/Diagnostics.h"
#include "core/process/PlatformPaths.h"
#include "models/ConvertTask.h"
#include "services/TaskQueueService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <nlohmann/json.hpp>

namespace {

constexpr const char *kWhere = "QueueStore";

// Queued, pending, running and paused count as unfinished; tasks with any other status are left
// out of the file.
bool isUnfinished(TaskStatus status)
{
    return status == TaskStatus::queued || status == TaskStatus::pending || status == TaskStatus::running ||
           status == TaskStatus::paused;
}

} // namespace

QueueStore::QueueStore(TaskQueueService &queue, QObject *parent) : QObject(parent), _queue(queue) {}

QString QueueStore::filePath()
{
    return QDir(PlatformPaths::getAppDataDirectory()).filePath(QStringLiteral("queue.json"));
}

int QueueStore::restoreAndKeep()
{
    QList<std::shared_ptr<ConvertTask>> waiting;
    QList<std::shared_ptr<ConvertTask>> interrupted;
    const QString path = filePath();
    QFile file(path);
    if (file.exists()) {
        try {
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error(file.errorString().toStdString());
            const nlohmann::ordered_json document = nlohmann::ordered_json::parse(file.readAll().toStdString());
            file.close();
            for (const auto &entry : document.at("tasks")) {
                std::shared_ptr<ConvertTask> task = ConvertTask::fromJson(entry);
                // A task stored as running or paused goes to restore as interrupted, other
                // unfinished ones as waiting, and finished ones are dropped.
                if (task->status() == TaskStatus::running || task->status() == TaskStatus::paused)
                    interrupted << task;
                else if (isUnfinished(task->status()))
                    waiting << task;
            }
        } catch (const std::exception &error) {
            // Never fatal: the list starts empty and the file is kept for whoever wants to look.
            file.close();
            const QString aside =
                path + QStringLiteral(".corrupt-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            Diagnostics::print(kWhere, QStringLiteral("Unreadable queue file set aside as %1: %2").arg(aside, QString::fromUtf8(error.what())));
            QFile::rename(path, aside);
            // Tasks parsed before the failure are dropped as well, so a file that is read only in
            // part restores nothing.
            waiting.clear();
            interrupted.clear();
        }
    }
    const int restored = _queue.restore(waiting, interrupted);
    // The flag keeps a second call from connecting the signal twice.
    if (!_keeping) {
        _keeping = true;
        connect(&_queue, &TaskQueueService::unfinishedChanged, this, &QueueStore::_scheduleSave);
    }
    // The interrupted tasks are finished now: the file must no longer list them as running.
    if (!interrupted.isEmpty())
        save();
    return restored;
}

void QueueStore::_scheduleSave()
{
    // Several changes in one turn of the event loop set the flag once and lead to a single save
    // when the timer fires.
    if (_saveScheduled)
        return;
    _saveScheduled = true;
    QTimer::singleShot(0, this, [this] {
        _saveScheduled = false;
        save();
    });
}

void QueueStore::save()
{
    nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
    for (const auto &task : _queue.allTasks()) {
        if (isUnfinished(task->status()))
            tasks.push_back(task->toJson());
    }
    nlohmann::ordered_json document;
    document["version"] = 1;
    document["paused"] = _queue.isPaused();
    document["tasks"] = std::move(tasks);

    const QString path = filePath();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    const QByteArray bytes = QByteArray::fromStdString(document.dump());
    // On failure the previous file stays in place, because QSaveFile replaces it only on commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        Diagnostics::print(kWhere, QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}
