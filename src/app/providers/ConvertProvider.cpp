/*
 * Keeps the Convert screen's settings, output folder and own task list, and hands execution to a
 * TaskQueueService, either the one given or a child it creates. Every settings change goes through
 * _use, which stores the settings, records the preset and remembers the last video-container
 * settings that _backToVideo restores; _fittedTo keeps an audio-only container on a codec it can
 * hold. Tasks are created through _createTask by the ConvertService; a failure tied to one file
 * becomes a failed task that is still appended and given to the queue as finished. Queue change
 * notices about tasks in _tasks are noted in the TaskChangeBatcher, whose flush becomes
 * tasksChanged, and tasks the queue is about to remove are dropped here by _forget.
 */
#include "providers/ConvertProvider.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/FailureReason.h"
#include "core/PathEncoding.h"
#include "core/WritableFolder.h"
#include "core/ffmpeg/FFprobeException.h"
#include "services/ConvertServiceException.h"
#include "services/ConvertService.h"
#include "services/TaskQueueService.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QPointer>
#include <algorithm>

namespace {

// A lossy codec chosen for an audio-only container without a bit rate of its own.
constexpr qint64 kDefaultAudioBitrate = 128000;

// The end states; removeTask accepts only these, and allFinished needs every task in one of them.
bool isFinished(TaskStatus status)
{
    return status == TaskStatus::completed || status == TaskStatus::failed || status == TaskStatus::cancelled;
}

} // namespace

ConvertProvider::ConvertProvider(ConvertService &convertService, TaskQueueService *queue, QObject *parent)
    : QObject(parent), _convertService(convertService),
      _queue(queue ? queue : new TaskQueueService(&convertService, this))
{
    connect(_queue, &TaskQueueService::tasksChanged, this, &ConvertProvider::_onQueueTasksChanged);
    // A task the queue forgets (cleared there) leaves this screen's list too.
    connect(_queue, &TaskQueueService::taskAboutToBeRemoved, this, &ConvertProvider::_forget);
    // Queue changes are batched: _onQueueTasksChanged notes ids and each flush emits tasksChanged
    // once for them.
    connect(&_changes, &TaskChangeBatcher::flushed, this, &ConvertProvider::tasksChanged);
}

// The convert service belongs to the application context, which outlives this holder.
ConvertProvider::~ConvertProvider() = default;

bool ConvertProvider::isConverting() const
{
    // A pending task does not count: only tasks handed to the queue, running or paused.
    return std::any_of(_tasks.begin(), _tasks.end(), [](const auto &task) {
        return task->status() == TaskStatus::running || task->status() == TaskStatus::paused ||
               task->status() == TaskStatus::queued;
    });
}

ConvertProvider::Outcomes ConvertProvider::outcomes() const
{
    Outcomes counts;
    // Running, queued, paused and pending tasks are not counted in any field.
    for (const auto &task : _tasks) {
        switch (task->status()) {
        case TaskStatus::completed: ++counts.completed; break;
        case TaskStatus::failed: ++counts.failed; break;
        case TaskStatus::cancelled: ++counts.cancelled; break;
        default: break;
        }
    }
    return counts;
}

bool ConvertProvider::allFinished() const
{
    // The emptiness check is needed because all_of over an empty list is true.
    return !_tasks.isEmpty() &&
           std::all_of(_tasks.begin(), _tasks.end(), [](const auto &task) { return isFinished(task->status()); });
}

void ConvertProvider::applyPreset(ConvertPreset preset)
{
    _use(toSettings(preset), preset);
}

void ConvertProvider::setOutputFormat(ContainerFormat container)
{
    if (!isAudioOnly(container)) {
        // Leaving an audio-only container restores the last video settings; staying among video
        // containers keeps the current settings and only swaps the container.
        const ConvertSettings base = isAudioOnly(_settings.outputFormat) ? _backToVideo() : _settings;
        _use(base.copyWith({.outputFormat = container}), std::nullopt);
        return;
    }
    ConvertSettings settings = _settings.copyWith({.outputFormat = container});
    // Audio-only: the video settings are dropped and the audio codec is refitted to the new
    // container.
    settings.videoSettings.reset();
    settings.audioSettings = _fittedTo(container, settings.audioSettings);
    _use(settings, std::nullopt);
}

