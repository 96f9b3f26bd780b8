#include "core/process/ProcessManager.h"

#include "core/Diagnostics.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr const char *kStream = "ProcessManager.runWithStream";
[[maybe_unused]] constexpr int kLinesPerTurn = 128;

std::chrono::microseconds elapsedSince(const QElapsedTimer &timer)
{
    return std::chrono::microseconds(timer.nsecsElapsed() / 1000);
}

// Waits until the process has either started or failed to.
QCoro::Task<> untilStartResolved(RunningProcess *process)
{
    while (!process->hasStarted() && !process->hasExited())
        co_await process->nextActivity();
}

} // namespace

ProcessManager::ProcessManager(QObject *parent) : QObject(parent) {}

ProcessManager::~ProcessManager()
{
    for (const auto &entry : _registry) {
        RunningProcess *process = entry.second.get();
        if (process->state() == ProcessState::running && !process->hasExited()) {
            process->markCancelled();
            process->forceKill();
        }
    }
}

QCoro::Task<ProcessResult> ProcessManager::run(QString executable, QStringList arguments,
                                               std::chrono::milliseconds timeout)
{
    return runChecked(std::move(executable), std::move(arguments), timeout, std::chrono::milliseconds(0), nullptr);
}

QCoro::Task<ProcessResult> ProcessManager::runChecked(QString executable, QStringList arguments,
                                                      std::chrono::milliseconds timeout,
                                                      std::chrono::milliseconds interval,
                                                      std::function<QString()> check)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    auto process = std::make_unique<RunningProcess>(executable, arguments, RunningProcess::Mode::whole);
    process->start(_workingDirectory, _environment);
    co_await untilStartResolved(process.get());
    if (!process->hasStarted())
        co_return ProcessResult{-1, QString(), QStringLiteral("Process failed: ") + process->startError(),
                                elapsedSince(stopwatch)};

    bool timedOut = false;
    QTimer timeoutTimer;
    timeoutTimer.setSingleShot(true);
    QTimer forceTimer;
    forceTimer.setSingleShot(true);
    QObject::connect(&timeoutTimer, &QTimer::timeout, process.get(), [&] {
        timedOut = true;
        process->terminate();
        // A program that ignores SIGTERM must not keep the caller waiting for ever.
        forceTimer.start(_grace);
    });
    QObject::connect(&forceTimer, &QTimer::timeout, process.get(), [&] { process->forceKill(); });
    timeoutTimer.start(timeout);

    QString stopped;
    while (!process->hasExited()) {
        if (!check || !stopped.isEmpty()) {
            co_await process->nextActivity();
            continue;
        }
        co_await process->nextActivity(interval);
        if (!process->hasExited())
            stopped = check();
        if (!stopped.isEmpty())
            process->forceKill();
    }

    if (!stopped.isEmpty())
        co_return ProcessResult{-1, QString(), stopped, elapsedSince(stopwatch)};
    if (timedOut) {
        const QString message = QStringLiteral("Process timed out after ") +
                                formatDuration(std::chrono::duration_cast<std::chrono::microseconds>(timeout));
        co_return ProcessResult{-1, QString(), QStringLiteral("Process timed out: ") + message,
                                elapsedSince(stopwatch)};
    }
    co_return ProcessResult{process->exitCode().value_or(-1), process->wholeStdout(), process->wholeStderr(),
                            elapsedSince(stopwatch)};
}

