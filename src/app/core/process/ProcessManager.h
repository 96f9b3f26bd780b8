#pragma once

#include "core/VireltaException.h"
#include "core/process/ProcessLine.h"
#include "core/process/ProcessResult.h"
#include "core/process/RunningProcess.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <chrono>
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
    ~ProcessManager() override;

    // Where and how children start; empty values inherit the application's own.
    void setWorkingDirectory(const QString &directory) { _workingDirectory = directory; }
    void setEnvironment(const QProcessEnvironment &environment) { _environment = environment; }
    // Time between SIGTERM and SIGKILL (kill, time-outs). Tests shorten it.
    void setKillGracePeriod(std::chrono::milliseconds grace) { _grace = grace; }
    std::chrono::milliseconds killGracePeriod() const { return _grace; }

    // Never throws: a program that cannot start or times out gives exitCode -1 and the reason in stderr.
    QCoro::Task<ProcessResult> run(QString executable, QStringList arguments,
                                   std::chrono::milliseconds timeout = kDefaultTimeout);

    // Starts when first iterated. Lines of both channels in arrival order; the program's start
    // failure is thrown (ProcessStartException) out of the iteration. Stopping the iteration stops
    // the delivery, not the process: only kill() stops it.
    QCoro::AsyncGenerator<ProcessLine> runWithStream(QString executable, QStringList arguments, QString taskId);

    // The registered process, until its listener has received the end of its stream.
    RunningProcess *getProcess(const QString &taskId) const;

    // SIGTERM to the process group, SIGKILL at the latest after the grace period. True when a
    // running process was signalled; it returns as soon as the process has exited.
    QCoro::Task<bool> kill(QString taskId);
    QCoro::Task<> killAll();
    QCoro::Task<> dispose();

    int activeCount() const { return static_cast<int>(_registry.size()); }

private:
    void unregister(const QString &taskId, const RunningProcess *process);
    QCoro::Task<> waitUntilExited(RunningProcess *process, std::chrono::milliseconds timeout);

    // Insertion-ordered: identifiers in start order.
    std::vector<std::pair<QString, std::shared_ptr<RunningProcess>>> _registry;
    QString _workingDirectory;
    QProcessEnvironment _environment;
    std::chrono::milliseconds _grace{5000};
};