void ConvertProvider::setVideoSettings(const VideoSettings &video)
{
    if (isAudioOnly(_settings.outputFormat))
        _use(_backToVideo(video), std::nullopt);
    else
        _use(_settings.copyWith({.videoSettings = video}), std::nullopt);
}

void ConvertProvider::setAudioSettings(const AudioSettings &audio)
{
    ConvertSettings settings = _settings.copyWith({.audioSettings = audio});
    if (isAudioOnly(settings.outputFormat)) {
        // With stream copy the codec is unknown, so the container stays; otherwise a codec with a
        // container of its own moves the output there before the audio is fitted to it.
        if (const auto own = audio.copyStream ? std::nullopt : audioContainerOf(audio.codec))
            settings.outputFormat = *own;
        settings.audioSettings = _fittedTo(settings.outputFormat, audio);
    }
    _use(settings, std::nullopt);
}

AudioSettings ConvertProvider::_fittedTo(ContainerFormat container, const AudioSettings &audio)
{
    // The codec is kept only when it is encoded rather than copied and the container holds it;
    // otherwise the container's natural codec, or AAC when there is none.
    const AudioCodec codec = !audio.copyStream && holdsAudio(container, audio.codec)
                                 ? audio.codec
                                 : naturalAudioCodec(container).value_or(AudioCodec::aac);
    const bool lossless = codec == AudioCodec::flac || codec == AudioCodec::wav;
    // A lossy codec needs a rate: a lossless choice before it left none.
    const qint64 bitrate = lossless ? 0 : audio.bitrate > 0 ? audio.bitrate : kDefaultAudioBitrate;
    AudioSettings fitted = audio.copyWith({.codec = codec, .bitrate = bitrate});
    // Stream copy is turned off because the codec is now an explicit choice that must be encoded.
    fitted.copyStream = false;
    return fitted;
}

ConvertSettings ConvertProvider::_backToVideo(std::optional<VideoSettings> video) const
{
    ConvertSettings settings = _lastVideoSettings;
    // A given video setting replaces the remembered one; without it the remembered one is used as
    // is.
    if (video)
        settings.videoSettings = std::move(video);
    return settings;
}

void ConvertProvider::_use(const ConvertSettings &settings, std::optional<ConvertPreset> preset)
{
    _settings = settings;
    // Every call overwrites the preset, so the setters that pass nullopt clear the quick preset.
    _selectedPreset = preset;
    // Only settings with a video container and video settings are remembered, so _backToVideo
    // never returns an audio-only state.
    if (!isAudioOnly(_settings.outputFormat) && _settings.videoSettings)
        _lastVideoSettings = _settings;
    emit changed();
}

std::optional<QString> ConvertProvider::setChosenOutputDirectory(std::optional<QString> directory)
{
    // A blank or whitespace-only folder counts as no choice.
    if (directory && directory->trimmed().isEmpty())
        directory.reset();
    if (directory) {
        // A refusal is returned before anything is stored or notified.
        if (std::optional<QString> refusal = WritableFolder::refusal(*directory))
            return refusal;
    }
    _chosenOutputDirectory = std::move(directory);
    emit changed();
    return std::nullopt;
}

std::optional<QString> ConvertProvider::outputFolderRefusal(const QStringList &inputs) const
{
    // A chosen or default folder is checked alone; without one, each input's folder is checked
    // once, in input order.
    if (const std::optional<QString> folder = outputDirectory())
        return WritableFolder::refusal(*folder);
    QSet<QString> checked;
    for (const QString &input : inputs) {
        const QString folder = QFileInfo(input).absolutePath();
        if (checked.contains(folder))
            continue;
        checked.insert(folder);
        // The first refusing folder wins, with the advice to choose an output folder added.
        if (const std::optional<QString> refusal = WritableFolder::refusal(folder))
            return tr("%1 — 다른 출력 폴더를 고르세요").arg(*refusal);
    }
    return std::nullopt;
}

