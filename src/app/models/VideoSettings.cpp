/*
 * Builds, copies, describes and converts the video encoding settings of one conversion. Both
 * presets start from a default-initialised record. copyWith also starts from a fresh record, so
 * any field it does not set explicitly reverts to its default. toJson and fromJson use the same
 * snake_case keys, written and read in the same order.
 */
#include "models/VideoSettings.h"

#include "models/JsonForm.h"
#include "models/JsonRead.h"

VideoSettings VideoSettings::standard()
{
    return VideoSettings{};
}

VideoSettings VideoSettings::highQuality()
{
    // Starts from the defaults, so resolution, frame rate, hardware family and stream copy stay as
    // in standard(); only codec, CRF, preset and pass count differ.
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
    // An empty bitrate in `changes` keeps the old one, so copyWith cannot clear bitrate or
    // targetSizeMb; only resolution has the nested optional that allows clearing.
    copy.bitrate = changes.bitrate ? changes.bitrate : bitrate;
    copy.targetSizeMb = changes.targetSizeMb ? changes.targetSizeMb : targetSizeMb;
    // value_or on the outer optional: an empty outer value keeps the old resolution, while an
    // outer value holding an empty inner one clears it.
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
    // Stream copy wins over codec and hwAccel: a record with copyStream set, codec h265 and
    // hwAccel nvenc still gives "copy".
    return copyStream ? QStringLiteral("copy") : getHwEncoder(codec, hwAccel);
}

QString VideoSettings::toString() const
{
    // A copied stream is described without codec, CRF, preset or hardware family.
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

VideoSettings VideoSettings::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("Video settings"));
    VideoSettings settings;
    settings.codec = member<VideoCodec>(json, "codec");
    settings.qualityMode = member<QualityMode>(json, "quality_mode");
    settings.crf = integer<int>(json, "crf");
    settings.bitrate = optionalInteger(json, "bitrate");
    settings.targetSizeMb = JsonFields::number(json, "target_size_mb");
    // Resolution is parsed only when the key holds an object, and the parse runs inside `nested`
    // with the label "resolution".
    if (const Json *resolution = JsonFields::object(json, "resolution"))
        settings.resolution = nested(QStringLiteral("resolution"), [&] { return Resolution::fromJson(*resolution); });
    settings.frameRate = JsonFields::number(json, "frame_rate");
    settings.preset = member<EncodingPreset>(json, "preset");
    settings.hwAccel = member<HardwareAccel>(json, "hw_accel");
    settings.twoPass = boolean(json, "two_pass");
    settings.fastStart = boolean(json, "fast_start");
    settings.copyStream = boolean(json, "copy_stream");
    settings.rotate = member<RotateAngle>(json, "rotate");
    settings.flip = member<FlipDirection>(json, "flip");
    return settings;
}
