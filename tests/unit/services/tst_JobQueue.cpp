#include "services/JobQueue.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

// The scheduler's own rules, with jobs that only note their start: the limit across kinds, a
// limit changed live, holding a kind back, withdrawing, arranging, and a scheduler that goes
// away while jobs wait for their turn. Real tool runs through it are in the services' tests.
class TestJobQueue : public QObject {
    Q_OBJECT
private slots:
    void limitSpansEveryKind();
    void raisingTheLimitStartsWaitingJobsAtOnce();
    void heldKindWaitsWhileOthersPass();
    void withdrawnJobNeverStarts();
    void arrangeReordersOnlyTheNamedWaitingJobs();
    void finishFromInsideAStartGoesOnWithTheLine();
    void turnAnswersFalseWhenTheSchedulerGoes();

private:
    QStringList _started;
    std::function<void()> starts(const QString &id)
    {
        return [this, id] { _started << id; };
    }
};

void TestJobQueue::limitSpansEveryKind()
{
    _started.clear();
    JobQueue jobs(2);
    jobs.submit("convert", JobKind::conversion, starts("convert"));
    jobs.submit("edit", JobKind::edit, starts("edit"));
    jobs.submit("download", JobKind::download, starts("download"));
    QCOMPARE(_started, (QStringList{"convert", "edit"}));
    QCOMPARE(jobs.activeCount(), 2);
    QCOMPARE(jobs.waiting(), QStringList{"download"});
    QVERIFY(jobs.state("download") == JobQueue::State::waiting);

    // A finished job gives its place to the next in line, whatever its kind.
    jobs.finish("edit");
    QCOMPARE(_started, (QStringList{"convert", "edit", "download"}));
    // Finishing twice, or an unknown job, changes nothing.
    jobs.finish("edit");
    jobs.finish("nobody");
    QCOMPARE(jobs.activeCount(), 2);
}

void TestJobQueue::raisingTheLimitStartsWaitingJobsAtOnce()
{
    _started.clear();
    JobQueue jobs(1);
    for (const char *id : {"a", "b", "c", "d"})
        jobs.submit(id, JobKind::conversion, starts(id));
    QCOMPARE(_started, QStringList{"a"});
    jobs.setLimit(3);
    QCOMPARE(_started, (QStringList{"a", "b", "c"}));
    // Lowering lets the active ones finish; the next starts only below the new limit.
    jobs.setLimit(1);
    jobs.finish("a");
    jobs.finish("b");
    QCOMPARE(_started, (QStringList{"a", "b", "c"}));
    jobs.finish("c");
    QCOMPARE(_started, (QStringList{"a", "b", "c", "d"}));
    // Out of range is clamped to 1..8.
    jobs.setLimit(0);
    QCOMPARE(jobs.limit(), 1);
    jobs.setLimit(99);
    QCOMPARE(jobs.limit(), 8);
}

void TestJobQueue::heldKindWaitsWhileOthersPass()
{
    _started.clear();
    JobQueue jobs(1);
    jobs.hold(JobKind::conversion, true);
    jobs.submit("convert", JobKind::conversion, starts("convert"));
    jobs.submit("edit", JobKind::edit, starts("edit"));
    QCOMPARE(_started, QStringList{"edit"});
    jobs.finish("edit");
    QCOMPARE(_started, QStringList{"edit"});
    jobs.hold(JobKind::conversion, false);
    QCOMPARE(_started, (QStringList{"edit", "convert"}));
}

void TestJobQueue::withdrawnJobNeverStarts()
{
    _started.clear();
    JobQueue jobs(1);
    bool withdrawn = false;
    jobs.submit("a", JobKind::download, starts("a"));
    jobs.submit("b", JobKind::download, starts("b"), [&] { withdrawn = true; });
    jobs.submit("c", JobKind::download, starts("c"));
    QVERIFY(jobs.withdraw("b"));
    QVERIFY(withdrawn);
    QVERIFY(!jobs.withdraw("a")); // active, not waiting
    QVERIFY(!jobs.withdraw("b"));
    jobs.finish("a");
    QCOMPARE(_started, (QStringList{"a", "c"}));
}

void TestJobQueue::arrangeReordersOnlyTheNamedWaitingJobs()
{
    _started.clear();
    JobQueue jobs(1);
    jobs.submit("run", JobKind::conversion, starts("run"));
    jobs.submit("c1", JobKind::conversion, starts("c1"));
    jobs.submit("e1", JobKind::edit, starts("e1"));
    jobs.submit("c2", JobKind::conversion, starts("c2"));
    jobs.submit("c3", JobKind::conversion, starts("c3"));
    // The conversions change order among the places they hold; the edit keeps its place.
    jobs.arrange({"c3", "c1", "c2", "run", "unknown"});
    QCOMPARE(jobs.waiting(), (QStringList{"c3", "e1", "c1", "c2"}));
    for (const char *id : {"run", "c3", "e1", "c1"})
        jobs.finish(id);
    QCOMPARE(_started, (QStringList{"run", "c3", "e1", "c1", "c2"}));
}

void TestJobQueue::finishFromInsideAStartGoesOnWithTheLine()
{
    // A job that cannot run gives its turn back at once; the line goes on in the same call.
    _started.clear();
    JobQueue jobs(1);
    jobs.submit("gone", JobKind::conversion, [&] {
        _started << "gone";
        jobs.finish("gone");
    });
    jobs.submit("next", JobKind::conversion, starts("next"));
    QCOMPARE(_started, (QStringList{"gone", "next"}));
    QCOMPARE(jobs.activeCount(), 1);
}

void TestJobQueue::turnAnswersFalseWhenTheSchedulerGoes()
{
    auto jobs = std::make_unique<JobQueue>(1);
    jobs->submit("busy", JobKind::edit, [] {});
    QCoro::Task<bool> first = jobs->turn("first", JobKind::edit);
    QCoro::Task<bool> second = jobs->turn("second", JobKind::edit);
    QVERIFY(jobs->withdraw("second"));
    QCOMPARE(await(std::move(second)), false);
    jobs.reset();
    QCOMPARE(await(std::move(first)), false);

    JobQueue free(1);
    QCOMPARE(await(free.turn("now", JobKind::download)), true);
    QCOMPARE(free.activeCount(), 1);
}

QTEST_GUILESS_MAIN(TestJobQueue)
#include "tst_JobQueue.moc"
