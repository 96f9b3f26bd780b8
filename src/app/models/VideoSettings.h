#pragma once

#include "models/EncodingPreset.h"
#include "models/FlipDirection.h"
#include "models/HardwareAccel.h"
#include "models/QualityMode.h"
#include "models/Resolution.h"
#include "models/RotateAngle.h"
#include "models/VideoCodec.h"

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// How the video of one conversion is encoded. An immutable value: changes make a new record
// through copyWith. A default-made record is `standard()`.
struct VideoSettings {
    VideoCodec codec = VideoCodec::h264;
    QualityMode qualityMode = QualityMode::crf;
    int crf = 23;
    std::optional<qint64> bitrate; // bits per second
    std::optional<double> targetSizeMb;
    std::optional<Resolution> resolution; // none keeps the source size
    std::optional<double> frameRate;
    EncodingPreset preset = EncodingPreset::medium;
    HardwareAccel hwAccel = HardwareAccel::none;
    bool twoPass = false;
    bool fastStart = true;
    bool copyStream = false;
    RotateAngle rotate = RotateAngle::none;
    FlipDirection flip = FlipDirection::none;

    // The fields copyWith can replace; a field left out keeps its old value.
    struct Changes {
        std::optional<VideoCodec> codec;
        std::optional<QualityMode> qualityMode;
        std::optional<int> crf;
        std::optional<qint64> bitrate;
        std::optional<double> targetSizeMb;
        // Given as a present-but-empty value (`std::optional<Resolution>()`), it clears the
        // resolution: the "original size" choice needs a way back to none.
        std::optional<std::optional<Resolution>> resolution;
        std::optional<EncodingPreset> preset;
        std::optional<HardwareAccel> hwAccel;
    };

    static VideoSettings standard();
    static VideoSettings highQuality();

    // `twoPass` and `copyStream` carry over; `frameRate` becomes none, `fastStart` true, `rotate`
    // and `flip` none.
    VideoSettings copyWith(const Changes &changes = {}) const;

    // "copy" for stream copy, else the encoder of the codec on the chosen hardware family.
    QString encoderName() const;

    QString toString() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes. Every key is required except the nullable "bitrate",
    // "target_size_mb", "resolution" and "frame_rate" (missing or null: none). Throws
    // JsonFormatException (see JsonRead.h): a value of the wrong kind, an unknown member name, a
    // missing required key.
    static VideoSettings fromJson(const nlohmann::ordered_json &json);

    bool operator==(const VideoSettings &) const = default;
};
