/*
 * Runs ConvertService, TaskQueueService and EditService with real ffmpeg and checks that
 * ConvertTaskListModel, QueueTaskListModel and EditTaskListModel follow them. After each add,
 * move, retry, removal or clearing, the model's rows must equal the service's task order, and the
 * status, progress, output and error roles must reflect each run's outcome.
 * QAbstractItemModelTester in Fatal mode watches each model throughout. The helpers read the
 * IdRole column and look up one role by task id through rowOf. initTestCase makes one clip that
 * copyOfClip duplicates per task, so each task has its own input.
 */
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "integration/support/ConversionTestKit.h"
#include "providers/ConvertTaskListModel.h"
#include "providers/EditTaskListModel.h"
#include "providers/QueueTaskListModel.h"
#include "services/ConvertService.h"
#include "services/EditService.h"
#include "services/TaskQueueService.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// Upper bound for QTRY waits on real conversions, which can be slow on a loaded machine.
constexpr int kLong = 120000; // ms to wait for conversions at most

// Works for any list of pointers whose items have id(), covering convert and edit tasks alike.
template<typename List>
QStringList idsOf(const List &tasks)
{
    QStringList ids;
    for (const auto &task : tasks)
        ids << task->id();
    return ids;
}

QStringList rowsOf(const TaskListModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.data(model.index(row), TaskListModel::IdRole).toString();
    return ids;
}

// Finds the row by id, so the check holds wherever the task has moved in the list.
QVariant roleOf(const TaskListModel &model, const QString &taskId, int role)
{
    return model.data(model.index(model.rowOf(taskId)), role);
}

} // namespace

// The screens' lists over the services, checked by Qt's own model tester while real ffmpeg runs.
class TestTaskListModels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void convertListFollowsTheService();
    void queueListFollowsMovesRetriesAndClearing();
    void editListShowsOutcomes();

private:
    QString copyOfClip(const QString &name);
    QTemporaryDir _dir;
    QString _clip; // 1 s, 160x120
};

void TestTaskListModels::initTestCase()
{
    _clip = _dir.filePath("clip.mp4");
    TestMedia::make(_clip);
}

QString TestTaskListModels::copyOfClip(const QString &name)
{
    // The old copy is removed first because QFile::copy does not overwrite an existing file.
    const QString path = _dir.filePath(name);
    QFile::remove(path);
    // Without its input the test cannot go on, so it stops the whole run.
    if (!QFile::copy(_clip, path))
        qFatal("cannot copy the test clip");
    return path;
}

void TestTaskListModels::convertListFollowsTheService()
{
    FFmpegWrapper ffmpeg;
    FFprobeWrapper probe;
    ConvertService service(&ffmpeg, &probe);
    ConvertTaskListModel model(&service);
    // Fatal mode aborts at the first model inconsistency rather than continuing with a broken
    // model.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    QList<std::shared_ptr<ConvertTask>> tasks;
    for (const QString &name : {QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("c.mp4")}) {
        ConvertSettings settings;
        // Each task gets its own copy of the clip and no explicit output path.
        tasks << await(service.createTask(copyOfClip(name), std::nullopt, settings));
    }
    QCOMPARE(rowsOf(model), idsOf(service.tasks()));
    QCOMPARE(roleOf(model, tasks[0]->id(), Qt::DisplayRole).toString(), QStringLiteral("a.mp4"));
    QCOMPARE(roleOf(model, tasks[0]->id(), TaskListModel::StatusRole).toString(), QStringLiteral("pending"));

    // Two of three run; their rows change as they go.
    for (int i = 0; i < 2; ++i) {
        // collect awaits the conversion's whole stream; the two tasks run one after the other.
        const auto run = await(ConversionTestKit::collect(service.convertFile(tasks[i])));
        QVERIFY(!run.failed);
    }
    // Waits for queued dataChanged signals to arrive before reading the roles.
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(roleOf(model, tasks[1]->id(), TaskListModel::StatusRole).toString(), QStringLiteral("completed"));
    QCOMPARE(roleOf(model, tasks[1]->id(), TaskListModel::ProgressRole).toDouble(), 1.0);
    QCOMPARE(roleOf(model, tasks[1]->id(), TaskListModel::OutputPathRole).toString(), tasks[1]->outputPath());

    service.removeTask(tasks[0]->id());
    QCOMPARE(rowsOf(model), idsOf(service.tasks()));
    // Clearing completed tasks removes tasks[1], leaving only the pending tasks[2]; the removed id
    // maps to row -1.
    service.clearCompletedTasks();
    QCOMPARE(rowsOf(model), QStringList(tasks[2]->id()));
    QCOMPARE(model.rowOf(tasks[1]->id()), -1);
}

