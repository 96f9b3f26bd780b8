#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// How one piece of work of a command ended: one input file, address, tool or plugin.
struct TaskOutcome {
    // notStarted: an interrupt came before its work began (a file not yet probed or still waiting).
    enum class Status { completed, failed, cancelled, notStarted };

    // What the user named: a path, an address, a tool or a plugin identifier.
    QString input;
    // What the user sees in progress lines (a file name, a video title).
    QString label;
    Status status = Status::completed;
    // The file written, when there is one.
    std::optional<QString> output;
    // The first line of the failure's text form.
    std::optional<QString> error;

    static TaskOutcome completed(QString input, QString label, std::optional<QString> output = std::nullopt);
    static TaskOutcome failed(QString input, QString label, QString error);
    static TaskOutcome cancelled(QString input, QString label);
    static TaskOutcome notStarted(QString input, QString label);

    // "completed", "failed", "cancelled", "not_started".
    static QString statusName(Status status);
    // {"input", "output", "status", "error"}; absent values as null.
    nlohmann::ordered_json toJson() const;
};
