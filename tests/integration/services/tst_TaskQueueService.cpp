/*
 * Integration tests that run TaskQueueService on real ffmpeg and ffprobe jobs over generated
 * clips. They check task statuses, the order of allTasks(), the published QueueStatus counts, and
 * which processes and files are left behind. Each test builds its own Rig, whose destructor
 * cancels everything and polls until no ffmpeg process remains, so no run carries over into the
 * next test. The clips are made and probed once in initTestCase, and quickTask and slowTask build
 * tasks from them, each with a fresh output name.
 */
#include "core/OutputFile.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "integration/support/ConversionTestKit.h"
#include "services/ConvertService.h"
#include "services/TaskQueueService.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

// Every counter, so that a failed comparison shows what differs.
template<>
char *QTest::toString(const QueueStatus &status)
{
    // QTest frees the returned string with delete[], so it must be a qstrdup copy.
    // QueueStatus::toString() leaves out the cancelled count and the paused flag, so they are
    // appended here.
    return qstrdup(qPrintable(QStringLiteral("%1 cancelled: %2 paused: %3")
                                  .arg(status.toString())
                                  .arg(status.cancelled)
                                  .arg(status.isPaused)));
}

namespace {

using TaskList = QList<std::shared_ptr<ConvertTask>>;

// Two minutes. Every QTRY wait on a conversion uses it, and so does the Rig destructor.
constexpr int kLong = 120000; // ms to wait for a conversion at most

// The queue with its collaborators, as start-up builds them, and what its streams published
// (collected through queued connections, as a screen would).
struct Rig {
    // Members are initialised in declaration order, so ffmpeg and probe exist before the service
    // takes their addresses, and the service exists before the queue.
    FFmpegWrapper ffmpeg;
    FFprobeWrapper probe;
    ConvertService service{&ffmpeg, &probe};
    TaskQueueService queue{&service};
    // Every status in arrival order, so last() is the latest one published.
    QList<QueueStatus> statuses;
    // Holds the shared task pointers, so count(task) matches by identity, not by value.
    TaskList updates;
    // Context of both connections. Declared last, it is destroyed first, which drops the lambdas
    // before the lists they write to.
    QObject receiver;

    Rig()
    {
        // Queued, so the lists fill only on a later event-loop turn. Tests that read them must
        // wait with QTRY, while QSignalSpy sees each emission at once.
        QObject::connect(&queue, &TaskQueueService::statusStream, &receiver,
                         [this](QueueStatus status) { statuses << status; }, Qt::QueuedConnection);
        QObject::connect(&queue, &TaskQueueService::taskUpdateStream, &receiver,
                         [this](std::shared_ptr<ConvertTask> task) { updates << task; }, Qt::QueuedConnection);
    }
    ~Rig()
    {
        // No conversion may outlive the test, and no stream the services it refers to.
        await(queue.cancelAll());
        // Polled rather than checked once, so processes that end a moment after the cancel are
        // still waited for.
        QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.processManager().activeCount(), 0, kLong);
    }
};

// Identifiers, so that a failed comparison prints something readable.
QStringList ids(const TaskList &tasks)
{
    // A null entry prints as "null", so a wrong list shows up in the failure message instead of
    // crashing.
    QStringList list;
    for (const auto &task : tasks)
        list << (task ? task->id() : QStringLiteral("null"));
    return list;
}

// The queue has moved every task it started to its finished list (a task's own status turns
// final a little earlier, when ffmpeg reports its end).
bool nothingRunning(const TaskQueueService &queue)
{
    // Tests wait on this rather than on task statuses, so the queue's own counts have settled by
    // the time they are compared.
    return queue.runningTasks().isEmpty();
}

// Positional aggregate initialisation, so the order must match QueueStatus's members. For example,
// counts(1, 1, 0, 0, 0) gives a total of 2.
QueueStatus counts(int pending, int running, int completed, int failed, int cancelled, bool paused = false)
{
    return QueueStatus{pending, running, completed, failed, cancelled,
                       pending + running + completed + failed + cancelled, paused};
}

} // namespace

