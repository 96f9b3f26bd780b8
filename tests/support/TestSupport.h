#pragma once

#include <QCoroTask>
#include <QString>
#include <QTemporaryDir>
#include <QtTest>

namespace TestSupport {

// Runs a task to its end inside a nested event loop (tests only: the application never blocks).
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}
inline void await(QCoro::Task<> &&task)
{
    QCoro::waitFor(std::move(task));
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
