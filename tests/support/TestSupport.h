#pragma once

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <exception>
#include <optional>

namespace TestSupport {

// Runs a task to its end inside a nested event loop (tests only: the application never blocks).
// A failure of the task is rethrown here. (QCoro::waitFor alone never leaves its loop when the
// task throws after it has suspended, and needs a default-constructible result.)
template<typename T>
T await(QCoro::Task<T> &&task)
{
    std::optional<T> result;
    std::exception_ptr failure;
    const auto guarded = [](QCoro::Task<T> inner, std::optional<T> &out, std::exception_ptr &error) -> QCoro::Task<> {
        try {
            out.emplace(co_await inner);
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(guarded(std::move(task), result, failure));
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*result);
}
inline void await(QCoro::Task<> &&task)
{
    std::exception_ptr failure;
    const auto guarded = [](QCoro::Task<> inner, std::exception_ptr &error) -> QCoro::Task<> {
        try {
            co_await inner;
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(guarded(std::move(task), failure));
    if (failure)
        std::rethrow_exception(failure);
}

// The fake program's path.
inline QString fakeproc()
{
    return QStringLiteral(VIRELTA_FAKEPROC);
}

// Absolute path of a file under tests/fixtures.
inline QString fixture(const QString &relative)
{
    return QStringLiteral(VIRELTA_FIXTURES_DIR "/") + relative;
}

// Writes a file, creating its folder; `executable` sets the execute bits.
void writeFile(const QString &path, const QByteArray &content, bool executable = false);

// True while a process with this pid exists (zombies count as gone).
bool processAlive(qint64 pid);

} // namespace TestSupport
