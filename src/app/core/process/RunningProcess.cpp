#include "core/process/RunningProcess.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QTimer>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

// Caps on what one process may make us hold: a whole-output run keeps its first part; in line
// mode lines only pass through to the listener, which keeps what it needs (see TextTail).
constexpr qsizetype kMaxWholeOutput = 64 * 1024 * 1024;
constexpr qsizetype kMaxLineLength = 1024 * 1024;

QSet<RunningProcess *> &liveProcesses()
{
    static QSet<RunningProcess *> live;
    return live;
}

} // namespace

RunningProcess::RunningProcess(QString executable, QStringList arguments, Mode mode, QObject *parent)
    : QObject(parent), _executable(std::move(executable)), _arguments(std::move(arguments)), _mode(mode),
      _process(new QProcess(this)), _stdoutSplitter(kMaxLineLength), _stderrSplitter(kMaxLineLength)
{
    _process->setProgram(_executable);
    _process->setArguments(_arguments);
    _process->setProcessChannelMode(QProcess::SeparateChannels);
    _process->setChildProcessModifier([] {
        // Runs in the child between fork and exec: async-signal-safe calls only.
        ::setpgid(0, 0);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        ::signal(SIGPIPE, SIG_DFL);
#ifdef Q_OS_LINUX
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    });
    connect(_process, &QProcess::started, this, [this] {
        _started = true;
        _pid = _process->processId();
        liveProcesses().insert(this);
        emit started();
        wakeWaiters();
    });
    connect(_process, &QProcess::readyReadStandardOutput, this, [this] { onReadyRead(LineType::stdout); });
    connect(_process, &QProcess::readyReadStandardError, this, [this] { onReadyRead(LineType::stderr); });
    connect(_process, &QProcess::finished, this, &RunningProcess::onFinished);
    connect(_process, &QProcess::errorOccurred, this, &RunningProcess::onError);
}

RunningProcess::~RunningProcess()
{
    liveProcesses().remove(this);
    if (isRunning()) {
        forceKill();
        _process->waitForFinished(1000);
    }
}

void RunningProcess::start(const QString &workingDirectory, const QProcessEnvironment &environment)
{
    if (!workingDirectory.isEmpty())
        _process->setWorkingDirectory(workingDirectory);
    if (!environment.isEmpty())
        _process->setProcessEnvironment(environment);
    _process->start(QIODevice::ReadWrite);
    _process->closeWriteChannel();
}

bool RunningProcess::isRunning() const
{
    return _started && !_exited && _process->state() != QProcess::NotRunning;
}

qint64 RunningProcess::pid() const
{
    return _pid;
}

void RunningProcess::terminate()
{
    signalGroup(SIGTERM);
    // A stopped program would only see SIGTERM once continued.
    if (_suspended)
        resumeRun();
}

void RunningProcess::suspend()
{
    if (!isRunning() || _pid <= 0)
        return;
    if (::kill(-static_cast<pid_t>(_pid), SIGSTOP) != 0)
        ::kill(static_cast<pid_t>(_pid), SIGSTOP);
    _suspended = true;
}

void RunningProcess::resumeRun()
{
    if (!isRunning() || _pid <= 0)
        return;
    if (::kill(-static_cast<pid_t>(_pid), SIGCONT) != 0)
        ::kill(static_cast<pid_t>(_pid), SIGCONT);
    _suspended = false;
}

void RunningProcess::forceKill()
{
    signalGroup(SIGKILL);
}

void RunningProcess::signalGroup(int signal)
{
    if (!isRunning() || _pid <= 0)
        return;
    _stopRequested = true;
    // The child made itself a group leader; if that has not happened yet, signal it alone.
    if (::kill(-static_cast<pid_t>(_pid), signal) != 0)
        ::kill(static_cast<pid_t>(_pid), signal);
}

QString RunningProcess::wholeStdout() const
{
    return QString::fromUtf8(_stdoutBytes);
}

QString RunningProcess::wholeStderr() const
{
    return QString::fromUtf8(_stderrBytes);
}

void RunningProcess::detachListener()
{
    _listenerAttached = false;
    _pending.clear();
}

