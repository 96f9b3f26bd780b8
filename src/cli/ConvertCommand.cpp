/*
 * Turns the convert command line into one set of conversion settings, makes one conversion task
 * per input file and runs them through the shared task queue, with progress and outcomes going
 * through the batch command's printer. settingsFrom checks and merges every option onto an
 * optional preset before the application context opens, so a bad option fails before anything
 * starts. run then probes all inputs ahead, enqueues each task as soon as it exists and waits in
 * finishRun. Queue updates reach onTask, which records tasks that end; interrupt sets
 * _interrupting, cancels the queue and records every task itself.
 */
#include "ConvertCommand.h"

#include "CommandLine.h"
#include "ExitCode.h"
#include "InputFiles.h"
#include "ProgressPrinter.h"

#include "core/Diagnostics.h"
#include "core/FailureReason.h"
#include "core/ProgressText.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "models/Limits.h"
#include "services/ConvertPreset.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "services/ConvertService.h"
#include "services/TargetSizeRefusedException.h"
#include "services/TaskQueueService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace {

const QString kPreset = QStringLiteral("preset");
const QString kContainer = QStringLiteral("container");
const QString kVideoCodec = QStringLiteral("video-codec");
const QString kCrf = QStringLiteral("crf");
const QString kVideoBitrate = QStringLiteral("video-bitrate");
const QString kTargetSize = QStringLiteral("target-size");
const QString kResolution = QStringLiteral("resolution");
const QString kSpeedPreset = QStringLiteral("speed-preset");
const QString kHwAccel = QStringLiteral("hw-accel");
const QString kTwoPass = QStringLiteral("two-pass");
const QString kAudioCodec = QStringLiteral("audio-codec");
const QString kAudioBitrate = QStringLiteral("audio-bitrate");
const QString kOutputDir = QStringLiteral("output-dir");
const QString kJobs = QStringLiteral("jobs");
const QString kJson = QStringLiteral("json");
const QString kOverwrite = QStringLiteral("overwrite");

// Audio encoders take 8 to 640 kbit/s (AC-3's ceiling).
constexpr qint64 kMinAudioBitrate = 8000;
// Both bounds are in bit/s, passed to rateValue for --audio-bitrate, so "192k" gives 192000,
// inside 8000 to 640000.
constexpr qint64 kMaxAudioBitrate = 640000;

const QString kAutoHardware = QStringLiteral("auto");

// The frame sizes the window offers by name, as the resize and resolution choices call them.
struct NamedResolution {
    const char *name;
    ResolutionPreset preset;
};
// Searched in this order by resolutionValue; a match returns the preset's frame size without the
// numeric checks below.
constexpr std::array<NamedResolution, 5> kNamedResolutions{{
    {"2160p", ResolutionPreset::uhd4k},
    {"1440p", ResolutionPreset::qhd},
    {"1080p", ResolutionPreset::fhd},
    {"720p", ResolutionPreset::hd},
    {"480p", ResolutionPreset::sd},
}};

// "1280x720" or a name of kNamedResolutions; each side even, within the frame limits.
std::optional<Resolution> resolutionValue(const CommandLine &line)
{
    const std::optional<QString> text = line.value(kResolution);
    if (!text)
        return std::nullopt;
    // Trimmed and lowered first, so " 1080P " matches "1080p" and "1280X720" splits like
    // "1280x720".
    const QString given = text->trimmed().toLower();
    for (const NamedResolution &named : kNamedResolutions) {
        if (given == QLatin1String(named.name))
            return Resolution::fromPreset(named.preset);
    }
    // "1280x720" gives the parts "1280" and "720"; "1280x720x2" gives three parts and is refused
    // by the size check below.
    const QStringList sides = given.split(QLatin1Char('x'));
    bool wide = false;
    bool high = false;
    // value() on a missing index yields an empty string, whose toInt fails, so "1280" alone leaves
    // high false rather than reading past the list.
    const int width = sides.value(0).toInt(&wide);
    const int height = sides.value(1).toInt(&high);
    // Odd sides are refused: "1281x720" fails here, because fits(1281) is false even when 1281
    // lies within the frame limits.
    const auto fits = [](int side) {
        return side >= Limits::kMinFrameSide && side <= Limits::kMaxFrameSide && side % 2 == 0;
    };
    if (sides.size() != 2 || !wide || !high || !fits(width) || !fits(height))
        throw CommandLine::refused(
            kResolution, *text,
            QCoreApplication::translate("ConvertCommand", "너비x높이 (각 %1부터 %2 사이의 짝수) 또는 2160p, 1440p, 1080p, 720p, 480p")
                .arg(Limits::kMinFrameSide)
                .arg(Limits::kMaxFrameSide));
    return Resolution{width, height};
}

} // namespace

