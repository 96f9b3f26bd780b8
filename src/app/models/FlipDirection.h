#pragma once

#include "models/EnumTable.h"

enum class FlipDirection { none, horizontal, vertical, both };

template<>
struct EnumTable<FlipDirection> {
    struct Row {
        const char *name;
        const char *displayName;
    };
    static constexpr const char *typeName = "FlipDirection";
    static constexpr std::array<Row, 4> rows{{
        {"none", "없음"},
        {"horizontal", "좌우 뒤집기"},
        {"vertical", "상하 뒤집기"},
        {"both", "양방향 뒤집기"},
    }};
};
