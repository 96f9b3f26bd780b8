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
#include "core/ffmpeg/OutputSizeEstimate.h"
#include "core/ffmpeg/ResultCheck.h"
#include "core/process/ToolLocator.h"

#include <QFile>
#include <QFileInfo>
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

    std::optional<QString> ffmpegPath = _ffmpegPath;
    if (!ffmpegPath)
        ffmpegPath = co_await _tools->ffmpegPath();
    if (!ffmpegPath) {
        say(QStringLiteral("ERROR: FFmpeg not found!"));
        throw notFound();
    }
    if (!isFile(task->inputPath())) {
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
    std::optional<QString> refusal = output.claim(inputs);
    // A size that can be told up front is checked against the disk before anything is written.
    if (!refusal) {
        const qint64 inputBytes = QFileInfo(task->inputPath()).size();
        if (const std::optional<qint64> need =
                OutputSizeEstimate::forConversion(task->settings(), task->mediaInfo(), inputBytes))
            refusal = DiskSpace::refusal(output.target(), *need);
    }
    if (refusal) {
        say(QStringLiteral("ERROR: ") + *refusal);
        task->fail(*refusal);
        ConvertProgress failed = parser.failed();
        co_yield failed;
        co_return;
    }

    FFmpegCommandBuilder builder;
    builder.setInput(task->inputPath());
    builder.setOutput(output.partPath());
    builder.applyConvertSettings(task->settings());
    builder.enableProgress();
    const QStringList arguments = builder.build();
    say(QStringLiteral("FFmpeg args: ") + arguments.join(QLatin1Char(' ')));
    say(QStringLiteral("Full command: ") + *ffmpegPath + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));

    task->start();
    _partialOutputs.insert(task->id(), output.partPath());
    const QPointer<FFmpegWrapper> self(this);

    FFmpegRun run(*_processManager, *ffmpegPath, arguments, task->id(), parser, kConvert);
    std::optional<ConvertProgress> finalEvent;
    std::optional<QString> runError;
    try {
        auto events = run.events();
        QCORO_FOREACH(const ConvertProgress &event, events) {
            task->updateProgress(event.eta(), event.progress);
            // The task completes once ffmpeg has exited and the result is in place.
            ConvertProgress delivered = event;
            co_yield delivered;
        }
        const FFmpegRun::Outcome &outcome = run.outcome();
        say(QStringLiteral("Stream ended. Total lines: %1, Progress events: %2").arg(outcome.lineCount).arg(outcome.eventCount));
        if (!self || !outcome.state) {
            // The runner went away (it stopped ffmpeg): the run did not finish.
            task->cancel();
            finalEvent = parser.cancelled();
        } else {
            say(QStringLiteral("Process state: %1, exit code: %2").arg(toString(*outcome.state)).arg(outcome.exitCode.value_or(-1)));
            switch (*outcome.state) {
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
                    auto checking = ResultCheck::verify(_ffprobe, output.partPath(), totalDuration);
                    reason = co_await std::move(checking);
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
        runError = ExceptionText::of(error);
    }

    if (runError) {
        // C++ exceptions carry no stack trace; the text is all there is.
        say(QStringLiteral("EXCEPTION: ") + *runError);
        task->fail(*runError);
        if (self)
            _discardPartialOutput(task->id());
        output.discard();
        ConvertProgress failed = parser.failed();
        co_yield failed;
        co_return;
    }

    if (self)
        _partialOutputs.remove(task->id());
    output.discard();
    if (finalEvent) {
        ConvertProgress last = *finalEvent;
        co_yield last;
    }
    say(QStringLiteral("Final task status: ") + toString(task->status()));
    say(QStringLiteral("========== END =========="));
}

QCoro::Task<bool> FFmpegWrapper::cancel(QString taskId)
{
    // A run whose ffmpeg does not exist yet is stopped by the process runner when it does (or
    // never started); either way the answer is true. Its output is thrown away, so there is no
    // point in letting ffmpeg finish writing it: the stop is immediate.
    const QPointer<FFmpegWrapper> self(this);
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
        if (process && process->state() == ProcessState::running && !process->hasExited())
            running << it.key();
    }
    const QPointer<FFmpegWrapper> self(this);
    co_await _processManager->killAll();
    if (!self)
        co_return;
    for (const QString &taskId : running)
        _discardPartialOutput(taskId);
}

QCoro::Task<> FFmpegWrapper::dispose()
{
    const QPointer<FFmpegWrapper> self(this);
    co_await cancelAll();
    if (self)
        co_await _processManager->dispose();
}

void FFmpegWrapper::_discardPartialOutput(const QString &taskId)
{
    const QString path = _partialOutputs.take(taskId);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (QFile::remove(path))
        Diagnostics::print("FFmpegWrapper._discardPartialOutput", QStringLiteral("Removed partial output: ") + path);
    else
        Diagnostics::print("FFmpegWrapper._discardPartialOutput", QStringLiteral("Could not remove partial output: ") + path);
}
