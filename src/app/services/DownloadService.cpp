#include "services/DownloadService.h"

#include "core/Diagnostics.h"
#include "core/VireltaException.h"
#include "core/process/ToolLocator.h"

#include <QDir>
#include <QPointer>

namespace {

// The text form of a failure that ends a download stream.
QString describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const VireltaException &error) {
        // A program that could not start too: "ProcessStartException: {message}".
        return error.toString();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

DownloadService::DownloadService(QObject *parent) : DownloadService(ToolLocator::standard(), parent) {}

DownloadService::DownloadService(ToolLocator &tools, QObject *parent) : QObject(parent), _tools(&tools), _wrapper(tools)
{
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
            Diagnostics::print("DownloadService.download", QStringLiteral("No video info: ") + QString::fromUtf8(error.what()));
        }
    }

    const QString outputTemplate = QDir(outputDirectory).filePath(QStringLiteral("%(title)s.%(ext)s"));
    auto task = std::make_shared<DownloadTask>(url, outputTemplate, options, videoInfo);
    _tasks.push_back(task);
    publish(task);
    // Runs on by itself; everything it learns reaches listeners through taskStream.
    QCoro::Task<> running = _executeDownload(task);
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
    task->start();
    publish(task);

    std::exception_ptr failure;
    try {
        QCoro::AsyncGenerator<DownloadProgress> events =
            _wrapper.download(task->url(), task->outputPath(), task->options(), task->id());
        auto it = co_await events.begin();
        while (it != events.end()) {
            if (!self)
                co_return;
            const DownloadProgress event = *it;
            task->setProgress(event);
            if (event.status == DownloadStatus::merging)
                task->setStatus(DownloadTaskStatus::processing);
            publish(task);
            if (event.status == DownloadStatus::completed) {
                if (event.filename)
                    task->setFilePath(*event.filename);
                task->setStatus(DownloadTaskStatus::completed);
                publish(task);
            } else if (event.status == DownloadStatus::failed) {
                const bool hasError = event.error && !event.error->isEmpty();
                task->fail(hasError ? *event.error : QStringLiteral("Download failed"));
                publish(task);
            }
            co_await ++it;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) {
        task->fail(describe(failure));
        publish(task);
    }
}

QCoro::Task<bool> DownloadService::cancelTask(QString taskId)
{
    const std::shared_ptr<DownloadTask> task = find(taskId);
    if (!task)
        co_return false;
    const bool stopped = co_await _wrapper.cancel(taskId);
    if (stopped) {
        task->cancel();
        publish(task);
    }
    co_return stopped;
}

QCoro::Task<> DownloadService::cancelAllTasks()
{
    co_await _wrapper.cancelAll();
    for (const auto &task : _tasks) {
        if (task->isActive()) {
            task->cancel();
            publish(task);
        }
    }
}

QList<std::shared_ptr<DownloadTask>> DownloadService::getAllTasks() const
{
    return QList<std::shared_ptr<DownloadTask>>(_tasks.cbegin(), _tasks.cend());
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

void DownloadService::clearCompletedTasks()
{
    std::erase_if(_tasks, [](const std::shared_ptr<DownloadTask> &task) {
        const DownloadTaskStatus status = task->status();
        return status == DownloadTaskStatus::completed || status == DownloadTaskStatus::failed ||
               status == DownloadTaskStatus::cancelled;
    });
}

std::shared_ptr<DownloadTask> DownloadService::find(const QString &taskId) const
{
    for (const auto &task : _tasks) {
        if (task->id() == taskId)
            return task;
    }
    return nullptr;
}

void DownloadService::publish(const std::shared_ptr<DownloadTask> &task)
{
    emit taskStream(task);
}
