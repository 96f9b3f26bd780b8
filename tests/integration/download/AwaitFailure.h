#pragma once

#include "core/VireltaException.h"
#include "support/TestSupport.h"

#include <QCoroTask>

// Awaits a task that may fail and gives the failure's text form, or an empty text when the task
// succeeded, so a test can compare the exact message.
template<typename T>
QCoro::Task<QString> catchFailure(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (const VireltaException &e) {
        co_return e.toString();
    } catch (const std::exception &e) {
        co_return QString::fromUtf8(e.what());
    }
    co_return QString();
}

template<typename T>
QString failureOf(QCoro::Task<T> &&task)
{
    return TestSupport::await(catchFailure(std::move(task)));
}
