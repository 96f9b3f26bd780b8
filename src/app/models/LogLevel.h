#pragma once

#include "models/EnumNames.h"

// Severity of a log record.
enum class LogLevel { debug, info, warning, error, success };

inline constexpr EnumNames<LogLevel, 5> kLogLevelNames{"LogLevel", {"debug", "info", "warning", "error", "success"}};

inline QString name(LogLevel level)
{
    return kLogLevelNames.name(level);
}