std::optional<QString> ConvertProvider::outputDirectory() const
{
    if (_chosenOutputDirectory)
        return _chosenOutputDirectory;
    return _convertService.defaultOutputDirectory();
}

QCoro::Task<std::shared_ptr<ConvertTask>> ConvertProvider::_createTask(QString path)
{
    // A chosen folder takes the service's own file-name rule; without one the service places the
    // output (default folder, else beside the input).
    std::optional<QString> outputPath;
    // With a chosen folder the full output path is built here; without one outputPath stays empty
    // and the service decides.
    if (_chosenOutputDirectory)
        outputPath = QDir(*_chosenOutputDirectory).filePath(ConvertService::outputFileName(path, _settings));
    const ConvertSettings settings = _settings;
    co_return co_await _convertService.createTask(path, outputPath, settings);
}

QCoro::Task<std::shared_ptr<ConvertTask>> ConvertProvider::addTask(QString path)
{
    // The provider can be destroyed while a co_await is suspended; self turns null then.
    QPointer<ConvertProvider> self(this);
    std::shared_ptr<ConvertTask> task;
    // The task keeps the failure's own text (the log and the row's detail show it); the row
    // words it for the user (FailureReason).
    std::optional<QString> unusable;
    try {
        task = co_await _createTask(path);
    } catch (const FFprobeException &error) {
        unusable = ExceptionText::of(error);
    } catch (const ConvertServiceException &error) {
        // Only the file's own trouble stays with the file; a missing ffmpeg concerns them all.
        if (QFileInfo::exists(path))
            throw;
        unusable = ExceptionText::of(error);
    }
    // After destruction no member may be touched, so the result is returned as it stands.
    if (!self)
        co_return task;
    if (unusable) {
        // The failed task has empty media info and an empty output path; retryTask uses the empty
        // output path to re-create it from the file.
        task = ConvertTask::create(path, MediaInfo(), QString(), _settings);
        task->fail(*unusable);
        _append(task);
        // The queue records it as already finished, so it shows in the list of conversions without
        // ever running.
        _queue->addFinished(task);
        co_return task;
    }
    _append(task);
    co_return task;
}

QCoro::Task<QList<std::shared_ptr<ConvertTask>>> ConvertProvider::addTasks(QStringList paths)
{
    // A folder that went read-only (or away) since it was chosen stops the batch before any task.
    if (std::optional<QString> refusal = outputFolderRefusal(paths))
        throw ConvertServiceException(*refusal);
    QPointer<ConvertProvider> self(this);
    QList<std::shared_ptr<ConvertTask>> added;
    for (const QString &path : paths) {
        std::shared_ptr<ConvertTask> task = co_await addTask(path);
        added << task;
        // The task just made is still returned in the list when the provider is gone.
        if (!self)
            break;
    }
    co_return added;
}

QCoro::Task<> ConvertProvider::startTask(std::shared_ptr<ConvertTask> task)
{
    // Only pending tasks are handed over; any other status just notifies.
    if (task->status() == TaskStatus::pending)
        _queue->enqueue(task);
    emit changed();
    co_return;
}

QCoro::Task<> ConvertProvider::startAllPendingTasks()
{
    const QList<std::shared_ptr<ConvertTask>> tasks = _tasks;
    for (const auto &task : tasks) {
        if (task->status() == TaskStatus::pending)
            _queue->enqueue(task);
    }
    emit changed();
    co_return;
}

QCoro::Task<> ConvertProvider::cancelTask(std::shared_ptr<ConvertTask> task)
{
    co_await _queue->cancelTask(task->id());
}

