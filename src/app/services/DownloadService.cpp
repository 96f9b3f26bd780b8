#include "services/DownloadService.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/VireltaException.h"
#include "core/ffmpeg/FFprobeException.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "models/Limits.h"
#include "services/DownloadFileTypes.h"
#include "services/DownloadSpaceWatch.h"
#include "services/DownloadWorkFolder.h"
#include "services/JobQueue.h"
#include "services/RunLedger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kSpaceCheckInterval{500};

DownloadWorkFolder workFolderOf(const DownloadTask &task)
{
    return DownloadWorkFolder(QDir::current().absoluteFilePath(QFileInfo(task.outputPath()).path()), task.id());
}

} // namespace

DownloadService::DownloadService(QObject *parent) : DownloadService(ToolLocator::standard(), parent) {}

DownloadService::DownloadService(ToolLocator &tools, QObject *parent)
    : QObject(parent), _tools(&tools), _wrapper(tools), _ownJobs(new JobQueue(1, this)), _jobs(_ownJobs)
{
    connect(&_changes, &TaskChangeBatcher::flushed, this, &DownloadService::tasksChanged);
}

DownloadService::~DownloadService() = default;

QCoro::Task<> DownloadService::initialize()
{
    co_await _wrapper.initialize();
}

QCoro::Task<VideoInfo> DownloadService::getVideoInfo(QString url)
{
    co_return co_await _wrapper.getInfo(url);
}

void DownloadService::setJobQueue(JobQueue *jobs)
{
    _jobs = jobs ? jobs : _ownJobs;
}

int DownloadService::maxConcurrent() const
{
    return jobQueue().limit();
}

void DownloadService::setMaxConcurrent(int limit)
{
    jobQueue().setLimit(limit);
}

JobQueue &DownloadService::jobQueue() const
{
    return _jobs ? *_jobs : *_ownJobs;
}

QCoro::Task<std::shared_ptr<DownloadTask>> DownloadService::download(DownloadOptions options, QString outputDirectory,
                                                                     QString url, std::optional<VideoInfo> videoInfo)
{
    if (!QDir().mkpath(outputDirectory))
        throw PlainException(QStringLiteral("Cannot create the folder ") + outputDirectory);

    const std::optional<QString> tool = co_await _tools->ytDlpPath();
    if (!tool)
        throw PlainException(QStringLiteral("yt-dlp not found. Please install it from Settings."));

    if (!videoInfo) {
        try {
            videoInfo = co_await getVideoInfo(url);
        } catch (const std::exception &error) {
            // The download can go on without it; the task is then named after its template.
            Diagnostics::print("DownloadService.download", QStringLiteral("No video info: ") + ExceptionText::of(error));
        }
    }

    const QString outputTemplate = QDir(outputDirectory).filePath(QStringLiteral("%(title)s.%(ext)s"));
    auto task = std::make_shared<DownloadTask>(url, outputTemplate, options, videoInfo);
    _tasks.push_back(task);
    emit taskAdded(task);
    publish(task);
    // Waits (pending) for its turn among every tool run; the run goes on by itself once started.
    const QPointer<DownloadService> self(this);
    jobQueue().submit(task->id(), JobKind::download, [self, task] {
        if (self && task->status() == DownloadTaskStatus::pending)
            QCoro::Task<> execution = self->_executeDownload(task);
        else if (self)
            self->jobQueue().finish(task->id());
    });
    co_return task;
}

QCoro::Task<std::shared_ptr<DownloadTask>> DownloadService::downloadAudio(QString outputDirectory, QString url,
                                                                          std::optional<VideoInfo> videoInfo)
{
    // A named local: g++ 12 mishandles temporaries inside co_await expressions.
    const DownloadOptions audio = DownloadOptions::audioPreset();
    std::shared_ptr<DownloadTask> task = co_await download(audio, outputDirectory, url, videoInfo);
    co_return task;
}

