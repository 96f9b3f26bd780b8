#pragma once

#include <QString>
#include <chrono>

// Result of running a program to completion. exitCode is -1 when it could not run or timed out.
struct ProcessResult {
    int exitCode = -1;
    QString stdout;
    QString stderr;
    std::chrono::microseconds duration{0};

    QString toString() const;
};

// "H:MM:SS.ffffff", the way durations are written in diagnostics and time-out texts.
QString formatDuration(std::chrono::microseconds duration);