// QtTest runs the private slots in declaration order. The fields hold the clips and probe results
// that every test shares.
class TestTaskQueueService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void newQueueIsQuiet();
    void runsTasksOneAfterAnother();
    void pauseLetsTheRunningTaskFinishAndHoldsTheNext();
    void pauseStopsFFmpegUntilResumed();
    void retryOfAFailedTask();
    // Supplies the rows, and QtTest runs reorderWaitingTasks once per row.
    void reorderWaitingTasks_data();
    void reorderWaitingTasks();
    void cancelWaitingThenRunning();
    void cancelRightAfterTheStartRunsNoFFmpeg();
    void cancelAllPendingPublishesOnce();
    void clearCompletedKeepsFailedAndCancelled();
    void streamErrorFailsTheTaskAndTheQueueGoesOn();
    void limitIsSettable();
    void enqueueRefusesTasksHeldOrRunning();

private:
    std::shared_ptr<ConvertTask> quickTask(const ConvertSettings &settings = {});
    std::shared_ptr<ConvertTask> slowTask();

    // The clips and every output live here and are removed with the directory.
    QTemporaryDir _dir;
    QString _clip;
    QString _longClip;
    MediaInfo _clipInfo;
    MediaInfo _longInfo;
    // Counts outputs across the whole run, so no two tasks ever write the same file.
    int _outputs = 0;
};

void TestTaskQueueService::initTestCase()
{
    // A failure in initTestCase skips every test function.
    QVERIFY(_dir.isValid());
    _clip = _dir.filePath("clip.mp4");
    TestMedia::make(_clip);
    _longClip = _dir.filePath("long.mp4");
    TestMedia::make(_longClip, ConversionTestKit::longClip());
    // Probed once here, so the tasks below are built without probing again.
    FFprobeWrapper probe;
    _clipInfo = await(probe.probe(_clip));
    _longInfo = await(probe.probe(_longClip));
}

std::shared_ptr<ConvertTask> TestTaskQueueService::quickTask(const ConvertSettings &settings)
{
    // Pre-increment, so the first task writes out1.mp4.
    return ConvertTask::create(_clip, _clipInfo, _dir.filePath(QStringLiteral("out%1.mp4").arg(++_outputs)), settings);
}

std::shared_ptr<ConvertTask> TestTaskQueueService::slowTask()
{
    // The long clip with the slow settings keeps ffmpeg busy long enough to pause or cancel the
    // task mid-run.
    return ConvertTask::create(_longClip, _longInfo, _dir.filePath(QStringLiteral("out%1.mp4").arg(++_outputs)),
                               ConversionTestKit::slowSettings());
}

void TestTaskQueueService::newQueueIsQuiet()
{
    Rig rig;
    // A direct spy, so it counts emissions as they happen, unlike rig.statuses.
    QSignalSpy statuses(&rig.queue, &TaskQueueService::statusStream);
    // A default QueueStatus has every count at zero and is not paused.
    QCOMPARE(rig.queue.status(), QueueStatus{});
    QVERIFY(rig.queue.allTasks().isEmpty());
    QCOMPARE(statuses.count(), 0);

    rig.queue.start(); // one status, nothing started
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.first().first().value<QueueStatus>(), QueueStatus{});
    QVERIFY(rig.queue.runningTasks().isEmpty());
    // The text form has no cancelled or paused part, which is why QTest::toString above adds them.
    QCOMPARE(rig.queue.status().toString(),
             QStringLiteral("QueueStatus(pending: 0, running: 0, completed: 0, failed: 0, total: 0)"));
}

