#pragma once

#include <QString>
#include <exception>

// The one line a failure gets in front of the user, in the window and on `virelta`'s standard
// error alike: the message, then the first line of its detail ("Failed to probe file: Invalid data
// found when processing input"). The type name stays out: the user reads what went wrong, not
// which layer said it.
namespace FailureReason {

QString of(std::exception_ptr failure);
QString of(const std::exception &failure);
// What the window and `virelta` say when the application cannot start at all:
// "Virelta Pro를 시작하지 못했습니다: {reason}".
QString startupFailed(const std::exception &failure);
// The first non-empty line of a longer text, trimmed.
QString firstLine(const QString &text);

} // namespace FailureReason
