#pragma once

#include <QString>
#include <optional>

// Picks the one line worth showing out of a failed ffmpeg run's standard error.
class FFmpegErrorParser {
public:
    // The first known error phrase (in a fixed order of preference, case-insensitive), else the
    // last line that speaks of an error, failure or invalid input, else none.
    static std::optional<QString> parseError(const QString &stderrText);
};
