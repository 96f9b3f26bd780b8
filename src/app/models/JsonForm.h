#pragma once

#include "models/EnumTable.h"

#include <QMap>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

// Small helpers shared by the records' JSON forms (keys in table order, absent values as null).
namespace JsonForm {

using Json = nlohmann::ordered_json;

inline Json text(const QString &value)
{
    return value.toStdString();
}

inline Json text(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

template<TabledEnum E>
Json member(E value)
{
    return enumName(value).toStdString();
}

// Numbers and booleans; none becomes null.
template<typename T>
Json nullable(const std::optional<T> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// Durations are written as whole milliseconds, truncated.
inline Json milliseconds(std::chrono::microseconds value)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(value).count();
}

inline Json milliseconds(const std::optional<std::chrono::microseconds> &value)
{
    return value ? milliseconds(*value) : Json(nullptr);
}

// A map of texts as an object.
inline Json textMap(const QMap<QString, QString> &map)
{
    Json json = Json::object();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        json[it.key().toStdString()] = it.value().toStdString();
    return json;
}

} // namespace JsonForm
