/*
 * Names the encoder presets and gives each one the text passed to the encoder's -preset option, a
 * translatable display name and a speed rank; presetValue and speedLevel read those columns
 * through enumRow, which indexes the table by the member's position.
 */
#pragma once

#include "models/EnumTable.h"

// The encoder's speed/compression trade-off ("-preset").
enum class EncodingPreset { ultrafast, superfast, veryfast, faster, fast, medium, slow, slower, veryslow };

template<>
struct EnumTable<EncodingPreset> {
    struct Row {
        const char *name;
        const char *value; // passed to "-preset"
        const char *displayName;
        // Equals the member's position plus one (ultrafast at 0 has level 1, veryslow at 8 has 9),
        // so ordering by level matches member order.
        int level; // 1 fastest … 9 slowest
    };
    static constexpr const char *typeName = "EncodingPreset";
    static constexpr std::array<Row, 9> rows{{
        {"ultrafast", "ultrafast", QT_TRANSLATE_NOOP("EncodingPreset", "초고속"), 1},
        {"superfast", "superfast", QT_TRANSLATE_NOOP("EncodingPreset", "매우 빠름"), 2},
        {"veryfast", "veryfast", QT_TRANSLATE_NOOP("EncodingPreset", "아주 빠름"), 3},
        {"faster", "faster", QT_TRANSLATE_NOOP("EncodingPreset", "더 빠름"), 4},
        {"fast", "fast", QT_TRANSLATE_NOOP("EncodingPreset", "빠름"), 5},
        {"medium", "medium", QT_TRANSLATE_NOOP("EncodingPreset", "보통"), 6},
        {"slow", "slow", QT_TRANSLATE_NOOP("EncodingPreset", "느림"), 7},
        {"slower", "slower", QT_TRANSLATE_NOOP("EncodingPreset", "더 느림"), 8},
        {"veryslow", "veryslow", QT_TRANSLATE_NOOP("EncodingPreset", "아주 느림"), 9},
    }};
};

inline QString presetValue(EncodingPreset preset)
{
    return QString::fromUtf8(enumRow(preset).value);
}

inline constexpr int speedLevel(EncodingPreset preset)
{
    return enumRow(preset).level;
}
