#pragma once

#include "models/AudioSettings.h"
#include "models/ContainerFormat.h"
#include "models/VideoSettings.h"

#include <QMap>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

// Everything about how one file is converted. An immutable value; a default-made record is the
// Convert screen's default: MP4, standard video, AAC 128 kbps.
//
// Subtitle settings are reserved: nothing chooses them, and the JSON form writes them as null.
// `startTime` and `endTime` are reserved as well and never set.
struct ConvertSettings {
    ContainerFormat outputFormat = ContainerFormat::mp4;
    std::optional<VideoSettings> videoSettings = VideoSettings::standard(); // none: audio-only output
    AudioSettings audioSettings;
    std::optional<std::chrono::microseconds> startTime;
    std::optional<std::chrono::microseconds> endTime;
    std::optional<QMap<QString, QString>> metadata;

    // The fields copyWith can replace; a field left out keeps its old value.
    struct Changes {
        std::optional<ContainerFormat> outputFormat;
        std::optional<VideoSettings> videoSettings;
        std::optional<AudioSettings> audioSettings;
    };

    // `metadata` becomes none; the reserved times carry over.
    ConvertSettings copyWith(const Changes &changes = {}) const;

    QString toString() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes. "output_format" and "audio_settings" are required; "video_settings"
    // null is an audio-only output; "start_time_ms", "end_time_ms" (whole milliseconds, as written)
    // and "metadata" (an object of texts) are nullable; "subtitle_settings" must be null or
    // missing. Throws JsonFormatException (see JsonRead.h), naming the nested key it failed in.
    static ConvertSettings fromJson(const nlohmann::ordered_json &json);

    bool operator==(const ConvertSettings &) const = default;
};