void RunningProcess::onReadyRead(LineType type)
{
    const QByteArray bytes = type == LineType::stdout ? _process->readAllStandardOutput()
                                                      : _process->readAllStandardError();
    if (_mode == Mode::whole) {
        QByteArray &target = type == LineType::stdout ? _stdoutBytes : _stderrBytes;
        if (target.size() < kMaxWholeOutput)
            target += bytes.left(kMaxWholeOutput - target.size());
        return;
    }
    auto &splitter = type == LineType::stdout ? _stdoutSplitter : _stderrSplitter;
    deliver(type, splitter.feed(bytes));
}

void RunningProcess::deliver(LineType type, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    for (const QString &line : lines) {
        if (type == LineType::stdout)
            ++_stdoutLines;
        else
            ++_stderrLines;
        if (_listenerAttached)
            _pending.enqueue(ProcessLine{type, line});
    }
    emit linesAvailable();
    wakeWaiters();
}

void RunningProcess::onFinished(int exitCode, QProcess::ExitStatus status)
{
    if (_exited)
        return;
    // Whatever is still in the pipes, then the unterminated last lines.
    onReadyRead(LineType::stdout);
    onReadyRead(LineType::stderr);
    if (_mode == Mode::lines) {
        deliver(LineType::stdout, _stdoutSplitter.flush());
        deliver(LineType::stderr, _stderrSplitter.flush());
    }
    // A program ended by a signal reports the negated signal number.
    _exitCode = status == QProcess::CrashExit ? -std::abs(exitCode == 0 ? SIGKILL : exitCode) : exitCode;
    _exited = true;
    liveProcesses().remove(this);
    if (_stopRequested && _pid > 0) {
        // The leader is gone but what it started may not be (yt-dlp's ffmpeg, slower to obey the
        // same SIGTERM): nobody else would ever stop it. The group's number cannot be reused while
        // any member is alive, so this reaches only the leader's leftovers.
        ::kill(-static_cast<pid_t>(_pid), SIGKILL);
    }
    if (_state != ProcessState::cancelled)
        _state = *_exitCode == 0 ? ProcessState::completed : ProcessState::failed;
    emit exited();
    wakeWaiters();
}

void RunningProcess::onError(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart || _started || _exited)
        return;
    _startError = _process->errorString();
    _exited = true;
    _state = ProcessState::failed;
    emit failedToStart(_startError);
    wakeWaiters();
}

void RunningProcess::addWaiter(std::coroutine_handle<> handle, std::optional<std::chrono::milliseconds> timeout)
{
    Waiter waiter{handle, nullptr};
    if (timeout) {
        waiter.timer = new QTimer(this);
        waiter.timer->setSingleShot(true);
        connect(waiter.timer, &QTimer::timeout, this, [this, handle] {
            const auto it = std::find_if(_waiters.begin(), _waiters.end(), [&](const Waiter &w) { return w.handle == handle; });
            if (it == _waiters.end())
                return;
            it->timer->deleteLater();
            _waiters.erase(it);
            resumeLater(handle);
        });
        waiter.timer->start(*timeout);
    }
    _waiters.push_back(waiter);
}

void RunningProcess::wakeWaiters()
{
    const std::vector<Waiter> waiters = std::exchange(_waiters, {});
    for (const Waiter &waiter : waiters) {
        if (waiter.timer) {
            waiter.timer->stop();
            waiter.timer->deleteLater();
        }
        resumeLater(waiter.handle);
    }
}

void RunningProcess::resumeLater(std::coroutine_handle<> handle)
{
    // Each waiter is resumed exactly once, after the current signal handling has returned.
    QMetaObject::invokeMethod(this, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

void RunningProcess::terminateAll(std::chrono::milliseconds grace)
{
    const auto live = liveProcesses().values();
    for (RunningProcess *p : live)
        p->terminate();
    QDeadlineTimer deadline(grace);
    for (RunningProcess *p : live) {
        if (liveProcesses().contains(p) && p->isRunning())
            p->_process->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
    }
    for (RunningProcess *p : liveProcesses().values()) {
        p->forceKill();
        p->_process->waitForFinished(1000);
    }
}

int RunningProcess::liveCount()
{
    return static_cast<int>(liveProcesses().size());
}
