#pragma once

#include "Command.h"
#include "RunSummary.h"

#include "core/OneShotEvent.h"

#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

class ProgressPrinter;

// A command that names pieces of work (files, addresses, tools, plugins) and hands each to a
// service: it keeps their outcomes in the order they were named, shows each running task's
// progress, waits until every task has ended and reports the summary.
class BatchCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    bool settledByInterrupt() const override { return _reportedEarly; }

protected:
    // Once the options are read: where progress goes, and whether the summary is JSON.
    void openProgress(bool json);
    ProgressPrinter *printer() const { return _printer; }

    // Every piece of work the command was given, in order, before any starts: what an interrupt
    // keeps from starting still appears in the summary, as not started.
    void plan(const QStringList &inputs) { _planned = inputs; }
    // The task for `input` exists (or its work begins) under `key`; its bar appears.
    void started(const QString &input, const QString &key, const QString &label);
    // The work for `input` failed before any task was made.
    void failedToStart(const QString &input, const QString &label, std::exception_ptr failure);
    // The task under `key` has ended; a second report of it is ignored.
    void finished(const QString &key, const TaskOutcome &outcome);
    bool hasEnded(const QString &key) const;

    // After the last task has started: waits for every task to end, reports, gives the exit code.
    QCoro::Task<int> finishRun();
    // Reports what has ended so far (an interrupt, once the services have stopped the rest).
    void reportNow();
    // The summary has been printed: the run is over (an interrupt got there first).
    bool reported() const { return _reported; }

    // Set by an interrupt while it cancels: the outcomes are read once the services are done.
    bool _interrupting = false;

private:
    struct Entry {
        QString input;
        QString key;
        std::optional<TaskOutcome> outcome;
    };

    bool everyTaskEnded() const;
    RunSummary summary() const;
    // Prints the summary once, as JSON or as a line, after the progress bars are gone.
    void report();

    QStringList _planned;
    QList<Entry> _entries;
    ProgressPrinter *_printer = nullptr;
    bool _json = false;
    bool _submitting = true;
    // Every task started has ended and no more will start, or an interrupt has reported.
    std::shared_ptr<OneShotEvent> _ended = std::make_shared<OneShotEvent>();
    bool _reported = false;
    bool _reportedEarly = false;
};
