#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One subtitle stream of a probed file.
struct SubtitleStreamInfo {
    int index = 0;
    QString codec;
    std::optional<QString> language;
    std::optional<QString> title;
    bool isDefault = false;
    bool isForced = false;

    // One element of ffprobe's "streams"; throws FFprobeJson::FormatError on a malformed field.
    static SubtitleStreamInfo fromFFprobeStream(const nlohmann::json &stream);
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes (not ffprobe's form). Every key is required except the nullable
    // "language" and "title". Throws JsonFormatException (see JsonRead.h).
    static SubtitleStreamInfo fromJson(const nlohmann::ordered_json &json);

    bool operator==(const SubtitleStreamInfo &) const = default;
};
