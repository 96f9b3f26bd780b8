#pragma once

#include <QString>
#include <chrono>
#include <optional>

// A time on the command line: seconds ("90", "90.5"), minutes and seconds ("1:30.25") or hours,
// minutes and seconds ("01:02:03.004"). Components are not limited ("0:75" is 75 seconds), as in
// the edit screen's time fields; the fraction is kept to the microsecond.
namespace TimeArgument {

// None for text that is not such a time (empty parts, signs, letters, more than three parts).
std::optional<std::chrono::microseconds> parse(const QString &text);

} // namespace TimeArgument
