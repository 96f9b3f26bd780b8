#pragma once

#include "core/VireltaException.h"
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

// Reading ffprobe's JSON output. Fields that ffprobe writes with a fixed type are read strictly
// (a "width" of 1920.5 is an error, not 1920); fields it writes as text that holds a number
// ("size", "bit_rate", "duration") are read leniently, 0 when they hold no number. An absent field
// and a null one are the same.
namespace FFprobeJson {

using Json = nlohmann::json;

// The output does not have the shape ffprobe gives it.
class FormatError : public VireltaException {
public:
    explicit FormatError(const std::string &message)
        : VireltaException(QStringLiteral("FormatError"), QString::fromStdString(message))
    {
    }
};

// The value under `key`, or null when the object lacks it (or holds null there).
const Json *find(const Json &object, const char *key);

// An object member: an empty object when absent; FormatError when it is something else.
const Json &object(const Json &parent, const char *key);
// A list member: an empty list when absent; FormatError when it is something else.
const Json &list(const Json &parent, const char *key);

// An integer member; FormatError when present and not an integer (or out of range).
std::optional<qint64> optionalInteger(const Json &object, const char *key);
int integer(const Json &object, const char *key, int fallback = 0);

// A text member; FormatError when present and not text.
std::optional<QString> optionalText(const Json &object, const char *key);
QString text(const Json &object, const char *key); // "" when absent

// Any value as text: text as it is, anything else in its JSON form (25 → "25").
QString valueText(const Json &value);
// The member's text form parsed as an integer / a real; 0 when absent or not a number.
qint64 integerFromText(const Json &object, const char *key);
double realFromText(const Json &object, const char *key);

// "disposition" → key equals 1.
bool disposition(const Json &stream, const char *key);
// "tags" → key, as text.
std::optional<QString> tag(const Json &stream, const char *key);

} // namespace FFprobeJson
