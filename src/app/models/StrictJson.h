#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// Strict reading of record fields: a key that is missing or null takes its default, a key that
// holds a value of another kind is a JsonTypeError (never silently defaulted or converted).
class StrictJson {
public:
    using Json = nlohmann::ordered_json;

    // The object itself, or a JsonTypeError naming `what` when the value is not an object.
    static const Json &object(const Json &value, const QString &what);
    // The value under `key`, or nullptr when the key is missing or null.
    static const Json *field(const Json &object, const char *key);

    static std::optional<QString> optionalText(const Json &object, const char *key);
    static QString text(const Json &object, const char *key, const QString &fallback);
    // Whole numbers only: 1.5 and "2" are type errors.
    static qint64 integer(const Json &object, const char *key, qint64 fallback);
    // A list whose every element is a text; missing or null gives an empty list.
    static QStringList textList(const Json &object, const char *key);

    // Writing helpers: null for an absent text, an array for a list.
    static Json nullable(const std::optional<QString> &value);
    static Json array(const QStringList &values);

    static QString fromJsonText(const Json &value);
    static std::string toJsonText(const QString &value);

private:
    static QString kindOf(const Json &value);
};
