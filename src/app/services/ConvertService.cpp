/*
 * Sets up and runs ffmpeg conversions and keeps the list of their tasks. createTask checks the
 * input, ffmpeg's presence, the target size and the output path before it makes a task;
 * convertFile then streams the runner's progress events and republishes the task after each.
 * Changes funnel through _put, which appends a new task or replaces one with the same id in place,
 * and _publish, which broadcasts the task on taskStream and notes its id in the batcher that later
 * emits tasksChanged. Once dispose has set _closed, _publish drops everything.
 */
#include "services/ConvertService.h"

#include "core/ffmpeg/MediaProbeCache.h"
#include "core/Diagnostics.h"
#include "core/FileNameFit.h"
#include "core/OutputFile.h"
#include "core/PathEncoding.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/TargetSizePlan.h"
#include "core/process/ToolLocator.h"
#include "services/ConvertServiceException.h"
#include "services/TargetSizeRefusedException.h"
#include "services/RunLedger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

void sayCreate(const QString &text)
{
    Diagnostics::print("ConvertService.createTask", text);
}

void sayConvert(const QString &text)
{
    Diagnostics::print("ConvertService.convertFile", text);
}

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// The file name without its last extension; a leading dot starts no extension (".profile").
QString baseNameWithoutExtension(const QString &fileName)
{
    // For example "clip.tar.gz" gives "clip.tar", while ".profile" (dot at index 0) and "video"
    // (no dot) come back unchanged.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

ConvertService::ConvertService(FFmpegWrapper *ffmpeg, FFprobeWrapper *ffprobe, QObject *parent)
    : QObject(parent), _ffmpeg(ffmpeg), _ffprobe(ffprobe)
{
    connect(&_changes, &TaskChangeBatcher::flushed, this, &ConvertService::tasksChanged);
}

QCoro::Task<std::shared_ptr<ConvertTask>> ConvertService::createTask(QString inputPath,
                                                                     std::optional<QString> outputPath,
                                                                     ConvertSettings settings, bool overwrite)
{
    sayCreate(QStringLiteral("========== START =========="));
    sayCreate(QStringLiteral("inputPath: ") + inputPath);
    sayCreate(QStringLiteral("outputPath: ") + outputPath.value_or(QStringLiteral("null")));
    sayCreate(QStringLiteral("settings.outputFormat: ") + toString(settings.outputFormat));
    sayCreate(QStringLiteral("settings.videoSettings: ") +
              (settings.videoSettings ? settings.videoSettings->toString() : QStringLiteral("null")));
    sayCreate(QStringLiteral("settings.audioSettings: ") + settings.audioSettings.toString());

    if (!isFile(inputPath)) {
        // A name the encoding check flags gets its own message; any other missing input is
        // reported as not found.
        if (PathEncoding::namesUnreadableFile(inputPath)) {
            sayCreate(QStringLiteral("ERROR: Input file name is not UTF-8"));
            throw ConvertServiceException(QStringLiteral("Input file name is not UTF-8: ") + inputPath);
        }
        sayCreate(QStringLiteral("ERROR: Input file not found"));
        throw ConvertServiceException(QStringLiteral("Input file not found: ") + inputPath);
    }
    sayCreate(QStringLiteral("Input file exists: true"));

    // An empty result from the locator means no ffmpeg was found.
    if (!co_await _ffmpeg->toolLocator().ffmpegPath())
        throw ConvertServiceException(QStringLiteral("FFmpeg not found. Please install it from Settings."));

    sayCreate(QStringLiteral("Probing media info..."));
    MediaInfo mediaInfo;
    if (_probeCache)
        mediaInfo = co_await _probeCache->probe(inputPath);
    else
        mediaInfo = co_await _ffprobe->probe(inputPath);
    sayCreate(QStringLiteral("MediaInfo duration: ") + formatDuration(mediaInfo.duration));
    sayCreate(QStringLiteral("MediaInfo fileSize: %1").arg(mediaInfo.fileSize));

    // A target size the file cannot be brought to is refused now rather than when it runs.
    if (TargetSizePlan::applies(settings)) {
        // The plan is built only for settings that use a target size; a refusal text aborts task
        // creation before any output path is chosen.
        if (const std::optional<QString> refusal = TargetSizePlan::make(settings, mediaInfo).refusal())
            throw TargetSizeRefusedException(*refusal);
    }

    // A caller's output path is used as given; only a missing one goes through the default folder.
    const QString finalOutputPath = outputPath ? *outputPath : _generateOutputPath(inputPath, settings);
    sayCreate(QStringLiteral("finalOutputPath: ") + finalOutputPath);
    QStringList inputs;
    inputs << inputPath;
    // The input is passed along so the output can be compared with it; a refusal text becomes the
    // exception message.
    if (const std::optional<QString> refusal = OutputFile::refusal(finalOutputPath, inputs, overwrite))
        throw ConvertServiceException(*refusal);

    auto task = ConvertTask::create(inputPath, std::move(mediaInfo), finalOutputPath, settings);
    sayCreate(QStringLiteral("Task created with id: ") + task->id());
    sayCreate(QStringLiteral("Task status: ") + toString(task->status()));
    task->setOverwrite(overwrite);

    // _put runs first, so the task is already in tasks() and taskAdded has fired when taskStream
    // carries it.
    _put(task);
    _publish(task);
    sayCreate(QStringLiteral("========== END =========="));
    co_return task;
}

QString ConvertService::outputFileName(const QString &inputPath, const ConvertSettings &settings)
{
    // The stem and the suffix go to FileNameFit separately: "/v/clip.mov" passes "clip" and
    // "_converted_" plus the current milliseconds plus the format's extension.
    return FileNameFit::fit(baseNameWithoutExtension(QFileInfo(inputPath).fileName()),
                            QStringLiteral("_converted_") + QString::number(QDateTime::currentMSecsSinceEpoch()) +
                                primaryExtension(settings.outputFormat));
}

QString ConvertService::_generateOutputPath(const QString &inputPath, const ConvertSettings &settings) const
{
    // Without a default folder the output lands beside the input: "/v/clip.mov" gives "/v".
    const QString directory = _defaultOutputDirectory.value_or(QFileInfo(inputPath).path());
    return QDir(directory).filePath(outputFileName(inputPath, settings));
}

void ConvertService::setDefaultOutputDirectory(std::optional<QString> directory)
{
    // A text of only spaces, such as "  ", counts as no folder at all.
    if (directory && directory->trimmed().isEmpty())
        directory.reset();
    _defaultOutputDirectory = std::move(directory);
}

QCoro::AsyncGenerator<ConvertProgress> ConvertService::convertFile(std::shared_ptr<ConvertTask> task)
{
    sayConvert(QStringLiteral("========== START =========="));
    sayConvert(QStringLiteral("Task ID: ") + task->id());
    sayConvert(QStringLiteral("Input: ") + task->inputPath());
    sayConvert(QStringLiteral("Output: ") + task->outputPath());
    sayConvert(QStringLiteral("Settings: ") + task->settings().toString());

    // A task made elsewhere, or removed since, is put back so its progress publishes reach
    // listeners of tasks().
    if (!this->task(task->id())) {
        sayConvert(QStringLiteral("Task not in map, adding..."));
        _put(task);
    }

    const QString directory = QFileInfo(task->outputPath()).path();
    // The folder is created before ffmpeg runs; a failure here is thrown out of the iteration.
    if (!QFileInfo(directory).isDir()) {
        sayConvert(QStringLiteral("Creating output directory: ") + directory);
        if (!QDir().mkpath(directory))
            throw ConvertServiceException(QStringLiteral("Cannot create output directory: ") + directory);
    }

    sayConvert(QStringLiteral("Calling _ffmpeg.convert()..."));
    // The generator can outlive this service across its suspensions; publishing is skipped once
    // the service is gone.
    const QPointer<ConvertService> self(this);
    // The partial output path is noted under the task id, and the returned hold stays in scope for
    // the whole run.
    const auto noted = RunLedger::hold(_ledger, task->id(), OutputFile::partPathFor(task->outputPath(), task->id()));
    // A target-size run may set an earlier result aside while it tries again.
    if (_ledger && TargetSizePlan::applies(task->settings()))
        _ledger->record(task->id(), OutputFile::keptPathFor(task->outputPath(), task->id()));
    int count = 0;
    auto events = _ffmpeg->convert(task);
    QCORO_FOREACH(const ConvertProgress &event, events) {
        ++count;
        Diagnostics::print("ConvertService.convertFile", [&] {
            return QStringLiteral("Progress #%1: %2% state=%3")
                .arg(count)
                .arg(event.progress * 100.0, 0, 'f', 1)
                .arg(toString(event.state));
        });
        // The task is republished after every event, so listeners see the state that goes with
        // each one.
        if (self)
            _publish(task);
        ConvertProgress relayed = event;
        co_yield relayed;
    }
    sayConvert(QStringLiteral("Stream ended. Total progress events: %1").arg(count));
    sayConvert(QStringLiteral("Final task status: ") + toString(task->status()));
    sayConvert(QStringLiteral("========== END =========="));
}

QCoro::Task<bool> ConvertService::cancelTask(QString taskId)
{
    const std::shared_ptr<ConvertTask> known = task(taskId);
    if (!known)
        co_return false;
    const bool cancelled = co_await _ffmpeg->cancel(taskId);
    // The task is marked cancelled only when ffmpeg confirms the stop; otherwise it keeps its
    // status.
    if (cancelled) {
        known->cancel();
        _publish(known);
    }
    co_return cancelled;
}

QCoro::Task<> ConvertService::cancelAllTasks()
{
    co_await _ffmpeg->cancelAll();
    // A copy: the map may change while the loop publishes.
    const QList<std::shared_ptr<ConvertTask>> tasks = _tasks;
    for (const auto &task : tasks) {
        // Pending, completed and failed tasks keep their status; only running ones flip to
        // cancelled.
        if (task->status() != TaskStatus::running)
            continue;
        task->cancel();
        _publish(task);
    }
}

void ConvertService::removeTask(const QString &taskId)
{
    // The batcher does the removal and emits the about-to-be-removed and removed signals through
    // this service.
    _changes.removeWhere(this, _tasks, [&](const ConvertTask &task) { return task.id() == taskId; });
}

void ConvertService::clearCompletedTasks()
{
    // Pending and running tasks stay; completed, failed and cancelled ones go.
    _changes.removeWhere(this, _tasks, [](const ConvertTask &task) {
        const TaskStatus status = task.status();
        return status == TaskStatus::completed || status == TaskStatus::failed || status == TaskStatus::cancelled;
    });
}

QCoro::Task<> ConvertService::dispose()
{
    // The order matters: cancellations are published while the stream is still open, then _closed
    // silences later changes, then the runner is disposed.
    co_await cancelAllTasks();
    _closed = true;
    co_await _ffmpeg->dispose();
}

std::shared_ptr<ConvertTask> ConvertService::task(const QString &taskId) const
{
    for (const auto &task : _tasks) {
        if (task->id() == taskId)
            return task;
    }
    return nullptr;
}

void ConvertService::_put(const std::shared_ptr<ConvertTask> &task)
{
    // A task with a known id replaces the old one at the same position and counts as a data
    // change, not an addition.
    for (auto &held : _tasks) {
        if (held->id() == task->id()) {
            held = task;
            _changes.note(task->id());
            return;
        }
    }
    _tasks.append(task);
    emit taskAdded(task);
}

void ConvertService::_publish(const std::shared_ptr<ConvertTask> &task)
{
    if (_closed)
        return;
    emit taskStream(task);
    _changes.note(task->id());
}

ProcessManager &ConvertService::processManager() const
{
    return _ffmpeg->processManager();
}
