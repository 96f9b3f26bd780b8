#include "models/SubtitleStreamInfo.h"

#include "models/FFprobeJson.h"
#include "models/JsonForm.h"

SubtitleStreamInfo SubtitleStreamInfo::fromFFprobeStream(const nlohmann::json &stream)
{
    using namespace FFprobeJson;
    SubtitleStreamInfo info;
    info.index = integer(stream, "index");
    info.codec = text(stream, "codec_name");
    info.language = tag(stream, "language");
    info.title = tag(stream, "title");
    info.isDefault = disposition(stream, "default");
    info.isForced = disposition(stream, "forced");
    return info;
}

nlohmann::ordered_json SubtitleStreamInfo::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["index"] = index;
    json["codec"] = text(codec);
    json["language"] = text(language);
    json["title"] = text(title);
    json["is_default"] = isDefault;
    json["is_forced"] = isForced;
    return json;
}