QCoro::AsyncGenerator<ProcessLine> ProcessManager::runWithStream(QString executable, QStringList arguments,
                                                                 QString taskId)
{
    Diagnostics::print(kStream, QStringLiteral("===== START ====="));
    Diagnostics::print(kStream, QStringLiteral("taskId: ") + taskId);
    Diagnostics::print(kStream, QStringLiteral("executable: ") + executable);
    Diagnostics::print(kStream, QStringLiteral("arguments: ") + arguments.join(QLatin1Char(' ')));
    Diagnostics::print(kStream, QStringLiteral("workingDirectory: ") +
                                    (_workingDirectory.isEmpty() ? QStringLiteral("null") : _workingDirectory));
    Diagnostics::print(kStream, QStringLiteral("Starting process..."));

    // The program's own start takes a moment too: a stop meant for it must not be lost then.
    Reservation ownClaim;
    if (!_reservations.contains(taskId))
        ownClaim = reserve(taskId);
    QPointer<ProcessManager> self(this);

    if (isStopRequested(taskId)) {
        // Stopped before it began: nothing is started, and the listener finds the identifier's
        // process cancelled (never started, no exit code), as after any other stop.
        Diagnostics::print(kStream, QStringLiteral("Stopped before the start"));
        auto never = std::make_shared<RunningProcess>(executable, arguments, RunningProcess::Mode::lines);
        never->markCancelled();
        _reservations.remove(taskId);
        putInRegistry(taskId, never);
        Diagnostics::print(kStream, QStringLiteral("===== END ====="));
        QTimer::singleShot(0, this, [self, taskId, never] {
            if (self)
                self->unregister(taskId, never.get());
        });
        co_return;
    }

    auto process = std::make_shared<RunningProcess>(executable, arguments, RunningProcess::Mode::lines);
    process->start(_workingDirectory, _environment);
    co_await untilStartResolved(process.get());
    if (!self) {
        // The manager went away while the program started: nothing may run on unowned.
        process->markCancelled();
        process->forceKill();
        co_return;
    }
    if (!process->hasStarted()) {
        Diagnostics::print(kStream, QStringLiteral("Failed to start: ") + process->startError());
        throw ProcessStartException(process->startError());
    }
    Diagnostics::print(kStream, QStringLiteral("Process started with pid: %1").arg(process->pid()));

    // From here the registry answers kill; the claim has done its work.
    const bool stopWhileStarting = isStopRequested(taskId);
    _reservations.remove(taskId);
    putInRegistry(taskId, process);
    Diagnostics::print(kStream, QStringLiteral("RunningProcess registered, active processes: %1").arg(_registry.size()));
    if (stopWhileStarting) {
        // It has done nothing yet, so nothing is lost by not asking politely.
        Diagnostics::print(kStream, QStringLiteral("Stop requested while starting: stopping it now"));
        process->markCancelled();
        process->forceKill();
    }

    // A listener that stops early leaves the process running; its entry then goes when it exits.
    QObject::connect(process.get(), &RunningProcess::exited, this, [self, taskId, raw = process.get()] {
        if (self && !raw->listenerAttached())
            self->unregister(taskId, raw);
    });
    struct ListenerGuard {
        QPointer<ProcessManager> manager;
        QString taskId;
        std::shared_ptr<RunningProcess> process;
        bool reachedEnd = false;
        ~ListenerGuard()
        {
            if (reachedEnd)
                return;
            process->detachListener();
            if (process->hasExited() && manager)
                manager->unregister(taskId, process.get());
        }
    } guard{self, taskId, process};

    [[maybe_unused]] int handedOn = 0;
    while (true) {
        while (process->hasPendingLines()) {
#ifndef __OPTIMIZE__
            // Unoptimised g++ builds do not make the coroutines' symmetric transfer a tail call, so
            // each line handed on at once nests the listeners' frames: a flood of lines would
            // overflow the stack. A pass through the event loop now and then unwinds it.
            if (++handedOn % kLinesPerTurn == 0)
                co_await process->nextActivity(std::chrono::milliseconds(0));
#endif
            ProcessLine line = process->takePendingLine();
            co_yield line;
        }
        if (process->hasExited())
            break;
        co_await process->nextActivity();
    }

    if (!self) {
        // The manager is gone (it killed the program); the end is the listener's to see.
        guard.manager = nullptr;
        co_return;
    }
    Diagnostics::print(kStream, QStringLiteral("Process exited with code: %1").arg(process->exitCode().value_or(-1)));
    Diagnostics::print(kStream, QStringLiteral("Total stdout lines: %1").arg(process->stdoutLineCount()));
    Diagnostics::print(kStream, QStringLiteral("Total stderr lines: %1").arg(process->stderrLineCount()));
    Diagnostics::print(kStream, QStringLiteral("Process removed from map, state: ") + toString(process->state()));
    Diagnostics::print(kStream, QStringLiteral("===== END ====="));

    // The listener resumes right after this generator ends and may still read the finished
    // process through getProcess(); the entry goes on the next turn of the event loop.
    guard.reachedEnd = true;
    QTimer::singleShot(0, this, [self, taskId, process] {
        if (self)
            self->unregister(taskId, process.get());
    });
}

RunningProcess *ProcessManager::getProcess(const QString &taskId) const
{
    return registered(taskId).get();
}

void ProcessManager::putInRegistry(const QString &taskId, const std::shared_ptr<RunningProcess> &process)
{
    auto existing = std::find_if(_registry.begin(), _registry.end(), [&](const auto &e) { return e.first == taskId; });
    if (existing != _registry.end())
        existing->second = process;
    else
        _registry.emplace_back(taskId, process);
}

