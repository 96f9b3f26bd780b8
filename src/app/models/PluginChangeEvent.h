#pragma once

#include <QMetaType>

// Says only that the available or installed plugins have changed; listeners read them again.
struct PluginChangeEvent {
    bool operator==(const PluginChangeEvent &) const = default;
};

Q_DECLARE_METATYPE(PluginChangeEvent)
