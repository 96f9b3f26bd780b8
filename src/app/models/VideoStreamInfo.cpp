/*
 * Turns one ffprobe stream object into a VideoStreamInfo, and converts that record to and from the
 * application's own JSON form. fromFFprobeStream reads plain fields through the FFprobeJson
 * helpers and hands frame rate, HDR detection and rotation to parseFrameRate, isHdrStream and
 * rotationOf. toJson and fromJson use their own key names, such as "codec" and "pixel_format", not
 * ffprobe's "codec_name" and "pix_fmt".
 */
#include "models/VideoStreamInfo.h"

#include "models/FFprobeJson.h"
#include "models/JsonForm.h"
#include "models/JsonRead.h"

#include <cmath>

namespace {

// Parses the trimmed text as a real number; unparsable text, or a value that is infinite or NaN,
// yields `fallback`. For example, " 25 " gives 25 and "abc" gives the fallback.
double realOr(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

// HDR10 (PQ) and HLG transfer, or BT.2020 primaries.
bool isHdrStream(const nlohmann::json &stream)
{
    // Both values are lower-cased, so "SMPTE2084" counts the same as "smpte2084".
    const QString transfer = FFprobeJson::text(stream, "color_transfer").toLower();
    const QString primaries = FFprobeJson::text(stream, "color_primaries").toLower();
    return transfer == QLatin1String("smpte2084") || transfer == QLatin1String("arib-std-b67") ||
           primaries == QLatin1String("bt2020");
}

// The first display matrix with a rotation wins over the legacy "rotate" tag. The matrix's sign
// only says which way round, so it is dropped; the tag keeps its sign.
int rotationOf(const nlohmann::json &stream)
{
    // Entries that are not objects or carry no "rotation" are skipped, but a non-numeric rotation
    // throws instead of being skipped.
    for (const nlohmann::json &entry : FFprobeJson::list(stream, "side_data_list")) {
        if (!entry.is_object() || !entry.contains("rotation"))
            continue;
        const nlohmann::json &rotation = entry["rotation"];
        if (!rotation.is_number())
            throw FFprobeJson::FormatError("Field \"rotation\" is not a number: " + rotation.dump());
        const double degrees = std::fabs(rotation.get<double>());
        // The bound keeps the cast to int in range: -90.0 becomes 90, while a magnitude of 1e9 or
        // more gives 0. The cast truncates, so 89.9 gives 89.
        return degrees < 1e9 ? static_cast<int>(degrees) : 0;
    }
    if (const nlohmann::json *rotate = FFprobeJson::find(FFprobeJson::object(stream, "tags"), "rotate")) {
        bool ok = false;
        // An unparsable tag such as "abc" gives 0; "-90" stays -90.
        const int degrees = FFprobeJson::valueText(*rotate).trimmed().toInt(&ok);
        return ok ? degrees : 0;
    }
    return 0;
}

} // namespace

double VideoStreamInfo::parseFrameRate(const nlohmann::json *value)
{
    if (!value)
        return 0.0;
    // A plain number is taken as the rate; infinity or NaN give 0.
    if (value->is_number()) {
        const double rate = value->get<double>();
        return std::isfinite(rate) ? rate : 0.0;
    }
    const QString text = FFprobeJson::valueText(*value);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // Text without a slash is read as a plain decimal, such as "25" or "29.97".
    if (slash < 0)
        return realOr(text, 0.0);
    const double numerator = realOr(text.left(slash), 0.0);
    // A missing or unreadable denominator counts as 1, so "25/" gives 25. A zero or negative
    // denominator gives 0, which is how "0/0" becomes 0.
    const double denominator = realOr(text.mid(slash + 1), 1.0);
    return denominator > 0 ? numerator / denominator : 0.0;
}

VideoStreamInfo VideoStreamInfo::fromFFprobeStream(const nlohmann::json &stream)
{
    using namespace FFprobeJson;
    VideoStreamInfo info;
    info.index = integer(stream, "index");
    info.codec = text(stream, "codec_name");
    info.codecLongName = text(stream, "codec_long_name");
    info.width = integer(stream, "width");
    info.height = integer(stream, "height");
    const Json *rate = find(stream, "r_frame_rate");
    // avg_frame_rate is used only when the r_frame_rate key is absent; an r_frame_rate of "0/0"
    // still wins and gives 0.
    info.frameRate = parseFrameRate(rate ? rate : find(stream, "avg_frame_rate"));
    info.bitrate = integerFromText(stream, "bit_rate");
    info.pixelFormat = optionalText(stream, "pix_fmt");
    info.colorSpace = optionalText(stream, "color_space");
    info.colorRange = optionalText(stream, "color_range");
    info.profile = optionalText(stream, "profile");
    // level stays none unless ffprobe reports the key.
    if (find(stream, "level"))
        info.level = integer(stream, "level");
    info.isHdr = isHdrStream(stream);
    info.rotation = rotationOf(stream);
    return info;
}

QString VideoStreamInfo::resolution() const
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

nlohmann::ordered_json VideoStreamInfo::toJson() const
{
    using namespace JsonForm;
    Json json;
    json["index"] = index;
    json["codec"] = text(codec);
    json["codec_long_name"] = text(codecLongName);
    json["width"] = width;
    json["height"] = height;
    json["frame_rate"] = frameRate;
    json["bitrate"] = bitrate;
    json["pixel_format"] = text(pixelFormat);
    json["color_space"] = text(colorSpace);
    json["color_range"] = text(colorRange);
    json["profile"] = text(profile);
    json["level"] = nullable(level);
    json["is_hdr"] = isHdr;
    json["rotation"] = rotation;
    return json;
}

VideoStreamInfo VideoStreamInfo::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("A video stream"));
    VideoStreamInfo info;
    info.index = integer<int>(json, "index");
    info.codec = text(json, "codec");
    info.codecLongName = text(json, "codec_long_name");
    info.width = integer<int>(json, "width");
    info.height = integer<int>(json, "height");
    info.frameRate = number(json, "frame_rate");
    info.bitrate = integer(json, "bitrate");
    info.pixelFormat = JsonFields::text(json, "pixel_format");
    info.colorSpace = JsonFields::text(json, "color_space");
    info.colorRange = JsonFields::text(json, "color_range");
    info.profile = JsonFields::text(json, "profile");
    info.level = optionalInteger<int>(json, "level");
    info.isHdr = boolean(json, "is_hdr");
    info.rotation = integer<int>(json, "rotation");
    return info;
}