void TestTaskQueueService::runsTasksOneAfterAnother()
{
    Rig rig;
    const auto a = quickTask();
    const auto b = quickTask();
    // With the default limit of one, the first task starts inside enqueue itself, so its status is
    // already running on the next line.
    QVERIFY(rig.queue.enqueue(a));
    QVERIFY(rig.queue.enqueue(b));
    QCOMPARE(a->status(), TaskStatus::running);
    QCOMPARE(b->status(), TaskStatus::queued);
    // Pending tasks are listed before running ones. Once both have finished, they appear in the
    // order they ended.
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{b, a}));
    // b is pending and a is running, a total of 2.
    QCOMPARE(rig.queue.status(), counts(1, 1, 0, 0, 0));

    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(a->status(), TaskStatus::completed);
    QCOMPARE(b->status(), TaskStatus::completed);
    // b starts no earlier than a ends, which shows the runs never overlapped.
    QVERIFY(*b->startedAt() >= *a->completedAt());
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{a, b}));
    QVERIFY(QFileInfo(a->outputPath()).isFile() && QFileInfo(b->outputPath()).isFile());

    // QTRY, because rig.statuses fills only through the queued connection.
    QTRY_COMPARE(rig.statuses.last(), counts(0, 0, 2, 0, 0));
    // The highest running count ever published must be 1 under a limit of 1.
    int mostRunning = 0;
    for (const QueueStatus &status : std::as_const(rig.statuses))
        mostRunning = std::max(mostRunning, status.running);
    QCOMPARE(mostRunning, 1);
    // Progress reached the listeners as updates of the shared tasks themselves.
    QVERIFY(rig.updates.count(a) >= 2 && rig.updates.count(b) >= 2);
}

void TestTaskQueueService::pauseLetsTheRunningTaskFinishAndHoldsTheNext()
{
    Rig rig;
    const auto a = quickTask();
    const auto b = quickTask();
    rig.queue.enqueue(a);
    rig.queue.enqueue(b);
    // a is already running, so pausing stops only the next start.
    rig.queue.pause();
    QVERIFY(rig.queue.status().isPaused);

    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(a->status(), TaskStatus::completed);
    QCOMPARE(b->status(), TaskStatus::queued);
    // b is still pending, a is completed, and the queue is paused.
    QCOMPARE(rig.queue.status(), counts(1, 0, 1, 0, 0, true));

    rig.queue.togglePause(); // resumes: the next task starts at once
    // Checked at once: the start happens inside togglePause.
    QCOMPARE(b->status(), TaskStatus::running);
    QVERIFY(!rig.queue.isPaused());
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(b->status(), TaskStatus::completed);
}

void TestTaskQueueService::pauseStopsFFmpegUntilResumed()
{
    Rig rig;
    const auto task = slowTask();
    const auto next = quickTask();
    rig.queue.enqueue(task);
    rig.queue.enqueue(next);
    // Paused only once its ffmpeg reports, so that the run itself is under way.
    QTRY_VERIFY_WITH_TIMEOUT(rig.updates.contains(task), kLong);
    // Looked up by task id in the process manager, which now holds the process because ffmpeg has
    // reported.
    const qint64 pid = rig.ffmpeg.processManager().getProcess(task->id())->pid();
    // The partial file the run writes while it is under way, checked again after the cancel.
    const QString partFile = OutputFile::partPathFor(task->outputPath(), task->id());
    rig.queue.pauseTask(task->id());
    QCOMPARE(task->status(), TaskStatus::paused);
    QCOMPARE(rig.queue.status().running, 1); // it still holds its place: the next one waits
    QCOMPARE(next->status(), TaskStatus::queued);

    // The kernel says the process is stopped, and while it is its processor time and its
    // partial output stand still.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::everyThreadStopped(pid), kLong);
    const qint64 cpu = TestSupport::processCpuTicks(pid);
    const qint64 written = QFileInfo(partFile).size();
    // If the process were not stopped, its processor ticks and the file size would normally grow
    // over these 300 ms.
    QTest::qWait(300);
    QCOMPARE(TestSupport::processCpuTicks(pid), cpu);
    QCOMPARE(QFileInfo(partFile).size(), written);

    // An unknown id is ignored.
    rig.queue.resumeTask("unknown");
    rig.queue.pauseTask(task->id()); // already paused: nothing
    rig.queue.resumeTask(task->id());
    QCOMPARE(task->status(), TaskStatus::running);
    // Processor time growing again shows the process was really resumed.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::processCpuTicks(pid) > cpu, kLong);

    // A paused task is cancelled as promptly as a running one, and leaves nothing behind.
    rig.queue.pauseTask(task->id());
    // Waits until the process state reads 'T' (stopped), so the cancel is tested on a stopped
    // process.
    QTRY_COMPARE_WITH_TIMEOUT(TestSupport::processState(pid), QChar('T'), kLong);
    await(rig.queue.cancelTask(task->id()));
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pid));
    QVERIFY(!QFileInfo::exists(partFile));
    QVERIFY(!QFileInfo::exists(task->outputPath()));
    // The cancel frees the slot, and the waiting task runs to completion.
    QTRY_COMPARE_WITH_TIMEOUT(next->status(), TaskStatus::completed, kLong);
}

