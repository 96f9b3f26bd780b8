/*
 * Turns the download command line into download options, hands every address to the download
 * service and follows each resulting task to its outcome. optionsFrom refuses conflicting or
 * unknown values before the application context is opened with yt-dlp enabled. run asks the
 * service for one task per address in turn, then waits in finishRun and for the service's runs to
 * end. Task updates reach onTask, which moves bars and records finished tasks; interrupt cancels
 * every task, waits for cleanup and records all tasks itself, with record skipping any task
 * already ended.
 */
#include "DownloadCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "ProgressPrinter.h"

#include "core/FailureReason.h"
#include "core/ProgressText.h"
#include "models/DownloadQuality.h"
#include "services/DownloadService.h"

#include <QDir>

namespace {

const QString kOutputDir = QStringLiteral("output-dir");
const QString kAudio = QStringLiteral("audio");
const QString kFormat = QStringLiteral("format");
const QString kQuality = QStringLiteral("quality");
const QString kSubs = QStringLiteral("subs");
const QString kNoThumbnail = QStringLiteral("no-thumbnail");
const QString kJson = QStringLiteral("json");

// Lists the names of DownloadQualityInfo::kEntries in their table order, both in the help text and
// in the refusal of an unknown --quality.
QString qualityNames()
{
    QStringList names;
    for (const auto &entry : DownloadQualityInfo::kEntries)
        names << QString::fromLatin1(entry.name);
    return names.join(QStringLiteral(", "));
}

} // namespace

DownloadCommand::DownloadCommand(Console &console, QObject *parent) : BatchCommand(console, parent) {}

DownloadCommand::~DownloadCommand() = default;

QCoro::Task<int> DownloadCommand::run(QStringList words)
{
    CommandLine line(QStringLiteral("download"), tr("URL… [옵션]"),
                     tr("온라인 동영상을 yt-dlp로 내려받습니다. 주소마다 작업이 하나씩 만들어져 차례로 진행됩니다."));
    line.addArgument(QStringLiteral("URL…"), tr("동영상 페이지 주소"));
    line.addOption(QCommandLineOption(QStringList() << QStringLiteral("o") << kOutputDir,
                                      tr("저장할 폴더 (기본: 현재 폴더, 없으면 만듭니다)"), QStringLiteral("DIR")));
    line.addOption(QCommandLineOption(kAudio, tr("오디오만 MP3로 내려받습니다")));
    line.addOption(QCommandLineOption(kFormat, tr("정확한 포맷 ID (품질 선택보다 우선)"), QStringLiteral("ID")));
    line.addOption(QCommandLineOption(kQuality, tr("품질: ") + qualityNames() + tr(" (기본: best)"),
                                      QStringLiteral("Q")));
    line.addOption(QCommandLineOption(kSubs, tr("자막(ko, en)을 함께 내려받아 파일에 넣습니다")));
    line.addOption(QCommandLineOption(kNoThumbnail, tr("썸네일을 파일에 넣지 않습니다")));
    line.addOption(QCommandLineOption(kJson, tr("끝에 결과 요약을 JSON으로 씁니다")));
    if (!parse(line, words))
        co_return ExitCode::success;
    const QStringList urls = line.positional();
    // Checked here because, unlike convert, no input-file check follows.
    if (urls.isEmpty())
        throw UsageError(tr("내려받을 주소를 하나 이상 지정하세요"));
    const DownloadOptions options = optionsFrom(line);
    // A relative --output-dir is made absolute against the current folder at start; without the
    // option, "." gives the current folder itself.
    const QString outputDirectory = QDir::current().absoluteFilePath(line.value(kOutputDir).value_or(QStringLiteral(".")));
    openProgress(line.isSet(kJson));
    plan(urls);

    // Start-up finds yt-dlp and reads its version; ffmpeg and plugins are not needed here.
    AppStartup::Options startup = AppStartup::Options::buildOnly();
    startup.initializeDownloads = true;
    AppContext *app = co_await openContext(startup);
    if (!app)
        co_return ExitCode::failure;
    _service = app->downloadService;
    // Queued, so updates are handled from the event loop once the service's emit has returned.
    connect(_service, &DownloadService::taskStream, this, &DownloadCommand::onTask, Qt::QueuedConnection);

    // The service fetches each video's information itself.
    const std::optional<VideoInfo> noInfo;
    // Each address is awaited before the next, so a failure in one address is recorded and the
    // loop goes on with the rest.
    for (const QString &url : urls) {
        if (reported() || _interrupting)
            co_return ExitCode::failure; // interrupted while the tool was asked about this address
        std::shared_ptr<DownloadTask> task;
        try {
            task = co_await _service->download(options, outputDirectory, url, noInfo);
        } catch (...) {
            if (reported() || _interrupting)
                co_return ExitCode::failure; // the tool was stopped by an interrupt
            failedToStart(url, url, std::current_exception());
            continue;
        }
        _tasks.append(task);
        started(url, task->id(), task->title());
    }
    const int exitCode = co_await finishRun();
    // The program ends after this: every run must first have removed its work folder.
    co_await _service->runsEnded();
    co_return exitCode;
}

