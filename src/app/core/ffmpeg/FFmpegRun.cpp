/*
 * Runs one ffmpeg process through the process runner and yields its progress events from an async
 * generator. Each output line restarts an optional single-shot stall timer. Standard error lines
 * also feed a bounded diagnostic tail and supply the first write-failure line. Every line is
 * offered to the key=value parser first and then to the statistics parser. When the stream ends,
 * the outcome gets the error text and, if the runner still knows the task, its final state and
 * exit code, so outcome() is only complete after iteration has finished.
 */
#include "core/ffmpeg/FFmpegRun.h"

#include "core/Diagnostics.h"
#include "core/process/ProcessManager.h"

#include <QRegularExpression>
#include <QTimer>

// The optional first group skips a bracketed prefix at the start of the line. Because the match is
// anchored at the line start and ignores case, the same words quoted later in a line do not count.
bool FFmpegRun::isWriteFailure(const QString &line)
{
    // "Error writing trailer of x.mkv: No space left on device", "Error closing file x.mkv: …",
    // "av_interleaved_write_frame(): No space left on device".
    static const QRegularExpression pattern(
        QStringLiteral("^(\\[[^]]*\\] *)?(Error writing|Error closing|av_interleaved_write_frame\\(\\):)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(line).hasMatch();
}

FFmpegRun::FFmpegRun(ProcessManager &processes, QString ffmpeg, QStringList arguments, QString taskId,
                     FFmpegProgressParser &parser, const char *where)
    : _processes(&processes),
      _ffmpeg(std::move(ffmpeg)),
      _arguments(std::move(arguments)),
      _taskId(std::move(taskId)),
      _parser(parser),
      _where(where)
{
}

QCoro::AsyncGenerator<ConvertProgress> FFmpegRun::events()
{
    if (!_processes)
        co_return;
    // Any line is a sign of life; a run that prints nothing for the whole limit has stalled.
    QTimer stallTimer;
    stallTimer.setSingleShot(true);
    if (_stallLimit) {
        // The timeout starts a kill without awaiting it. Ending the process closes the line
        // stream, so the loop below finishes and records the outcome. Using _processes as the
        // connection context drops the slot if the runner is destroyed.
        QObject::connect(&stallTimer, &QTimer::timeout, _processes, [this] {
            Diagnostics::print(_where, QStringLiteral("No progress, ending the run: ") + _taskId);
            _outcome.stalled = true;
            if (_processes) // detached: the line stream below sees the end
                auto stopping = _processes->kill(_taskId);
        });
        stallTimer.start(*_stallLimit);
    }

    TextTail diagnostics;
    auto lines = _processes->runWithStream(_ffmpeg, _arguments, _taskId);
    QCORO_FOREACH(const ProcessLine &line, lines) {
        if (_stallLimit)
            stallTimer.start(*_stallLimit);
        // lineCount covers both channels. Standard error lines numbered 1 to 5 and every tenth one
        // are printed; standard output lines are all printed.
        const int n = ++_outcome.lineCount;
        if (line.type == LineType::stderr) {
            diagnostics.append(line.content);
            if (!_outcome.writeFailure && isWriteFailure(line.content))
                _outcome.writeFailure = line.content;
            if (n <= 5 || n % 10 == 0)
                Diagnostics::print(_where, [&] { return QStringLiteral("stderr[%1]: %2").arg(n).arg(line.content); });
        } else {
            Diagnostics::print(_where, [&] { return QStringLiteral("stdout[%1]: %2").arg(n).arg(line.content); });
        }

        std::optional<ConvertProgress> event = _parser.parseProgressLine(line.content);
        // The statistics parser only sees lines that the key=value parser did not turn into an
        // event.
        if (!event)
            event = _parser.parseStderrLine(line.content);
        if (!event)
            continue;
        const int k = ++_outcome.eventCount;
        Diagnostics::print(_where, [&] {
            return QStringLiteral("Progress event #%1: %2% state=%3")
                .arg(k)
                .arg(event->progress * 100.0, 0, 'f', 1)
                .arg(toString(event->state));
        });
        ConvertProgress delivered = *event;
        co_yield delivered;
    }
    stallTimer.stop();
    _outcome.errorText = diagnostics.text();

    if (!_processes) // the runner went away and took the program with it
        co_return;
    // When the task is not registered, state and exitCode stay empty; convert() reads that as a
    // run that did not finish.
    if (const RunningProcess *process = _processes->getProcess(_taskId)) {
        _outcome.state = process->state();
        _outcome.exitCode = process->exitCode();
    }
}
