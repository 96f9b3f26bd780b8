/*
 * Writes a Resolution as a two-key JSON object and reads it back through JsonRead's checked
 * readers.
 */
#include "models/Resolution.h"

#include "models/JsonRead.h"

QString Resolution::toString() const
{
    // The fhd preset, for example, gives "1920x1080".
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

nlohmann::ordered_json Resolution::toJson() const
{
    nlohmann::ordered_json json;
    json["width"] = width;
    json["height"] = height;
    return json;
}

Resolution Resolution::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("A resolution"));
    return Resolution{integer<int>(json, "width"), integer<int>(json, "height")};
}
