#include "models/ConvertSettings.h"

#include "models/JsonForm.h"

ConvertSettings ConvertSettings::copyWith(const Changes &changes) const
{
    ConvertSettings copy;
    copy.outputFormat = changes.outputFormat.value_or(outputFormat);
    copy.videoSettings = changes.videoSettings ? changes.videoSettings : videoSettings;
    copy.audioSettings = changes.audioSettings.value_or(audioSettings);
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
    json["metadata"] = metadata ? textMap(*metadata) : Json(nullptr);
    return json;
}
