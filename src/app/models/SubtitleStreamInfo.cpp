/*
 * Builds a subtitle stream record from one ffprobe stream object, and writes and reads the app's
 * own JSON form of it. The two input forms differ: fromFFprobeStream reads ffprobe's keys through
 * FFprobeJson helpers, while toJson and fromJson use six flat snake_case keys. fromJson requires
 * every key except language and title.
 */
#include "models/SubtitleStreamInfo.h"

#include "models/FFprobeJson.h"
#include "models/JsonForm.h"
#include "models/JsonRead.h"

SubtitleStreamInfo SubtitleStreamInfo::fromFFprobeStream(const nlohmann::json &stream)
{
    using namespace FFprobeJson;
    SubtitleStreamInfo info;
    info.index = integer(stream, "index");
    info.codec = text(stream, "codec_name");
    info.language = tag(stream, "language");
    info.title = tag(stream, "title");
    // The default and forced flags are read through FFprobeJson's disposition helper, not as plain
    // keys of the stream.
    info.isDefault = disposition(stream, "default");
    info.isForced = disposition(stream, "forced");
    return info;
}

nlohmann::ordered_json SubtitleStreamInfo::toJson() const
{
    using namespace JsonForm;
    Json json;
    // An absent language or title goes through JsonForm::text, the counterpart of the nullable
    // reader used in fromJson.
    json["index"] = index;
    json["codec"] = text(codec);
    json["language"] = text(language);
    json["title"] = text(title);
    json["is_default"] = isDefault;
    json["is_forced"] = isForced;
    return json;
}

SubtitleStreamInfo SubtitleStreamInfo::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("A subtitle stream"));
    SubtitleStreamInfo info;
    info.index = integer<int>(json, "index");
    info.codec = text(json, "codec");
    // Read with JsonFields::text instead of the required reader used for codec, since these two
    // keys may be null.
    info.language = JsonFields::text(json, "language");
    info.title = JsonFields::text(json, "title");
    info.isDefault = boolean(json, "is_default");
    info.isForced = boolean(json, "is_forced");
    return info;
}
