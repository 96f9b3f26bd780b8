#pragma once

#include "core/VireltaException.h"

// A failure of the plugin manager: "PluginException: {message}".
class PluginException : public VireltaException {
public:
    explicit PluginException(QString message) : VireltaException(QStringLiteral("PluginException"), std::move(message)) {}
};
