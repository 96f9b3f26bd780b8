/*
 * Tests ConvertTask through its shared-pointer factory, covering the initial pending state, unique
 * identifiers, status transitions, progress clamping, derived text and JSON output. Each test
 * builds its task with the newTask helper, so input, output, duration and default settings are the
 * same unless a row passes another input path. The tests drive the task only through its public
 * calls (start, updateProgress, complete, fail, cancel, pause, resume, markQueued), then read back
 * status, timestamps and serialised fields.
 */
#include "models/ConvertTask.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Builds a task whose MediaInfo carries the same path as the input argument, a fixed file name and
// a 2 s duration. The output path and default ConvertSettings never vary, so JSON comparisons
// against ConvertSettings{}.toJson() hold.
std::shared_ptr<ConvertTask> newTask(const QString &input = QStringLiteral("/media/in/clip.mov"))
{
    MediaInfo info;
    info.filePath = input;
    info.fileName = QStringLiteral("clip.mov");
    info.duration = 2s;
    return ConvertTask::create(input, info, QStringLiteral("/media/out/clip.mp4"), ConvertSettings{});
}

} // namespace

class TestConvertTask : public QObject {
    Q_OBJECT
private slots:
    void newTaskIsPending();
    void identifiersAreDistinctUuids();
    void lifecycle();
    void progressIsClamped_data();
    void progressIsClamped();
    void pauseAndResumeOnlyFromTheirStates_data();
    void pauseAndResumeOnlyFromTheirStates();
    void markQueuedKeepsTimes();
    void derivedValues_data();
    void derivedValues();
    void jsonBeforeStart();
    void jsonAfterARun();
};

void TestConvertTask::newTaskIsPending()
{
    // The timestamp is taken before creation so that createdAt can be bracketed between it and a
    // second now() call.
    const DateTime before = DateTime::now();
    const auto task = newTask();
    QCOMPARE(task->status(), TaskStatus::pending);
    QCOMPARE(task->progress(), 0.0);
    QVERIFY(!task->eta());
    QVERIFY(!task->errorMessage());
    QVERIFY(!task->startedAt());
    QVERIFY(!task->completedAt());
    QVERIFY(task->createdAt() >= before && task->createdAt() <= DateTime::now());
    // A new task's creation time is in local time, not UTC. jsonBeforeStart depends on this,
    // because created_at must match toIso8601() of that local value.
    QVERIFY(!task->createdAt().isUtc());
    QCOMPARE(task->inputPath(), QStringLiteral("/media/in/clip.mov"));
    QCOMPARE(task->outputPath(), QStringLiteral("/media/out/clip.mp4"));
    QCOMPARE(task->mediaInfo().duration, std::chrono::microseconds(2s));
}

void TestConvertTask::identifiersAreDistinctUuids()
{
    // Matches a lowercase version-4 UUID: a 4 opens the third group, and 8, 9, a or b opens the
    // fourth.
    static const QRegularExpression uuid4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString id = newTask()->id();
        QVERIFY2(uuid4.match(id).hasMatch(), qPrintable(id));
        seen.insert(id);
    }
    // All 50 identifiers must be distinct, so the set holds one entry per task.
    QCOMPARE(seen.size(), 50);
}

void TestConvertTask::lifecycle()
{
    const auto task = newTask();
    // The failure comes before any start, so the next check proves that start clears an error
    // message left from an earlier state.
    task->fail(QStringLiteral("old error"));
    task->start();
    QCOMPARE(task->status(), TaskStatus::running);
    QVERIFY(task->startedAt());
    QVERIFY(!task->errorMessage()); // start clears an earlier failure
    QCOMPARE(task->progress(), 0.0);

    // The first argument is the ETA and the second is the completed fraction. The ETA is stored as
    // microseconds and compares equal to 1500 ms.
    task->updateProgress(1500ms, 0.25);
    QCOMPARE(task->progress(), 0.25);
    QCOMPARE(task->eta(), std::optional<std::chrono::microseconds>(1500ms));

    task->complete();
    QCOMPARE(task->status(), TaskStatus::completed);
    QCOMPARE(task->progress(), 1.0);
    QVERIFY(!task->eta());
    QVERIFY(task->completedAt() && *task->completedAt() >= *task->startedAt());

    // A completed task can be started again, and the later fail and cancel runs build on that
    // restart.
    task->start();
    task->updateProgress(3s, 0.4);
    task->fail(QStringLiteral("Unknown encoder 'libvvc'"));
    QCOMPARE(task->status(), TaskStatus::failed);
    QCOMPARE(task->errorMessage(), std::optional<QString>(QStringLiteral("Unknown encoder 'libvvc'")));
    QCOMPARE(task->progress(), 0.4); // a failure keeps how far it got
    QVERIFY(!task->eta());

    task->start();
    task->updateProgress(3s, 0.4);
    // Cancelling clears the ETA but, like complete, records a completion time.
    task->cancel();
    QCOMPARE(task->status(), TaskStatus::cancelled);
    QVERIFY(!task->eta());
    QVERIFY(task->completedAt());
}

void TestConvertTask::progressIsClamped_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("expected");
    QTest::newRow("inside") << 0.5 << 0.5;
    QTest::newRow("below") << -0.2 << 0.0;
    QTest::newRow("above") << 1.7 << 1.0;
    // NaN is mapped to 0 rather than propagated, as are values below 0. Values above 1 are capped
    // at 1.
    QTest::newRow("not a number") << std::nan("") << 0.0;
}

void TestConvertTask::progressIsClamped()
{
    QFETCH(double, fraction);
    QFETCH(double, expected);
    const auto task = newTask();
    // With no ETA passed, the ETA stays empty whatever fraction is given.
    task->updateProgress(std::nullopt, fraction);
    QCOMPARE(task->progress(), expected);
    QVERIFY(!task->eta());
}

