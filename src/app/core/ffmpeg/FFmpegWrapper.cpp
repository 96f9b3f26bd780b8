/*
 * Drives ffmpeg for conversion tasks: it locates the binary, reads its version and hardware
 * capabilities, and streams each conversion's progress from an async generator. convert() checks
 * the input, claims a part file beside the target, plans any target size and checks disk space,
 * then drives _encode(), which runs one or more FFmpegRun passes and size refits. A failed
 * hardware encode is retried once in software. A result is probed before OutputFile commits it.
 * _partialOutputs and _stopRequested, keyed by task id, are shared with cancel(), cancelAll() and
 * _discardPartialOutput(), and QPointer guards detect when the wrapper is destroyed across an
 * await.
 */
#include "core/ffmpeg/FFmpegWrapper.h"

#include "core/Diagnostics.h"
#include "core/DiskSpace.h"
#include "core/ExceptionText.h"
#include "core/OutputFile.h"
#include "core/PathEncoding.h"
#include "core/ffmpeg/FFmpegCommandBuilder.h"
#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegException.h"
#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/ffmpeg/FFmpegRun.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "core/ffmpeg/OutputSizeEstimate.h"
#include "core/ffmpeg/ResultCheck.h"
#include "core/process/ToolLocator.h"

#include "core/process/PlatformPaths.h"
#include "models/SizeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QPointer>
#include <QRegularExpression>

namespace {

constexpr const char *kConvert = "FFmpegWrapper.convert";

void say(const QString &text)
{
    Diagnostics::print(kConvert, text);
}

bool isFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

FFmpegException notFound()
{
    return FFmpegException(QStringLiteral("FFmpeg not found"), FFmpegErrorCode::binaryNotFound);
}

} // namespace

FFmpegWrapper::FFmpegWrapper(QObject *parent) : FFmpegWrapper(ToolLocator::standard(), parent) {}

// Probing and hardware detection each get their own ProcessManager, so killAll() on
// _processManager reaches only processes started for conversions.
FFmpegWrapper::FFmpegWrapper(ToolLocator &tools, QObject *parent)
    : QObject(parent),
      _tools(&tools),
      _processManager(std::make_unique<ProcessManager>()),
      _ffprobe(std::make_unique<ProcessManager>(), &tools),
      _hardwareDetector(std::make_unique<ProcessManager>(), &tools),
      _hardwareCheck(tools)
{
}

FFmpegWrapper::~FFmpegWrapper() = default;

// Throws binaryNotFound when no path is found. The version result is discarded here, but
// getVersion() still throws when ffmpeg exits non-zero, so a binary that cannot run stops
// initialization.
QCoro::Task<> FFmpegWrapper::initialize()
{
    _ffmpegPath = co_await _tools->ffmpegPath();
    if (!_ffmpegPath)
        throw notFound();
    co_await getVersion();
    _capabilities = co_await _hardwareDetector.detect();
    co_await _ffprobe.initialize();
}

QCoro::Task<FFmpegVersion> FFmpegWrapper::getVersion()
{
    // Falls back to looking up the path when initialize() has not stored one yet.
    std::optional<QString> path = _ffmpegPath;
    if (!path)
        path = co_await _tools->ffmpegPath();
    if (!path)
        throw notFound();
    QStringList arguments;
    arguments << QStringLiteral("-version");
    const ProcessResult result = co_await _processManager->run(*path, arguments, kVersionTimeout);
    if (result.exitCode != 0)
        throw FFmpegException(QStringLiteral("Failed to get FFmpeg version"), std::nullopt, result.stderr);

    // Only the first line that starts with "ffmpeg version" is examined. The first run of
    // non-space characters after the phrase becomes the version; without one, the version stays
    // "unknown".
    static const QRegularExpression versionPattern(QStringLiteral("ffmpeg version (\\S+)"));
    FFmpegVersion version{QStringLiteral("unknown")};
    for (const QString &line : result.stdout.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("ffmpeg version")))
            continue;
        const QRegularExpressionMatch match = versionPattern.match(line);
        if (match.hasMatch())
            version.version = match.captured(1);
        break;
    }
    co_return version;
}

