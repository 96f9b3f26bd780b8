#pragma once

#include "core/VireltaException.h"

#include <QCoroTask>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

#include <exception>
#include <optional>

namespace TestSupport {

namespace detail {

// QCoro 0.8's waitFor never returns when the awaited task throws, so the failure is caught inside
// a coroutine of our own and rethrown once the nested loop is over.
template<typename T>
QCoro::Task<std::optional<T>> catching(QCoro::Task<T> task, std::exception_ptr *error)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> catchingVoid(QCoro::Task<> task, std::exception_ptr *error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        *error = std::current_exception();
    }
    co_return true;
}

} // namespace detail

// Runs a task to its end inside a nested event loop (tests only: the application never blocks).
// A failure of the task is rethrown here.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    std::optional<T> result = QCoro::waitFor(detail::catching(std::move(task), &error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}
inline void await(QCoro::Task<> &&task)
{
    std::exception_ptr error;
    QCoro::waitFor(detail::catchingVoid(std::move(task), &error));
    if (error)
        std::rethrow_exception(error);
}

// The text form of the failure of a task that is expected to fail ("{Type}: {message}…" for the
// system's own exceptions, what() for others); empty when the task succeeded.
template<typename T>
QString failureOf(QCoro::Task<T> &&task)
{
    try {
        await(std::move(task));
    } catch (const VireltaException &error) {
        return error.toString();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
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
// A file's bytes; a null array when it cannot be read.
QByteArray readFile(const QString &path);

// Writes a file at a path given as bytes that need not be UTF-8 (creating missing folders, whose
// names may be such bytes too), as a shell or another program can. Gives the path as Qt reads it,
// with replacement characters for the bytes it cannot read.
QString writeFileAtRawPath(const QByteArray &path, const QByteArray &content);

// True while a process with this pid exists (zombies count as gone).
bool processAlive(qint64 pid);
// From /proc/{pid}/stat: the state letter ('R', 'S', 'T' stopped, 'Z', …; a null character when
// the process is gone) and the processor time used so far (user + system, in clock ticks; -1 when
// gone). A stopped process's ticks do not advance, however long one waits.
QChar processState(qint64 pid);
qint64 processCpuTicks(qint64 pid);
// The state letter only speaks for the main thread: a stop reaches the others a moment later.
bool everyThreadStopped(qint64 pid);

// Starts this test program again as `child`, with the environment variable `childSwitch` set (see
// VIRELTA_TEST_MAIN_WITH_CHILD) and its standard error passed through.
void startSelfAsChild(QProcess &child, const char *childSwitch, const QStringList &arguments = QStringList());
// The text a tool tip shows: Qt reads one as HTML whenever Qt::mightBeRichText says it could be.
QString shownToolTip(const QString &tip);

} // namespace TestSupport

// The main of a test program that is also its own child process: with the environment variable
// `childSwitch` set it runs `childMain(argc, argv)` instead of the tests (the test starts
// QCoreApplication::applicationFilePath() with that variable).
#define VIRELTA_TEST_MAIN_WITH_CHILD(TestClass, childSwitch, childMain)                                                \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsSet(childSwitch))                                                                    \
            return childMain(argc, argv);                                                                              \
        QCoreApplication app(argc, argv);                                                                              \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
