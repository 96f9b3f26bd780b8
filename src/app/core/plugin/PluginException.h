#pragma once

#include "core/LiveText.h"
#include "core/VireltaException.h"

#include <optional>

// A failure of the plugin manager: "PluginException: {message}". The message is for the log; the
// reason, when there is one, is the short Korean sentence a card shows (see PluginFailureText).
class PluginException : public VireltaException {
public:
    explicit PluginException(QString message, QString reason = QString())
        : VireltaException(QStringLiteral("PluginException"), std::move(message))
    {
        setReason(std::move(reason));
    }

    // A reason worded again at each reading, so a card that failed before a language switch
    // reads in the new language after it; reason() keeps the wording of the moment it was made.
    PluginException(QString message, LiveText reason)
        : VireltaException(QStringLiteral("PluginException"), std::move(message)), _wording(std::move(reason))
    {
        setReason(_wording->text());
    }

    // The reason in the language of this moment.
    QString reasonNow() const { return _wording ? _wording->text() : reason(); }

private:
    std::optional<LiveText> _wording;
};
