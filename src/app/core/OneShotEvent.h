#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <coroutine>
#include <memory>
#include <vector>

// Something that happens once, which any number of coroutines can wait for. Waiters resume on a
// later turn of the event loop, never inside `fire`, so the firing code finishes first. Share it
// through std::shared_ptr: each waiter keeps it alive while it waits.
//
// (QCoro's signal awaiter would serve too, but it resumes through a queued connection that a
// second emission can outrun; this one cannot fire twice.)
class OneShotEvent {
public:
    bool hasFired() const { return _fired; }

    void fire()
    {
        if (_fired)
            return;
        _fired = true;
        QCoreApplication *loop = QCoreApplication::instance();
        if (!loop) // the application is gone: nobody will run the waiters any more
            return;
        for (std::coroutine_handle<> waiter : _waiters) {
            QMetaObject::invokeMethod(
                loop, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
        }
        _waiters.clear();
    }

    struct Awaiter {
        OneShotEvent &event;
        bool await_ready() const noexcept { return event._fired; }
        void await_suspend(std::coroutine_handle<> waiter) { event._waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() { return Awaiter{*this}; }

private:
    bool _fired = false;
    std::vector<std::coroutine_handle<>> _waiters;
};