QCoro::AsyncGenerator<ConvertProgress> FFmpegWrapper::convert(std::shared_ptr<ConvertTask> task)
{
    say(QStringLiteral("========== START =========="));
    say(QStringLiteral("Task ID: ") + task->id());
    say(QStringLiteral("Input: ") + task->inputPath());
    say(QStringLiteral("Output: ") + task->outputPath());

    // From now on a cancel of this run is remembered by the process runner until ffmpeg exists.
    const ProcessManager::Reservation claim = _processManager->reserve(task->id());
    _stopRequested.remove(task->id());
    // After each co_await the wrapper may be gone; self is then null and members must not be
    // touched.
    const QPointer<FFmpegWrapper> self(this);

    std::optional<QString> ffmpegPath = _ffmpegPath;
    if (!ffmpegPath)
        ffmpegPath = co_await _tools->ffmpegPath();
    if (!ffmpegPath) {
        say(QStringLiteral("ERROR: FFmpeg not found!"));
        throw notFound();
    }
    if (!isFile(task->inputPath())) {
        // A missing input whose name is not valid UTF-8 gets its own message, but both cases use
        // the inputNotFound code.
        if (PathEncoding::namesUnreadableFile(task->inputPath())) {
            say(QStringLiteral("ERROR: Input file name is not UTF-8!"));
            throw FFmpegException(QStringLiteral("Input file name is not UTF-8"), FFmpegErrorCode::inputNotFound,
                                  task->inputPath());
        }
        say(QStringLiteral("ERROR: Input file not found!"));
        throw FFmpegException(QStringLiteral("Input file not found"), FFmpegErrorCode::inputNotFound,
                              task->inputPath());
    }

    const std::chrono::microseconds totalDuration = task->mediaInfo().duration;
    FFmpegProgressParser parser(task->id(), totalDuration);
    // ffmpeg writes beside the target under a temporary name; the target is only ever replaced
    // by a finished result, and only when the task allows it.
    OutputFile output(task->outputPath(), task->id(), task->overwrite());
    QStringList inputs;
    inputs << task->inputPath();
    // Every later check runs only while no refusal is set, so the first refusal wins.
    std::optional<QString> refusal = output.claim(inputs);
    // A target size that cannot be met is refused before anything is encoded.
    std::optional<TargetSizePlan> target;
    if (!refusal && TargetSizePlan::applies(task->settings())) {
        const AudioSettings &audio = task->settings().audioSettings;
        std::optional<qint64> copiedAudio;
        // Copied audio keeps its size, so it is measured with ffprobe and passed to the plan. This
        // happens only when audio is copied, not removed, and the input has audio.
        if ((audio.copyStream || audio.codec == AudioCodec::copy) && !audio.removeAudio &&
            task->mediaInfo().hasAudio()) {
            auto measuring = _ffprobe.audioBytes(task->inputPath());
            copiedAudio = co_await std::move(measuring);
            // If the wrapper went away during the measurement, the generator ends without any
            // final event.
            if (!self)
                co_return;
        }
        target = TargetSizePlan::make(task->settings(), task->mediaInfo(), copiedAudio, _targetSizeAim);
        refusal = target->refusal();
        if (!refusal)
            say(QStringLiteral("Target size: %1 bytes, audio %2 bytes, video rate %3")
                    .arg(target->targetBytes())
                    .arg(target->audioBytes())
                    .arg(target->videoBitrate()));
    }
    // A size that can be told up front is checked against the disk before anything is written.
    if (!refusal) {
        const qint64 inputBytes = QFileInfo(task->inputPath()).size();
        // An empty estimate skips the disk check entirely.
        if (const std::optional<qint64> need =
                OutputSizeEstimate::forConversion(task->settings(), task->mediaInfo(), inputBytes))
            refusal = DiskSpace::refusal(output.target(), *need);
    }
    // Nothing has been written on this path, and the part path was never put into _partialOutputs,
    // so a single failed event is all that is needed.
    if (refusal) {
        say(QStringLiteral("ERROR: ") + *refusal);
        task->fail(*refusal);
        ConvertProgress failed = parser.failed();
        co_yield failed;
        co_return;
    }

    task->start();
    // Registering the part path is what lets cancel() set a stop flag for this task and delete the
    // half-written file.
    _partialOutputs.insert(task->id(), output.partPath());

    std::optional<ConvertProgress> finalEvent;
    std::optional<QString> runError;
    try {
        Encoding encoding;
        ConvertSettings settings = task->settings();
        double from = 0.0;
        // Runs at most twice. After a switch to software, hwAccel is none, so the retry condition
        // cannot hold again.
        for (;;) {
            auto events = _encode(task, *ffmpegPath, settings, target, output.partPath(), from, encoding);
            QCORO_FOREACH(const ConvertProgress &event, events) {
                ConvertProgress delivered = event;
                co_yield delivered;
            }
            // A hardware encoder that does not work here is replaced by the software one, once.
            const bool hardware = settings.videoSettings && !settings.videoSettings->copyStream &&
                                  settings.videoSettings->hwAccel != HardwareAccel::none;
            // Only a plain process failure is retried. A stop, a missed target, a write failure or
            // a stall ends the task as it is.
            if (self && hardware && !encoding.stopped && !encoding.missedTarget &&
                encoding.outcome.state == ProcessState::failed && !encoding.outcome.writeFailure &&
                !encoding.outcome.stalled) {
                say(QStringLiteral("Hardware encoder failed, converting in software: ") + encoding.outcome.errorText.trimmed());
                VideoSettings::Changes software;
                software.hwAccel = HardwareAccel::none;
                settings.videoSettings = settings.videoSettings->copyWith(software);
                task->setNotice(tr("하드웨어 인코더를 사용할 수 없어 소프트웨어로 변환했습니다"));
                // The software run resumes the bar from the task's current progress, and the fresh
                // Encoding drops the failed outcome.
                from = task->progress();
                encoding = Encoding();
                continue;
            }
            break;
        }
        const FFmpegRun::Outcome &outcome = encoding.outcome;
        say(QStringLiteral("Stream ended. Total lines: %1, Progress events: %2").arg(outcome.lineCount).arg(outcome.eventCount));
        // An empty state means the process was never registered or the runner went away.
        if (!self || encoding.stopped || !outcome.state) {
            // Stopped between runs, or the runner went away (it stopped ffmpeg): the run did not finish.
            task->cancel();
            finalEvent = parser.cancelled();
        } else if (encoding.missedTarget) {
            say(QStringLiteral("ERROR: ") + *encoding.missedTarget);
            task->fail(*encoding.missedTarget);
            finalEvent = parser.failed();
        } else {
            say(QStringLiteral("Process state: %1, exit code: %2").arg(toString(*outcome.state)).arg(outcome.exitCode.value_or(-1)));
            switch (*outcome.state) {
            // Three checks come before commit: the part file exists, no write-failure line was
            // seen, and a probe of the file passes ResultCheck against the input duration.
            // commit() can still return a reason of its own.
            case ProcessState::completed: {
                // Exit status 0 is not enough: a result is moved into place only once it is whole.
                std::optional<QString> reason;
                if (!QFileInfo::exists(output.partPath())) {
                    reason = FFmpegErrorParser::parseError(outcome.errorText)
                                 .value_or(QStringLiteral("Output file was not created"));
                } else if (outcome.writeFailure) {
                    reason = FFmpegErrorParser::parseError(outcome.errorText).value_or(*outcome.writeFailure);
                } else {
                    say(QStringLiteral("Output file size: %1 bytes").arg(QFileInfo(output.partPath()).size()));
                    auto checking = ResultCheck::verify(_probeResult(output.partPath()), totalDuration);
                    reason = co_await std::move(checking);
                    // The wrapper went away during the probe. The task counts as cancelled, and
                    // break leaves the switch with finalEvent set.
                    if (!self) {
                        task->cancel();
                        finalEvent = parser.cancelled();
                        break;
                    }
                }
                if (!reason)
                    reason = output.commit();
                if (reason) {
                    say(QStringLiteral("ERROR: ") + *reason);
                    task->fail(*reason);
                    finalEvent = parser.failed();
                    break;
                }
                task->complete();
                say(QStringLiteral("Task marked as completed"));
                finalEvent = parser.completed();
                break;
            }
            case ProcessState::cancelled:
                say(QStringLiteral("Process was cancelled"));
                task->cancel();
                finalEvent = parser.cancelled();
                break;
            case ProcessState::failed:
            // A process still reporting running after its stream ended is treated as a failure.
            case ProcessState::running: {
                const QString message =
                    FFmpegErrorParser::parseError(outcome.errorText).value_or(QStringLiteral("Conversion failed"));
                say(QStringLiteral("ERROR: Process failed. State: %1, Error: %2").arg(toString(*outcome.state), message));
                say(QStringLiteral("stderr content: ") + outcome.errorText);
                task->fail(message);
                finalEvent = parser.failed();
                break;
            }
            }
        }
    } catch (const std::exception &error) {
        // Catches anything thrown by an await, including ProcessStartException from a run that
        // could not start. The text becomes the task's failure message.
        runError = ExceptionText::of(error);
    }

    if (self)
        _stopRequested.remove(task->id());
    if (runError) {
        // C++ exceptions carry no stack trace; the text is all there is.
        say(QStringLiteral("EXCEPTION: ") + *runError);
        task->fail(*runError);
        // The registered part path is deleted here, and output.discard() cleans up on its own side
        // as well.
        if (self)
            _discardPartialOutput(task->id());
        output.discard();
        ConvertProgress failed = parser.failed();
        // The failed event keeps the task's progress, so the bar does not jump back.
        failed.progress = task->progress();
        co_yield failed;
        co_return;
    }

    if (self)
        _partialOutputs.remove(task->id());
    // discard() runs on every non-exception ending, after a successful commit too.
    output.discard();
    if (finalEvent) {
        ConvertProgress last = *finalEvent;
        // The parser in convert() is never fed lines and only builds final events. Events other
        // than completed therefore take the task's own progress instead of the parser's.
        if (last.state != TaskStatus::completed)
            last.progress = task->progress();
        co_yield last;
    }
    say(QStringLiteral("Final task status: ") + toString(task->status()));
    say(QStringLiteral("========== END =========="));
}

