#pragma once

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QCoroTimer>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>

// A listener attached to a single-subscription stream (a QCoro::AsyncGenerator) with three
// handlers: each event, the end, an error. It reads on its own, so the owner need not keep a
// coroutine waiting on the stream, and it can be cancelled from outside.
//
// Reading starts on the next turn of the event loop, after `listen` has returned, so a handler
// never runs inside the call that subscribed. After `cancel` no handler runs any more. A stream
// can only be dropped while it waits at one of its events (dropping it while it waits on a
// process would leave a dangling resumption), so a cancelled stream is let go when its next event
// arrives or when it ends; what it runs goes on until stopped by its own means (a kill).
template<typename T>
class StreamSubscription {
public:
    using EventHandler = std::function<void(const T &)>;
    using EndHandler = std::function<void()>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    static std::shared_ptr<StreamSubscription> listen(QCoro::AsyncGenerator<T> stream, EventHandler onEvent,
                                                      EndHandler onEnd, ErrorHandler onError)
    {
        auto subscription = std::shared_ptr<StreamSubscription>(new StreamSubscription);
        subscription->_onEvent = std::move(onEvent);
        subscription->_onEnd = std::move(onEnd);
        subscription->_onError = std::move(onError);
        pump(subscription, std::move(stream));
        return subscription;
    }

    void cancel()
    {
        _cancelled = true;
        release();
    }
    bool isCancelled() const { return _cancelled; }
    // The stream has ended, failed, or been let go after a cancel.
    bool isDone() const { return _done; }

private:
    StreamSubscription() = default;

    // The handlers may hold their owner; nothing of it is kept once they can no longer run.
    void release()
    {
        _onEvent = nullptr;
        _onEnd = nullptr;
        _onError = nullptr;
    }

    // Detached: the coroutine keeps itself alive until the stream is over.
    static QCoro::Task<> pump(std::shared_ptr<StreamSubscription> self, QCoro::AsyncGenerator<T> stream)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        std::exception_ptr error;
        bool ended = false;
        if (!self->_cancelled) {
            // Handlers do not throw; whatever is thrown here comes from the stream.
            try {
                auto it = co_await stream.begin();
                while (!self->_cancelled) {
                    if (it == stream.end()) {
                        ended = true;
                        break;
                    }
                    // Copies: the handler may cancel, which drops the stream's value and the
                    // handler itself.
                    const T event = *it;
                    const EventHandler onEvent = self->_onEvent;
                    onEvent(event);
                    if (self->_cancelled)
                        break;
                    co_await ++it;
                }
            } catch (...) {
                error = std::current_exception();
            }
        }
        self->_done = true;
        if (self->_cancelled)
            co_return;
        if (error) {
            auto onError = std::move(self->_onError);
            self->release();
            onError(error);
        } else if (ended) {
            auto onEnd = std::move(self->_onEnd);
            self->release();
            onEnd();
        }
    }

    EventHandler _onEvent;
    EndHandler _onEnd;
    ErrorHandler _onError;
    bool _cancelled = false;
    bool _done = false;
};