void TestConvertTask::pauseAndResumeOnlyFromTheirStates_data()
{
    QTest::addColumn<int>("setup"); // 0 pending, 1 running, 2 completed, 3 paused
    QTest::addColumn<TaskStatus>("afterPause");
    QTest::addColumn<TaskStatus>("afterResume");
    // Only a running task pauses, and only a paused task resumes. Pending and completed tasks keep
    // their status through both calls.
    QTest::newRow("pending") << 0 << TaskStatus::pending << TaskStatus::pending;
    QTest::newRow("running") << 1 << TaskStatus::paused << TaskStatus::running;
    QTest::newRow("completed") << 2 << TaskStatus::completed << TaskStatus::completed;
}

void TestConvertTask::pauseAndResumeOnlyFromTheirStates()
{
    QFETCH(int, setup);
    QFETCH(TaskStatus, afterPause);
    QFETCH(TaskStatus, afterResume);
    const auto task = newTask();
    // Setup 1 and 2 both start the task, and setup 2 then completes it before the pause is tried.
    if (setup >= 1)
        task->start();
    if (setup == 2)
        task->complete();
    task->pause();
    QCOMPARE(task->status(), afterPause);
    task->resume();
    QCOMPARE(task->status(), afterResume);
}

void TestConvertTask::markQueuedKeepsTimes()
{
    const auto task = newTask();
    task->start();
    task->updateProgress(2s, 0.3);
    task->fail(QStringLiteral("x"));
    const auto started = task->startedAt();
    const auto completed = task->completedAt();
    // markQueued resets progress and the error, but keeps the start and completion times from the
    // failed run.
    task->markQueued();
    QCOMPARE(task->status(), TaskStatus::queued);
    QCOMPARE(task->progress(), 0.0);
    QVERIFY(!task->errorMessage());
    QVERIFY(task->startedAt() == started);
    QVERIFY(task->completedAt() == completed);
}

void TestConvertTask::derivedValues_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("percent");
    QTest::newRow("unix path") << "/media/in/clip.mov" << 0.424 << "clip.mov" << 42;
    // The percent is the fraction times 100, rounded to the nearest whole number: 0.424 gives 42,
    // 0.425 gives 43 and 0.005 gives 1.
    QTest::newRow("windows path") << "C:\\Videos\\trip.avi" << 0.425 << "trip.avi" << 43;
    QTest::newRow("mixed separators") << "/mnt/c\\Users\\a b.mkv" << 0.005 << "a b.mkv" << 1;
    QTest::newRow("bare name") << "clip.mp4" << 1.0 << "clip.mp4" << 100;
}

void TestConvertTask::derivedValues()
{
    QFETCH(QString, input);
    QFETCH(double, progress);
    QFETCH(QString, fileName);
    QFETCH(int, percent);
    const auto task = newTask(input);
    task->start();
    task->updateProgress(std::nullopt, progress);
    QCOMPARE(task->inputFileName(), fileName);
    QCOMPARE(task->progressPercent(), percent);
    // toString prints the running status label in its localized form, followed by the rounded
    // percent.
    QCOMPARE(task->toString(),
             QStringLiteral("ConvertTask(id: %1, status: 진행 중, progress: %2%)").arg(task->id()).arg(percent));
}

void TestConvertTask::jsonBeforeStart()
{
    const auto task = newTask();
    const nlohmann::ordered_json json = task->toJson();
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    // ordered_json keeps insertion order, so this also fixes the order in which toJson writes its
    // keys.
    QCOMPARE(keys, (QStringList{"id", "input_path", "output_path", "settings", "media_info", "status", "progress",
                                "eta_ms", "error_message", "created_at", "started_at", "completed_at", "overwrite"}));
    QCOMPARE(QString::fromStdString(json["id"].get<std::string>()), task->id());
    QCOMPARE(json["status"], "pending");
    // Progress is written as a floating-point number even when it is 0.
    QVERIFY(json["progress"].is_number_float());
    QVERIFY(json["eta_ms"].is_null());
    QVERIFY(json["error_message"].is_null());
    QVERIFY(json["started_at"].is_null());
    QVERIFY(json["completed_at"].is_null());
    QCOMPARE(QString::fromStdString(json["created_at"].get<std::string>()), task->createdAt().toIso8601());
    QVERIFY(json["settings"] == ConvertSettings{}.toJson());
    QVERIFY(json["media_info"] == task->mediaInfo().toJson());
}

void TestConvertTask::jsonAfterARun()
{
    const auto task = newTask();
    task->start();
    // 2,345,999 µs of ETA is written as eta_ms 2345, because the fraction of a millisecond is
    // truncated, not rounded.
    task->updateProgress(std::chrono::microseconds(2'345'999), 0.5);
    nlohmann::ordered_json json = task->toJson();
    QCOMPARE(json["status"], "running");
    QCOMPARE(json["progress"].get<double>(), 0.5); // a fraction, not a percentage
    QCOMPARE(json["eta_ms"].get<qint64>(), 2345); // truncated
    QVERIFY(json["started_at"].is_string());

    task->fail(QStringLiteral("Conversion failed"));
    json = task->toJson();
    QCOMPARE(json["status"], "failed");
    QCOMPARE(json["error_message"], "Conversion failed");
    // Failing clears the ETA, so eta_ms turns null while completed_at gains the failure time.
    QVERIFY(json["eta_ms"].is_null());
    QCOMPARE(QString::fromStdString(json["completed_at"].get<std::string>()),
             task->completedAt()->toIso8601());
}

// Runs the test object under a core application with no GUI.
QTEST_GUILESS_MAIN(TestConvertTask)
#include "tst_ConvertTask.moc"
