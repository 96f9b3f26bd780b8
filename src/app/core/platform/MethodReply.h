#pragma once

#include "core/platform/MethodResponse.h"

#include <memory>

class OneShotEvent;

// The way a handler answers one call, now or later (when its dialog closes). Copies share the
// call; the first answer counts and later ones are ignored. A call whose every copy of the reply
// goes away unanswered is answered with the error "no-reply", so the caller never waits for ever.
class MethodReply {
public:
    void success(QVariant value = QVariant()) const;
    void error(QString code, QString message, QVariant details = QVariant()) const;
    void notImplemented() const;
    bool isAnswered() const;

    // The caller's side: fired once the answer is there.
    struct Pending {
        std::shared_ptr<OneShotEvent> answered;
        std::shared_ptr<std::optional<MethodResponse>> response;
    };
    static std::pair<MethodReply, Pending> create();

private:
    struct Guard;
    explicit MethodReply(std::shared_ptr<Guard> guard) : _guard(std::move(guard)) {}
    void answer(MethodResponse response) const;

    std::shared_ptr<Guard> _guard;
};
