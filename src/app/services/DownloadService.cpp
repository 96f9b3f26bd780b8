#include "services/DownloadService.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/VireltaException.h"
#include "core/process/ToolLocator.h"
#include "core/process/PlatformPaths.h"
#include "services/DownloadWorkFolder.h"
#include "services/JobQueue.h"
#include "services/RunLedger.h"
#include "models/Limits.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>

namespace {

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
            --self->_runsUnderWay;
        // Its place goes to the next job once the tool has really ended.
        if (jobs)
            jobs->finish(taskId);
    });
    const DownloadWorkFolder folder = workFolderOf(*task);
    const auto noted = RunLedger::hold(_ledger, taskId, folder.path());
    task->start();
    publish(task);
    jobs->attach(taskId, &_wrapper.processManager());

    std::optional<QString> failure;
    if (!folder.create()) {
        failure = QStringLiteral("Exception: Cannot create the folder ") + folder.path();
    } else {
        try {
            QCoro::AsyncGenerator<DownloadProgress> events = _wrapper.download(
                task->url(), folder.outputTemplate(), task->options(), taskId, folder.partsPath());
            auto it = co_await events.begin();
            while (it != events.end()) {
                if (!self)
                    co_return;
                // After a cancel nothing that was still on its way changes the task.
                if (!isFinished(task->status()))
                    apply(task, *it, folder);
                co_await ++it;
            }
        } catch (const ProcessStartException &error) {
            failure = QStringLiteral("ProcessStartException: ") + error.message();
        } catch (...) {
            failure = ExceptionText::of(std::current_exception());
        }
    }
    if (!self)
        co_return;
    if (failure && !isFinished(task->status())) {
        task->fail(*failure);
        publish(task);
    }
    // The stream ends without an outcome only after a cancel.
    if (task->isActive())
        markCancelled(task);
    // The process is gone: whatever it left is not the user's.
    folder.remove();
}

void DownloadService::apply(const std::shared_ptr<DownloadTask> &task, const DownloadProgress &event,
                            const DownloadWorkFolder &folder)
{
    task->setProgress(event);
    if (event.status == DownloadStatus::merging)
        task->setStatus(DownloadTaskStatus::processing);
    publish(task);
    if (event.status == DownloadStatus::completed) {
        try {
            const std::optional<QString> file = folder.deliver(event.filename);
            DownloadProgress last = event;
            last.filename = file;
            task->setProgress(last);
            if (file)
                task->setFilePath(*file);
            task->setStatus(DownloadTaskStatus::completed);
        } catch (const VireltaException &error) {
            task->fail(error.toString());
        }
        publish(task);
    } else if (event.status == DownloadStatus::failed) {
        const bool hasError = event.error && !event.error->isEmpty();
        task->fail(hasError ? *event.error : QStringLiteral("Download failed"));
        publish(task);
    }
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