void TestTaskQueueService::retryOfAFailedTask()
{
    Rig rig;
    ConvertSettings vvc;
    // This codec makes the run fail, as the test requires.
    vvc.videoSettings->codec = VideoCodec::h266;
    const auto failing = quickTask(vvc);
    const auto good = quickTask();
    rig.queue.enqueue(failing);
    rig.queue.enqueue(good);
    // The failure does not stall the queue: the good task still runs.
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    // The message comes from the conversion, not from the queue.
    QCOMPARE(failing->errorMessage(), std::optional<QString>("Unknown encoder 'libvvc'"));
    QCOMPARE(good->status(), TaskStatus::completed);

    rig.queue.retryTask(good->id()); // completed: nothing
    QCOMPARE(good->status(), TaskStatus::completed);
    // An unknown id is ignored.
    rig.queue.retryTask("unknown");

    // Paused, so the retried task stays queued and its reset state can be checked.
    rig.queue.pause();
    const auto startedBefore = failing->startedAt();
    rig.queue.retryTask(failing->id());
    QCOMPARE(failing->status(), TaskStatus::queued);
    QCOMPARE(failing->progress(), 0.0);
    QVERIFY(!failing->errorMessage());
    // A retry clears progress and the error but keeps the earlier start time.
    QVERIFY(failing->startedAt() == startedBefore);
    // Back among the pending tasks, ahead of the finished one.
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{failing, good}));
    // The failed count drops to 0, because the retried task counts as pending again.
    QCOMPARE(rig.queue.status(), counts(1, 0, 1, 0, 0, true));

    // start() resumes the paused queue and starts the task at once.
    rig.queue.start();
    QCOMPARE(failing->status(), TaskStatus::running);
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(failing->status(), TaskStatus::failed);
    // Having failed again, it is listed after good, as the latest to finish.
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{good, failing}));
}

void TestTaskQueueService::reorderWaitingTasks_data()
{
    // A move happens only when both indices lie in 0..2. Any other pair leaves the order
    // unchanged.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("order");
    // Moving index 2 to 0 puts the third task first and shifts the others back, giving {2, 0, 1}.
    QTest::newRow("third to the front") << 2 << 0 << QList<int>{2, 0, 1};
    QTest::newRow("first to the back") << 0 << 2 << QList<int>{1, 2, 0};
    // Both indices are in range, so one status is still published although nothing moves.
    QTest::newRow("same place") << 1 << 1 << QList<int>{0, 1, 2};
    QTest::newRow("new index equal to the length") << 0 << 3 << QList<int>{0, 1, 2};
    QTest::newRow("negative old index") << -1 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("negative new index") << 1 << -1 << QList<int>{0, 1, 2};
    QTest::newRow("old index past the end") << 3 << 0 << QList<int>{0, 1, 2};
}

void TestTaskQueueService::reorderWaitingTasks()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, order);
    Rig rig;
    // Paused first, so all three tasks stay pending and the indices refer to them.
    rig.queue.pause();
    const TaskList tasks{quickTask(), quickTask(), quickTask()};
    for (const auto &task : tasks)
        rig.queue.enqueue(task);
    // Created after the enqueues, so it counts only what reorder publishes.
    QSignalSpy statuses(&rig.queue, &TaskQueueService::statusStream);

    rig.queue.reorder(from, to);
    TaskList expected;
    for (int i : order)
        expected << tasks[i];
    QCOMPARE(ids(rig.queue.allTasks()), ids(expected));
    // For example, (1, 1) counts as moved and expects one status, while (0, 3) expects none.
    const bool moved = from >= 0 && from < 3 && to >= 0 && to < 3;
    QCOMPARE(statuses.count(), moved ? 1 : 0);
}

