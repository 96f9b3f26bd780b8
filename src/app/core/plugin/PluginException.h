#pragma once

#include "core/VireltaException.h"

// A failure of the plugin manager: "PluginException: {message}". The message is for the log; the
// reason, when there is one, is the short Korean sentence a card shows (see PluginFailureText).
class PluginException : public VireltaException {
public:
    explicit PluginException(QString message, QString reason = QString())
        : VireltaException(QStringLiteral("PluginException"), std::move(message))
    {
        setReason(std::move(reason));
    }
};
