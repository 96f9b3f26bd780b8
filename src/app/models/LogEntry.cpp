/*
 * Writes a LogEntry as a fixed JSON object and reads one back strictly. fromJsonText parses the
 * text and hands the result to fromJson, which reads each key through the helpers here. Every
 * rejection goes through fail, so all errors are a VireltaException of type "FormatException" that
 * names the key.
 */
#include "models/LogEntry.h"

#include "core/VireltaException.h"
#include "models/JsonForm.h"

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void fail(const QString &message)
{
    throw VireltaException(QStringLiteral("FormatException"), message);
}

const Json &member(const Json &json, const char *key)
{
    // An absent key yields a shared static null, so callers treat missing and null alike and the
    // returned reference stays valid.
    static const Json missing;
    const auto it = json.find(key);
    return it == json.end() ? missing : *it;
}

QString requiredText(const Json &json, const char *key)
{
    const Json &value = member(json, key);
    // Null and absent keys fail here too, not only values of another kind.
    if (!value.is_string())
        fail(QStringLiteral("LogEntry \"%1\" must be a string").arg(QLatin1String(key)));
    return QString::fromStdString(value.get<std::string>());
}

std::optional<QString> optionalText(const Json &json, const char *key)
{
    const Json &value = member(json, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        fail(QStringLiteral("LogEntry \"%1\" must be a string or null").arg(QLatin1String(key)));
    return QString::fromStdString(value.get<std::string>());
}

template<TabledEnum E>
E requiredMember(const Json &json, const char *key)
{
    const QString text = requiredText(json, key);
    // Matching is by exact name, so "Info" or "WARNING" are refused.
    const std::optional<E> value = enumFromName<E>(text);
    if (!value)
        fail(QStringLiteral("LogEntry \"%1\" names no member of %2: %3")
                 .arg(QLatin1String(key), QLatin1String(EnumTable<E>::typeName), text));
    return *value;
}

} // namespace

nlohmann::ordered_json LogEntry::toJson() const
{
    // ordered_json keeps insertion order, so the keys are written in the order of these
    // assignments.
    Json json = Json::object();
    json["id"] = JsonForm::text(id);
    json["timestamp"] = JsonForm::text(timestamp.toIso8601());
    json["level"] = JsonForm::member(level);
    json["category"] = JsonForm::member(category);
    json["message"] = JsonForm::text(message);
    json["details"] = JsonForm::text(details);
    json["taskId"] = JsonForm::text(taskId);
    json["filePath"] = JsonForm::text(filePath);
    json["metadata"] = metadata ? *metadata : Json(nullptr);
    return json;
}

// dump(-1) writes compact text with no added whitespace, and non-ASCII characters stay unescaped.
QString LogEntry::toJsonText() const
{
    // Replacement instead of an exception for text that is not valid UTF-8.
    return QString::fromStdString(toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

LogEntry LogEntry::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        fail(QStringLiteral("LogEntry must be a JSON object"));
    LogEntry entry;
    entry.id = requiredText(json, "id");
    // The timestamp is read as text first so that the message can quote what failed to parse.
    const QString timestamp = requiredText(json, "timestamp");
    const std::optional<DateTime> parsed = DateTime::parse(timestamp);
    if (!parsed)
        fail(QStringLiteral("LogEntry \"timestamp\" is not an ISO-8601 date-time: %1").arg(timestamp));
    entry.timestamp = *parsed;
    entry.level = requiredMember<LogLevel>(json, "level");
    entry.category = requiredMember<LogCategory>(json, "category");
    entry.message = requiredText(json, "message");
    entry.details = optionalText(json, "details");
    entry.taskId = optionalText(json, "taskId");
    entry.filePath = optionalText(json, "filePath");
    // Only an object is kept. An array, number or text fails, while an absent or null key leaves
    // metadata empty.
    const Json &metadata = member(json, "metadata");
    if (metadata.is_object())
        entry.metadata = metadata;
    else if (!metadata.is_null())
        fail(QStringLiteral("LogEntry \"metadata\" must be an object or null"));
    return entry;
}

LogEntry LogEntry::fromJsonText(const QString &text)
{
    Json json;
    try {
        // toStdString yields UTF-8, which the parser expects; a parse error is rewrapped so that
        // callers only ever see the FormatException.
        json = Json::parse(text.toStdString());
    } catch (const Json::exception &error) { // also a number beyond a double ("1e400")
        fail(QStringLiteral("LogEntry is not valid JSON: %1").arg(QString::fromUtf8(error.what())));
    }
    return fromJson(json);
}

QString LogEntry::toString() const
{
    return QStringLiteral("LogEntry(id: %1, level: %2, message: %3)").arg(id, ::toString(level), message);
}