std::shared_ptr<RunningProcess> ProcessManager::registered(const QString &taskId) const
{
    for (const auto &[id, process] : _registry) {
        if (id == taskId)
            return process;
    }
    return nullptr;
}

ProcessManager::Reservation ProcessManager::reserve(const QString &taskId)
{
    const quint64 token = _nextToken++;
    _reservations.insert(taskId, Reserved{token, false});
    return Reservation(this, taskId, token);
}

bool ProcessManager::isStopRequested(const QString &taskId) const
{
    const auto it = _reservations.constFind(taskId);
    return it != _reservations.cend() && it->stopRequested;
}

void ProcessManager::endReservation(const QString &taskId, quint64 token)
{
    // Only this claim: a newer one under the same identifier stays.
    const auto it = _reservations.find(taskId);
    if (it != _reservations.end() && it->token == token)
        _reservations.erase(it);
}

ProcessManager::Reservation::Reservation(ProcessManager *manager, QString taskId, quint64 token)
    : _manager(manager), _taskId(std::move(taskId)), _token(token)
{
}

ProcessManager::Reservation::Reservation(Reservation &&other) noexcept
    : _manager(std::move(other._manager)), _taskId(std::move(other._taskId)), _token(std::exchange(other._token, 0))
{
}

ProcessManager::Reservation &ProcessManager::Reservation::operator=(Reservation &&other) noexcept
{
    if (this != &other) {
        release();
        _manager = std::move(other._manager);
        _taskId = std::move(other._taskId);
        _token = std::exchange(other._token, 0);
    }
    return *this;
}

ProcessManager::Reservation::~Reservation()
{
    release();
}

void ProcessManager::Reservation::release()
{
    if (_manager && _token != 0)
        _manager->endReservation(_taskId, _token);
    _token = 0;
}

void ProcessManager::unregister(const QString &taskId, const RunningProcess *process)
{
    // Only the entry of this very process: a newer one under the same identifier stays.
    std::erase_if(_registry, [&](const auto &e) { return e.first == taskId && e.second.get() == process; });
}

QCoro::Task<> ProcessManager::waitUntilExited(RunningProcess *process, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    while (!process->hasExited() && !deadline.hasExpired())
        co_await process->nextActivity(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1)));
}

QCoro::Task<bool> ProcessManager::kill(QString taskId)
{
    return stop(std::move(taskId), true);
}

QCoro::Task<bool> ProcessManager::killNow(QString taskId)
{
    return stop(std::move(taskId), false);
}

bool ProcessManager::suspend(const QString &taskId)
{
    const std::shared_ptr<RunningProcess> process = registered(taskId);
    if (!process || process->state() != ProcessState::running || process->hasExited())
        return false;
    process->suspend();
    return true;
}

bool ProcessManager::resume(const QString &taskId)
{
    const std::shared_ptr<RunningProcess> process = registered(taskId);
    if (!process || process->hasExited())
        return false;
    process->resumeRun();
    return true;
}

QCoro::Task<bool> ProcessManager::stop(QString taskId, bool politely)
{
    const std::shared_ptr<RunningProcess> process = registered(taskId);
    if (!process) {
        const auto claim = _reservations.find(taskId);
        if (claim == _reservations.end())
            co_return false;
        // Not started yet: runWithStream carries the stop out (or never starts the program).
        Diagnostics::print("ProcessManager.kill", QStringLiteral("Stop noted before the start: ") + taskId);
        claim->stopRequested = true;
        co_return true;
    }
    if (process->state() != ProcessState::running || process->hasExited())
        co_return false;
    // Cancelled first, so a program that exits 0 after the polite signal is not taken for a success.
    process->markCancelled();
    if (!politely) {
        process->forceKill();
        // SIGKILL cannot be ignored; the wait is only for the exit to be seen.
        co_await waitUntilExited(process.get(), _grace);
        co_return true;
    }
    process->terminate();
    co_await waitUntilExited(process.get(), _grace);
    if (!process->hasExited())
        process->forceKill();
    co_return true;
}

QCoro::Task<> ProcessManager::killAll()
{
    for (Reserved &claim : _reservations)
        claim.stopRequested = true;
    std::vector<QCoro::Task<bool>> kills;
    for (const auto &entry : _registry)
        kills.push_back(kill(entry.first));
    for (auto &k : kills)
        co_await k;
}

QCoro::Task<> ProcessManager::dispose()
{
    co_await killAll();
    _registry.clear();
}