QCoro::Task<> ConvertProvider::cancelAllTasks()
{
    // The screen's stop: what runs now is cancelled; the waiting ones go on after it.
    const QPointer<TaskQueueService> queue(_queue);
    // Ids are collected first; queued tasks are left to run after the cancelled ones.
    QStringList running;
    for (const auto &task : std::as_const(_tasks)) {
        if (task->status() == TaskStatus::running || task->status() == TaskStatus::paused)
            running << task->id();
    }
    for (const QString &taskId : running) {
        // The queue can be destroyed during an earlier await; the guard stops the loop then.
        if (!queue)
            co_return;
        co_await queue->cancelTask(taskId);
    }
}

void ConvertProvider::removeTask(const std::shared_ptr<ConvertTask> &task)
{
    // A task that has not finished is ignored; it must end or be cancelled first.
    if (!isFinished(task->status()))
        return;
    const QString taskId = task->id();
    // Forgotten here first, so the queue's taskAboutToBeRemoved then finds no task and _forget
    // returns early.
    _forget(taskId);
    _queue->removeTask(taskId);
    _convertService.removeTask(taskId);
}

QCoro::Task<> ConvertProvider::retryTask(std::shared_ptr<ConvertTask> task)
{
    if (task->status() != TaskStatus::failed && task->status() != TaskStatus::cancelled)
        co_return;
    // A new task for the same input, output and settings takes its place at the end and runs;
    // one that never got ready (the file could not be read) is made again from the file.
    QPointer<ConvertProvider> self(this);
    std::shared_ptr<ConvertTask> fresh;
    // An empty output path marks a task that was never made from its file.
    if (task->outputPath().isEmpty()) {
        const QString path = task->inputPath();
        // The old task is removed before the file is read again; a new per-file failure yields a
        // new failed task.
        removeTask(task);
        fresh = co_await addTask(path);
    } else {
        const std::optional<QString> outputPath = task->outputPath();
        fresh = co_await _convertService.createTask(task->inputPath(), outputPath, task->settings());
        if (!self)
            co_return;
        // The new task is appended before the old one is removed, so it takes the place at the end
        // of the list.
        _append(fresh);
        removeTask(task);
    }
    // startTask enqueues only a pending task, so a failed re-creation is not started.
    if (self && fresh)
        co_await startTask(fresh);
}

void ConvertProvider::clearCompletedTasks()
{
    // A copy is iterated because removeTask erases entries from _tasks.
    const QList<std::shared_ptr<ConvertTask>> tasks = _tasks;
    for (const auto &task : tasks)
        removeTask(task);
}

void ConvertProvider::_forget(const QString &taskId)
{
    // Unknown ids are ignored, which makes a second call for the same id harmless.
    if (!task(taskId))
        return;
    _changes.removeWhere(this, _tasks, [&](const ConvertTask &t) { return t.id() == taskId; });
    emit changed();
}

QCoro::Task<int> ConvertProvider::enqueueFiles(QStringList paths)
{
    if (std::optional<QString> refusal = outputFolderRefusal(paths))
        throw ConvertServiceException(*refusal);
    QPointer<ConvertProvider> self(this);
    TaskQueueService *queue = _queue;
    int queued = 0;
    for (const QString &path : paths) {
        // Failures from _createTask are not caught: the first one leaves the loop and reaches the
        // caller, while tasks already queued stay queued.
        std::shared_ptr<ConvertTask> task = co_await _createTask(path);
        if (!self)
            break;
        // Only tasks the queue accepts are counted.
        if (queue->enqueue(task))
            ++queued;
    }
    co_return queued;
}

std::shared_ptr<ConvertTask> ConvertProvider::task(const QString &taskId) const
{
    for (const auto &task : _tasks) {
        if (task->id() == taskId)
            return task;
    }
    return nullptr;
}

void ConvertProvider::_append(const std::shared_ptr<ConvertTask> &task)
{
    _tasks.append(task);
    emit taskAdded(task);
    emit changed();
}

void ConvertProvider::_onQueueTasksChanged(const QStringList &taskIds)
{
    bool mine = false;
    // Only ids of this screen's tasks are noted; changed is emitted at most once per notice.
    for (const QString &taskId : taskIds) {
        if (task(taskId)) {
            _changes.note(taskId);
            mine = true;
        }
    }
    if (mine)
        emit changed();
}
