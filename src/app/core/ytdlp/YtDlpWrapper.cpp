#include "core/ytdlp/YtDlpWrapper.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "core/ytdlp/YtDlpException.h"
#include "core/ytdlp/YtDlpOutputFileTracker.h"
#include "models/JsonFields.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr std::chrono::seconds kVersionTimeout{10};
constexpr std::chrono::seconds kInfoTimeout{120};

QString notAvailable()
{
    return QStringLiteral("yt-dlp is not available");
}

VideoInfo decodeInfo(const QString &output)
{
    try {
        return VideoInfo::fromYtDlpJson(JsonFields::parse(output));
    } catch (const VireltaException &error) {
        throw YtDlpException(QStringLiteral("Failed to parse video info: ") + error.toString());
    }
}

} // namespace

YtDlpWrapper::YtDlpWrapper(QObject *parent) : YtDlpWrapper(ToolLocator::standard(), parent) {}

YtDlpWrapper::YtDlpWrapper(ToolLocator &tools, QObject *parent) : QObject(parent), _tools(&tools) {}

YtDlpWrapper::~YtDlpWrapper() = default;

QStringList YtDlpWrapper::infoArguments(const QString &url)
{
    QStringList args;
    args << QStringLiteral("--ignore-config") << QStringLiteral("-j") << QStringLiteral("--no-download")
         << QStringLiteral("--no-warnings") << QStringLiteral("--") << url;
    return args;
}

QStringList YtDlpWrapper::downloadArguments(const QString &url, const QString &outputTemplate,
                                            const DownloadOptions &options, const QString &temporaryFolder)
{
    // The tool runs in the temporary folder, so a relative template would land there.
    const QString absoluteTemplate = QDir::current().absoluteFilePath(outputTemplate);
    QStringList args;
    args << QStringLiteral("--ignore-config") << QStringLiteral("--newline") << QStringLiteral("--progress");
    if (temporaryFolder.isEmpty()) {
        args << QStringLiteral("-o") << absoluteTemplate;
    } else {
        // yt-dlp applies its temporary path only to a template relative to its home path.
        const QFileInfo split(absoluteTemplate);
        args << QStringLiteral("-P") << QStringLiteral("home:") + split.path() << QStringLiteral("-P")
             << QStringLiteral("temp:") + QDir::current().absoluteFilePath(temporaryFolder) << QStringLiteral("-o")
             << split.fileName();
    }
    args << titleReplacements() << options.toYtDlpArgs() << QStringLiteral("--") << url;
    return args;
}

QStringList YtDlpWrapper::titleReplacements()
{
    // yt-dlp's file-name cleaning turns these one-byte characters into three-byte look-alikes
    // after a template has cut the title to a number of bytes ("%(title).160B"), which could push
    // a name past 255 bytes. Made beforehand, the same replacements leave nothing to widen.
    static const std::pair<const char *, const char *> kLookAlikes[] = {
        {"/", "\u29F8"}, {"\\\\", "\u29F9"}, {"\"", "\uFF02"},  {"\\*", "\uFF0A"}, {":", "\uFF1A"},
        {"<", "\uFF1C"}, {">", "\uFF1E"},    {"\\?", "\uFF1F"}, {"\\|", "\uFF5C"},
    };
    QStringList args;
    for (const auto &[pattern, replacement] : kLookAlikes)
        args << QStringLiteral("--replace-in-metadata") << QStringLiteral("title") << QString::fromLatin1(pattern)
             << QString::fromUtf8(replacement);
    return args;
}

void YtDlpWrapper::prepareRun()
{
    // Python buffers a piped standard output; unbuffered, progress lines arrive as they are printed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONUNBUFFERED"), QStringLiteral("1"));
    _processManager.setEnvironment(environment);
    _processManager.setWorkingDirectory(PlatformPaths::getTempDirectory());
}

QCoro::Task<> YtDlpWrapper::initialize()
{
    _ytDlpPath = co_await _tools->ytDlpPath();
    Diagnostics::print("YtDlpWrapper.initialize", QStringLiteral("yt-dlp path: ") + _ytDlpPath.value_or(QStringLiteral("null")));
    if (!_ytDlpPath)
        co_return;
    try {
        prepareRun();
    } catch (const std::exception &error) {
        Diagnostics::print("YtDlpWrapper.initialize", QStringLiteral("Version query skipped: ") + ExceptionText::of(error));
        co_return;
    }
    QStringList arguments;
    arguments << QStringLiteral("--version");
    const ProcessResult result = co_await _processManager.run(*_ytDlpPath, arguments, kVersionTimeout);
    if (result.exitCode == 0) {
        _version = result.stdout.trimmed();
        Diagnostics::print("YtDlpWrapper.initialize", QStringLiteral("yt-dlp version: ") + *_version);
    }
}

QCoro::Task<VideoInfo> YtDlpWrapper::getInfo(QString url)
{
    if (!_ytDlpPath)
        throw YtDlpException(notAvailable());
    try {
        prepareRun();
    } catch (const std::exception &error) {
        throw YtDlpException(QStringLiteral("Failed to get video info: ") + ExceptionText::of(error));
    }
    const ProcessResult result = co_await _processManager.run(*_ytDlpPath, infoArguments(url), kInfoTimeout);
    if (result.exitCode != 0)
        throw YtDlpException(QStringLiteral("Failed to get video info: ") + result.stderr);
    co_return decodeInfo(result.stdout);
}

