/*
 * Implements the audio settings value: copying with changes, the bit-rate and debug texts, and a
 * JSON form that fromJson reads back with the same keys toJson writes.
 */
#include "models/AudioSettings.h"

#include "models/JsonForm.h"
#include "models/JsonRead.h"

#include <cmath>

AudioSettings AudioSettings::copyWith(const Changes &changes) const
{
    AudioSettings copy;
    copy.codec = changes.codec.value_or(codec);
    copy.bitrate = changes.bitrate.value_or(bitrate);
    // The outer optional says whether channels change at all; a set outer holding an inner none
    // clears the value back to the source layout.
    copy.channels = changes.channels ? *changes.channels : channels;
    copy.copyStream = copyStream;
    // sampleRate, normalize, targetLufs, removeAudio and streamIndex take their defaults.
    return copy;
}

QString AudioSettings::bitrateString() const
{
    if (bitrate == 0)
        return QStringLiteral("Lossless");
    // Bits per second become rounded kilobits: 128000 gives "128 kbps", 127600 gives "128 kbps",
    // 96400 gives "96 kbps".
    return QStringLiteral("%1 kbps").arg(std::llround(static_cast<double>(bitrate) / 1000.0));
}

QString AudioSettings::toString() const
{
    // With copyStream set, neither codec nor bit rate is shown.
    if (copyStream)
        return QStringLiteral("AudioSettings(copy)");
    return QStringLiteral("AudioSettings(codec: %1, bitrate: %2)").arg(displayName(codec), bitrateString());
}

nlohmann::ordered_json AudioSettings::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["codec"] = member(codec);
    json["bitrate"] = bitrate;
    json["sample_rate"] = nullable(sampleRate);
    json["channels"] = nullable(channels);
    json["normalize"] = normalize;
    json["target_lufs"] = nullable(targetLufs);
    json["copy_stream"] = copyStream;
    json["remove_audio"] = removeAudio;
    json["stream_index"] = nullable(streamIndex);
    return json;
}

AudioSettings AudioSettings::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    // Rejects anything but an object before any key is read.
    object(json, QStringLiteral("Audio settings"));
    AudioSettings settings;
    settings.codec = member<AudioCodec>(json, "codec");
    settings.bitrate = integer(json, "bitrate");
    settings.sampleRate = optionalInteger<int>(json, "sample_rate");
    settings.channels = optionalInteger<int>(json, "channels");
    settings.normalize = boolean(json, "normalize");
    // Read as nullable, unlike the required bitrate above.
    settings.targetLufs = JsonFields::number(json, "target_lufs");
    settings.copyStream = boolean(json, "copy_stream");
    settings.removeAudio = boolean(json, "remove_audio");
    settings.streamIndex = optionalInteger<int>(json, "stream_index");
    return settings;
}
