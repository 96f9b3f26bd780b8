#pragma once

#include "models/TaskStatus.h"

#include <QString>
#include <chrono>
#include <optional>

// One progress event of a conversion.
struct ConvertProgress {
    double progress = 0.0; // 0 … 1
    std::optional<double> speed; // multiple of real time
    std::optional<std::chrono::microseconds> currentTime;
    std::chrono::microseconds totalDuration{0};
    TaskStatus state = TaskStatus::running; // running, completed, failed or cancelled

    // Time remaining at the current speed: (total − position) ÷ speed, never below zero; none
    // without a position or a positive speed.
    std::optional<std::chrono::microseconds> eta() const;

    bool operator==(const ConvertProgress &) const = default;
};
