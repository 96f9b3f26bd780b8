#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

// One audio stream of a probed file.
struct AudioStreamInfo {
    int index = 0;
    QString codec;
    QString codecLongName;
    int sampleRate = 0; // Hz
    int channels = 0;
    QString channelLayout;
    qint64 bitrate = 0;
    std::optional<int> bitsPerSample;
    std::optional<QString> language;
    std::optional<QString> title;
    bool isDefault = false;

    // One element of ffprobe's "streams"; throws FFprobeJson::FormatError on a malformed field.
    static AudioStreamInfo fromFFprobeStream(const nlohmann::json &stream);
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes (not ffprobe's form). Every key is required except the nullable
    // "bits_per_sample", "language" and "title". Throws JsonFormatException (see JsonRead.h).
    static AudioStreamInfo fromJson(const nlohmann::ordered_json &json);

    bool operator==(const AudioStreamInfo &) const = default;
};