QCoro::Task<> DownloadService::_executeDownload(std::shared_ptr<DownloadTask> task)
{
    const QPointer<DownloadService> self(this);
    const QPointer<JobQueue> jobs(&jobQueue());
    ++_runsUnderWay;
    const QString taskId = task->id();
    const auto ended = qScopeGuard([self, jobs, taskId] {
        if (self)
            self->_runEnded();
        // Its place goes to the next job once the tool has really ended.
        if (jobs)
            jobs->finish(taskId);
    });
    const DownloadWorkFolder folder = workFolderOf(*task);
    const DownloadSpaceWatch space(folder.path(), _diskMargin);
    const auto noted = RunLedger::hold(_ledger, taskId, folder.path());
    task->start();
    publish(task);
    jobs->attach(taskId, &_wrapper.processManager());

    // The outcome is told only once the tool has ended and its folder is gone: a listener that
    // stops at the outcome (`virelta`) finds nothing left behind.
    const auto outcome = std::make_shared<Outcome>();
    if (const std::optional<qint64> size = expectedSize(task->videoInfo(), task->options()))
        outcome->failure = space.refuse(*size); // before anything is written
    if (!outcome->failure && !folder.create())
        outcome->failure = QStringLiteral("Exception: Cannot create the folder ") + folder.path();
    // A body of unknown length prints no progress to react to: the free space is also looked at
    // while the tool runs.
    QTimer spaceCheck;
    spaceCheck.setInterval(kSpaceCheckInterval);
    connect(&spaceCheck, &QTimer::timeout, this, [this, task, outcome, &space] {
        if (outcome->failure || isFinished(task->status()))
            return;
        // A tool that has ended has written all it will; its outcome is on its way.
        const RunningProcess *process = _wrapper.processManager().getProcess(task->id());
        if (!process || process->hasExited())
            return;
        outcome->failure = space.check(task->progress().value_or(DownloadProgress()));
        if (outcome->failure)
            QCoro::Task<bool> stopping = _wrapper.cancel(task->id()); // the stream ends once it is gone
    });
    if (!outcome->failure) {
        spaceCheck.start();
        try {
            QCoro::AsyncGenerator<DownloadProgress> events = _wrapper.download(
                task->url(), folder.outputTemplate(), task->options(), taskId, folder.partsPath());
            auto it = co_await events.begin();
            while (it != events.end()) {
                if (!self)
                    co_return;
                // After a cancel nothing that was still on its way changes the task.
                std::optional<QString> stop;
                if (!isFinished(task->status()) && !outcome->failure)
                    stop = _apply(task, *it, space, *outcome);
                if (stop) {
                    // The tool is stopped; the stream ends once it is gone.
                    outcome->failure = stop;
                    co_await _wrapper.cancel(taskId);
                    if (!self)
                        co_return;
                }
                co_await ++it;
            }
        } catch (const ProcessStartException &error) {
            outcome->failure = QStringLiteral("ProcessStartException: ") + error.message();
        } catch (...) {
            outcome->failure = ExceptionText::of(std::current_exception());
        }
        spaceCheck.stop();
    }
    if (!self)
        co_return;
    if (isFinished(task->status())) {
        // Cancelled, and told so already. The process is gone now, so whatever it left goes too.
        folder.remove();
        co_return;
    }
    _finish(task, folder, space, *outcome);
}

std::optional<QString> DownloadService::_apply(const std::shared_ptr<DownloadTask> &task, const DownloadProgress &event,
                                               const DownloadSpaceWatch &space, Outcome &outcome)
{
    if (event.status == DownloadStatus::completed) {
        outcome.completed = event;
        return std::nullopt;
    }
    if (event.status == DownloadStatus::failed) {
        const bool hasError = event.error && !event.error->isEmpty();
        outcome.failure = hasError ? *event.error : QStringLiteral("Download failed");
        return std::nullopt;
    }
    task->setProgress(event);
    if (event.status == DownloadStatus::merging)
        task->setStatus(DownloadTaskStatus::processing);
    publish(task);
    // A file of a type that may not be delivered is refused as soon as the tool names it.
    if (event.filename) {
        if (std::optional<QString> refusal = DownloadFileTypes::refusal(*event.filename))
            return refusal;
    }
    return space.check(event);
}

