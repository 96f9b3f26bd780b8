/*
 * Implements the typed key readers. present treats a missing key and a null value alike. Each
 * reader then accepts only its own type and otherwise calls mismatch, which throws
 * JsonFormatException with the key, the expected type and a description of the value. Readers
 * return std::optional, or a pointer for object and list, so an absent key stays distinct from
 * zero or empty. parse turns the library's parse error into the same exception type.
 */
#include "models/JsonFields.h"

#include <cmath>
#include <limits>

namespace JsonFields {

namespace {

const Json *present(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

QString describe(const Json &value)
{
    // Floats print their value ("the number 1.5"), so an integer field given 2.0 shows why it
    // failed; other values give only the type name, such as "string".
    if (value.is_number_float())
        return QStringLiteral("the number ") + QString::fromStdString(value.dump());
    return QString::fromLatin1(value.type_name());
}

[[noreturn]] void mismatch(const char *key, const char *expected, const Json &value)
{
    throw JsonFormatException(QStringLiteral("\"%1\" must be %2 or null, not %3")
                                  .arg(QString::fromUtf8(key), QString::fromLatin1(expected), describe(value)));
}

} // namespace

std::optional<QString> text(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        mismatch(key, "text", *value);
    return QString::fromStdString(value->get_ref<const std::string &>());
}

std::optional<qint64> integer(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    // Values above 2^63-1 arrive as unsigned and would wrap if cast, so they get their own
    // message.
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            throw JsonFormatException(QStringLiteral("\"%1\" is too large").arg(QString::fromUtf8(key)));
        return static_cast<qint64>(unsignedValue);
    }
    if (!value->is_number_integer())
        mismatch(key, "an integer", *value);
    return value->get<qint64>();
}

std::optional<double> number(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        mismatch(key, "a number", *value);
    // Integers convert too; integers beyond 2^53 lose precision.
    return value->get<double>();
}

std::optional<bool> boolean(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        mismatch(key, "a boolean", *value);
    return value->get<bool>();
}

std::optional<qint64> truncatedNumber(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    // Integers go through integer() to keep exact 64-bit values and its range check.
    if (value->is_number_integer())
        return integer(object, key);
    // number() cannot return empty here because present already found the value; it throws when
    // the value is not a number.
    const std::optional<double> real = number(object, key);
    // trunc rounds toward zero (-2.7 becomes -2); NaN fails the negated range check below because
    // all its comparisons are false.
    const double truncated = std::trunc(*real);
    // 2^63 itself is out of range; every double below it converts exactly.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
        throw JsonFormatException(QStringLiteral("\"%1\" is out of range").arg(QString::fromUtf8(key)));
    return static_cast<qint64>(truncated);
}

std::optional<QString> anyAsText(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return QString::fromStdString(value->get_ref<const std::string &>());
    return QString::fromStdString(value->dump());
}

const Json *object(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_object())
        mismatch(key, "an object", *value);
    return value;
}

const Json *list(const Json &object, const char *key)
{
    const Json *value = present(object, key);
    if (value && !value->is_array())
        mismatch(key, "a list", *value);
    return value;
}

void requireObject(const Json &value, const QString &what)
{
    if (!value.is_object())
        throw JsonFormatException(QStringLiteral("%1 must be an object, not %2").arg(what, describe(value)));
}

Json parse(const QString &text)
{
    try {
        return Json::parse(text.toStdString());
    } catch (const nlohmann::json::exception &e) {
        // The library's message, which gives the error position, is kept.
        throw JsonFormatException(QStringLiteral("not valid JSON: ") + QString::fromUtf8(e.what()));
    }
}

} // namespace JsonFields
