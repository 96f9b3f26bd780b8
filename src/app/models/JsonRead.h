#pragma once

#include "models/DateTime.h"
#include "models/EnumTable.h"
#include "models/JsonFields.h"
#include "models/JsonFormatException.h"

#include <QMap>
#include <QString>
#include <chrono>
#include <limits>
#include <optional>
#include <type_traits>

// Reading the records' JSON forms back: the counterpart of JsonForm, built on JsonFields' typed
// reads, so every failure is a JsonFormatException naming the key (and, through `nested`, the keys
// of the records around it):
//   - a value of the wrong kind (an integer key given 1.5 or "2", a boolean given 1);
//   - a required key that is missing or null;
//   - a text that names no member of the enumeration (member names are exact: "H264" is not h264);
//   - a date-time that DateTime::parse refuses;
//   - a whole number outside the field's range.
// The `optional…` reads take a missing key and null alike as none, as JsonFields does. Keys a
// reader does not know are ignored.
namespace JsonRead {

using Json = nlohmann::ordered_json;

// The value itself; throws unless it is an object. `what` names the record in the message.
const Json &object(const Json &value, const QString &what);

[[noreturn]] void missing(const char *key);
[[noreturn]] void outOfRange(const char *key, const QString &value);

// Required keys: present, not null, and of the key's kind.
QString text(const Json &object, const char *key);
double number(const Json &object, const char *key);
bool boolean(const Json &object, const char *key);
// An object / a list under the key.
const Json &child(const Json &object, const char *key);
const Json &list(const Json &object, const char *key);
// An object whose every value is a text.
QMap<QString, QString> textMap(const Json &object, const char *key);

// Whole numbers only, within T's range.
template<typename T = qint64>
std::optional<T> optionalInteger(const Json &object, const char *key)
{
    const std::optional<qint64> value = JsonFields::integer(object, key);
    if (!value)
        return std::nullopt;
    if constexpr (!std::is_same_v<T, qint64>) {
        if (*value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max())
            outOfRange(key, QString::number(*value));
    }
    return static_cast<T>(*value);
}

template<typename T = qint64>
T integer(const Json &object, const char *key)
{
    const std::optional<T> value = optionalInteger<T>(object, key);
    if (!value)
        missing(key);
    return *value;
}

// A duration written by JsonForm::milliseconds: whole milliseconds (the microseconds it had are
// gone; the value read back is a whole number of milliseconds).
std::optional<std::chrono::microseconds> optionalMilliseconds(const Json &object, const char *key);
std::chrono::microseconds milliseconds(const Json &object, const char *key);

// A date-time as DateTime::toIso8601 writes it (local without a zone, UTC with "Z"), read by
// DateTime::parse: the microseconds and the local-or-UTC kind come back as they were.
std::optional<DateTime> optionalDateTime(const Json &object, const char *key);
DateTime dateTime(const Json &object, const char *key);

[[noreturn]] void unknownMember(const char *key, const char *typeName, const QString &name);

// An enumeration by its exact member name (EnumTable's `name`).
template<TabledEnum E>
E member(const Json &object, const char *key)
{
    const QString name = text(object, key);
    const std::optional<E> value = enumFromName<E>(name);
    if (!value)
        unknownMember(key, EnumTable<E>::typeName, name);
    return *value;
}

// A key the form reserves and always writes as null: anything else is refused rather than
// silently dropped.
void reservedNull(const Json &object, const char *key);

// Runs `read` (which reads the record under `key`); a JsonFormatException from it is thrown again
// with the key before its message, so that the message names the way to the faulty value
// ("settings: video_settings: \"crf\" must be …").
template<typename Read>
auto nested(const QString &key, Read &&read) -> decltype(read())
{
    try {
        return read();
    } catch (const JsonFormatException &error) {
        throw JsonFormatException(key + QStringLiteral(": ") + error.message());
    }
}

} // namespace JsonRead