void DownloadService::_finish(const std::shared_ptr<DownloadTask> &task, const DownloadWorkFolder &folder,
                              const DownloadSpaceWatch &space, Outcome outcome)
{
    if (!outcome.failure && outcome.completed) {
        outcome.failure = folder.refusedFile();
        if (!outcome.failure) {
            try {
                const std::optional<QString> file = folder.deliver(outcome.completed->filename);
                DownloadProgress last = *outcome.completed;
                last.filename = file;
                task->setProgress(last);
                if (file)
                    task->setFilePath(*file);
            } catch (const VireltaException &error) {
                outcome.failure = error.toString();
            }
        }
    }
    // The tool's "No space left on device" in the words every full disk gets (measured before
    // the folder's removal frees the space again).
    if (outcome.failure) {
        if (std::optional<QString> full = space.explain(*outcome.failure, task->progress()))
            outcome.failure = full;
    }
    folder.remove();
    if (outcome.failure)
        task->fail(*outcome.failure);
    else if (outcome.completed)
        task->setStatus(DownloadTaskStatus::completed);
    else
        task->cancel(); // the stream ends without an outcome only after a cancel
    publish(task);
}

std::optional<qint64> DownloadService::expectedSize(const std::optional<VideoInfo> &info,
                                                    const DownloadOptions &options)
{
    if (!info)
        return std::nullopt;
    const auto sizeOf = [](const DownloadFormat &format) {
        return format.filesize ? format.filesize : format.filesizeApprox;
    };
    if (!options.formatId) {
        // Which format a quality selects is yt-dlp's choice; only a single offer is certain.
        if (info->formats.size() == 1)
            return sizeOf(info->formats.front());
        return std::nullopt;
    }
    // "137+140": the parts are added up; any other selector is yt-dlp's to resolve.
    qint64 total = 0;
    const QStringList parts = options.formatId->split(QLatin1Char('+'));
    for (const QString &id : parts) {
        const auto it = std::find_if(info->formats.cbegin(), info->formats.cend(),
                                     [&id](const DownloadFormat &format) { return format.formatId == id; });
        if (it == info->formats.cend())
            return std::nullopt;
        const std::optional<qint64> size = sizeOf(*it);
        if (!size)
            return std::nullopt;
        total += *size;
    }
    return total;
}

void DownloadService::_runEnded()
{
    --_runsUnderWay;
    if (_runsUnderWay == 0) {
        const std::shared_ptr<OneShotEvent> settled = std::move(_settled);
        _settled.reset();
        if (settled)
            settled->fire();
    }
}

QCoro::Task<> DownloadService::runsEnded()
{
    if (_runsUnderWay == 0)
        co_return;
    if (!_settled)
        _settled = std::make_shared<OneShotEvent>();
    // Held here: the event outlives this wait even if the service goes first.
    const std::shared_ptr<OneShotEvent> settled = _settled;
    co_await *settled;
}

void DownloadService::markCancelled(const std::shared_ptr<DownloadTask> &task)
{
    task->cancel();
    // Its process has been stopped; the run removes the folder again once the process is gone.
    workFolderOf(*task).remove();
    publish(task);
}

QCoro::Task<bool> DownloadService::cancel(QString taskId)
{
    const std::shared_ptr<DownloadTask> task = this->task(taskId);
    if (!task || isFinished(task->status()))
        co_return false;
    if (task->status() == DownloadTaskStatus::pending) {
        // Still waiting for its turn.
        jobQueue().withdraw(taskId);
        markCancelled(task);
        co_return true;
    }
    const QPointer<DownloadService> self(this);
    const bool stopped = co_await _wrapper.cancel(taskId);
    if (self && stopped && !isFinished(task->status()))
        markCancelled(task);
    co_return stopped;
}

QCoro::Task<> DownloadService::cancelAll()
{
    // The waiting ones first, so that none of them starts when a running one ends.
    const std::vector<std::shared_ptr<DownloadTask>> tasks = _tasks;
    for (const std::shared_ptr<DownloadTask> &task : tasks) {
        if (task->status() == DownloadTaskStatus::pending) {
            jobQueue().withdraw(task->id());
            markCancelled(task);
        }
    }
    const QPointer<DownloadService> self(this);
    co_await _wrapper.cancelAll();
    if (!self)
        co_return;
    for (const std::shared_ptr<DownloadTask> &task : tasks) {
        if (task->isActive())
            markCancelled(task);
    }
}

QList<std::shared_ptr<DownloadTask>> DownloadService::tasks() const
{
    return QList<std::shared_ptr<DownloadTask>>(_tasks.cbegin(), _tasks.cend());
}

