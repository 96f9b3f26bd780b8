#pragma once

#include "core/process/LineSplitter.h"
#include "core/process/ProcessLine.h"
#include "core/process/ProcessState.h"

#include <QObject>
#include <QProcess>
#include <QQueue>
#include <chrono>
#include <coroutine>
#include <optional>
#include <vector>

class QTimer;

// One child process and what it printed. Owns its QProcess; the child runs in its own process
// group so that signals reach the programs it starts too (yt-dlp starts ffmpeg).
//
// Two ways of reading: `Mode::lines` splits both channels into lines, keeps them queued for the
// listener (nothing else is kept: a flood of lines costs no memory here); `Mode::whole` only
// collects the raw bytes, for runs to completion, capped so a flood cannot exhaust memory.
class RunningProcess : public QObject {
    Q_OBJECT
public:
    enum class Mode { lines, whole };

    RunningProcess(QString executable, QStringList arguments, Mode mode, QObject *parent = nullptr);
    ~RunningProcess() override;

    const QString &executable() const { return _executable; }
    const QStringList &arguments() const { return _arguments; }

    // Starts the program directly with the argument vector (no shell). The outcome arrives as
    // started() or failedToStart(); never blocks. Standard input is closed: no tool here reads it,
    // and ffmpeg would otherwise take it for interactive keys.
    void start(const QString &workingDirectory = {}, const QProcessEnvironment &environment = {});

    ProcessState state() const { return _state; }
    void markCancelled() { _state = ProcessState::cancelled; }
    bool isRunning() const;
    bool hasExited() const { return _exited; }
    bool hasStarted() const { return _started; }
    std::optional<int> exitCode() const { return _exitCode; }
    qint64 pid() const;
    const QString &startError() const { return _startError; }

    // Signals go to the whole process group, and only while the process is still running, so a
    // recycled process id is never hit. Once stopped this way, the group's remaining members are
    // killed when the leader exits: a child's own children never outlive a stop.
    void terminate();
    void forceKill();
    // SIGSTOP / SIGCONT to the group: the programs stop using the processor and keep their state.
    // A stopped group is continued by terminate(), so it can obey the polite signal.
    void suspend();
    void resumeRun();
    bool isSuspended() const { return _suspended; }

    // Mode::lines: how many lines each channel gave and those not yet taken by the listener.
    int stdoutLineCount() const { return _stdoutLines; }
    int stderrLineCount() const { return _stderrLines; }
    bool hasPendingLines() const { return !_pending.isEmpty(); }
    ProcessLine takePendingLine() { return _pending.dequeue(); }

    // Mode::whole: the collected output, decoded leniently.
    QString wholeStdout() const;
    QString wholeStderr() const;

    // Marks that no listener reads the lines any more; queued lines are then dropped.
    void detachListener();
    bool listenerAttached() const { return _listenerAttached; }

    // co_await process->nextActivity(timeout): resumes on the next start, lines, exit or start
    // failure, or when the timeout (if any) expires. The resumption is posted to the event loop, so
    // the waiting coroutine never runs inside this object's own signal handling.
    class ActivityAwaiter {
    public:
        ActivityAwaiter(RunningProcess *process, std::optional<std::chrono::milliseconds> timeout)
            : _process(process), _timeout(timeout) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> waiter) { _process->addWaiter(waiter, _timeout); }
        void await_resume() const noexcept {}

    private:
        RunningProcess *_process;
        std::optional<std::chrono::milliseconds> _timeout;
    };
    ActivityAwaiter nextActivity(std::optional<std::chrono::milliseconds> timeout = std::nullopt)
    {
        return ActivityAwaiter(this, timeout);
    }

    // Every child still running in this application gets SIGTERM, then SIGKILL after the grace
    // period. Blocks: meant for quitting, when no event loop runs any more.
    static void terminateAll(std::chrono::milliseconds grace);
    static int liveCount();

signals:
    void started();
    void failedToStart(const QString &error);
    void linesAvailable();
    void exited();

private:
    struct Waiter {
        std::coroutine_handle<> handle;
        QTimer *timer = nullptr;
    };
    void addWaiter(std::coroutine_handle<> handle, std::optional<std::chrono::milliseconds> timeout);
    void wakeWaiters();
    void resumeLater(std::coroutine_handle<> handle);

    void onReadyRead(LineType type);
    void onFinished(int exitCode, QProcess::ExitStatus status);
    void onError(QProcess::ProcessError error);
    void deliver(LineType type, const QStringList &lines);
    void signalGroup(int signal);

    QString _executable;
    QStringList _arguments;
    Mode _mode;
    QProcess *_process;
    ProcessState _state = ProcessState::running;
    std::optional<int> _exitCode;
    QString _startError;
    bool _started = false;
    bool _exited = false;
    bool _listenerAttached = true;
    bool _stopRequested = false;
    bool _suspended = false;
    qint64 _pid = 0;

    LineSplitter _stdoutSplitter;
    LineSplitter _stderrSplitter;
    int _stdoutLines = 0;
    int _stderrLines = 0;
    QQueue<ProcessLine> _pending;
    QByteArray _stdoutBytes;
    QByteArray _stderrBytes;
    std::vector<Waiter> _waiters;
};
