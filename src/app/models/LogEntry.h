#pragma once

#include "models/DateTime.h"
#include "models/LogCategory.h"
#include "models/LogLevel.h"

#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// One structured log record, kept in the "logs" store as its JSON text under its `id`.
struct LogEntry {
    QString id;
    DateTime timestamp;
    LogLevel level = LogLevel::info;
    LogCategory category = LogCategory::system;
    QString message;
    std::optional<QString> details;
    std::optional<QString> taskId;
    std::optional<QString> filePath;
    // A JSON object when present.
    std::optional<nlohmann::ordered_json> metadata;

    // All nine keys, always present, in a fixed order; absent fields are null.
    nlohmann::ordered_json toJson() const;
    QString toJsonText() const;

    // Strict: "id", "timestamp" and "message" must be strings and the timestamp an ISO-8601
    // date-time, "level" and "category" exact member names; the optional texts may be strings, null
    // or missing, "metadata" an object, null or missing. Anything else throws a VireltaException
    // of type "FormatException".
    static LogEntry fromJson(const nlohmann::ordered_json &json);
    static LogEntry fromJsonText(const QString &text);

    // "LogEntry(id: …, level: LogLevel.…, message: …)"
    QString toString() const;

    bool operator==(const LogEntry &other) const = default;
};

Q_DECLARE_METATYPE(LogEntry)
