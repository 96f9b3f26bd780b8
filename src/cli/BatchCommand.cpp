#include "BatchCommand.h"

#include "ProgressPrinter.h"

#include "core/FailureReason.h"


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
    const TaskOutcome outcome = TaskOutcome::failed(
        input, label, FailureReason::reasonAfter(FailureReason::explain(failure, FailureReason::contextOf(input)), label));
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
            _ended->fire();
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
        // Held here: the event outlives this wait even if the command goes first.
        const std::shared_ptr<OneShotEvent> ended = _ended;
        co_await *ended;
    }
    report();
    co_return summary().exitCode();
}

void BatchCommand::reportNow()
{
    _reportedEarly = true;
    report();
    // The run may be waiting in finishRun for tasks an interrupt has dropped: it ends now too,
    // or its coroutine would stay suspended past the end of the program.
    _ended->fire();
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
    // In the order the work was named; the same input named twice matches its entries in turn.
    QList<bool> matched(_entries.size(), false);
    for (const QString &input : _planned) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < _entries.size() && found < 0; ++i) {
            if (!matched[i] && _entries[i].input == input)
                found = i;
        }
        if (found < 0) {
            result.add(TaskOutcome::notStarted(input, input));
            continue;
        }
        matched[found] = true;
        if (_entries[found].outcome)
            result.add(*_entries[found].outcome);
    }
    for (qsizetype i = 0; i < _entries.size(); ++i) {
        if (!matched[i] && _entries[i].outcome)
            result.add(*_entries[i].outcome);
    }
    return result;
}
