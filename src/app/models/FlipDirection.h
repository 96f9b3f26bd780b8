/*
 * Lists the flip choices with their JSON names and translatable display names; rows follow member
 * order, so none is at position 0 and both is at position 3.
 */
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
        {"none", QT_TRANSLATE_NOOP("FlipDirection", "없음")},
        {"horizontal", QT_TRANSLATE_NOOP("FlipDirection", "좌우 뒤집기")},
        {"vertical", QT_TRANSLATE_NOOP("FlipDirection", "상하 뒤집기")},
        {"both", QT_TRANSLATE_NOOP("FlipDirection", "양방향 뒤집기")},
    }};
};
