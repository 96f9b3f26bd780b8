#include "models/VideoSettings.h"

#include "models/JsonForm.h"

VideoSettings VideoSettings::standard()
{
    return VideoSettings{};
}

VideoSettings VideoSettings::highQuality()
{
    VideoSettings settings;
    settings.codec = VideoCodec::h265;
    settings.crf = 18;
    settings.preset = EncodingPreset::slow;
    settings.twoPass = true;
    return settings;
}

VideoSettings VideoSettings::copyWith(const Changes &changes) const
{
    VideoSettings copy;
    copy.codec = changes.codec.value_or(codec);
    copy.qualityMode = changes.qualityMode.value_or(qualityMode);
    copy.crf = changes.crf.value_or(crf);
    copy.bitrate = changes.bitrate ? changes.bitrate : bitrate;
    copy.targetSizeMb = changes.targetSizeMb ? changes.targetSizeMb : targetSizeMb;
    copy.resolution = changes.resolution.value_or(resolution);
    copy.preset = changes.preset.value_or(preset);
    copy.hwAccel = changes.hwAccel.value_or(hwAccel);
    copy.twoPass = twoPass;
    copy.copyStream = copyStream;
    // frameRate, fastStart, rotate and flip take their defaults.
    return copy;
}

QString VideoSettings::encoderName() const
{
    return copyStream ? QStringLiteral("copy") : getHwEncoder(codec, hwAccel);
}

QString VideoSettings::toString() const
{
    if (copyStream)
        return QStringLiteral("VideoSettings(copy)");
    return QStringLiteral("VideoSettings(codec: %1, crf: %2, preset: %3, hwAccel: %4)")
        .arg(displayName(codec))
        .arg(crf)
        .arg(displayName(preset), displayName(hwAccel));
}

nlohmann::ordered_json VideoSettings::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["codec"] = member(codec);
    json["quality_mode"] = member(qualityMode);
    json["crf"] = crf;
    json["bitrate"] = nullable(bitrate);
    json["target_size_mb"] = nullable(targetSizeMb);
    json["resolution"] = resolution ? resolution->toJson() : Json(nullptr);
    json["frame_rate"] = nullable(frameRate);
    json["preset"] = member(preset);
    json["hw_accel"] = member(hwAccel);
    json["two_pass"] = twoPass;
    json["fast_start"] = fastStart;
    json["copy_stream"] = copyStream;
    json["rotate"] = member(rotate);
    json["flip"] = member(flip);
    return json;
}