void YtDlpWrapper::forget(const QString &taskId, const Subscription *subscription)
{
    // Only this download's entries: after a cancel they are gone already.
    const auto it = _subscriptions.find(taskId);
    if (it == _subscriptions.end() || it->second.get() != subscription)
        return;
    _subscriptions.erase(it);
    _parsers.erase(taskId);
}

QCoro::AsyncGenerator<DownloadProgress> YtDlpWrapper::download(QString url, QString outputTemplate,
                                                               DownloadOptions options, QString taskId,
                                                               QString temporaryFolder)
{
    constexpr const char *where = "YtDlpWrapper.download";
    if (!_ytDlpPath)
        throw YtDlpException(notAvailable());

    auto parser = std::make_shared<YtDlpProgressParser>();
    _parsers[taskId] = parser;
    auto subscription = std::make_shared<Subscription>();
    _subscriptions[taskId] = subscription;
    // From now on a cancel is carried out by the process runner even before the program exists.
    const ProcessManager::Reservation reservation = _processManager.reserve(taskId);

    // However the stream ends (its end, an error, a cancel, a listener that leaves), the entries go.
    const QPointer<YtDlpWrapper> self(this);
    struct Registration {
        QPointer<YtDlpWrapper> wrapper;
        QString taskId;
        const Subscription *subscription;
        ~Registration()
        {
            if (wrapper)
                wrapper->forget(taskId, subscription);
        }
    } registration{self, taskId, subscription.get()};

    QStringList arguments;
    std::optional<QString> setupError;
    try {
        prepareRun();
        arguments = downloadArguments(url, outputTemplate, options, temporaryFolder);
    } catch (const std::exception &error) {
        setupError = ExceptionText::of(error);
    }
    if (setupError) {
        forget(taskId, subscription.get());
        DownloadProgress failed;
        failed.status = DownloadStatus::failed;
        failed.error = setupError;
        co_yield failed;
        co_return;
    }

    Diagnostics::print(where, QStringLiteral("===== START ====="));
    Diagnostics::print(where, QStringLiteral("taskId: ") + taskId);
    QCoro::AsyncGenerator<ProcessLine> lines = _processManager.runWithStream(*_ytDlpPath, arguments, taskId);
    YtDlpOutputFileTracker outputFile;
    bool errorReported = false;
    std::optional<QString> reportedError;

    auto it = co_await lines.begin();
    while (it != lines.end()) {
        if (!self)
            co_return;
        // After a cancel nothing more is delivered, but the lines are read on until the process is
        // gone: the stream ends only when nothing writes the download's files any more.
        if (!subscription->cancelled) {
            const QString content = (*it).content;
            outputFile.feed(content);
            std::optional<DownloadProgress> event = parser->parseLine(content, taskId);
            if (event) {
                if (event->status == DownloadStatus::failed) {
                    errorReported = true;
                    if (event->error && !event->error->isEmpty())
                        reportedError = event->error;
                }
                DownloadProgress next = *event;
                co_yield next;
                if (!self)
                    co_return;
            }
        }
        co_await ++it;
    }
    if (!self || subscription->cancelled)
        co_return;

    // The finished process stays readable until the next turn of the event loop.
    const RunningProcess *process = _processManager.getProcess(taskId);
    const std::optional<int> exitCode = process ? process->exitCode() : std::nullopt;
    Diagnostics::print(where, QStringLiteral("exit code: %1").arg(exitCode.value_or(-1)));
    Diagnostics::print(where, QStringLiteral("===== END ====="));

    DownloadProgress last;
    if (errorReported || exitCode.value_or(0) != 0) {
        last.status = DownloadStatus::failed;
        last.error = reportedError.value_or(QStringLiteral("Download failed"));
    } else {
        last.progress = 1.0;
        last.status = DownloadStatus::completed;
        last.filename = outputFile.path();
    }
    forget(taskId, subscription.get());
    co_yield last;
}

QCoro::Task<bool> YtDlpWrapper::cancel(QString taskId)
{
    const auto it = _subscriptions.find(taskId);
    const RunningProcess *process = _processManager.getProcess(taskId);
    // A download whose tool has ended keeps its outcome: its last event is on its way.
    if (it != _subscriptions.end() && process && process->hasExited())
        co_return false;
    if (it != _subscriptions.end()) {
        it->second->cancelled = true;
        _subscriptions.erase(it);
        _parsers.erase(taskId);
    }
    // A program still starting is stopped by the process runner as soon as it exists. The
    // download's partial files are thrown away, so the stop is immediate.
    const bool stopped = co_await _processManager.killNow(taskId);
    Diagnostics::print("YtDlpWrapper.cancel", QStringLiteral("%1 stopped: %2").arg(taskId, stopped ? QStringLiteral("true") : QStringLiteral("false")));
    co_return stopped;
}

QCoro::Task<> YtDlpWrapper::cancelAll()
{
    QStringList taskIds;
    for (const auto &entry : _subscriptions)
        taskIds << entry.first;
    for (const QString &taskId : taskIds)
        co_await cancel(taskId);
}
