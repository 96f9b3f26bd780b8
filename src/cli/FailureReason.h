#pragma once

#include <QString>
#include <exception>

// The one line a failure gets on standard error: the message, then the first line of its detail
// ("Failed to probe file: Invalid data found when processing input"). The type name stays out:
// the user reads what went wrong, not which layer said it.
namespace FailureReason {

QString of(std::exception_ptr failure);
// The first non-empty line of a longer text, trimmed.
QString firstLine(const QString &text);

} // namespace FailureReason
