#pragma once

#include "models/ResolutionPreset.h"

#include <QHashFunctions>
#include <QString>
#include <functional>
#include <nlohmann/json.hpp>

// A frame size in pixels.
struct Resolution {
    int width = 0;
    int height = 0;

    static constexpr Resolution fromPreset(ResolutionPreset preset)
    {
        return Resolution{presetWidth(preset), presetHeight(preset)};
    }

    bool operator==(const Resolution &) const = default;

    // "{width}x{height}"
    QString toString() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes: "width" and "height", whole numbers. Throws JsonFormatException
    // (see JsonRead.h) on a missing key or a value of the wrong kind.
    static Resolution fromJson(const nlohmann::ordered_json &json);
};

inline size_t qHash(const Resolution &resolution, size_t seed = 0) noexcept
{
    return qHashMulti(seed, resolution.width, resolution.height);
}

template<>
struct std::hash<Resolution> {
    size_t operator()(const Resolution &resolution) const noexcept { return qHash(resolution); }
};
