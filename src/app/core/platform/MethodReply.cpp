/*
 * Links the handler's reply copies to the caller's wait. Every copy shares one Guard holding the
 * Pending pair. The first answer stores the response and fires the event, and destroying the last
 * copy unanswered stores a "no-reply" error and fires instead.
 */
#include "core/platform/MethodReply.h"

#include "core/OneShotEvent.h"

struct MethodReply::Guard {
    explicit Guard(MethodReply::Pending waiting) : pending(std::move(waiting)) {}
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

    MethodReply::Pending pending;

    ~Guard()
    {
        // This runs when the last reply copy is released, and a call already answered is left as
        // it is.
        if (!*pending.response) {
            *pending.response = MethodResponse::error(QStringLiteral("no-reply"),
                                                      QStringLiteral("The handler did not answer the call"));
            pending.answered->fire();
        }
    }
};

std::pair<MethodReply, MethodReply::Pending> MethodReply::create()
{
    Pending pending{std::make_shared<OneShotEvent>(), std::make_shared<std::optional<MethodResponse>>()};
    auto guard = std::make_shared<Guard>(pending);
    return {MethodReply(std::move(guard)), pending};
}

void MethodReply::answer(MethodResponse response) const
{
    // Later answers are dropped, so the caller resumes once, with the first answer.
    if (*_guard->pending.response)
        return;
    *_guard->pending.response = std::move(response);
    _guard->pending.answered->fire();
}

void MethodReply::success(QVariant value) const
{
    answer(MethodResponse::success(std::move(value)));
}

void MethodReply::error(QString code, QString message, QVariant details) const
{
    answer(MethodResponse::error(std::move(code), std::move(message), std::move(details)));
}

void MethodReply::notImplemented() const
{
    answer(MethodResponse::notImplemented());
}

bool MethodReply::isAnswered() const
{
    return _guard->pending.response->has_value();
}
