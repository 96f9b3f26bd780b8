/*
 * Implements the ffprobe JSON readers. Each goes through find, which treats a missing key, a null
 * value and a non-object parent alike as absent. A reader then either checks the type strictly and
 * throws FormatError through wrongType, or reads the value's text form leniently and falls back to
 * 0. object and list return a shared static empty value when the key is absent, so callers can
 * chain lookups without null checks.
 */
#include "models/FFprobeJson.h"

#include <cmath>
#include <limits>

namespace FFprobeJson {

namespace {

[[noreturn]] void wrongType(const char *key, const char *expected, const Json &value)
{
    // The message quotes the key and the offending value's JSON dump, for example Field "width" is
    // not an integer: 1920.5.
    throw FormatError(std::string("Field \"") + key + "\" is not " + expected + ": " + value.dump());
}

} // namespace

const Json *find(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const Json &object(const Json &parent, const char *key)
{
    // A function-local static, so the returned reference stays valid after the call returns.
    static const Json empty = Json::object();
    const Json *value = find(parent, key);
    if (!value)
        return empty;
    if (!value->is_object())
        wrongType(key, "an object", *value);
    return *value;
}

const Json &list(const Json &parent, const char *key)
{
    static const Json empty = Json::array();
    const Json *value = find(parent, key);
    if (!value)
        return empty;
    if (!value->is_array())
        wrongType(key, "a list", *value);
    return *value;
}

std::optional<qint64> optionalInteger(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return std::nullopt;
    // The library keeps unsigned and signed integers apart; an unsigned value above 2^63-1 would
    // wrap when cast, so it is rejected first.
    if (value->is_number_unsigned()) {
        const auto number = value->get<quint64>();
        if (number > static_cast<quint64>(std::numeric_limits<qint64>::max()))
            wrongType(key, "an integer in range", *value);
        return static_cast<qint64>(number);
    }
    if (!value->is_number_integer())
        wrongType(key, "an integer", *value);
    return value->get<qint64>();
}

int integer(const Json &object, const char *key, int fallback)
{
    const std::optional<qint64> value = optionalInteger(object, key);
    if (!value)
        return fallback;
    // Narrows to int: 3000000000 fits qint64 but not int, so it throws, quoting the original JSON
    // value.
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        wrongType(key, "an integer in range", *find(object, key));
    return static_cast<int>(*value);
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        wrongType(key, "text", *value);
    return QString::fromStdString(value->get<std::string>());
}

QString text(const Json &object, const char *key)
{
    return optionalText(object, key).value_or(QString());
}

QString valueText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

qint64 integerFromText(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return 0;
    bool ok = false;
    // Both numbers and texts work: 25 dumps as "25", and " 25 " trims to "25"; "N/A" fails to
    // parse and gives 0.
    const qint64 number = valueText(*value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

double realFromText(const Json &object, const char *key)
{
    const Json *value = find(object, key);
    if (!value)
        return 0.0;
    bool ok = false;
    const double number = valueText(*value).trimmed().toDouble(&ok);
    // Non-finite results are mapped to 0 as well.
    return ok && std::isfinite(number) ? number : 0.0;
}

bool disposition(const Json &stream, const char *key)
{
    const Json *flags = find(stream, "disposition");
    if (!flags || !flags->is_object())
        return false;
    const Json *value = find(*flags, key);
    // Only a numeric 1 counts; true, "1" and 2 all read as false.
    return value && value->is_number() && value->get<double>() == 1.0;
}

std::optional<QString> tag(const Json &stream, const char *key)
{
    // A missing or null "tags" gives the shared empty object, so the result is nullopt; a "tags"
    // value that is not an object throws.
    return optionalText(object(stream, "tags"), key);
}

} // namespace FFprobeJson
