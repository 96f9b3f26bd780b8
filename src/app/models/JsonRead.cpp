/*
 * Implements the strict JSON reads declared in the header on top of JsonFields' optional reads. A
 * required read turns an empty answer from JsonFields into the "is required" error. An optional
 * read returns none in that case but still throws when a present value cannot be used. Every
 * message starts with the quoted key, so `nested` can put the enclosing keys in front of it.
 */
#include "models/JsonRead.h"

namespace JsonRead {

namespace {

// Keys arrive as C strings, and decoding them as UTF-8 keeps non-ASCII key names intact in
// messages.
QString keyName(const char *key)
{
    return QString::fromUtf8(key);
}

} // namespace

// Returns the value unchanged once JsonFields accepts it as an object, so a caller can check and
// use it in one expression.
const Json &object(const Json &value, const QString &what)
{
    JsonFields::requireObject(value, what);
    return value;
}

void missing(const char *key)
{
    throw JsonFormatException(QStringLiteral("\"%1\" is required").arg(keyName(key)));
}

void outOfRange(const char *key, const QString &value)
{
    throw JsonFormatException(QStringLiteral("\"%1\" is out of range: %2").arg(keyName(key), value));
}

void unknownMember(const char *key, const char *typeName, const QString &name)
{
    throw JsonFormatException(
        QStringLiteral("\"%1\" names no member of %2: \"%3\"").arg(keyName(key), QString::fromUtf8(typeName), name));
}

QString text(const Json &object, const char *key)
{
    // missing never returns, so the dereference below runs only when JsonFields gave a value;
    // number, boolean, child and list follow the same pattern.
    const std::optional<QString> value = JsonFields::text(object, key);
    if (!value)
        missing(key);
    return *value;
}

double number(const Json &object, const char *key)
{
    const std::optional<double> value = JsonFields::number(object, key);
    if (!value)
        missing(key);
    return *value;
}

bool boolean(const Json &object, const char *key)
{
    const std::optional<bool> value = JsonFields::boolean(object, key);
    if (!value)
        missing(key);
    return *value;
}

const Json &child(const Json &object, const char *key)
{
    const Json *value = JsonFields::object(object, key);
    if (!value)
        missing(key);
    return *value;
}

const Json &list(const Json &object, const char *key)
{
    const Json *value = JsonFields::list(object, key);
    if (!value)
        missing(key);
    return *value;
}

QMap<QString, QString> textMap(const Json &object, const char *key)
{
    const Json &map = child(object, key);
    QMap<QString, QString> result;
    for (auto it = map.begin(); it != map.end(); ++it) {
        // A value of any other kind fails the whole map rather than being skipped: {"a": 1} is
        // refused with "not number under \"a\"".
        if (!it.value().is_string())
            throw JsonFormatException(
                QStringLiteral("\"%1\" must hold only texts, not %2 under \"%3\"")
                    .arg(keyName(key), QString::fromLatin1(it.value().type_name()), QString::fromStdString(it.key())));
        result.insert(QString::fromStdString(it.key()),
                      QString::fromStdString(it.value().get_ref<const std::string &>()));
    }
    return result;
}

std::optional<std::chrono::microseconds> optionalMilliseconds(const Json &object, const char *key)
{
    const std::optional<qint64> value = JsonFields::integer(object, key);
    if (!value)
        return std::nullopt;
    qint64 micros = 0;
    // Multiplying by 1000 exceeds qint64 for values above about 9.22e15 milliseconds; those are
    // refused as out of range instead of wrapping. A value of 1500 gives 1500000 microseconds, and
    // negative values pass.
    if (__builtin_mul_overflow(*value, qint64(1000), &micros))
        outOfRange(key, QString::number(*value));
    return std::chrono::microseconds(micros);
}

std::chrono::microseconds milliseconds(const Json &object, const char *key)
{
    const std::optional<std::chrono::microseconds> value = optionalMilliseconds(object, key);
    if (!value)
        missing(key);
    return *value;
}

std::optional<DateTime> optionalDateTime(const Json &object, const char *key)
{
    const std::optional<QString> value = JsonFields::text(object, key);
    if (!value)
        return std::nullopt;
    const std::optional<DateTime> parsed = DateTime::parse(*value);
    // A present text that does not parse throws instead of yielding none, so only an absent or
    // null key means no date-time.
    if (!parsed)
        throw JsonFormatException(
            QStringLiteral("\"%1\" is not an ISO-8601 date-time: \"%2\"").arg(keyName(key), *value));
    return parsed;
}

DateTime dateTime(const Json &object, const char *key)
{
    const std::optional<DateTime> value = optionalDateTime(object, key);
    if (!value)
        missing(key);
    return *value;
}

void reservedNull(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // Only an absent key or an explicit null passes; 0, "" or {} are refused.
    if (it != object.end() && !it->is_null())
        throw JsonFormatException(QStringLiteral("\"%1\" is reserved and must be null, not %2")
                                      .arg(keyName(key), QString::fromLatin1(it->type_name())));
}

} // namespace JsonRead
