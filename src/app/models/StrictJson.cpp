/*
 * Implements the strict field readers and their writing counterparts for record JSON. Every reader
 * goes through field, which turns a missing or null key into nullptr, then checks the value's kind
 * and throws JsonTypeError naming the key and the kind it found. text is optionalText with a
 * fallback. Texts cross between QString and std::string as UTF-8 through fromJsonText and
 * toJsonText.
 */
#include "models/StrictJson.h"

#include "models/JsonTypeError.h"

#include <limits>

QString StrictJson::kindOf(const Json &value)
{
    // type_name gives nlohmann's kind words such as "object", "array", "string" or "number" for
    // the error messages.
    return QString::fromLatin1(value.type_name());
}

const StrictJson::Json &StrictJson::object(const Json &value, const QString &what)
{
    if (!value.is_object())
        throw JsonTypeError(QStringLiteral("%1 must be an object, not %2").arg(what, kindOf(value)));
    return value;
}

const StrictJson::Json *StrictJson::field(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // A null value counts as missing, so {"x": null} takes the fallback just as {} does.
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

std::optional<QString> StrictJson::optionalText(const Json &object, const char *key)
{
    const Json *value = field(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw JsonTypeError(QStringLiteral("\"%1\" must be a text, not %2").arg(QLatin1String(key), kindOf(*value)));
    return fromJsonText(*value);
}

QString StrictJson::text(const Json &object, const char *key, const QString &fallback)
{
    return optionalText(object, key).value_or(fallback);
}

qint64 StrictJson::integer(const Json &object, const char *key, qint64 fallback)
{
    const Json *value = field(object, key);
    if (!value)
        return fallback;
    if (value->is_number_unsigned()) {
        const auto unsignedValue = value->get<std::uint64_t>();
        // An unsigned value above qint64's maximum of 2^63 − 1 skips this return and reaches the
        // error below.
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return static_cast<qint64>(unsignedValue);
    } else if (value->is_number_integer()) {
        // Floating-point numbers fail both tests, since is_number_integer is false for 1.5 and for
        // 2.0 alike.
        return value->get<std::int64_t>();
    }
    // For 1.5 under "download_size" the message reads: "download_size" must be a whole number, not
    // number 1.5.
    throw JsonTypeError(QStringLiteral("\"%1\" must be a whole number, not %2 %3")
                            .arg(QLatin1String(key), kindOf(*value), QString::fromStdString(value->dump())));
}

QStringList StrictJson::textList(const Json &object, const char *key)
{
    const Json *value = field(object, key);
    if (!value)
        return {};
    if (!value->is_array())
        throw JsonTypeError(QStringLiteral("\"%1\" must be a list, not %2").arg(QLatin1String(key), kindOf(*value)));
    QStringList list;
    for (const Json &element : *value) {
        // One non-text element rejects the whole list; no partial list is returned.
        if (!element.is_string())
            throw JsonTypeError(QStringLiteral("\"%1\" must hold only texts, not %2").arg(QLatin1String(key), kindOf(element)));
        list << fromJsonText(element);
    }
    return list;
}

StrictJson::Json StrictJson::nullable(const std::optional<QString> &value)
{
    return value ? Json(toJsonText(*value)) : Json(nullptr);
}

StrictJson::Json StrictJson::array(const QStringList &values)
{
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(toJsonText(value));
    return list;
}

QString StrictJson::fromJsonText(const Json &value)
{
    // Only called after is_string has been checked, since get_ref on another kind throws.
    return QString::fromStdString(value.get_ref<const std::string &>());
}

std::string StrictJson::toJsonText(const QString &value)
{
    return value.toStdString();
}
