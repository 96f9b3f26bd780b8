#pragma once

#include "models/JsonFormatException.h"

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// Typed reads of one key of a JSON object. A missing key and null both give nothing; a value of
// another type throws JsonFormatException naming the key, so a record is either decoded whole or
// not at all, never with a silently wrong field.
namespace JsonFields {

// Objects keep the order of their keys as written.
using Json = nlohmann::ordered_json;

// Text only.
std::optional<QString> text(const Json &object, const char *key);
// Whole numbers only: 2 is accepted, 2.0 and 1.5 are not.
std::optional<qint64> integer(const Json &object, const char *key);
// Any number, as a real.
std::optional<double> number(const Json &object, const char *key);
// true or false only: 1 and "true" are not booleans.
std::optional<bool> boolean(const Json &object, const char *key);
// Any number, truncated toward zero; one beyond the 64-bit range fails.
std::optional<qint64> truncatedNumber(const Json &object, const char *key);
// Whatever the value is, as text: text as it stands, anything else in its JSON spelling.
std::optional<QString> anyAsText(const Json &object, const char *key);
// The value itself when it is an object / a list; nullptr when missing or null.
const Json *object(const Json &object, const char *key);
const Json *list(const Json &object, const char *key);

// Throws unless the value is an object; `what` names it in the message.
void requireObject(const Json &value, const QString &what);

// The value for writing: null when absent, text as UTF-8.
template<typename T>
Json orNull(const std::optional<T> &value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return value->toStdString();
    else
        return *value;
}

// Parses a whole text as one JSON document; JsonFormatException when it is not JSON.
Json parse(const QString &text);

} // namespace JsonFields
