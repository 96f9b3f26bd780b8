#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// The first video stream of a probed file.
struct VideoStreamInfo {
    int index = 0;
    QString codec;
    QString codecLongName;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    qint64 bitrate = 0;
    std::optional<QString> pixelFormat;
    std::optional<QString> colorSpace;
    std::optional<QString> colorRange;
    std::optional<QString> profile;
    std::optional<int> level;
    bool isHdr = false;
    int rotation = 0; // degrees

    // One element of ffprobe's "streams"; throws FFprobeJson::FormatError on a malformed field.
    static VideoStreamInfo fromFFprobeStream(const nlohmann::json &stream);
    // "30000/1001" → 29.97…, "0/0" → 0, 25 → 25, absent → 0.
    static double parseFrameRate(const nlohmann::json *value);

    // "{width}x{height}"
    QString resolution() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes (not ffprobe's form). Every key is required except the nullable
    // "pixel_format", "color_space", "color_range", "profile" and "level". Throws
    // JsonFormatException (see JsonRead.h).
    static VideoStreamInfo fromJson(const nlohmann::ordered_json &json);

    bool operator==(const VideoStreamInfo &) const = default;
};