void TestTaskQueueService::cancelWaitingThenRunning()
{
    Rig rig;
    const auto slow = slowTask();
    const auto waiting = quickTask();
    const auto next = quickTask();
    rig.queue.enqueue(slow);
    rig.queue.enqueue(waiting);
    rig.queue.enqueue(next);
    // ffmpeg starts asynchronously after enqueue, so the test polls until the process exists.
    QTRY_VERIFY_WITH_TIMEOUT(rig.ffmpeg.processManager().getProcess(slow->id()), kLong);
    // Kept so the test can later check that the process is gone.
    const qint64 pid = rig.ffmpeg.processManager().getProcess(slow->id())->pid();

    await(rig.queue.cancelTask(waiting->id())); // starts nothing
    QCOMPARE(waiting->status(), TaskStatus::cancelled);
    // A task cancelled before it ran still gets a completion time.
    QVERIFY(waiting->completedAt());
    QCOMPARE(ids(rig.queue.runningTasks()), ids(TaskList{slow}));
    QCOMPARE(next->status(), TaskStatus::queued);
    // next is pending, slow is running, and waiting is cancelled.
    QCOMPARE(rig.queue.status(), counts(1, 1, 0, 0, 1));

    await(rig.queue.cancelTask(slow->id())); // waits for ffmpeg, then starts the next
    QCOMPARE(slow->status(), TaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pid));
    QVERIFY(!QFileInfo::exists(slow->outputPath()));
    QCOMPARE(next->status(), TaskStatus::running);
    // Running first, then the finished tasks in the order they ended: waiting, then slow.
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{next, waiting, slow}));

    // An unknown id completes without effect.
    await(rig.queue.cancelTask("unknown"));
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(next->status(), TaskStatus::completed);
    // next completed, and waiting and slow cancelled.
    QCOMPARE(rig.queue.status(), counts(0, 0, 1, 0, 2));
    // The killed run was counted once, whichever of the stream's end and the cancel came first.
    QCOMPARE(rig.queue.allTasks().count(slow), 1);
}

void TestTaskQueueService::cancelRightAfterTheStartRunsNoFFmpeg()
{
    Rig rig;
    // Made through the service instead of ConvertTask::create, as the screens do.
    const auto task = await(rig.service.createTask(_longClip, _dir.filePath("never.mp4"), ConversionTestKit::slowSettings()));
    rig.queue.enqueue(task);
    // The task is marked running inside enqueue, before any ffmpeg exists, and is cancelled in
    // that gap.
    QCOMPARE(task->status(), TaskStatus::running);
    await(rig.queue.cancelTask(task->id()));
    QCOMPARE(task->status(), TaskStatus::cancelled);
    // The cancelled task is neither running nor completed.
    QCOMPARE(rig.queue.status(), counts(0, 0, 0, 0, 1));
    // Let the event loop run: nothing may start behind the cancel.
    const auto quick = quickTask();
    // Waiting for a second task to finish gives the event loop time for any late start of the
    // cancelled one.
    rig.queue.enqueue(quick);
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QVERIFY(!QFileInfo::exists(task->outputPath()));
}

// Even with nothing pending, one status is published and no task update.
void TestTaskQueueService::cancelAllPendingPublishesOnce()
{
    Rig rig;
    QSignalSpy statuses(&rig.queue, &TaskQueueService::statusStream);
    QSignalSpy updates(&rig.queue, &TaskQueueService::taskUpdateStream);
    rig.queue.cancelAllPending();
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(updates.count(), 0);

    // Paused, so both tasks stay pending until they are cancelled.
    rig.queue.pause();
    const TaskList tasks{quickTask(), quickTask()};
    for (const auto &task : tasks)
        rig.queue.enqueue(task);
    // Only the emissions of the second call are counted.
    statuses.clear();
    rig.queue.cancelAllPending();
    QCOMPARE(statuses.count(), 1);
    // One update per cancelled task.
    QCOMPARE(updates.count(), 2);
    QCOMPARE(statuses.last().first().value<QueueStatus>(), counts(0, 0, 0, 0, 2, true));
    // Cancelled tasks keep their enqueue order.
    QCOMPARE(ids(rig.queue.allTasks()), ids(tasks));
}

