/*
 * Names the five log severities and gives EnumTable their exact texts, the ones LogEntry writes
 * and reads back.
 */
#pragma once

#include "models/EnumTable.h"

// Severity of a log record.
enum class LogLevel { debug, info, warning, error, success };

template<>
struct EnumTable<LogLevel> {
    struct Row {
        const char *name;
    };
    static constexpr const char *typeName = "LogLevel";
    static constexpr std::array<Row, 5> rows{{{"debug"}, {"info"}, {"warning"}, {"error"}, {"success"}}};
};
