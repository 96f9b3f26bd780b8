#pragma once

#include "models/EnumTable.h"

// Frame sizes offered by the screens. `qhd` is kept for its position but no screen offers it.
enum class ResolutionPreset { uhd4k, qhd, fhd, hd, sd };

template<>
struct EnumTable<ResolutionPreset> {
    struct Row {
        const char *name;
        const char *displayName;
        int width;
        int height;
    };
    static constexpr const char *typeName = "ResolutionPreset";
    static constexpr std::array<Row, 5> rows{{
        {"uhd4k", "4K UHD", 3840, 2160},
        {"qhd", "1440p QHD", 2560, 1440},
        {"fhd", "1080p FHD", 1920, 1080},
        {"hd", "720p HD", 1280, 720},
        {"sd", "480p SD", 854, 480},
    }};
};

inline constexpr int presetWidth(ResolutionPreset preset)
{
    return enumRow(preset).width;
}

inline constexpr int presetHeight(ResolutionPreset preset)
{
    return enumRow(preset).height;
}
