/*
 * Builds audio stream records from an ffprobe stream object, and converts them to and from the
 * application's own JSON form. That form's keys differ from ffprobe's, for example "bitrate" for
 * "bit_rate".
 */
#include "models/AudioStreamInfo.h"

#include "models/FFprobeJson.h"
#include "models/JsonForm.h"
#include "models/JsonRead.h"

#include <limits>

AudioStreamInfo AudioStreamInfo::fromFFprobeStream(const nlohmann::json &stream)
{
    using namespace FFprobeJson;
    AudioStreamInfo info;
    info.index = integer(stream, "index");
    info.codec = text(stream, "codec_name");
    info.codecLongName = text(stream, "codec_long_name");
    // The rate is read from text, and a result of zero or below, or one above the int maximum, is
    // kept as 0; for example, "48000" gives 48000.
    const qint64 sampleRate = integerFromText(stream, "sample_rate");
    info.sampleRate = sampleRate > 0 && sampleRate <= std::numeric_limits<int>::max() ? static_cast<int>(sampleRate) : 0;
    info.channels = integer(stream, "channels");
    info.channelLayout = text(stream, "channel_layout");
    info.bitrate = integerFromText(stream, "bit_rate");
    // Read only when the key is present, so a missing key leaves bitsPerSample none.
    if (find(stream, "bits_per_sample"))
        info.bitsPerSample = integer(stream, "bits_per_sample");
    // Language and title come from the stream's tags, not from top-level keys.
    info.language = tag(stream, "language");
    info.title = tag(stream, "title");
    info.isDefault = disposition(stream, "default");
    return info;
}

nlohmann::ordered_json AudioStreamInfo::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["index"] = index;
    json["codec"] = text(codec);
    json["codec_long_name"] = text(codecLongName);
    json["sample_rate"] = sampleRate;
    json["channels"] = channels;
    json["channel_layout"] = text(channelLayout);
    json["bitrate"] = bitrate;
    json["bits_per_sample"] = nullable(bitsPerSample);
    json["language"] = text(language);
    json["title"] = text(title);
    json["is_default"] = isDefault;
    return json;
}

AudioStreamInfo AudioStreamInfo::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("An audio stream"));
    AudioStreamInfo info;
    // Index, sample rate and channels are read as int; bitrate is read with integer's default
    // type.
    info.index = integer<int>(json, "index");
    info.codec = text(json, "codec");
    info.codecLongName = text(json, "codec_long_name");
    info.sampleRate = integer<int>(json, "sample_rate");
    info.channels = integer<int>(json, "channels");
    info.channelLayout = text(json, "channel_layout");
    info.bitrate = integer(json, "bitrate");
    info.bitsPerSample = optionalInteger<int>(json, "bits_per_sample");
    // JsonFields::text accepts a null or missing key and leaves none, unlike the required texts
    // above.
    info.language = JsonFields::text(json, "language");
    info.title = JsonFields::text(json, "title");
    info.isDefault = boolean(json, "is_default");
    return info;
}