std::shared_ptr<DownloadTask> DownloadService::task(const QString &taskId) const
{
    const auto it = std::find_if(_tasks.cbegin(), _tasks.cend(), [&taskId](const auto &t) { return t->id() == taskId; });
    return it == _tasks.cend() ? nullptr : *it;
}

QList<std::shared_ptr<DownloadTask>> DownloadService::activeTasks() const
{
    QList<std::shared_ptr<DownloadTask>> result;
    for (const auto &task : _tasks) {
        if (task->isActive())
            result.append(task);
    }
    return result;
}

QList<std::shared_ptr<DownloadTask>> DownloadService::completedTasks() const
{
    QList<std::shared_ptr<DownloadTask>> result;
    for (const auto &task : _tasks) {
        if (task->status() == DownloadTaskStatus::completed)
            result.append(task);
    }
    return result;
}

bool DownloadService::removeTask(const QString &taskId)
{
    const auto it = std::find_if(_tasks.cbegin(), _tasks.cend(), [&taskId](const auto &t) { return t->id() == taskId; });
    if (it == _tasks.cend() || !isFinished((*it)->status()))
        return false;
    removeAt(static_cast<std::size_t>(it - _tasks.cbegin()));
    return true;
}

void DownloadService::clearCompletedTasks()
{
    for (std::size_t i = 0; i < _tasks.size();) {
        if (isFinished(_tasks[i]->status()))
            removeAt(i);
        else
            ++i;
    }
}

void DownloadService::removeAt(std::size_t index)
{
    const QString taskId = _tasks[index]->id();
    emit taskAboutToBeRemoved(taskId);
    _tasks.erase(_tasks.begin() + static_cast<std::ptrdiff_t>(index));
    _changes.forget(taskId);
    emit taskRemoved(taskId);
}

void DownloadService::publish(const std::shared_ptr<DownloadTask> &task)
{
    emit taskStream(task);
    _changes.note(task->id());
}

QCoro::Task<QString> DownloadService::openableFile(QString taskId)
{
    const auto reason = [](const char *text) {
        return PlainException(QCoreApplication::translate("DownloadService", text));
    };
    const std::shared_ptr<DownloadTask> task = this->task(taskId);
    if (!task || task->status() != DownloadTaskStatus::completed || !task->filePath() ||
        !QFileInfo(*task->filePath()).isFile())
        throw reason(QT_TRANSLATE_NOOP("DownloadService", "열 파일이 없습니다"));
    const QString path = *task->filePath();
    if (const std::optional<QString> refusal = DownloadFileTypes::refusal(path))
        throw PlainException(*refusal);
    if (!_probeCache)
        throw reason(QT_TRANSLATE_NOOP("DownloadService", "파일 형식을 확인할 수 없어 열지 않았습니다"));
    MediaInfo info;
    try {
        // Read afresh: a file downloaded again to the same name may keep the size and the
        // server's time of the one before, and the kept result would speak for that one.
        info = co_await _probeCache->probeFresh(path);
    } catch (const FFprobeException &error) {
        Diagnostics::print("DownloadService.openableFile", error.toString());
        if (error.message() == QLatin1String("FFprobe not found"))
            throw reason(QT_TRANSLATE_NOOP("DownloadService", "파일 형식을 확인할 수 없어 열지 않았습니다"));
        throw reason(QT_TRANSLATE_NOOP("DownloadService", "미디어 파일이 아니어서 열지 않았습니다"));
    } catch (const std::exception &error) {
        Diagnostics::print("DownloadService.openableFile", ExceptionText::of(error));
        throw reason(QT_TRANSLATE_NOOP("DownloadService", "파일 형식을 확인할 수 없어 열지 않았습니다"));
    }
    // ffprobe also reads plain text, as a subtitle (a desktop entry looks like lyrics) or as
    // terminal art ("tty"); neither is media to hand to a player.
    const bool video = info.video && info.video->codec != QLatin1String("ansi");
    if ((!video && !info.hasAudio()) || info.formatName == QLatin1String("tty"))
        throw reason(QT_TRANSLATE_NOOP("DownloadService", "미디어 파일이 아니어서 열지 않았습니다"));
    co_return path;
}
