#pragma once

#include "models/EnumNames.h"

// The area of the application a log record comes from.
enum class LogCategory { system, ffmpeg, ytdlp, ui, file, network, plugin };

inline constexpr EnumNames<LogCategory, 7> kLogCategoryNames{
    "LogCategory", {"system", "ffmpeg", "ytdlp", "ui", "file", "network", "plugin"}};

inline QString name(LogCategory category)
{
    return kLogCategoryNames.name(category);
}
