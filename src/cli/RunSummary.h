#pragma once

#include "TaskOutcome.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

// The outcomes of one command run, in the order the work was named.
class RunSummary {
    Q_DECLARE_TR_FUNCTIONS(RunSummary)

public:
    void add(const TaskOutcome &outcome) { _outcomes.append(outcome); }
    const QList<TaskOutcome> &outcomes() const { return _outcomes; }
    int count(TaskOutcome::Status status) const;

    // "완료 2 · 실패 1 · 취소 0", then " · 시작 안 함 {n}" when an interrupt left work unstarted.
    QString text() const;
    // {"completed": n, "failed": n, "cancelled": n, "not_started": n, "results": [TaskOutcome…]}
    nlohmann::ordered_json toJson() const;
    // Success only when every piece of work completed.
    int exitCode() const;

private:
    QList<TaskOutcome> _outcomes;
};
