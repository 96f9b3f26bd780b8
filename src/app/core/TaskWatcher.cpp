/*
 * Each watched task runs in a coroutine that counts it as running and awaits it. It then emits
 * succeeded, or turns the exception into failure text and emits failed. start makes a watcher that
 * deletes itself on either signal.
 */
#include "core/TaskWatcher.h"

QCoro::Task<> TaskWatcher::_follow(QPointer<TaskWatcher> self, QCoro::Task<> task)
{
    ++self->_running;
    try {
        co_await std::move(task);
        // The QPointer is null once the watcher is destroyed; from then on nothing is touched or
        // emitted.
        if (!self)
            co_return;
        --self->_running;
        emit self->succeeded();
    } catch (const std::exception &error) {
        if (self)
            self->_fail(FailureReason::of(error));
    } catch (...) {
        if (self)
            self->_fail(FailureReason::of(std::current_exception()));
    }
}

void TaskWatcher::_fail(const QString &reason)
{
    --_running;
    emit failed(reason);
}

void TaskWatcher::start(QObject *owner, QCoro::Task<> task, std::function<void(const QString &)> onFailure)
{
    auto *watcher = new TaskWatcher(owner);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    if (onFailure)
        connect(watcher, &TaskWatcher::failed, watcher, std::move(onFailure));
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch(std::move(task));
}
