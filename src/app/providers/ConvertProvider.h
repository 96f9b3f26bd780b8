#pragma once

#include "models/ConvertSettings.h"
#include "models/ConvertTask.h"
#include "services/ConvertPreset.h"
#include "services/TaskChangeBatcher.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

class ConvertService;
class TaskQueueService;

// The state holder of the Convert screen: the settings new tasks get, the quick preset in force,
// the folder outputs go to, and which conversions this screen started. The tasks themselves live
// in the one list of conversions (TaskQueueService), which runs them as the scheduler allows, so
// they show on the Queue screen too. Notifies with `changed()` after every change; besides, it
// publishes the structural events of `tasks()` so a list model can follow it row by row (see
// TaskListModel).
class ConvertProvider : public QObject {
    Q_OBJECT
public:
    // `queue`: the application's list of conversions; none: a list of its own.
    explicit ConvertProvider(ConvertService &convertService, TaskQueueService *queue = nullptr,
                             QObject *parent = nullptr);
    ~ConvertProvider() override;

    ConvertService &convertService() const { return _convertService; }
    // The one list of conversions this screen's tasks run in.
    TaskQueueService &queue() const { return *_queue; }

    // This screen's tasks, in the order they were added.
    QList<std::shared_ptr<ConvertTask>> tasks() const { return _tasks; }
    // True while any of them waits, runs or is paused.
    bool isConverting() const;
    // True when there are tasks and every one has finished (completed, failed or cancelled).
    bool allFinished() const;
    // How this screen's tasks ended so far.
    struct Outcomes {
        int completed = 0;
        int failed = 0;
        int cancelled = 0;
    };
    Outcomes outcomes() const;
    const ConvertSettings &settings() const { return _settings; }
    const std::optional<ConvertPreset> &selectedPreset() const { return _selectedPreset; }

    // What is shown is what is written: the settings always have video settings exactly when the
    // container holds video, and an audio-only container always gets a codec it can hold. The
    // three setters below clear the quick preset; they keep those rules as follows.
    void applyPreset(ConvertPreset preset);
    // An audio-only container drops the video and, when the audio codec does not fit it, takes the
    // container's own codec. A video container after an audio-only one brings back the video and
    // audio settings last used with a video container (at first the defaults).
    void setOutputFormat(ContainerFormat container);
    // While the container is audio-only, video settings bring back the video container last used
    // (at first MP4) with the audio settings it had: a video change never keeps writing sound only.
    void setVideoSettings(const VideoSettings &video);
    // While the container is audio-only, the container follows the codec (AAC → M4A, Opus → OGG,
    // WAV → WAV, …); stream copy, whose codec only the source knows, is not taken there: the
    // container's own codec is encoded instead.
    void setAudioSettings(const AudioSettings &audio);

    // The folder the user chose for new outputs; none: the settings' default output folder when
    // set, else beside each input.
    const std::optional<QString> &chosenOutputDirectory() const { return _chosenOutputDirectory; }
    // A folder that cannot take a file is refused at once: nothing changes and the refusal
    // ("출력 폴더에 쓸 수 없습니다: {folder}") is given back.
    std::optional<QString> setChosenOutputDirectory(std::optional<QString> directory);
    // The refusal of the folder the outputs of `inputs` would go to (outputDirectory(), else the
    // folder of each input), when one cannot take a file now; nothing when all can. Beside the
    // inputs, it adds what to do: choose an output folder.
    std::optional<QString> outputFolderRefusal(const QStringList &inputs) const;
    // The folder in force for new tasks; none: beside each input.
    std::optional<QString> outputDirectory() const;

    // A new pending task for the file with the current settings, appended to tasks(). A file
    // that has vanished or cannot be read becomes a failed task holding the failure's text (its
    // row says "미디어 파일이 아닙니다", "파일을 찾을 수 없습니다"), so one bad file never holds back
    // the others. Failures that concern every
    // file (no ffmpeg) pass to the caller and nothing is appended.
    QCoro::Task<std::shared_ptr<ConvertTask>> addTask(QString path);
    // addTask for each path in order; the first failure that concerns every file stops and
    // passes on (tasks added before it stay).
    QCoro::Task<QList<std::shared_ptr<ConvertTask>>> addTasks(QStringList paths);
    // Hands a pending task to the list of conversions, which runs it when the scheduler allows.
    QCoro::Task<> startTask(std::shared_ptr<ConvertTask> task);
    // startTask for every task pending at the moment of the call, in list order.
    QCoro::Task<> startAllPendingTasks();
    QCoro::Task<> cancelTask(std::shared_ptr<ConvertTask> task);
    QCoro::Task<> cancelAllTasks();
    void removeTask(const std::shared_ptr<ConvertTask> &task);
    // Only for a failed or cancelled task: a new task for the same input, output and settings
    // takes its place at the end of the list and joins the line of conversions.
    QCoro::Task<> retryTask(std::shared_ptr<ConvertTask> task);
    // Forgets every finished task (here, in the list of conversions and in the convert service).
    void clearCompletedTasks();

    // "큐에 추가": a task for each path with the current settings, handed to the queue as soon as
    // it is made without starting the queue's pause (they do not join tasks()). The first failure
    // stops and passes on; tasks queued before it stay queued. Result: how many were queued.
    QCoro::Task<int> enqueueFiles(QStringList paths);

    std::shared_ptr<ConvertTask> task(const QString &taskId) const;

signals:
    void changed();

    // Structural events of tasks() for lists (see TaskListModel).
    void taskAdded(std::shared_ptr<ConvertTask> task);
    void taskAboutToBeRemoved(QString taskId);
    void taskRemoved(QString taskId);
    void tasksChanged(QStringList taskIds);

private:
    QCoro::Task<std::shared_ptr<ConvertTask>> _createTask(QString path);
    void _append(const std::shared_ptr<ConvertTask> &task);
    void _onQueueTasksChanged(const QStringList &taskIds);
    void _forget(const QString &taskId);
    // Stores the settings and the preset in force, remembers a video container's settings, notifies.
    void _use(const ConvertSettings &settings, std::optional<ConvertPreset> preset);
    // The audio settings with a codec the container can hold and, for a lossy one, a bit rate.
    static AudioSettings _fittedTo(ContainerFormat container, const AudioSettings &audio);
    // The settings last used with a video container, with the video settings given (or theirs).
    ConvertSettings _backToVideo(std::optional<VideoSettings> video = std::nullopt) const;

    ConvertService &_convertService;
    TaskQueueService *_queue;
    QList<std::shared_ptr<ConvertTask>> _tasks;
    ConvertSettings _settings;
    std::optional<ConvertPreset> _selectedPreset;
    // The last settings with a video container, for leaving an audio-only one.
    ConvertSettings _lastVideoSettings;
    std::optional<QString> _chosenOutputDirectory;
    TaskChangeBatcher _changes;
};
