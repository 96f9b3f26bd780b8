#pragma once

#include "models/AudioCodec.h"

#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// How the audio of one conversion is encoded. An immutable value: changes make a new record
// through copyWith. A default-made record is the system's default audio: AAC at 128 kbps.
struct AudioSettings {
    AudioCodec codec = AudioCodec::aac;
    qint64 bitrate = 128000; // bits per second; 0 means lossless (no bit rate option)
    std::optional<int> sampleRate;
    std::optional<int> channels; // none keeps the source layout
    bool normalize = false;
    std::optional<double> targetLufs;
    bool copyStream = false;
    bool removeAudio = false;
    std::optional<int> streamIndex;

    // The fields copyWith can replace; a field left out keeps its old value.
    struct Changes {
        std::optional<AudioCodec> codec;
        std::optional<qint64> bitrate;
        // channels: the "original" choice after "mono" needs a way back to none, so
        // `std::optional<int>()` clears it.
        std::optional<std::optional<int>> channels;
    };

    // `copyStream` carries over; `normalize` and `removeAudio` become false, `sampleRate`,
    // `targetLufs` and `streamIndex` none.
    AudioSettings copyWith(const Changes &changes = {}) const;

    // "Lossless" for 0, else "{kbps} kbps" rounded.
    QString bitrateString() const;

    QString toString() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes. Every key is required except the nullable "sample_rate",
    // "channels", "target_lufs" and "stream_index" (missing or null: none). Throws
    // JsonFormatException (see JsonRead.h).
    static AudioSettings fromJson(const nlohmann::ordered_json &json);

    bool operator==(const AudioSettings &) const = default;
};
