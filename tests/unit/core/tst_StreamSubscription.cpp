/*
 * Checks that StreamSubscription::listen drives an async generator into three handlers, one per
 * value, one for the end and one for an error, and that it starts reading only once control is
 * back in the event loop. `cancel` stops delivery and lets the generator's frame go, and `isDone`
 * reports that the subscription has finished either way. The `numbers` generator marks its own
 * lifetime in a shared flag, so each test can check when the frame is destroyed. `Record` collects
 * whatever the handlers were given, for the test to inspect afterwards.
 */
#include "core/StreamSubscription.h"
#include "support/TestSupport.h"

#include <QCoroTimer>
#include <QtTest>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Counts the numbers 1..count with a pause before each; `failAt` throws instead of that number.
// `alive` is true while the generator's frame exists.
QCoro::AsyncGenerator<int> numbers(int count, int failAt, std::shared_ptr<bool> alive)
{
    // The guard's destructor runs whenever the frame is destroyed: after the last number, after
    // the throw, or while the frame is suspended at a pause because its subscription dropped it.
    struct Alive {
        std::shared_ptr<bool> flag;
        ~Alive() { *flag = false; }
    } guard{alive};
    *alive = true;
    for (int i = 1; i <= count; ++i) {
        co_await QCoro::sleepFor(5ms);
        if (i == failAt)
            throw std::runtime_error("broken at " + std::to_string(i));
        int value = i;
        co_yield value;
    }
}

struct Record {
    QList<int> events;
    int ends = 0;
    QString error;
};

// Binds the three handlers to one Record. The error handler rethrows the exception_ptr so it can
// read the message; only std::exception types reach `record.error`.
std::shared_ptr<StreamSubscription<int>> listen(Record &record, QCoro::AsyncGenerator<int> stream)
{
    return StreamSubscription<int>::listen(
        std::move(stream), [&record](const int &value) { record.events << value; }, [&record] { ++record.ends; },
        [&record](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception &e) {
                record.error = QString::fromUtf8(e.what());
            }
        });
}

} // namespace

class TestStreamSubscription : public QObject {
    Q_OBJECT
private slots:
    void deliversEverythingThenTheEnd();
    void nothingRunsInsideListen();
    void errorEndsTheStream();
    void cancelStopsTheHandlersAndDropsTheStream();
    void cancelBeforeTheFirstReadNeverStartsTheStream();
    void handlerMayCancelItsOwnSubscription();
};

void TestStreamSubscription::deliversEverythingThenTheEnd()
{
    Record record;
    auto alive = std::make_shared<bool>(false);
    const auto subscription = listen(record, numbers(4, 0, alive));
    QTRY_VERIFY(subscription->isDone());
    QCOMPARE(record.events, (QList<int>{1, 2, 3, 4}));
    QCOMPARE(record.ends, 1);
    QVERIFY(record.error.isEmpty());
    QVERIFY(!*alive);
    QVERIFY(!subscription->isCancelled());
}

void TestStreamSubscription::nothingRunsInsideListen()
{
    Record record;
    auto alive = std::make_shared<bool>(false);
    // With a count of 0 the generator would end at its first read, so an end counted here would
    // show that listen ran it synchronously.
    const auto subscription = listen(record, numbers(0, 0, alive));
    QVERIFY(!*alive); // the stream has not even begun
    QCOMPARE(record.ends, 0);
    QTRY_COMPARE(record.ends, 1);
}

void TestStreamSubscription::errorEndsTheStream()
{
    Record record;
    auto alive = std::make_shared<bool>(false);
    const auto subscription = listen(record, numbers(5, 3, alive));
    QTRY_VERIFY(subscription->isDone());
    QCOMPARE(record.events, (QList<int>{1, 2}));
    QCOMPARE(record.error, QStringLiteral("broken at 3"));
    // An error takes the place of the end: the end handler is never called after a failure.
    QCOMPARE(record.ends, 0);
}

void TestStreamSubscription::cancelStopsTheHandlersAndDropsTheStream()
{
    Record record;
    auto alive = std::make_shared<bool>(false);
    const auto subscription = listen(record, numbers(1000, 0, alive));
    // Waits until at least two values have arrived, so the stream is really running and suspended
    // in a pause when it is cancelled.
    QTRY_VERIFY(record.events.size() >= 2);
    subscription->cancel();
    const QList<int> seen = record.events;
    QTRY_VERIFY(!*alive); // let go at its next event
    QVERIFY(subscription->isDone());
    // Nothing is delivered after `cancel`, even though the generator had more numbers left.
    QCOMPARE(record.events, seen);
    QCOMPARE(record.ends, 0);
    QVERIFY(record.error.isEmpty());
}

void TestStreamSubscription::cancelBeforeTheFirstReadNeverStartsTheStream()
{
    Record record;
    auto alive = std::make_shared<bool>(false);
    const auto subscription = listen(record, numbers(3, 0, alive));
    // Cancelled before the event loop has run once, so no value is ever read and the end handler
    // is not called either.
    subscription->cancel();
    QTRY_VERIFY(subscription->isDone());
    QVERIFY(!*alive);
    QVERIFY(record.events.isEmpty());
    QCOMPARE(record.ends, 0);
}

void TestStreamSubscription::handlerMayCancelItsOwnSubscription()
{
    QList<int> events;
    int ends = 0;
    auto alive = std::make_shared<bool>(false);
    std::shared_ptr<StreamSubscription<int>> subscription;
    // The value handler reads `subscription` through its reference capture; this works because
    // handlers run only after listen has returned and the pointer has been assigned.
    subscription = StreamSubscription<int>::listen(
        numbers(10, 0, alive),
        [&](const int &value) {
            events << value;
            if (value == 2)
                subscription->cancel();
        },
        [&] { ++ends; }, [](std::exception_ptr) {});
    QTRY_VERIFY(subscription->isDone());
    QVERIFY(!*alive);
    QCOMPARE(events, (QList<int>{1, 2}));
    QCOMPARE(ends, 0);
}

QTEST_GUILESS_MAIN(TestStreamSubscription)
#include "tst_StreamSubscription.moc"
