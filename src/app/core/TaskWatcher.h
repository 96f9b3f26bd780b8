#pragma once

#include "core/FailureReason.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

// How a screen (or a state holder) starts a service's asynchronous operation without awaiting it:
// hand the task to a watcher and react to its signals. A failed task becomes the shared one-line
// failure text (FailureReason), so every screen words a failure the same way. A watcher that is
// destroyed (with its screen) before the task ends is silent; the task itself runs to its end.
class TaskWatcher : public QObject {
    Q_OBJECT
public:
    explicit TaskWatcher(QObject *parent = nullptr) : QObject(parent) {}

    // Watches `task`; `succeeded` when it completes, `failed` when it throws.
    void watch(QCoro::Task<> task) { _follow(this, std::move(task)); }

    // Also hands the result to `onResult` (on the loop, before `succeeded`), unless the watcher
    // is gone by then.
    template<typename T>
    void watch(QCoro::Task<T> task, std::function<void(const T &)> onResult)
    {
        _followResult<T>(this, std::move(task), std::move(onResult));
    }

    // Watches `task` for `owner` with a watcher that goes away when the task ends: for an operation
    // whose outcome shows elsewhere (a state holder's notices). `onFailure`, if given, gets the
    // failure's text (also one that happens before this returns).
    static void start(QObject *owner, QCoro::Task<> task, std::function<void(const QString &)> onFailure = {});

    // Tasks watched that have not ended yet.
    int running() const { return _running; }

signals:
    void succeeded();
    // `reason`: FailureReason::of the failure ("미디어 파일이 아닙니다: notes.mp4").
    void failed(const QString &reason);

private:
    // Coroutines take their parameters by value: the caller's temporaries are gone after the
    // first suspension.
    static QCoro::Task<> _follow(QPointer<TaskWatcher> self, QCoro::Task<> task);

    template<typename T>
    static QCoro::Task<> _followResult(QPointer<TaskWatcher> self, QCoro::Task<T> task,
                                       std::function<void(const T &)> onResult)
    {
        ++self->_running;
        try {
            const T result = co_await std::move(task);
            if (!self)
                co_return;
            --self->_running;
            if (onResult)
                onResult(result);
            if (self)
                emit self->succeeded();
        } catch (const std::exception &error) {
            if (self)
                self->_fail(FailureReason::of(error));
        } catch (...) {
            if (self)
                self->_fail(FailureReason::of(std::current_exception()));
        }
    }

    void _fail(const QString &reason);

    int _running = 0;
};
