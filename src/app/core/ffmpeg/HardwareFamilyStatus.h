#pragma once

#include "models/HardwareAccel.h"
#include "models/JsonFields.h"

#include <QStringList>

// One hardware encoder family as the installed ffmpeg offers it: the encoders it lists of the
// family, and whether a test encode with one of them worked on this machine. Listed is not usable:
// a distribution's ffmpeg lists NVENC and VA-API whether or not such hardware is present.
struct HardwareFamilyStatus {
    HardwareAccel family = HardwareAccel::none;
    QStringList encoders;
    bool verified = false;

    // {"family": "nvenc", "encoders": ["h264_nvenc", …], "verified": false}
    JsonFields::Json toJson() const;
    // Strict: JsonFormatException for a missing key, a value of another type or an unknown family.
    static HardwareFamilyStatus fromJson(const JsonFields::Json &json);

    bool operator==(const HardwareFamilyStatus &) const = default;
};