QCoro::Task<> DownloadCommand::interrupt()
{
    if (!_service || reported())
        co_return;
    _interrupting = true;
    // The cleanup is awaited before recording, so the outcomes are written only after partial
    // files are gone.
    co_await _service->cancelAllTasks();
    // Stopped tools leave their partial files until their runs have cleaned up.
    co_await _service->runsEnded();
    // The cancelled tasks' events are still on their way; their state is known now.
    for (const std::shared_ptr<DownloadTask> &task : _tasks)
        record(*task);
    reportNow();
}

DownloadOptions DownloadCommand::optionsFrom(const CommandLine &line) const
{
    const bool audio = line.isSet(kAudio);
    // --audio picks its own format, so a format, quality or subtitle choice is refused together
    // with it rather than silently ignored.
    if (audio && (line.isSet(kFormat) || line.isSet(kQuality) || line.isSet(kSubs)))
        throw UsageError(tr("--audio는 --format, --quality, --subs와 함께 쓸 수 없습니다"));
    DownloadOptions options = audio ? DownloadOptions::audioPreset() : DownloadOptions();
    if (const std::optional<QString> format = line.value(kFormat)) {
        // An ID of only spaces is refused, so a blank value never reaches the service as the
        // format to use.
        if (format->trimmed().isEmpty())
            throw CommandLine::refused(kFormat, *format, tr("빈 포맷 ID"));
        options.formatId = *format;
    }
    if (const std::optional<QString> quality = line.value(kQuality)) {
        // The name must match a table entry exactly, with no trimming or case folding, so "Best"
        // is refused while "best" is accepted.
        const auto entry = std::find_if(DownloadQualityInfo::kEntries.cbegin(), DownloadQualityInfo::kEntries.cend(),
                                        [&quality](const auto &e) { return *quality == QLatin1String(e.name); });
        if (entry == DownloadQualityInfo::kEntries.cend())
            throw CommandLine::refused(kQuality, *quality, tr("가능한 값: ") + qualityNames());
        options.quality = entry->quality;
    }
    // As the download screen's switch does: subtitles in Korean and English, put into the file.
    if (line.isSet(kSubs))
        options = options.copyWith({.downloadSubtitles = true,
                                    .subtitleLanguages = QStringList() << QStringLiteral("ko") << QStringLiteral("en"),
                                    .embedSubtitles = true});
    if (line.isSet(kNoThumbnail))
        options.embedThumbnail = false;
    return options;
}

void DownloadCommand::onTask(const std::shared_ptr<DownloadTask> &task)
{
    if (hasEnded(task->id()))
        return;
    // The label follows the title, which the service may learn only after fetching the video's
    // information.
    printer()->setLabel(task->id(), task->title());
    switch (task->status()) {
    case DownloadTaskStatus::pending:
    case DownloadTaskStatus::fetching:
        break;
    case DownloadTaskStatus::downloading:
        // Without progress data the bar gets no fraction, only the text.
        printer()->update(task->id(), task->progress() ? std::optional<double>(task->progress()->progress) : std::nullopt,
                          ProgressText::download(*task));
        break;
    case DownloadTaskStatus::processing:
        // Post-processing reports no fraction, so the bar shows only the text.
        printer()->update(task->id(), std::nullopt, ProgressText::download(*task));
        break;
    case DownloadTaskStatus::completed:
    case DownloadTaskStatus::failed:
    case DownloadTaskStatus::cancelled:
        // While an interrupt cancels, it records every task once the service is done.
        if (!_interrupting)
            record(*task);
        break;
    }
}

void DownloadCommand::record(const DownloadTask &task)
{
    // Guards against a second outcome when onTask has already recorded a task that interrupt later
    // goes over again.
    if (hasEnded(task.id()))
        return;
    switch (task.status()) {
    case DownloadTaskStatus::completed:
        finished(task.id(), TaskOutcome::completed(task.url(), task.title(), task.filePath()));
        break;
    case DownloadTaskStatus::failed:
        // reasonAfter combines the explained error with the task's title.
        finished(task.id(), TaskOutcome::failed(task.url(), task.title(),
                                                FailureReason::reasonAfter(
                                                    FailureReason::explain(task.error().value_or(QStringLiteral("Download failed")),
                                                                           FailureReason::contextOf(task.url(), task.outputPath())),
                                                    task.title())));
        break;
    default:
        finished(task.id(), TaskOutcome::cancelled(task.url(), task.title()));
        break;
    }
}
