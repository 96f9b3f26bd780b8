#pragma once

#include <QString>
#include <chrono>

// Times shown in progress lines: "00:07", "01:02:03" from one hour on.
namespace ClockText {

QString of(std::chrono::seconds duration);

} // namespace ClockText
