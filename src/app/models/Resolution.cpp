#include "models/Resolution.h"

QString Resolution::toString() const
{
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

nlohmann::ordered_json Resolution::toJson() const
{
    nlohmann::ordered_json json;
    json["width"] = width;
    json["height"] = height;
    return json;
}
