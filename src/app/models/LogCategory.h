#pragma once

#include "models/EnumTable.h"

// The area of the application a log record comes from.
enum class LogCategory { system, ffmpeg, ytdlp, ui, file, network, plugin };

template<>
struct EnumTable<LogCategory> {
    struct Row {
        const char *name;
    };
    static constexpr const char *typeName = "LogCategory";
    static constexpr std::array<Row, 7> rows{
        {{"system"}, {"ffmpeg"}, {"ytdlp"}, {"ui"}, {"file"}, {"network"}, {"plugin"}}};
};
