#include "core/ffmpeg/FFmpegWrapper.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/ffmpeg/FFmpegCommandBuilder.h"
#include "core/ffmpeg/FFmpegErrorParser.h"
#include "core/ffmpeg/FFmpegException.h"
#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/process/PlatformPaths.h"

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

FFmpegWrapper::FFmpegWrapper(QObject *parent)
    : QObject(parent),
      _processManager(std::make_unique<ProcessManager>()),
      _ffprobe(std::make_unique<ProcessManager>()),
      _hardwareDetector(std::make_unique<ProcessManager>())
{
}

FFmpegWrapper::~FFmpegWrapper() = default;

QCoro::Task<> FFmpegWrapper::initialize()
{
    _ffmpegPath = co_await PlatformPaths::getFFmpegPath();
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
        path = co_await PlatformPaths::getFFmpegPath();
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
        ffmpegPath = co_await PlatformPaths::getFFmpegPath();
    if (!ffmpegPath) {
        say(QStringLiteral("ERROR: FFmpeg not found!"));
        throw notFound();
    }
    if (!isFile(task->inputPath())) {
        say(QStringLiteral("ERROR: Input file not found!"));
        throw FFmpegException(QStringLiteral("Input file not found"), FFmpegErrorCode::inputNotFound,
                              task->inputPath());
    }

    const std::chrono::microseconds totalDuration = task->mediaInfo().duration;
    FFmpegCommandBuilder builder;
    builder.setInput(task->inputPath());
    builder.setOutput(task->outputPath());
    builder.applyConvertSettings(task->settings());
    builder.enableProgress();
    const QStringList arguments = builder.build();
    say(QStringLiteral("FFmpeg args: ") + arguments.join(QLatin1Char(' ')));
    say(QStringLiteral("Full command: ") + *ffmpegPath + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));

    FFmpegProgressParser parser(task->id(), totalDuration);
    task->start();
    _notePartialOutput(*task);

    int lineCount = 0;
    int eventCount = 0;
    QString errorText;
    std::optional<ConvertProgress> finalEvent;
    std::optional<QString> runError;
    try {
        auto lines = _processManager->runWithStream(*ffmpegPath, arguments, task->id());
        QCORO_FOREACH(const ProcessLine &line, lines) {
            ++lineCount;
            if (line.type == LineType::stderr) {
                errorText += line.content + QLatin1Char('\n');
                if (lineCount <= 5 || lineCount % 10 == 0)
                    say(QStringLiteral("stderr[%1]: %2").arg(lineCount).arg(line.content));
            } else {
                say(QStringLiteral("stdout[%1]: %2").arg(lineCount).arg(line.content));
            }

            std::optional<ConvertProgress> event = parser.parseProgressLine(line.content);
            if (!event)
                event = parser.parseStderrLine(line.content);
            if (!event)
                continue;

            ++eventCount;
            say(QStringLiteral("Progress event #%1: %2% state=%3")
                    .arg(eventCount)
                    .arg(event->progress * 100.0, 0, 'f', 1)
                    .arg(toString(event->state)));
            task->updateProgress(event->eta(), event->progress);
            if (event->state == TaskStatus::completed) {
                say(QStringLiteral("Progress state is completed, marking task as complete"));
                const QFileInfo output(task->outputPath());
                if (output.exists()) {
                    say(QStringLiteral("Output file created: %1 bytes").arg(output.size()));
                    task->complete();
                }
            }
            ConvertProgress delivered = *event;
            co_yield delivered;
        }

        say(QStringLiteral("Stream ended. Total lines: %1, Progress events: %2").arg(lineCount).arg(eventCount));
        const RunningProcess *process = _processManager->getProcess(task->id());
        if (!process) {
            say(QStringLiteral("WARNING: runningProcess is null"));
        } else {
            say(QStringLiteral("Process state: %1, exit code: %2")
                    .arg(toString(process->state()))
                    .arg(process->exitCode().value_or(-1)));
            switch (process->state()) {
            case ProcessState::completed: {
                const QFileInfo output(task->outputPath());
                if (output.exists()) {
                    say(QStringLiteral("Output file size: %1 bytes").arg(output.size()));
                    task->complete();
                    say(QStringLiteral("Task marked as completed"));
                    finalEvent = parser.completed();
                } else {
                    const QString message = FFmpegErrorParser::parseError(errorText)
                                                .value_or(QStringLiteral("Output file was not created"));
                    say(QStringLiteral("ERROR: Output not created. Error: ") + message);
                    task->fail(message);
                    finalEvent = parser.failed();
                }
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
                    FFmpegErrorParser::parseError(errorText).value_or(QStringLiteral("Conversion failed"));
                say(QStringLiteral("ERROR: Process failed. State: %1, Error: %2").arg(toString(process->state()), message));
                say(QStringLiteral("stderr content: ") + errorText);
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
        _discardPartialOutput(task->id());
        ConvertProgress failed = parser.failed();
        co_yield failed;
        co_return;
    }

    if (task->status() == TaskStatus::failed || task->status() == TaskStatus::cancelled)
        _discardPartialOutput(task->id());
    else
        _keepOutput(task->id());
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
    // never started); either way the answer is true.
    const bool stopped = co_await _processManager->kill(taskId);
    if (stopped) {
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
    co_await _processManager->killAll();
    for (const QString &taskId : running)
        _discardPartialOutput(taskId);
}

QCoro::Task<> FFmpegWrapper::dispose()
{
    co_await cancelAll();
    co_await _processManager->dispose();
}

void FFmpegWrapper::_notePartialOutput(const ConvertTask &task)
{
    if (QFileInfo::exists(task.outputPath()))
        _partialOutputs.remove(task.id());
    else
        _partialOutputs.insert(task.id(), task.outputPath());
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

void FFmpegWrapper::_keepOutput(const QString &taskId)
{
    _partialOutputs.remove(taskId);
}
