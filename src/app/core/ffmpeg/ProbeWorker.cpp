/*
 * Runs one probe program as a child process and talks to it in lines. send writes one request line
 * and arms a single-shot deadline. readAnswers splits standard output into lines and parses one
 * while a request is outstanding. finish sorts out how the process ended. The flags _busy,
 * _answeredOnce and _killedForTime carry state between these steps, so finish can tell a program
 * that never ran from a crash or a hang.
 */
#include "core/ffmpeg/ProbeWorker.h"

#include "core/Diagnostics.h"

#include <QProcess>
#include <QTimer>

ProbeWorker::ProbeWorker(QString program)
    : _program(std::move(program)), _process(std::make_unique<QProcess>()), _deadline(std::make_unique<QTimer>())
{
    _deadline->setSingleShot(true);
    // Only standard output carries answers; standard error is thrown away.
    _process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(_process.get(), &QProcess::readyReadStandardOutput, _process.get(), [this] { readAnswers(); });
    QObject::connect(_process.get(), &QProcess::finished, _process.get(),
                     [this](int, QProcess::ExitStatus status) { finish(status == QProcess::CrashExit); });
    // The flag is set before the kill, so finish reports hung rather than crashed.
    QObject::connect(_deadline.get(), &QTimer::timeout, _process.get(), [this] {
        Diagnostics::print("ProbeWorker", QStringLiteral("No answer in time: killing the worker"));
        _killedForTime = true;
        _process->kill();
    });
}

ProbeWorker::~ProbeWorker()
{
    // The callbacks are cleared and the signals cut first, so the kill below reaches neither onEnd
    // nor a lambda holding this.
    onAnswer = nullptr;
    onEnd = nullptr;
    _process->disconnect();
    if (_process->state() != QProcess::NotRunning) {
        _process->kill();
        _process->waitForFinished(2000);
    }
}

bool ProbeWorker::start()
{
    _process->start(_program, {}, QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!_process->waitForStarted(5000)) {
        Diagnostics::print("ProbeWorker", QStringLiteral("Cannot start %1: %2").arg(_program, _process->errorString()));
        // A worker that never started counts as ended.
        _ended = true;
        return false;
    }
    return true;
}

void ProbeWorker::send(const ProbeRequest &request, std::chrono::milliseconds killAfter)
{
    _busy = true;
    _process->write(QByteArray::fromStdString(request.toLine()) + '\n');
    // Restarting the timer gives each request its own killAfter.
    _deadline->start(killAfter);
}

void ProbeWorker::readAnswers()
{
    // Output may come in pieces; bytes after the last newline stay in _pending until the next
    // read.
    _pending += _process->readAllStandardOutput();
    qsizetype end = 0;
    while ((end = _pending.indexOf('\n')) >= 0) {
        const QByteArray line = _pending.left(end);
        _pending.remove(0, end + 1);
        if (!_busy)
            continue; // nothing was asked: not an answer to anything
        try {
            ProbeAnswer answer = ProbeAnswer::parse(std::string_view(line.constData(), line.size()));
            // Only a parsed line clears _busy and the deadline. The callback runs last, so it may
            // send the next request.
            _busy = false;
            _answeredOnce = true;
            _deadline->stop();
            if (onAnswer)
                onAnswer(this, std::move(answer));
        } catch (const std::exception &error) {
            Diagnostics::print("ProbeWorker", QStringLiteral("Unreadable answer: ") + QString::fromUtf8(error.what()));
            _process->kill(); // a worker that talks nonsense is ended like a crashed one
            return;
        }
    }
}

void ProbeWorker::finish(bool crashed)
{
    _deadline->stop();
    _ended = true;
    Ending ending = Ending::stopped;
    // Hung is checked first. An exit with no answer ever given is cannotRun, but a crash before
    // any answer is crashed. A crash, or any exit mid-request, is crashed; an idle exit is
    // stopped.
    if (_killedForTime)
        ending = Ending::hung;
    else if (!crashed && !_answeredOnce)
        ending = Ending::cannotRun;
    else if (_busy || crashed)
        ending = Ending::crashed;
    // Cleared only after the classification above, which reads it.
    _busy = false;
    Diagnostics::print("ProbeWorker", QStringLiteral("Worker ended (%1)").arg(int(ending)));
    if (onEnd)
        onEnd(this, ending);
}