void TestTaskQueueService::clearCompletedKeepsFailedAndCancelled()
{
    Rig rig;
    ConvertSettings vvc;
    vvc.videoSettings->codec = VideoCodec::h266;
    const auto good = quickTask();
    const auto bad = quickTask(vvc);
    // Still pending behind good when it is cancelled.
    const auto dropped = quickTask();
    rig.queue.enqueue(good);
    rig.queue.enqueue(bad);
    rig.queue.enqueue(dropped);
    await(rig.queue.cancelTask(dropped->id()));
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);

    // Only completed tasks are dropped. The failed and cancelled ones stay, in the order they
    // ended.
    rig.queue.clearCompleted();
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{dropped, bad}));
    QCOMPARE(rig.queue.status(), counts(0, 0, 0, 1, 1));
}

void TestTaskQueueService::streamErrorFailsTheTaskAndTheQueueGoesOn()
{
    Rig rig;
    const QString missing = _dir.filePath("gone.mp4");
    // Built from the probe of the other clip, so no probe of the missing file is needed.
    const auto lost = ConvertTask::create(missing, _clipInfo, _dir.filePath("lost.mp4"), ConvertSettings{});
    const auto good = quickTask();
    rig.queue.enqueue(lost);
    rig.queue.enqueue(good);
    QTRY_VERIFY_WITH_TIMEOUT(nothingRunning(rig.queue), kLong);
    QCOMPARE(lost->status(), TaskStatus::failed);
    // The message is the exception's text form, ending with the missing path.
    QCOMPARE(lost->errorMessage(), std::optional<QString>("FFmpegException: Input file not found\n" + missing));
    QCOMPARE(good->status(), TaskStatus::completed);
}

void TestTaskQueueService::limitIsSettable()
{
    Rig rig;
    // The limit is clamped to 1..8: 0 gives 1 and 99 gives 8.
    QCOMPARE(rig.queue.maxConcurrent(), 1);
    rig.queue.setMaxConcurrent(0);
    QCOMPARE(rig.queue.maxConcurrent(), 1);
    rig.queue.setMaxConcurrent(99);
    QCOMPARE(rig.queue.maxConcurrent(), 8);

    rig.queue.setMaxConcurrent(1);
    // Slow tasks, so none of them finishes while the limit is being checked.
    const TaskList tasks{slowTask(), slowTask(), slowTask()};
    for (const auto &task : tasks)
        rig.queue.enqueue(task);
    QCOMPARE(rig.queue.runningTasks().size(), 1);
    rig.queue.setMaxConcurrent(2); // raising the limit starts a waiting task
    QCOMPARE(ids(rig.queue.runningTasks()), ids(TaskList{tasks[0], tasks[1]}));
    // The second process starts asynchronously, so the test polls for it.
    QTRY_VERIFY_WITH_TIMEOUT(rig.ffmpeg.processManager().activeCount() == 2, kLong);

    // Cancels running and pending tasks alike.
    await(rig.queue.cancelAll());
    for (const auto &task : tasks)
        QCOMPARE(task->status(), TaskStatus::cancelled);
    QCOMPARE(rig.queue.status(), counts(0, 0, 0, 0, 3));
    // Uses QTRY's default timeout, because the processes are already ending.
    QTRY_COMPARE(rig.ffmpeg.processManager().activeCount(), 0);
}

void TestTaskQueueService::enqueueRefusesTasksHeldOrRunning()
{
    Rig rig;
    rig.queue.pause();
    const auto task = quickTask();
    QVERIFY(rig.queue.enqueue(task));
    // The same task a second time is refused, and the list keeps one entry.
    QVERIFY(!rig.queue.enqueue(task));
    QCOMPARE(ids(rig.queue.allTasks()), ids(TaskList{task}));

    const auto elsewhere = quickTask();
    elsewhere->start(); // run by the Convert screen, say
    QVERIFY(!rig.queue.enqueue(elsewhere));
    // The refused task is left running.
    QCOMPARE(elsewhere->status(), TaskStatus::running);
    // A null task is refused.
    QVERIFY(!rig.queue.enqueue(nullptr));
}

// Runs the tests on a QCoreApplication without widgets. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTaskQueueService)
#include "tst_TaskQueueService.moc"
