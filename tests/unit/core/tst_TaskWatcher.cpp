#include "core/TaskWatcher.h"
#include "core/VireltaException.h"
#include "support/TestSupport.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QtTest>
#include <chrono>

namespace {

using namespace std::chrono_literals;

QCoro::Task<int> answerLater(int value)
{
    co_await QCoro::sleepFor(10ms);
    co_return value;
}

QCoro::Task<> failLater(QString message, QString detail, bool *ended = nullptr)
{
    co_await QCoro::sleepFor(10ms);
    if (ended)
        *ended = true;
    throw VireltaException(QStringLiteral("SomeException"), message, detail);
}

QCoro::Task<> failAtOnce()
{
    throw VireltaException(QStringLiteral("SomeException"), QStringLiteral("Refused"));
    co_return;
}

QCoro::Task<int> answerAndMark(int value, bool *ended)
{
    co_await QCoro::sleepFor(10ms);
    *ended = true;
    co_return value;
}

} // namespace

class TestTaskWatcher : public QObject {
    Q_OBJECT
private slots:
    void resultThenSucceeded();
    void failureBecomesTheSharedOneLineText();
    void destroyedWatcherStaysSilent();
    void startedWatcherReportsAndGoes();
};

void TestTaskWatcher::resultThenSucceeded()
{
    TaskWatcher watcher;
    QSignalSpy succeeded(&watcher, &TaskWatcher::succeeded);
    QSignalSpy failed(&watcher, &TaskWatcher::failed);
    std::optional<int> result;
    watcher.watch<int>(answerLater(42), [&](const int &value) {
        // The result arrives before the signal.
        QCOMPARE(succeeded.count(), 0);
        result = value;
    });
    // The caller goes on at once; nothing has ended yet.
    QCOMPARE(watcher.running(), 1);
    QVERIFY(!result);
    QVERIFY(succeeded.wait(5000));
    QCOMPARE(result, std::optional(42));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(watcher.running(), 0);
}

void TestTaskWatcher::failureBecomesTheSharedOneLineText()
{
    TaskWatcher watcher;
    QSignalSpy succeeded(&watcher, &TaskWatcher::succeeded);
    QSignalSpy failed(&watcher, &TaskWatcher::failed);
    watcher.watch(failLater(QStringLiteral("Failed to probe file"),
                            QStringLiteral("\n/media/notes.mp4: Invalid data found when processing input\nmore")));
    QVERIFY(failed.wait(5000));
    // The failure in the user's words (FailureReason): what `virelta` prints too.
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("미디어 파일이 아닙니다: notes.mp4"));
    // A failure no rule knows: the message and the first line of the detail, without the type.
    watcher.watch(failLater(QStringLiteral("Something odd"), QStringLiteral("\nfirst line\nmore")));
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.at(1).at(0).toString(), QStringLiteral("Something odd: first line"));
    QCOMPARE(succeeded.count(), 0);
    QCOMPARE(watcher.running(), 0);
}

void TestTaskWatcher::destroyedWatcherStaysSilent()
{
    bool called = false;
    bool answered = false;
    bool failedEnded = false;
    {
        TaskWatcher watcher;
        watcher.watch<int>(answerAndMark(1, &answered), [&](const int &) { called = true; });
        watcher.watch(failLater(QStringLiteral("x"), QString(), &failedEnded));
    }
    // Both tasks end after their watcher is gone, and nothing reaches it.
    QTRY_VERIFY(answered && failedEnded);
    QVERIFY(!called);
}

void TestTaskWatcher::startedWatcherReportsAndGoes()
{
    QObject owner;
    QStringList failures;
    // A failure before `start` returns still reaches the handler.
    TaskWatcher::start(&owner, failAtOnce(), [&](const QString &reason) { failures << reason; });
    QCOMPARE(failures, QStringList(QStringLiteral("Refused")));
    TaskWatcher::start(&owner, failLater(QStringLiteral("Later"), QString()), [&](const QString &reason) { failures << reason; });
    TaskWatcher::start(&owner, QCoro::sleepFor(10ms));
    QTRY_COMPARE(failures.size(), 2);
    // Each watcher goes once its task has ended.
    QTRY_VERIFY(owner.findChildren<TaskWatcher *>().isEmpty());
}

QTEST_GUILESS_MAIN(TestTaskWatcher)
#include "tst_TaskWatcher.moc"