void TestTaskListModels::queueListFollowsMovesRetriesAndClearing()
{
    FFmpegWrapper ffmpeg;
    FFprobeWrapper probe;
    ConvertService service(&ffmpeg, &probe);
    TaskQueueService queue(&service);
    QueueTaskListModel model(&queue);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    queue.setMaxConcurrent(2);

    // Paused so nothing starts while the enqueue order and the reorder are checked.
    queue.pause();
    QList<std::shared_ptr<ConvertTask>> tasks;
    for (int i = 0; i < 4; ++i) {
        ConvertSettings settings;
        tasks << await(service.createTask(copyOfClip(QStringLiteral("q%1.mp4").arg(i)), std::nullopt, settings));
        QVERIFY(queue.enqueue(tasks.last()));
        QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    }
    // Moving index 2 to index 0 puts the third task first, as taskIdAt(0) confirms.
    queue.reorder(2, 0);
    QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    QCOMPARE(model.taskIdAt(0), tasks[2]->id());

    // One input goes missing: that task fails, the others complete, all change rows as they go.
    const QString missing = tasks[3]->inputPath();
    // With its input renamed away, this task fails once the queue runs, while the others complete.
    QVERIFY(QFile::rename(missing, missing + ".away"));
    queue.start();
    QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    // Finished means no task is pending or running.
    QTRY_VERIFY_WITH_TIMEOUT(queue.status().pending == 0 && queue.status().running == 0, kLong);
    QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    QCOMPARE(roleOf(model, tasks[3]->id(), TaskListModel::StatusRole).toString(), QStringLiteral("failed"));

    // Retried with its input back, it moves to the waiting part and on to the finished end.
    QVERIFY(QFile::rename(missing + ".away", missing));
    // With the input restored, the retried task leaves the failed part and runs again.
    queue.retryTask(tasks[3]->id());
    QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    QTRY_VERIFY_WITH_TIMEOUT(tasks[3]->status() == TaskStatus::completed && queue.status().running == 0, kLong);
    QCOMPARE(rowsOf(model), idsOf(queue.allTasks()));
    QTRY_COMPARE(roleOf(model, tasks[3]->id(), TaskListModel::ProgressRole).toDouble(), 1.0);

    queue.clearCompleted();
    QCOMPARE(model.rowCount(), 0);
    // Waits for every ffmpeg process to exit before the wrapper goes out of scope.
    QTRY_COMPARE_WITH_TIMEOUT(ffmpeg.processManager().activeCount(), 0, kLong);
}

void TestTaskListModels::editListShowsOutcomes()
{
    FFprobeWrapper probe;
    EditService service(nullptr, &probe);
    EditTaskListModel model(&service);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const auto flipped = await(service.flip(_clip, _dir.filePath("flipped.mp4"), FlipDirection::vertical));
    // H.264 takes no odd frame sizes.
    const auto refused = await(service.resize(_clip, _dir.filePath("odd.mp4"), 161, 121, false));
    QCOMPARE(rowsOf(model), idsOf(service.tasks()));
    QTRY_COMPARE(roleOf(model, flipped->id(), TaskListModel::StatusRole).toString(), QStringLiteral("completed"));
    QCOMPARE(roleOf(model, flipped->id(), EditTaskListModel::OperationRole).toString(), QStringLiteral("flipped"));
    QCOMPARE(roleOf(model, refused->id(), TaskListModel::StatusRole).toString(), QStringLiteral("failed"));
    QVERIFY(!roleOf(model, refused->id(), TaskListModel::ErrorMessageRole).toString().isEmpty());

    service.removeTask(flipped->id());
    QCOMPARE(rowsOf(model), QStringList(refused->id()));
    // The failed task is cleared too, as the empty model shows.
    service.clearCompletedTasks();
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestTaskListModels)
#include "tst_TaskListModels.moc"