namespace {

std::optional<HardwareAccel> hardwareValue(const CommandLine &line)
{
    const std::optional<QString> text = line.value(kHwAccel);
    if (!text)
        return std::nullopt;
    // "auto" is settled once ffmpeg's encoders have been tried (run); until then the processor.
    if (text->trimmed() == kAutoHardware)
        return HardwareAccel::none;
    // Any other text must name a HardwareAccel exactly as enumFromName accepts it; otherwise the
    // refusal lists the enum's names followed by "auto".
    if (const std::optional<HardwareAccel> named = enumFromName<HardwareAccel>(*text))
        return named;
    throw CommandLine::refused(kHwAccel, *text,
                               QCoreApplication::translate("ConvertCommand", "가능한 값: ") + CommandLine::choices<HardwareAccel>() +
                                   QStringLiteral(", ") + kAutoHardware);
}

} // namespace

ConvertCommand::ConvertCommand(Console &console, QObject *parent) : BatchCommand(console, parent) {}

ConvertCommand::~ConvertCommand() = default;

// Option errors throw before the context opens or any progress is shown, so a wrong value costs no
// probing. The order after that matters: the queue's signal is connected before the first task is
// enqueued, so no update is missed, and the hardware family is settled before any task is made, so
// every task gets the same settings.
QCoro::Task<int> ConvertCommand::run(QStringList words)
{
    CommandLine line(QStringLiteral("convert"), tr("FILE… [옵션]"),
                     tr("파일마다 변환 작업을 만들어 작업 큐로 실행합니다. 출력은 창에서와 같이 입력 옆에\n"
                                    "'{이름}_converted_{밀리초}.{확장자}'로 씁니다 (--output-dir이면 그 폴더에)."));
    line.addArgument(QStringLiteral("FILE…"), tr("변환할 미디어 파일"));
    line.addOption(QCommandLineOption(kPreset, tr("빠른 프리셋: ") + CommandLine::choices<ConvertPreset>(), QStringLiteral("NAME")));
    line.addOption(QCommandLineOption(kContainer, tr("출력 컨테이너: ") + CommandLine::choices<ContainerFormat>(), QStringLiteral("C")));
    line.addOption(QCommandLineOption(kVideoCodec, tr("비디오 코덱: ") + CommandLine::choices<VideoCodec>(), QStringLiteral("V")));
    line.addOption(QCommandLineOption(kCrf, tr("품질 CRF, 0(최고)부터 51"), QStringLiteral("N")));
    line.addOption(QCommandLineOption(kVideoBitrate,
                                      tr("비디오 비트레이트, 예: 2500k, 2.5M 또는 2500000 (100k부터 500M)"),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(
        kTargetSize, tr("목표 파일 크기(MB), 0.1부터 100000, 예: 25 또는 8.5"), QStringLiteral("MB")));
    line.addOption(QCommandLineOption(
        kResolution, tr("출력 해상도: 너비x높이 (예: 1280x720) 또는 2160p, 1440p, 1080p, 720p, 480p"),
        QStringLiteral("R")));
    line.addOption(QCommandLineOption(
        kSpeedPreset, tr("인코딩 속도: ") + CommandLine::choices<EncodingPreset>(), QStringLiteral("P")));
    line.addOption(QCommandLineOption(kHwAccel,
                                      tr("하드웨어 가속: ") + CommandLine::choices<HardwareAccel>() +
                                          QStringLiteral(", ") + kAutoHardware,
                                      QStringLiteral("H")));
    line.addOption(
        QCommandLineOption(kTwoPass, tr("2패스 인코딩 (비트레이트·목표 크기에서 더 정확한 크기)")));
    line.addOption(QCommandLineOption(kAudioCodec, tr("오디오 코덱: ") + CommandLine::choices<AudioCodec>(), QStringLiteral("A")));
    line.addOption(QCommandLineOption(kAudioBitrate, tr("오디오 비트레이트, 예: 192k 또는 192000"), QStringLiteral("N")));
    line.addOption(QCommandLineOption(QStringList() << QStringLiteral("o") << kOutputDir,
                                      tr("출력 폴더 (없으면 만듭니다)"), QStringLiteral("DIR")));
    line.addOption(QCommandLineOption(kJobs, tr("동시에 실행할 작업 수, 1부터 8 (기본: 설정의 동시 작업 수)"),
                                      QStringLiteral("N")));
    line.addOption(QCommandLineOption(kOverwrite, tr("출력 파일이 이미 있으면 바꿉니다 (없으면 그 파일은 거부합니다)")));
    line.addOption(QCommandLineOption(kJson, tr("끝에 결과 요약을 JSON으로 씁니다")));
    // A false result from parse ends the command here with success, before any setting is read.
    if (!parse(line, words))
        co_return ExitCode::success;
    const bool overwrite = line.isSet(kOverwrite);

    ConvertSettings settings = settingsFrom(line);
    const std::optional<int> jobs = line.intValue(kJobs, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks);
    const std::optional<QString> outputDirectory = line.value(kOutputDir);
    // A path that does not exist yet is allowed; only an existing non-folder is refused.
    if (outputDirectory && QFileInfo(*outputDirectory).exists() && !QFileInfo(*outputDirectory).isDir())
        throw CommandLine::refused(kOutputDir, *outputDirectory, tr("폴더가 아닌 파일입니다"));
    const QStringList inputs = line.positional();
    InputFiles::requireExisting(inputs, tr("변환할 파일"));
    openProgress(line.isSet(kJson));
    plan(inputs);

    // ffmpeg is looked up at each conversion; nothing here needs plugins or yt-dlp.
    AppContext *app = co_await openContext(AppStartup::Options::buildOnlyProbing(inputs.size()));
    if (!app)
        co_return ExitCode::failure;
    _convertService = app->convertService;
    _queue = app->taskQueue;
    // The settings' limit applies unless --jobs names one for this run.
    if (jobs)
        _queue->setMaxConcurrent(*jobs);
    // Queued, so onTask runs from the event loop after the queue's emit has returned, never inside
    // the queue's own call.
    connect(_queue, &TaskQueueService::taskUpdateStream, this, &ConvertCommand::onTask, Qt::QueuedConnection);
    // "--hw-accel auto": the first family whose test encode works here, else the processor.
    if (settings.videoSettings && line.value(kHwAccel).value_or(QString()).trimmed() == kAutoHardware) {
        // The awaitable is kept in a local and moved into co_await; the first family of the
        // returned list wins, and an empty list leaves the processor chosen by hardwareValue.
        auto checking = app->ffmpeg->hardwareCheck().verifiedFamilies();
        const QList<HardwareAccel> families = co_await std::move(checking);
        if (!families.isEmpty()) {
            VideoSettings::Changes hardware;
            hardware.hwAccel = families.first();
            settings.videoSettings = settings.videoSettings->copyWith(hardware);
        }
    }
    // What every task of this run is made with, for --verbose.
    Diagnostics::print("ConvertCommand.run",
                       QStringLiteral("Settings: ") + QString::fromStdString(settings.toJson().dump()));

    // Each task joins the queue as soon as it exists, so the first conversions run while the
    // later files are still being probed; the probes run side by side from the start, and each
    // task takes its file's result from the shared cache.
    const std::vector<QCoro::Task<MediaInfo>> probes = InputFiles::probeAhead(*app->probeCache, inputs);
    for (const QString &input : inputs) {
        // Checked at the top of each file because the await below can last long enough for an
        // interrupt to arrive.
        if (reported() || _interrupting)
            co_return ExitCode::failure; // interrupted while a file was being probed
        std::shared_ptr<ConvertTask> task;
        try {
            std::optional<QString> outputPath;
            if (outputDirectory)
                outputPath = QDir(*outputDirectory).filePath(ConvertService::outputFileName(input, settings));
            // The clash check is possible only when --output-dir fixes the path here; without it
            // the service picks the path and this check is skipped.
            if (outputPath && !overwrite && QFileInfo(*outputPath).exists())
                throw UsageError(tr("출력 파일이 이미 있습니다: %1 (바꾸려면 --overwrite를 지정하세요)").arg(*outputPath));
            task = co_await _convertService->createTask(input, outputPath, settings, overwrite);
        } catch (const TargetSizeRefusedException &) {
            // A target size the file cannot be brought to is a wrong value on the command line.
            _targetRefused = true;
            // Counted as a failed start like any other error, but the flag later turns a failed
            // run's exit status into usage.
            failedToStart(input, QFileInfo(input).fileName(), std::current_exception());
            continue;
        } catch (...) {
            // An exception caused by the interrupt's cancelWaiting ends the run without recording
            // the file as a failure.
            if (reported() || _interrupting)
                co_return ExitCode::failure; // the probe was stopped by an interrupt
            failedToStart(input, QFileInfo(input).fileName(), std::current_exception());
            continue;
        }
        if (reported() || _interrupting)
            co_return ExitCode::failure; // an interrupt came while the file was probed
        _tasks.append(task);
        started(input, task->id(), task->inputFileName());
        // Every task shows a bar at 0 before it is enqueued, so a file waiting behind --jobs is
        // still visible.
        printer()->update(task->id(), 0.0, tr("대기 중"));
        _queue->enqueue(task);
    }
    const int code = co_await finishRun();
    // Example: three files, one refused for its target size; if finishRun returns failure, the
    // exit status becomes usage, while any other code from finishRun is returned as it is.
    co_return _targetRefused && code == ExitCode::failure ? ExitCode::usage : code;
}

QCoro::Task<> ConvertCommand::interrupt()
{
    // Nothing to stop before the context has opened, and nothing more to do once the report has
    // been written.
    if (!_queue || reported())
        co_return;
    // Set first so onTask stops recording tasks whose cancelled states arrive while the loop below
    // records them all.
    _interrupting = true;
    // Files not yet probed will not be; waiting tasks are dropped, running ones stopped (the
    // ffmpeg runner removes their outputs).
    context()->probeCache->cancelWaiting();
    // Waiting probes are cancelled before the queue, so no new task is made from a probe while the
    // queue is being emptied.
    co_await _queue->cancelAll();
    // After cancelAll has been awaited, each task's status is final, so every task made gets
    // exactly one outcome here.
    for (const std::shared_ptr<ConvertTask> &task : _tasks)
        record(*task);
    reportNow();
}

ConvertSettings ConvertCommand::settingsFrom(const CommandLine &line)
{
    const std::optional<ConvertPreset> preset = line.enumValue<ConvertPreset>(kPreset);
    // The preset gives the base settings, or the defaults without one; every option below only
    // changes what it names.
    ConvertSettings settings = preset ? toSettings(*preset) : ConvertSettings();
    ConvertSettings::Changes changes;
    changes.outputFormat = line.enumValue<ContainerFormat>(kContainer);

    const std::optional<VideoCodec> videoCodec = line.enumValue<VideoCodec>(kVideoCodec);
    const std::optional<int> crf = line.intValue(kCrf, Limits::kMinCrf, Limits::kMaxCrf);
    const std::optional<qint64> bitrate = line.rateValue(kVideoBitrate, Limits::kMinVideoBitrate,
                                                         Limits::kMaxVideoBitrate, QStringLiteral("2500k, 2.5M"));
    const std::optional<double> targetSize =
        line.realValue(kTargetSize, Limits::kMinTargetSizeMb, Limits::kMaxTargetSizeMb);
    const std::optional<Resolution> resolution = resolutionValue(line);
    const std::optional<EncodingPreset> speedPreset = line.enumValue<EncodingPreset>(kSpeedPreset);
    const std::optional<HardwareAccel> hwAccel = hardwareValue(line);
    const bool twoPass = line.isSet(kTwoPass);

    // One way of steering the quality at a time.
    QStringList qualityOptions;
    // Example: "--crf 20 --target-size 8" collects "--crf" and "--target-size" and ends in one
    // usage error naming both.
    for (const QString &name : {kCrf, kVideoBitrate, kTargetSize}) {
        if (line.isSet(name))
            qualityOptions << QStringLiteral("--") + name;
    }
    if (qualityOptions.size() > 1)
        throw UsageError(
            qualityOptions.join(QStringLiteral(", ")) +
            tr(": 품질은 한 가지로만 정할 수 있습니다 (--crf, --video-bitrate, --target-size 중 하나)"));

    std::optional<QString> videoOption;
    // The first video option set, in this fixed order, is the one named in the error below when
    // the output has no video.
    for (const QString &name : {kCrf, kVideoBitrate, kTargetSize, kResolution, kSpeedPreset, kHwAccel, kTwoPass}) {
        if (line.isSet(name)) {
            videoOption = name;
            break;
        }
    }
    // The container given on the command line wins over the preset's, so "--container" with an
    // audio-only format makes any video option meaningless.
    const ContainerFormat container = changes.outputFormat.value_or(settings.outputFormat);
    if (videoOption && !videoCodec && (!settings.videoSettings || isAudioOnly(container))) {
        // An audio-only preset or container has no video settings; naming a video codec brings video back.
        const QString why = tr("비디오가 없는 출력입니다; --video-codec도 지정하세요");
        // --two-pass takes no value, so it gets a plain message instead of the option-and-value
        // refusal.
        if (*videoOption == kTwoPass)
            throw UsageError(QStringLiteral("--%1: %2").arg(kTwoPass, why));
        throw CommandLine::refused(*videoOption, line.value(*videoOption).value_or(QString()), why);
    }
    if (videoCodec || videoOption) {
        VideoSettings::Changes video;
        video.codec = videoCodec;
        // At most one of the three is set here, since more than one was refused above; with none,
        // the base quality mode stays.
        if (crf) {
            video.qualityMode = QualityMode::crf;
            video.crf = crf;
        } else if (bitrate) {
            video.qualityMode = QualityMode::bitrate;
            video.bitrate = bitrate;
        } else if (targetSize) {
            video.qualityMode = QualityMode::targetSize;
            video.targetSizeMb = targetSize;
        }
        if (resolution)
            video.resolution = std::optional<Resolution>(*resolution);
        video.preset = speedPreset;
        video.hwAccel = hwAccel;
        // standard() is reached only when --video-codec was given, because any other video option
        // without video settings was refused above.
        VideoSettings chosen = settings.videoSettings.value_or(VideoSettings::standard()).copyWith(video);
        // copyWith carries two-pass over; the option only turns it on.
        if (twoPass)
            chosen.twoPass = true;
        changes.videoSettings = chosen;
    }

    AudioSettings::Changes audio;
    audio.codec = line.enumValue<AudioCodec>(kAudioCodec);
    audio.bitrate = line.rateValue(kAudioBitrate, kMinAudioBitrate, kMaxAudioBitrate);
    // Audio settings change only when an audio option was given; otherwise the preset's audio
    // stays as it is.
    if (audio.codec || audio.bitrate)
        changes.audioSettings = settings.audioSettings.copyWith(audio);
    return settings.copyWith(changes);
}

void ConvertCommand::onTask(const std::shared_ptr<ConvertTask> &task)
{
    // A task already recorded, for instance by interrupt, ignores any late update.
    if (hasEnded(task->id()))
        return;
    const TaskStatus status = task->status();
    // Running and paused tasks move their bars; waiting and other states leave the bar at its last
    // value.
    if (status == TaskStatus::running || status == TaskStatus::paused)
        printer()->update(task->id(), task->progress(), ProgressText::conversion(*task));
    else if (!_interrupting && (status == TaskStatus::completed || status == TaskStatus::failed || status == TaskStatus::cancelled))
        record(*task);
}

void ConvertCommand::record(const ConvertTask &task)
{
    switch (task.status()) {
    case TaskStatus::completed:
        finished(task.id(), TaskOutcome::completed(task.inputPath(), task.inputFileName(), task.outputPath()));
        break;
    case TaskStatus::failed:
        // The task's own error text, or a fixed fallback, is explained with the input and output
        // paths so the reason points at the file involved.
        finished(task.id(), TaskOutcome::failed(task.inputPath(), task.inputFileName(),
                                                FailureReason::explain(task.errorMessage().value_or(QStringLiteral("Conversion failed")),
                                                                       FailureReason::contextOf(task.inputPath(), task.outputPath()))
                                                    .reason));
        break;
    default:
        // A task still waiting in the queue when the run was stopped never began.
        finished(task.id(), task.startedAt() ? TaskOutcome::cancelled(task.inputPath(), task.inputFileName())
                                             : TaskOutcome::notStarted(task.inputPath(), task.inputFileName()));
        break;
    }
}
