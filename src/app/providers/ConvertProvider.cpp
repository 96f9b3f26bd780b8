#include "providers/ConvertProvider.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/FailureReason.h"
#include "services/ConvertService.h"
#include "services/TaskQueueService.h"

#include <QDir>
#include <QPointer>
#include <algorithm>
#include <stdexcept>

namespace {

bool isFinished(TaskStatus status)
{
    return status == TaskStatus::completed || status == TaskStatus::failed || status == TaskStatus::cancelled;
}

} // namespace

ConvertProvider::ConvertProvider(ConvertService &convertService, TaskQueueService *queue, QObject *parent)
    : QObject(parent), _convertService(convertService), _queue(queue)
{
    connect(&_convertService, &ConvertService::tasksChanged, this, &ConvertProvider::_onServiceTasksChanged);
    connect(&_changes, &TaskChangeBatcher::flushed, this, &ConvertProvider::tasksChanged);
}

// The convert service belongs to the application context, which outlives this holder.
ConvertProvider::~ConvertProvider() = default;

bool ConvertProvider::isConverting() const
{
    return std::any_of(_tasks.begin(), _tasks.end(), [](const auto &task) { return task->status() == TaskStatus::running; });
}

bool ConvertProvider::allFinished() const
{
    return !_tasks.isEmpty() &&
           std::all_of(_tasks.begin(), _tasks.end(), [](const auto &task) { return isFinished(task->status()); });
}

void ConvertProvider::applyPreset(ConvertPreset preset)
{
    _settings = toSettings(preset);
    _selectedPreset = preset;
    emit changed();
}

void ConvertProvider::setOutputFormat(ContainerFormat container)
{
    _settings = _settings.copyWith({.outputFormat = container});
    _selectedPreset.reset();
    emit changed();
}

void ConvertProvider::setVideoSettings(const VideoSettings &video)
{
    _settings = _settings.copyWith({.videoSettings = video});
    _selectedPreset.reset();
    emit changed();
}

void ConvertProvider::setAudioSettings(const AudioSettings &audio)
{
    _settings = _settings.copyWith({.audioSettings = audio});
    _selectedPreset.reset();
    emit changed();
}

void ConvertProvider::setChosenOutputDirectory(std::optional<QString> directory)
{
    if (directory && directory->trimmed().isEmpty())
        directory.reset();
    _chosenOutputDirectory = std::move(directory);
    emit changed();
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
    if (_chosenOutputDirectory)
        outputPath = QDir(*_chosenOutputDirectory).filePath(ConvertService::outputFileName(path, _settings));
    const ConvertSettings settings = _settings;
    co_return co_await _convertService.createTask(path, outputPath, settings);
}

QCoro::Task<std::shared_ptr<ConvertTask>> ConvertProvider::addTask(QString path)
{
    QPointer<ConvertProvider> self(this);
    std::shared_ptr<ConvertTask> task = co_await _createTask(path);
    if (self)
        _append(task);
    co_return task;
}

QCoro::Task<QList<std::shared_ptr<ConvertTask>>> ConvertProvider::addTasks(QStringList paths)
{
    QPointer<ConvertProvider> self(this);
    QList<std::shared_ptr<ConvertTask>> added;
    for (const QString &path : paths) {
        std::shared_ptr<ConvertTask> task = co_await addTask(path);
        added << task;
        if (!self)
            break;
    }
    co_return added;
}

QCoro::Task<> ConvertProvider::startTask(std::shared_ptr<ConvertTask> task)
{
    Diagnostics::print("ConvertProvider.startTask", QStringLiteral("Starting task: ") + task->id());
    Diagnostics::print("ConvertProvider.startTask", QStringLiteral("Input: ") + task->inputPath());
    Diagnostics::print("ConvertProvider.startTask", QStringLiteral("Output: ") + task->outputPath());
    QPointer<ConvertProvider> self(this);
    emit changed();
    try {
        auto events = _convertService.convertFile(task);
        QCORO_FOREACH(const ConvertProgress &event, events) {
            Diagnostics::print("ConvertProvider.startTask",
                               QStringLiteral("Progress: %1% (%2)")
                                   .arg(event.progress * 100.0, 0, 'f', 1)
                                   .arg(toString(event.state)));
            if (self)
                emit self->changed();
        }
        Diagnostics::print("ConvertProvider.startTask", QStringLiteral("Task completed: ") + toString(task->status()));
    } catch (...) {
        const QString error = ExceptionText::of(std::current_exception());
        Diagnostics::print("ConvertProvider.startTask", QStringLiteral("Task error: ") + error);
        // A run that could not start (input gone, ffmpeg missing) would otherwise leave the task
        // waiting for ever while the screen says it is converting: it fails with the reason.
        if (task->status() == TaskStatus::pending) {
            task->fail(FailureReason::of(std::current_exception()));
            if (self)
                self->_changes.note(task->id());
        }
    }
    if (self)
        emit self->changed();
}

QCoro::Task<> ConvertProvider::startAllPendingTasks()
{
    QList<std::shared_ptr<ConvertTask>> pending;
    for (const auto &task : std::as_const(_tasks)) {
        if (task->status() == TaskStatus::pending)
            pending << task;
    }
    QPointer<ConvertProvider> self(this);
    for (const auto &task : pending) {
        if (!self)
            co_return;
        co_await startTask(task);
    }
}

QCoro::Task<> ConvertProvider::cancelTask(std::shared_ptr<ConvertTask> task)
{
    co_await _convertService.cancelTask(task->id());
}

QCoro::Task<> ConvertProvider::cancelAllTasks()
{
    co_await _convertService.cancelAllTasks();
}

void ConvertProvider::removeTask(const std::shared_ptr<ConvertTask> &task)
{
    const QString taskId = task->id();
    _changes.removeWhere(this, _tasks, [&](const ConvertTask &t) { return t.id() == taskId; });
    _convertService.removeTask(taskId);
    emit changed();
}

QCoro::Task<> ConvertProvider::retryTask(std::shared_ptr<ConvertTask> task)
{
    if (task->status() != TaskStatus::failed && task->status() != TaskStatus::cancelled)
        co_return;
    QPointer<ConvertProvider> self(this);
    const std::optional<QString> outputPath = task->outputPath();
    std::shared_ptr<ConvertTask> fresh = co_await _convertService.createTask(task->inputPath(), outputPath, task->settings());
    if (!self)
        co_return;
    _append(fresh);
    removeTask(task);
    co_await startTask(fresh);
}

void ConvertProvider::clearCompletedTasks()
{
    _changes.removeWhere(this, _tasks, [](const ConvertTask &task) { return isFinished(task.status()); });
    _convertService.clearCompletedTasks();
    emit changed();
}

QCoro::Task<int> ConvertProvider::enqueueFiles(QStringList paths)
{
    if (!_queue)
        throw std::logic_error("No task queue to add to");
    QPointer<ConvertProvider> self(this);
    TaskQueueService *queue = _queue;
    int queued = 0;
    for (const QString &path : paths) {
        std::shared_ptr<ConvertTask> task = co_await _createTask(path);
        if (!self)
            break;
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

void ConvertProvider::_onServiceTasksChanged(const QStringList &taskIds)
{
    for (const QString &taskId : taskIds) {
        if (task(taskId))
            _changes.note(taskId);
    }
}
