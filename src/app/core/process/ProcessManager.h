#pragma once

#include "core/VireltaException.h"
#include "core/process/ProcessLine.h"
#include "core/process/ProcessResult.h"
#include "core/process/RunningProcess.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Thrown into the line stream when the program cannot be started.
class ProcessStartException : public VireltaException {
public:
    explicit ProcessStartException(QString message)
        : VireltaException(QStringLiteral("ProcessStartException"), std::move(message))
    {
    }
};

// The one way the system runs external programs: to completion with a time-out (`run`), or line
// by line under a task identifier with cancellation (`runWithStream`, `kill`). Every tool runner
// owns one, so the registry of streamed processes is per runner.
//
// Programs start directly with their argument vector, never through a shell; a bare name is
// found on the search path; environment and working directory are inherited unless given.
class ProcessManager : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kDefaultTimeout{600};

    explicit ProcessManager(QObject *parent = nullptr);
    // Kills what still runs under it: a runner that goes away leaves no program behind, and the
    // streams still reading them end (they never touch the destroyed manager).
    ~ProcessManager() override;

    // Where and how children start; empty values inherit the application's own.
    void setWorkingDirectory(const QString &directory) { _workingDirectory = directory; }
    void setEnvironment(const QProcessEnvironment &environment) { _environment = environment; }
    // Time between SIGTERM and SIGKILL (kill, time-outs). Tests shorten it.
    void setKillGracePeriod(std::chrono::milliseconds grace) { _grace = grace; }

    // Never throws: a program that cannot start or times out gives exitCode -1 and the reason in stderr.
    QCoro::Task<ProcessResult> run(QString executable, QStringList arguments,
                                   std::chrono::milliseconds timeout = kDefaultTimeout);
    // As run, and while the program runs `check` is asked every `interval` (and at each of its
    // outputs): a non-empty answer kills it at once (SIGKILL to its group) and the result is exit
    // code -1 with that answer as standard error. For a caller that watches what the program does
    // to the disk (a download's size) or whether its user still wants it.
    QCoro::Task<ProcessResult> runChecked(QString executable, QStringList arguments, std::chrono::milliseconds timeout,
                                          std::chrono::milliseconds interval, std::function<QString()> check);

    // Starts when first iterated. Lines of both channels in arrival order; the program's start
    // failure is thrown (ProcessStartException) out of the iteration. Stopping the iteration stops
    // the delivery, not the process: only kill() stops it.
    //
    // A stop request made before the program exists (see reserve) is carried out here: when it
    // came before the start, the program is never started and the stream ends at once with the
    // identifier's process in state cancelled (never started, no exit code); when it came while
    // the program was starting, the program is stopped as soon as it runs.
    QCoro::AsyncGenerator<ProcessLine> runWithStream(QString executable, QStringList arguments, QString taskId);

    // Claims `taskId` for a program that a caller is about to start with runWithStream, after
    // work of its own (finding the tool, building arguments). While the reservation is held and
    // no process is registered under the identifier, kill(taskId) is remembered (and answers
    // true) instead of being lost, and runWithStream carries it out. The reservation ends when
    // the returned object goes away or when runWithStream has registered the process; holding it
    // across the whole run is fine. runWithStream reserves by itself from its first iteration.
    class Reservation {
    public:
        Reservation() = default;
        Reservation(Reservation &&other) noexcept;
        Reservation &operator=(Reservation &&other) noexcept;
        Reservation(const Reservation &) = delete;
        Reservation &operator=(const Reservation &) = delete;
        ~Reservation();

    private:
        friend class ProcessManager;
        Reservation(ProcessManager *manager, QString taskId, quint64 token);
        void release();
        QPointer<ProcessManager> _manager;
        QString _taskId;
        quint64 _token = 0;
    };
    [[nodiscard]] Reservation reserve(const QString &taskId);
    // A stop was requested for the reserved identifier before its process existed.
    bool isStopRequested(const QString &taskId) const;

    // The registered process, until its listener has received the end of its stream.
    RunningProcess *getProcess(const QString &taskId) const;

    // SIGTERM to the process group, SIGKILL at the latest after the grace period. True when a
    // running process was signalled; it returns as soon as the process has exited. For a reserved
    // identifier whose process does not exist yet the stop is remembered and true is returned at
    // once; the stream then ends cancelled.
    QCoro::Task<bool> kill(QString taskId);
    // kill without the polite signal: SIGKILL to the group at once, for a run whose output is
    // thrown away anyway (a cancelled conversion, edit or download). Returns once it has exited.
    QCoro::Task<bool> killNow(QString taskId);
    // SIGSTOP / SIGCONT to the registered process's group; false when none runs under the id.
    bool suspend(const QString &taskId);
    bool resume(const QString &taskId);
    // kill for every registered and every reserved identifier.
    QCoro::Task<> killAll();
    QCoro::Task<> dispose();

    int activeCount() const { return static_cast<int>(_registry.size()); }

private:
    void unregister(const QString &taskId, const RunningProcess *process);
    void endReservation(const QString &taskId, quint64 token);
    std::shared_ptr<RunningProcess> registered(const QString &taskId) const;
    void putInRegistry(const QString &taskId, const std::shared_ptr<RunningProcess> &process);
    QCoro::Task<> waitUntilExited(RunningProcess *process, std::chrono::milliseconds timeout);
    QCoro::Task<bool> stop(QString taskId, bool politely);

    // Insertion-ordered: identifiers in start order.
    std::vector<std::pair<QString, std::shared_ptr<RunningProcess>>> _registry;
    QString _workingDirectory;
    QProcessEnvironment _environment;
    std::chrono::milliseconds _grace{5000};

    struct Reserved {
        quint64 token = 0;
        bool stopRequested = false;
    };
    // Identifiers claimed for a program not registered yet.
    QHash<QString, Reserved> _reservations;
    quint64 _nextToken = 1;
};
