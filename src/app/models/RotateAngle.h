/*
 * Names the four rotations a video can be given and maps each to its clockwise angle in degrees
 * through its EnumTable row.
 */
#pragma once

#include "models/EnumTable.h"

enum class RotateAngle { none, cw90, cw180, ccw90 };

template<>
struct EnumTable<RotateAngle> {
    struct Row {
        const char *name;
        const char *displayName;
        int degrees; // clockwise
    };
    static constexpr const char *typeName = "RotateAngle";
    static constexpr std::array<Row, 4> rows{{
        {"none", QT_TRANSLATE_NOOP("RotateAngle", "없음"), 0},
        {"cw90", QT_TRANSLATE_NOOP("RotateAngle", "시계방향 90°"), 90},
        {"cw180", "180°", 180},
        {"ccw90", QT_TRANSLATE_NOOP("RotateAngle", "반시계방향 90°"), 270},
    }};
};

// Counter-clockwise 90° is stored as 270, so every value is a clockwise turn of 0, 90, 180 or 270.
inline constexpr int degrees(RotateAngle angle)
{
    return enumRow(angle).degrees;
}
