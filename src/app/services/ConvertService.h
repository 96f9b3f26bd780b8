#pragma once

#include "models/ConvertProgress.h"
#include "models/ConvertSettings.h"
#include "models/ConvertTask.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class MediaProbeCache;
class FFmpegWrapper;
class FFprobeWrapper;
class ProcessManager;
class RunLedger;

// Turns a file and a set of settings into a ConvertTask and runs it through the ffmpeg runner,
// relaying its progress. Keeps every task it knows by identifier, in insertion order; the tasks
// themselves are shared with whoever created or runs them.
class ConvertService : public QObject {
    Q_OBJECT
public:
    ConvertService(FFmpegWrapper *ffmpeg, FFprobeWrapper *ffprobe, QObject *parent = nullptr);

    // Checks the input (ConvertServiceException "Input file not found: {path}") and ffmpeg
    // ("FFmpeg not found. Please install it from Settings."), probes the input (its
    // FFprobeException passes through) and returns a new pending task. Without an output path the
    // output is "{name}_converted_{epoch milliseconds}{extension}" in the default output folder
    // when one is set, else beside the input. An output that is the input file (also through a
    // hard link) is refused ("Output is the same file as the input: {path}"), and so is an
    // existing one unless `overwrite` ("Output file already exists: {path}"); the task keeps
    // `overwrite` for its run. A target size the file cannot be brought to is refused with
    // TargetSizePlan's reason ("목표 크기가 너무 작습니다: …").
    QCoro::Task<std::shared_ptr<ConvertTask>> createTask(QString inputPath, std::optional<QString> outputPath,
                                                         ConvertSettings settings, bool overwrite = false);

    // Runs the task (adding it to the map if it is not there, creating the output's folder),
    // relaying every event of the ffmpeg runner. Failures of ffmpeg itself end the stream
    // normally with the task failed; the runner's up-front failures and a folder that cannot be
    // made are thrown out of the iteration. Nothing runs until the stream is first read.
    QCoro::AsyncGenerator<ConvertProgress> convertFile(std::shared_ptr<ConvertTask> task);

    // True when the task is known and its ffmpeg was stopped; the task is then cancelled.
    QCoro::Task<bool> cancelTask(QString taskId);
    // Stops every conversion; running tasks become cancelled, other states stay.
    QCoro::Task<> cancelAllTasks();
    // Forget tasks (taskAboutToBeRemoved / taskRemoved for each).
    void removeTask(const QString &taskId);
    void clearCompletedTasks();
    // Cancels everything, closes the task stream and disposes the ffmpeg runner.
    QCoro::Task<> dispose();

    QList<std::shared_ptr<ConvertTask>> tasks() const { return _tasks; }
    // Where the conversions' ffmpeg runs are registered (pause and resume reach them there).
    ProcessManager &processManager() const;

    // The name a task's output gets when no output path is given: "{name}_converted_{epoch
    // milliseconds}{extension}". The command line puts it into a folder of the user's choice.
    static QString outputFileName(const QString &inputPath, const ConvertSettings &settings);
    std::shared_ptr<ConvertTask> task(const QString &taskId) const;

    // The folder of outputs whose task names none (the user's "defaultOutputDirectory"); none or
    // an empty text: beside the input.
    void setDefaultOutputDirectory(std::optional<QString> directory);
    const std::optional<QString> &defaultOutputDirectory() const { return _defaultOutputDirectory; }

    // Probe results kept by the application (the file list fills it), so a listed file is not
    // probed again when its task is made; none: every task probes.
    void setProbeCache(MediaProbeCache *cache) { _probeCache = cache; }
    // Where a run notes its temporary output before ffmpeg starts, so a crash leaves nothing.
    void setRunLedger(std::shared_ptr<RunLedger> ledger) { _ledger = std::move(ledger); }

signals:
    // The broadcast stream of changed tasks: the task object itself after every change this
    // service makes or relays. Listeners connect with Qt::QueuedConnection.
    void taskStream(std::shared_ptr<ConvertTask> task);

    // Structural events of tasks() for lists (see TaskListModel): a task was appended, is about
    // to go / went, and the tasks whose data changed during one turn of the event loop.
    void taskAdded(std::shared_ptr<ConvertTask> task);
    void taskAboutToBeRemoved(QString taskId);
    void taskRemoved(QString taskId);
    void tasksChanged(QStringList taskIds);

private:
    QString _generateOutputPath(const QString &inputPath, const ConvertSettings &settings) const;
    void _put(const std::shared_ptr<ConvertTask> &task);
    void _publish(const std::shared_ptr<ConvertTask> &task);

    FFmpegWrapper *_ffmpeg;
    FFprobeWrapper *_ffprobe;
    MediaProbeCache *_probeCache = nullptr;
    std::shared_ptr<RunLedger> _ledger;
    QList<std::shared_ptr<ConvertTask>> _tasks;
    std::optional<QString> _defaultOutputDirectory;
    TaskChangeBatcher _changes;
    bool _closed = false;
};
