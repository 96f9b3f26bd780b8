#include "BatchCommand.h"

#include "ProgressPrinter.h"

#include "core/FailureReason.h"

#include <QCoroSignal>

void BatchCommand::openProgress(bool json)
{
    _json = json;
    _printer = ProgressPrinter::create(_console, json, this);
}

void BatchCommand::started(const QString &input, const QString &key, const QString &label)
{
    _entries.append(Entry{input, key, std::nullopt});
    _printer->begin(key, label);
}

void BatchCommand::failedToStart(const QString &input, const QString &label, std::exception_ptr failure)
{
    const TaskOutcome outcome = TaskOutcome::failed(input, label, FailureReason::of(failure));
    _entries.append(Entry{input, input, outcome});
    _printer->finish(input, outcome);
}

void BatchCommand::finished(const QString &key, const TaskOutcome &outcome)
{
    for (Entry &entry : _entries) {
        if (entry.key != key || entry.outcome)
            continue;
        entry.outcome = outcome;
        _printer->finish(key, outcome);
        if (!_submitting && everyTaskEnded())
            emit allFinished();
        return;
    }
}

bool BatchCommand::hasEnded(const QString &key) const
{
    return std::any_of(_entries.cbegin(), _entries.cend(),
                       [&key](const Entry &entry) { return entry.key == key && entry.outcome; });
}

QCoro::Task<int> BatchCommand::finishRun()
{
    _submitting = false;
    if (!everyTaskEnded()) {
        // Named: g++ 12 mishandles temporaries inside co_await expressions.
        auto finishedAll = qCoro(this, &BatchCommand::allFinished);
        co_await std::move(finishedAll);
    }
    report();
    co_return summary().exitCode();
}

void BatchCommand::reportNow()
{
    report();
}

void BatchCommand::report()
{
    if (_reported)
        return;
    _reported = true;
    _printer->clear();
    if (_json)
        _console.json(summary().toJson());
    else
        _console.out(summary().text());
}

bool BatchCommand::everyTaskEnded() const
{
    return std::all_of(_entries.cbegin(), _entries.cend(), [](const Entry &entry) { return entry.outcome.has_value(); });
}

RunSummary BatchCommand::summary() const
{
    RunSummary result;
    for (const Entry &entry : _entries) {
        if (entry.outcome)
            result.add(*entry.outcome);
    }
    return result;
}
