#pragma once

#include <QString>
#include <QVariant>

// One request on a method channel: a method name and its arguments (usually a QVariantMap, or
// none at all).
struct MethodCall {
    QString method;
    QVariant arguments;

    // The arguments as a map; empty when they are none or not a map.
    QVariantMap argumentMap() const
    {
        return arguments.typeId() == QMetaType::QVariantMap ? arguments.toMap() : QVariantMap();
    }
};
