/*
 * Carries one call from the library to the host's handler and back. invokeMethod makes a reply and
 * pending pair, posts the call to the handler for a later loop turn, suspends on the pending
 * event, and then turns the recorded answer into a value or a NativeChannelException.
 */
#include "core/platform/MethodChannel.h"

#include "core/Diagnostics.h"
#include "core/OneShotEvent.h"
#include "core/platform/NativeChannelException.h"

#include <QPointer>

MethodChannel::MethodChannel(QString name, QObject *parent) : QObject(parent), _name(std::move(name)) {}

void MethodChannel::setMethodCallHandler(Handler handler)
{
    _handler = std::move(handler);
}

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments)
{
    // Checked before anything is posted, so a channel without a handler fails with noHandler at
    // once rather than with a later "no-reply" answer.
    if (!_handler)
        throw NativeChannelException(NativeChannelException::Reason::noHandler,
                                     QStringLiteral("No handler on channel %1").arg(_name), method);

    auto [reply, pending] = MethodReply::create();
    MethodCall call{method, std::move(arguments)};
    // Delivered on the next turn: the handler never runs inside the caller's own call. Should the
    // channel go away first, the dropped reply answers "no-reply".
    QMetaObject::invokeMethod(
        this, [this, call, reply = std::move(reply)] {
            // If the handler was removed after posting, the reply copy captured here is released
            // unanswered, and the guard answers "no-reply".
            if (_handler)
                _handler(call, reply);
        }, Qt::QueuedConnection);

    // These are shared with the reply's guard, so the answer stays readable in this frame even
    // after every reply copy has gone.
    const std::shared_ptr<OneShotEvent> answered = pending.answered;
    const std::shared_ptr<std::optional<MethodResponse>> response = pending.response;
    co_await *answered;

    // Both the answer path and the guard store the response before firing the event, so it always
    // holds a value once this frame resumes.
    const MethodResponse &answer = **response;
    switch (answer.kind) {
    case MethodResponse::Kind::success:
        co_return QVariant(answer.value);
    case MethodResponse::Kind::notImplemented:
        Diagnostics::print("MethodChannel.invokeMethod", QStringLiteral("Not implemented: ") + method);
        throw NativeChannelException(NativeChannelException::Reason::notImplemented,
                                     QStringLiteral("Method not implemented"), method);
    case MethodResponse::Kind::error:
        break;
    }
    // An empty details text becomes no detail, and the handler's own code is carried as errorCode.
    const QString details = answer.errorDetails.toString();
    throw NativeChannelException(NativeChannelException::Reason::error, answer.errorMessage,
                                 details.isEmpty() ? std::nullopt : std::optional<QString>(details),
                                 answer.errorCode);
}
