/*
 * Keeps the Download screen's input state and turns the user's actions into calls on
 * DownloadService. fetchVideoInfo and the start methods are coroutines: they copy the state they
 * need before awaiting, check through a QPointer afterwards that the provider still exists, and
 * keep failures as LiveText so the message is worded when it is read. Each change of state ends
 * with changed(), and the service's task events are forwarded to the same signal.
 */
#include "providers/DownloadProvider.h"

#include "core/FailureReason.h"
#include "services/DownloadService.h"

#include <QDir>
#include <QPointer>

DownloadProvider::DownloadProvider(DownloadService &downloadService, QObject *parent)
    : QObject(parent), _downloadService(downloadService), _outputDirectory(defaultOutputDirectory())
{
    // Queued, so changed() is emitted later from the event loop rather than from inside the
    // service's own emit.
    connect(&_downloadService, &DownloadService::taskStream, this, &DownloadProvider::changed, Qt::QueuedConnection);
    // Removals publish no task; the list still changes.
    connect(&_downloadService, &DownloadService::taskRemoved, this, &DownloadProvider::changed, Qt::QueuedConnection);
}

QString DownloadProvider::defaultOutputDirectory()
{
    QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        home = qEnvironmentVariable("USERPROFILE");
    if (home.isEmpty())
        return {};
    return QDir::cleanPath(home + QDir::separator() + QStringLiteral("Downloads"));
}

void DownloadProvider::setUrl(const QString &url)
{
    // A new address drops the old error, but the fetched information and the options stay until
    // the next fetch.
    _url = url;
    _errorMessage.reset();
    emit changed();
}

void DownloadProvider::_fail(LiveText message)
{
    _errorMessage = std::move(message);
    emit changed();
}

std::optional<QString> DownloadProvider::errorMessage() const
{
    // The text is produced now from the stored lambda, so it follows the language in force at this
    // call.
    return _errorMessage ? std::optional(_errorMessage->text()) : std::nullopt;
}

namespace {

// A failure about the address the user typed, whatever it looks like, in the user's words.
QString failureAt(const std::exception_ptr &error, const QString &url)
{
    FailureReason::Context context;
    context.address = url;
    return FailureReason::explain(error, context).headline;
}

} // namespace

QCoro::Task<> DownloadProvider::fetchVideoInfo()
{
    if (_url.isEmpty()) {
        _fail(LiveText([] { return tr("URL을 입력하세요"); }));
        co_return;
    }
    // Sets loading on and clears the old error and information, then emits once so the screen
    // shows the wait before the await begins.
    _isLoading = true;
    _errorMessage.reset();
    _videoInfo.reset();
    emit changed();
    // Copied so that a setUrl during the await changes neither the address fetched nor the one
    // named in the error.
    const QString url = _url;
    QPointer<DownloadProvider> self(this);
    std::optional<VideoInfo> info;
    std::exception_ptr failure;
    try {
        // Only std::exception is caught; the failure is kept so it can be explained later.
        info = co_await _downloadService.getVideoInfo(url);
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    // The provider may have been destroyed during the await; touching its members after that would
    // use freed memory.
    if (!self)
        co_return;
    if (info) {
        _videoInfo = std::move(info);
        // A format id picked from earlier information may not exist in the new information, so the
        // choice goes back to the quality.
        _options = _options.withoutFormatId();
    } else {
        // The failure and the address are captured by value, so the message can be worded again
        // later from the same facts.
        _errorMessage = LiveText([failure, url] { return tr("정보를 가져올 수 없습니다: %1").arg(failureAt(failure, url)); });
    }
    _isLoading = false;
    emit changed();
}

void DownloadProvider::selectFormat(const std::optional<QString> &formatId)
{
    _options = formatId ? _options.copyWith({.formatId = *formatId}) : _options.withoutFormatId();
    emit changed();
}

void DownloadProvider::setQuality(DownloadQuality quality)
{
    _options = _options.copyWith({.quality = quality});
    emit changed();
}

void DownloadProvider::setDownloadSubtitles(bool download)
{
    _options = _options.copyWith({.downloadSubtitles = download,
                                  .subtitleLanguages = QStringList() << QStringLiteral("ko") << QStringLiteral("en"),
                                  .embedSubtitles = true});
    emit changed();
}

void DownloadProvider::setEmbedThumbnail(bool embed)
{
    _options = _options.copyWith({.embedThumbnail = embed});
    emit changed();
}

void DownloadProvider::setOutputDirectory(const QString &path)
{
    _outputDirectory = path;
    emit changed();
}

QCoro::Task<std::shared_ptr<DownloadTask>> DownloadProvider::startDownload()
{
    if (_url.isEmpty()) {
        _fail(LiveText([] { return tr("URL을 입력하세요"); }));
        co_return std::shared_ptr<DownloadTask>();
    }
    if (_outputDirectory.isEmpty()) {
        _fail(LiveText([] { return tr("출력 폴더를 선택하세요"); }));
        co_return std::shared_ptr<DownloadTask>();
    }
    // startAudioDownload checks the same two fields but reports both with one combined message.
    co_return co_await _start(false);
}

QCoro::Task<std::shared_ptr<DownloadTask>> DownloadProvider::startAudioDownload()
{
    if (_url.isEmpty() || _outputDirectory.isEmpty()) {
        _fail(LiveText([] { return tr("URL과 출력 폴더를 확인하세요"); }));
        co_return std::shared_ptr<DownloadTask>();
    }
    co_return co_await _start(true);
}

QCoro::Task<std::shared_ptr<DownloadTask>> DownloadProvider::_start(bool audioOnly)
{
    // Takes a snapshot of the address, folder and information before the await; the options are
    // passed as they are when the call is made.
    const QString url = _url;
    const QString folder = _outputDirectory;
    const std::optional<VideoInfo> info = _videoInfo;
    QPointer<DownloadProvider> self(this);
    try {
        if (audioOnly) {
            QCoro::Task<std::shared_ptr<DownloadTask>> starting = _downloadService.downloadAudio(folder, url, info);
            // The audio path passes no download options, only the folder, the address and the
            // information.
            co_return co_await std::move(starting);
        }
        QCoro::Task<std::shared_ptr<DownloadTask>> starting = _downloadService.download(_options, folder, url, info);
        co_return co_await std::move(starting);
    } catch (const std::exception &) {
        // The self check keeps _fail off a destroyed provider. Either way a failed start returns a
        // null task.
        if (self)
            _fail(LiveText([failure = std::current_exception(), url] {
                return tr("다운로드 시작 실패: %1").arg(failureAt(failure, url));
            }));
    }
    co_return std::shared_ptr<DownloadTask>();
}

QCoro::Task<bool> DownloadProvider::cancelTask(QString taskId)
{
    const bool stopped = co_await _downloadService.cancelTask(taskId);
    co_return stopped;
}

QCoro::Task<> DownloadProvider::cancelAllTasks()
{
    co_await _downloadService.cancelAllTasks();
}

void DownloadProvider::clearCompletedTasks()
{
    _downloadService.clearCompletedTasks();
    emit changed();
}

// The task lists are read live from the service on every call; nothing is cached here.
QList<std::shared_ptr<DownloadTask>> DownloadProvider::allTasks() const
{
    return _downloadService.getAllTasks();
}

QList<std::shared_ptr<DownloadTask>> DownloadProvider::activeTasks() const
{
    return _downloadService.activeTasks();
}

QList<std::shared_ptr<DownloadTask>> DownloadProvider::completedTasks() const
{
    return _downloadService.completedTasks();
}
