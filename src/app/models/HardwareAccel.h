#pragma once

#include "models/EnumTable.h"

// A hardware encoder family; `none` encodes on the CPU. The settings keep a member's position:
// new families go at the end.
enum class HardwareAccel { none, nvenc, qsv, amf, videotoolbox, vaapi };

template<>
struct EnumTable<HardwareAccel> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *description;
    };
    static constexpr const char *typeName = "HardwareAccel";
    static constexpr std::array<Row, 6> rows{{
        {"none", QT_TRANSLATE_NOOP("HardwareAccel", "없음"), QT_TRANSLATE_NOOP("HardwareAccel", "CPU 인코딩")},
        {"nvenc", "NVIDIA NVENC", "NVIDIA GPU"},
        {"qsv", "Intel Quick Sync", "Intel GPU"},
        {"amf", "AMD AMF", "AMD GPU"},
        {"videotoolbox", "VideoToolbox", "Apple Silicon / Intel Mac"},
        {"vaapi", "VA-API", "Linux GPU (VA-API)"},
    }};
};

inline QString description(HardwareAccel accel)
{
    return enumText<HardwareAccel>(enumRow(accel).description);
}
