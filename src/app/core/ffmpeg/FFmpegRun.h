#pragma once

#include "core/ffmpeg/FFmpegProgressParser.h"
#include "core/process/TextTail.h"
#include "core/process/ProcessState.h"
#include "models/ConvertProgress.h"

#include <QCoroAsyncGenerator>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class ProcessManager;

// One ffmpeg run under a task identifier: the one loop that conversions and edits share. It reads
// both channels line by line through the process runner, keeps the diagnostics (standard error)
// for the error classifier (a bounded tail of it) and turns progress lines into events; what a kind of work adds is
// only its argument list and what it does with the events and the outcome.
//
// An optional stall limit ends (as failed) a run that prints nothing for that long. Without one a
// run may take as long as it needs.
class FFmpegRun {
public:
    struct Outcome {
        // How the program ended; none when it was never registered (the runner went away).
        std::optional<ProcessState> state;
        std::optional<int> exitCode;
        // What is kept of standard error (see TextTail), one "line\n" each.
        QString errorText;
        // The first line saying the output could not be written or closed ("Error writing
        // trailer of …: No space left on device"). ffmpeg may still exit 0 after it, with a file
        // that is not whole.
        std::optional<QString> writeFailure;
        bool stalled = false;
        int lineCount = 0;
        int eventCount = 0;
    };

    // `where` names the caller on the debug console ("FFmpegWrapper.convert"). `processes` must be
    // a QObject-tracked runner: the run notices when it goes away.
    FFmpegRun(ProcessManager &processes, QString ffmpeg, QStringList arguments, QString taskId,
              FFmpegProgressParser &parser, const char *where);

    void setStallLimit(std::chrono::milliseconds limit) { _stallLimit = limit; }

    // The progress events, in arrival order (progress blocks on standard output, statistics lines
    // on standard error). A program that cannot be started throws ProcessStartException out of
    // the iteration. Once it has ended, outcome() tells how the run went.
    QCoro::AsyncGenerator<ConvertProgress> events();
    const Outcome &outcome() const { return _outcome; }

    // Whether a standard error line says ffmpeg failed to write or close its output.
    static bool isWriteFailure(const QString &line);

private:
    QPointer<ProcessManager> _processes;
    QString _ffmpeg;
    QStringList _arguments;
    QString _taskId;
    FFmpegProgressParser &_parser;
    const char *_where;
    std::optional<std::chrono::milliseconds> _stallLimit;
    Outcome _outcome;
};
