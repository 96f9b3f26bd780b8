/*
 * Converts a HardwareFamilyStatus to JSON and back. fromJson checks the keys one at a time and
 * throws a JsonFormatException, prefixed "Malformed hardware family: ", at the first key that is
 * missing, has the wrong type or names no family.
 */
#include "core/ffmpeg/HardwareFamilyStatus.h"

#include "models/JsonFormatException.h"

namespace {

JsonFormatException malformed(const QString &what)
{
    return JsonFormatException(QStringLiteral("Malformed hardware family: ") + what);
}

} // namespace

JsonFields::Json HardwareFamilyStatus::toJson() const
{
    JsonFields::Json json;
    json["family"] = enumName(family).toStdString();
    json["encoders"] = JsonFields::Json::array();
    for (const QString &encoder : encoders)
        json["encoders"].push_back(encoder.toStdString());
    json["verified"] = verified;
    return json;
}

HardwareFamilyStatus HardwareFamilyStatus::fromJson(const JsonFields::Json &json)
{
    JsonFields::requireObject(json, QStringLiteral("hardware family"));
    HardwareFamilyStatus status;
    const std::optional<QString> name = JsonFields::text(json, "family");
    // A missing or non-text "family" and a name that enumFromName does not know both leave family
    // empty. "none" is refused as well, because it is a value of the enum but no family.
    const std::optional<HardwareAccel> family = name ? enumFromName<HardwareAccel>(*name) : std::nullopt;
    if (!family || *family == HardwareAccel::none)
        throw malformed(QStringLiteral("\"family\" names no hardware family"));
    status.family = *family;
    const JsonFields::Json *encoders = JsonFields::list(json, "encoders");
    if (!encoders)
        throw malformed(QStringLiteral("\"encoders\" is missing"));
    // A single non-text element throws, so fromJson never returns a partial encoder list.
    for (const JsonFields::Json &encoder : *encoders) {
        if (!encoder.is_string())
            throw malformed(QStringLiteral("\"encoders\" holds a value that is not text"));
        status.encoders << QString::fromStdString(encoder.get<std::string>());
    }
    const std::optional<bool> verified = JsonFields::boolean(json, "verified");
    if (!verified)
        throw malformed(QStringLiteral("\"verified\" is missing"));
    status.verified = *verified;
    return status;
}
