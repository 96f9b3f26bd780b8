/*
 * Builds outcomes through one factory per status and writes them as JSON. Each factory sets the
 * input and label, then only the fields its status uses. The status member defaults to completed,
 * so completed() never sets it. toJson writes four keys in a fixed order and uses null for a
 * missing output or error.
 */
#include "TaskOutcome.h"

namespace {

// A missing value becomes JSON null, so it stays distinct from an empty string.
nlohmann::ordered_json optionalText(const std::optional<QString> &text)
{
    return text ? nlohmann::ordered_json(text->toStdString()) : nlohmann::ordered_json(nullptr);
}

} // namespace

TaskOutcome TaskOutcome::completed(QString input, QString label, std::optional<QString> output)
{
    // Status stays at its default, completed, and error stays empty.
    TaskOutcome outcome;
    outcome.input = std::move(input);
    outcome.label = std::move(label);
    outcome.output = std::move(output);
    return outcome;
}

TaskOutcome TaskOutcome::failed(QString input, QString label, QString error)
{
    TaskOutcome outcome;
    outcome.input = std::move(input);
    outcome.label = std::move(label);
    outcome.status = Status::failed;
    outcome.error = std::move(error);
    return outcome;
}

TaskOutcome TaskOutcome::cancelled(QString input, QString label)
{
    TaskOutcome outcome;
    outcome.input = std::move(input);
    outcome.label = std::move(label);
    outcome.status = Status::cancelled;
    return outcome;
}

TaskOutcome TaskOutcome::notStarted(QString input, QString label)
{
    // Built through cancelled so that output and error stay empty, then given its own status.
    TaskOutcome outcome = cancelled(std::move(input), std::move(label));
    outcome.status = Status::notStarted;
    return outcome;
}

QString TaskOutcome::statusName(Status status)
{
    switch (status) {
    case Status::completed: return QStringLiteral("completed");
    case Status::failed: return QStringLiteral("failed");
    case Status::cancelled: return QStringLiteral("cancelled");
    case Status::notStarted: return QStringLiteral("not_started");
    }
    // Only a value outside the enumerators gets here; it yields an empty name.
    return {};
}

// The label is left out; only what the user named appears as input.
nlohmann::ordered_json TaskOutcome::toJson() const
{
    nlohmann::ordered_json json;
    json["input"] = input.toStdString();
    json["output"] = optionalText(output);
    json["status"] = statusName(status).toStdString();
    json["error"] = optionalText(error);
    return json;
}
