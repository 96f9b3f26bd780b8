/*
 * Implements the conversion settings value: a copy with chosen fields replaced, a debug text and
 * the JSON form. Nested video and audio settings are written by their own toJson and read back
 * inside nested, so an error names the key it came from.
 */
#include "models/ConvertSettings.h"

#include "models/JsonForm.h"
#include "models/JsonRead.h"

ConvertSettings ConvertSettings::copyWith(const Changes &changes) const
{
    ConvertSettings copy;
    copy.outputFormat = changes.outputFormat.value_or(outputFormat);
    // A Changes entry of none keeps the old video settings, so this path cannot turn them into
    // none.
    copy.videoSettings = changes.videoSettings ? changes.videoSettings : videoSettings;
    copy.audioSettings = changes.audioSettings.value_or(audioSettings);
    // The reserved times carry over; metadata is not copied and becomes none.
    copy.startTime = startTime;
    copy.endTime = endTime;
    return copy;
}

QString ConvertSettings::toString() const
{
    return QStringLiteral("ConvertSettings(outputFormat: %1, video: %2, audio: %3)")
        .arg(::toString(outputFormat),
             videoSettings ? videoSettings->toString() : QStringLiteral("null"),
             audioSettings.toString());
}

nlohmann::ordered_json ConvertSettings::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["output_format"] = member(outputFormat);
    json["video_settings"] = videoSettings ? videoSettings->toJson() : Json(nullptr);
    json["audio_settings"] = audioSettings.toJson();
    json["subtitle_settings"] = nullptr;
    json["start_time_ms"] = milliseconds(startTime);
    json["end_time_ms"] = milliseconds(endTime);
    // Unset metadata is written as null, not as an empty object.
    json["metadata"] = metadata ? textMap(*metadata) : Json(nullptr);
    return json;
}

ConvertSettings ConvertSettings::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("Convert settings"));
    ConvertSettings settings;
    settings.outputFormat = member<ContainerFormat>(json, "output_format");
    const Json *video = JsonFields::object(json, "video_settings");
    settings.videoSettings =
        video ? std::optional(nested(QStringLiteral("video_settings"), [&] { return VideoSettings::fromJson(*video); }))
              : std::nullopt;
    const Json &audio = child(json, "audio_settings");
    settings.audioSettings = nested(QStringLiteral("audio_settings"), [&] { return AudioSettings::fromJson(audio); });
    // reservedNull accepts only null or a missing key, matching what toJson writes.
    reservedNull(json, "subtitle_settings");
    settings.startTime = optionalMilliseconds(json, "start_time_ms");
    settings.endTime = optionalMilliseconds(json, "end_time_ms");
    // Read only when the key holds an object; null or missing leaves metadata none.
    if (JsonFields::object(json, "metadata"))
        settings.metadata = textMap(json, "metadata");
    return settings;
}