QCoro::Task<MediaInfo> FFmpegWrapper::_probeResult(QString path)
{
    // Uses the cache's probeFresh() when a cache is set, otherwise ffprobe directly.
    if (_probeCache)
        return _probeCache->probeFresh(std::move(path));
    return _ffprobe.probe(std::move(path));
}

QCoro::AsyncGenerator<ConvertProgress> FFmpegWrapper::_encode(std::shared_ptr<ConvertTask> task, QString ffmpeg,
                                                              ConvertSettings settings,
                                                              std::optional<TargetSizePlan> target, QString partPath,
                                                              double from, Encoding &result)
{
    const QPointer<FFmpegWrapper> self(this);
    const std::optional<VideoSettings> &video = settings.videoSettings;
    const QString encoder = video ? video->encoderName() : QString();
    // A run is rated when it has a target size, or a bitrate mode with a bitrate and two passes
    // requested. Two passes are used only if the encoder supports them.
    const bool rated = target || (video && video->qualityMode == QualityMode::bitrate && video->bitrate && video->twoPass);
    bool twoPass = video && rated && FFmpegCommandBuilder::hasTwoPass(encoder);
    // The encoder's statistics live in a folder of this run's own, gone when the run ends.
    std::optional<QTemporaryDir> statistics;
    QString logPrefix;
    if (twoPass) {
        // The QTemporaryDir removes its folder, and the statistics in it, when this generator
        // ends.
        statistics.emplace(QDir(PlatformPaths::getTempDirectory()).filePath(QStringLiteral("virelta-pass-XXXXXX")));
        logPrefix = statistics->filePath(QStringLiteral("pass"));
        // libx265 takes the path inside a colon-separated option text.
        if (!statistics->isValid() || (encoder == QLatin1String("libx265") && logPrefix.contains(QLatin1Char(':'))))
            twoPass = false;
    }
    const int passCount = twoPass ? 2 : 1;
    const bool severalRuns = twoPass || target;
    const std::chrono::microseconds duration = task->mediaInfo().duration;
    // The first attempt takes the bar to 90 % when a refit may follow; refits share the rest.
    const double firstShare = target ? 0.9 : 1.0;
    const double span = std::max(0.0, 1.0 - from);
    const int refits = target ? TargetSizePlan::kMaxRefits : 0;
    qint64 rate = target ? target->videoBitrate() : 0;
    double shown = from;
    // An earlier result under the target, set aside while a higher rate is tried.
    const QString keptPath = OutputFile::keptPathFor(task->outputPath(), task->id());
    std::optional<qint64> keptBytes;
    // Removes a file still at keptPath whenever the generator ends, including when it is destroyed
    // mid-iteration.
    const auto dropKept = qScopeGuard([&] {
        if (keptBytes)
            QFile::remove(keptPath);
    });

    for (int attempt = 0; attempt <= refits; ++attempt) {
        // Refit attempts run only the last pass, reusing the first pass's statistics under the
        // same logPrefix.
        for (int pass = attempt == 0 ? 1 : passCount; pass <= passCount; ++pass) {
            // Checked before each run, so a cancel between passes or refits ends without starting
            // another process.
            if (_stopRequested.contains(task->id())) {
                result.stopped = true;
                co_return;
            }
            if (severalRuns)
                task->setPass(ConvertPass{pass, passCount, attempt > 0});
            double runFrom = from + span * firstShare * (pass - 1) / passCount;
            double runTo = from + span * firstShare * pass / passCount;
            if (attempt > 0) {
                const double share = span * (1.0 - firstShare) / refits;
                runFrom = from + span * firstShare + share * (attempt - 1);
                runTo = runFrom + share;
            }
            // runsAfter counts the passes still to come in this attempt. Their time is added to
            // the ETA.
            const int runsAfter = attempt == 0 ? passCount - pass : 0;

            const QStringList arguments = _arguments(*task, settings, partPath, rate, twoPass ? pass : 0, logPrefix);
            say(QStringLiteral("FFmpeg args: ") + arguments.join(QLatin1Char(' ')));
            say(QStringLiteral("Full command: ") + ffmpeg + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
            FFmpegProgressParser parser(task->id(), duration);
            FFmpegRun run(*_processManager, ffmpeg, arguments, task->id(), parser, kConvert);
            auto events = run.events();
            QCORO_FOREACH(const ConvertProgress &event, events) {
                ConvertProgress delivered = event;
                // The two channels report positions a moment apart: the bar never steps back.
                shown = std::max(shown, runFrom + (runTo - runFrom) * std::clamp(event.progress, 0.0, 1.0));
                delivered.progress = shown;
                // Only the conversion's last event says it is over.
                if (severalRuns)
                    delivered.state = TaskStatus::running;
                std::optional<std::chrono::microseconds> eta = event.eta();
                // Example: a 60 s input, one pass after this one and speed 2.0 add 30 s to the
                // ETA.
                if (eta && runsAfter > 0 && event.speed && *event.speed > 0)
                    *eta += std::chrono::microseconds(
                        std::llround(static_cast<double>(duration.count()) * runsAfter / *event.speed));
                task->updateProgress(eta, delivered.progress);
                co_yield delivered;
            }
            result.outcome = run.outcome();
            // On failure or a write failure, the outcome is left in result for convert() to judge.
            if (!self || result.outcome.state != ProcessState::completed || result.outcome.writeFailure)
                co_return;
        }
        if (!target)
            co_return;
        // The size is judged only after the attempt's last pass has completed.
        const qint64 written = QFileInfo(partPath).size();
        say(QStringLiteral("Written %1 bytes for a target of %2 at %3 bit/s").arg(written).arg(target->targetBytes()).arg(rate));
        // A result that fits and beats any kept result becomes the best one. It is final when it
        // lands or no refits remain; otherwise it is moved to keptPath and a higher rate is tried.
        if (target->fits(written) && (!keptBytes || written > *keptBytes)) {
            // The best result so far.
            if (keptBytes)
                QFile::remove(keptPath);
            keptBytes.reset();
            if (target->lands(written) || attempt == refits)
                co_return;
            // Well under the target: set it aside and aim higher.
            if (!QFile::rename(partPath, keptPath))
                co_return;
            keptBytes = written;
        } else if (target->fits(written) || (keptBytes && attempt == refits)) {
            // A higher rate gained nothing, or the last try went over: the result set aside stands.
            QFile::remove(partPath);
            QFile::rename(keptPath, partPath);
            co_return;
        } else if (attempt == refits) {
            result.missedTarget = tr("목표 크기에 맞추지 못했습니다: %1 (목표 %2)")
                                      .arg(SizeText::bytes(written), SizeText::bytes(target->targetBytes()));
            co_return;
        }
        // The next rate is derived from the current rate and the written size.
        rate = target->refitRate(rate, written);
    }
}

QStringList FFmpegWrapper::_arguments(const ConvertTask &task, const ConvertSettings &settings, const QString &partPath,
                                      qint64 rate, int pass, const QString &logPrefix)
{
    ConvertSettings run = settings;
    // A positive rate overrides the settings' bitrate for this run only.
    if (rate > 0 && run.videoSettings) {
        VideoSettings::Changes rated;
        rated.bitrate = rate;
        run.videoSettings = run.videoSettings->copyWith(rated);
    }
    FFmpegCommandBuilder builder;
    builder.setInput(task.inputPath());
    builder.setOutput(partPath);
    builder.applyConvertSettings(run);
    if (pass > 0) {
        builder.setPass(pass, logPrefix);
        // The first pass only gathers statistics, so its output is discarded.
        if (pass == 1)
            builder.discardOutput();
    } else if (rate > 0) {
        // An encoder without two passes holds the rate with a buffer instead.
        builder.setMaxBitrate(rate);
        // Example: a rate of 2,000,000 gives a buffer size of 4,000,000.
        builder.setBufferSize(rate * 2);
    }
    builder.enableProgress();
    return builder.build();
}

QCoro::Task<bool> FFmpegWrapper::cancel(QString taskId)
{
    // A run whose ffmpeg does not exist yet is stopped by the process runner when it does (or
    // never started); either way the answer is true. Its output is thrown away, so there is no
    // point in letting ffmpeg finish writing it: the stop is immediate.
    const QPointer<FFmpegWrapper> self(this);
    // A stop flag is set only for tasks whose conversion has started (a part path is registered).
    // It makes _encode skip any further passes.
    if (_partialOutputs.contains(taskId))
        _stopRequested.insert(taskId);
    // When the kill succeeds and the wrapper still exists, the part file is deleted here, because
    // the stream's consumer may already have stopped iterating.
    const bool stopped = co_await _processManager->killNow(taskId);
    if (stopped && self) {
        // The stream's listener may be gone already, so the half-written file goes here too.
        _discardPartialOutput(taskId);
    }
    co_return stopped;
}

QCoro::Task<> FFmpegWrapper::cancelAll()
{
    QStringList running;
    for (auto it = _partialOutputs.cbegin(); it != _partialOutputs.cend(); ++it) {
        const RunningProcess *process = _processManager->getProcess(it.key());
        // Only tasks whose process is running and has not exited have their part file deleted
        // after killAll(). Every registered task gets a stop flag.
        if (process && process->state() == ProcessState::running && !process->hasExited())
            running << it.key();
        _stopRequested.insert(it.key());
    }
    const QPointer<FFmpegWrapper> self(this);
    co_await _processManager->killAll();
    // The wrapper may be destroyed while killAll() is awaited; then the deletions are skipped.
    if (!self)
        co_return;
    for (const QString &taskId : running)
        _discardPartialOutput(taskId);
}

QCoro::Task<> FFmpegWrapper::dispose()
{
    const QPointer<FFmpegWrapper> self(this);
    co_await cancelAll();
    // The runner is disposed only if the wrapper survived cancelAll().
    if (self)
        co_await _processManager->dispose();
}

void FFmpegWrapper::_discardPartialOutput(const QString &taskId)
{
    // take() removes the entry even when no file exists, so a second call for the same id does
    // nothing.
    const QString path = _partialOutputs.take(taskId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (QFile::remove(path))
        Diagnostics::print("FFmpegWrapper._discardPartialOutput", QStringLiteral("Removed partial output: ") + path);
    else
        Diagnostics::print("FFmpegWrapper._discardPartialOutput", QStringLiteral("Could not remove partial output: ") + path);
}
