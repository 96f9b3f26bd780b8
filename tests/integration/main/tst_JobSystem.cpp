#include "core/OutputFile.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "integration/download/LoopbackSite.h"
#include "integration/support/ConversionTestKit.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "services/ConvertService.h"
#include "services/DownloadService.h"
#include "services/EditService.h"
#include "services/JobQueue.h"
#include "services/QueueStore.h"
#include "services/TaskQueueService.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <iostream>

using TestSupport::await;

namespace {

constexpr char kChildSwitch[] = "VIRELTA_TEST_JOB_PROCESS";
constexpr int kLong = 120000; // ms to wait for a conversion at most

AppStartup::Options windowOptions()
{
    AppStartup::Options options = AppStartup::Options::buildOnly();
    options.keepQueue = true;
    return options;
}

// The child: the window's job system with one slow conversion running and two waiting, killed
// by the test once the first has written part of its output. Arguments: slow input, quick input,
// output folder.
int jobProcessMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    std::unique_ptr<AppContext> context = await(AppStartup::run(windowOptions()));
    context->jobQueue->setLimit(1);
    const QDir out(args.value(3));
    QList<std::shared_ptr<ConvertTask>> tasks;
    tasks << await(context->convertService->createTask(args.value(1), out.filePath("slow.mp4"),
                                                      ConversionTestKit::slowSettings()));
    tasks << await(context->convertService->createTask(args.value(2), out.filePath("second.mp4"), ConvertSettings()));
    tasks << await(context->convertService->createTask(args.value(2), out.filePath("third.mp4"), ConvertSettings()));
    for (const auto &task : tasks)
        context->taskQueue->enqueue(task);
    // Tells the test once the running conversion has put its part file on disk.
    const QString part = OutputFile::partPathFor(tasks[0]->outputPath(), tasks[0]->id());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QFileInfo(part).size() > 0) {
            std::cout << "running " << tasks[0]->id().toStdString() << std::endl;
            poll.stop();
        }
    });
    poll.start(50);
    return app.exec();
}

// Known up front: asking the trickling page for its information would take as long as the download.
VideoInfo slowVideo()
{
    VideoInfo info;
    info.title = QStringLiteral("slow");
    return info;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The job system as a whole: one limit across conversions, edits and downloads; work that
// survives a killed process; owners that go away while their runs are under way.
class TestJobSystem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void oneLimitAcrossKinds();
    void restartAfterAKill();
    void damagedQueueFileIsSetAside();
    void ownersDestroyedMidRun();

private:
    QTemporaryDir _media;
    QString _clip;
    QString _longClip;
};

void TestJobSystem::initTestCase()
{
    QVERIFY(_media.isValid());
    _clip = _media.filePath("clip.mp4");
    TestMedia::make(_clip);
    _longClip = _media.filePath("long.mp4");
    TestMedia::make(_longClip, ConversionTestKit::longClip());
}

// Limit 2: a conversion and a download run, an edit waits until one of them gives its place.
void TestJobSystem::oneLimitAcrossKinds()
{
    TestHome home;
    LoopbackSite site;
    std::unique_ptr<AppContext> context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    await(context->downloadService->initialize());
    context->jobQueue->setLimit(2);
    QTemporaryDir out;

    const auto conversion = await(context->convertService->createTask(_longClip, out.filePath("c.mp4"),
                                                                       ConversionTestKit::slowSettings()));
    context->taskQueue->enqueue(conversion);
    const auto download = await(
        context->downloadService->download(DownloadOptions(), site.outputRoot(), site.url("/slow.mp4"), slowVideo()));
    QTRY_COMPARE_WITH_TIMEOUT(download->status(), DownloadTaskStatus::downloading, kLong);
    QCOMPARE(conversion->status(), TaskStatus::running);

    QCoro::Task<std::shared_ptr<EditTask>> editing =
        context->editService->changeSpeed(_clip, out.filePath("e.mp4"), 2.0);
    QTRY_COMPARE(context->editService->tasks().size(), 1);
    const auto edit = context->editService->tasks().first();
    QCOMPARE(edit->status(), EditTaskStatus::waiting);
    QCOMPARE(context->jobQueue->activeCount(), 2);

    // The limit changed live lets it in; lowering it again holds nobody back that runs.
    context->jobQueue->setLimit(3);
    QTRY_VERIFY_WITH_TIMEOUT(edit->status() != EditTaskStatus::waiting, kLong);
    context->jobQueue->setLimit(1);
    QVERIFY(await(std::move(editing)) == edit);
    QCOMPARE(edit->status(), EditTaskStatus::completed);

    await(context->taskQueue->cancelAll());
    await(context->downloadService->cancelAll());
    QCOMPARE(conversion->status(), TaskStatus::cancelled);
    QTRY_COMPARE_WITH_TIMEOUT(context->downloadService->runsUnderWay(), 0, kLong);
    QTRY_COMPARE_WITH_TIMEOUT(context->jobQueue->activeCount(), 0, kLong);
}

// A process running the job system is killed mid-conversion; the next start brings the waiting
// conversions back in order with the queue paused, the running one as interrupted, and removes
// its part file, and only that.
void TestJobSystem::restartAfterAKill()
{
    TestHome home;
    QTemporaryDir out;
    QProcess child;
    TestSupport::startSelfAsChild(child, kChildSwitch, QStringList() << _longClip << _clip << out.path());
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), kLong);
    const QString runningId = QString::fromUtf8(child.readLine()).trimmed().section(QLatin1Char(' '), 1);
    const QString part = OutputFile::partPathFor(out.filePath("slow.mp4"), runningId);
    QVERIFY(QFileInfo::exists(part));
    // A file of the user's with a name much like ours is never touched.
    const QString users = out.filePath(".slow.mp4.virelta-part-mine.mp4");
    TestSupport::writeFile(users, "mine");

    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(kLong));

    std::unique_ptr<AppContext> context = await(AppStartup::run(windowOptions()));
    TaskQueueService &queue = *context->taskQueue;
    QVERIFY(!QFileInfo::exists(part));
    QVERIFY(QFileInfo::exists(users));
    QVERIFY(queue.isPaused());
    QCOMPARE(queue.restoredCount(), 2);
    const auto tasks = queue.allTasks();
    QCOMPARE(tasks.size(), 3);
    QCOMPARE(QFileInfo(tasks[0]->outputPath()).fileName(), QStringLiteral("second.mp4"));
    QCOMPARE(QFileInfo(tasks[1]->outputPath()).fileName(), QStringLiteral("third.mp4"));
    QCOMPARE(tasks[0]->status(), TaskStatus::queued);
    QCOMPARE(tasks[2]->id(), runningId);
    QCOMPARE(tasks[2]->status(), TaskStatus::failed);
    QCOMPARE(*tasks[2]->errorMessage(), QStringLiteral("중단됨 (프로그램이 종료됨)"));
    QCOMPARE(tasks[2]->settings().toJson(), ConversionTestKit::slowSettings().toJson());

    // Resumed, the waiting ones run; the file now lists only what is unfinished.
    queue.start();
    QCOMPARE(queue.restoredCount(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(tasks[0]->status() == TaskStatus::completed && tasks[1]->status() == TaskStatus::completed,
                             kLong);
    QVERIFY(QFileInfo::exists(out.filePath("third.mp4")));
    QTRY_VERIFY(contentOf(QueueStore::filePath()).contains("\"tasks\":[]"));
    context.reset();
    // Nothing unfinished: the next start restores nothing.
    context = await(AppStartup::run(windowOptions()));
    QCOMPARE(context->taskQueue->restoredCount(), 0);
    QVERIFY(!context->taskQueue->isPaused());
}

void TestJobSystem::damagedQueueFileIsSetAside()
{
    TestHome home;
    QDir().mkpath(QFileInfo(QueueStore::filePath()).path());
    TestSupport::writeFile(QueueStore::filePath(), "{\"version\":1,\"tasks\":[{\"id\":");
    std::unique_ptr<AppContext> context = await(AppStartup::run(windowOptions()));
    QVERIFY(context->taskQueue->allTasks().isEmpty());
    QVERIFY(!context->taskQueue->isPaused());
    const QStringList aside = QFileInfo(QueueStore::filePath()).dir().entryList(QStringList() << "queue.json.corrupt-*");
    QCOMPARE(aside.size(), 1);
}

// Services and the scheduler go away while their runs are under way: their programs are
// stopped and whatever resumes afterwards touches nothing freed (AddressSanitizer watches this in
// the sanitized run).
void TestJobSystem::ownersDestroyedMidRun()
{
    TestHome home;
    LoopbackSite site;
    QTemporaryDir out;
    auto jobs = std::make_unique<JobQueue>(2);
    auto downloads = std::make_unique<DownloadService>();
    await(downloads->initialize());
    downloads->setJobQueue(jobs.get());
    const auto download =
        await(downloads->download(DownloadOptions(), site.outputRoot(), site.url("/slow.mp4"), slowVideo()));
    QTRY_VERIFY_WITH_TIMEOUT(downloads->wrapper().processManager().getProcess(download->id()), kLong);
    const qint64 downloadPid = downloads->wrapper().processManager().getProcess(download->id())->pid();

    auto ffmpeg = std::make_unique<FFmpegWrapper>();
    FFprobeWrapper probe;
    auto convert = std::make_unique<ConvertService>(ffmpeg.get(), &probe);
    auto queue = std::make_unique<TaskQueueService>(convert.get());
    queue->setJobQueue(jobs.get());
    const auto running = await(convert->createTask(_longClip, out.filePath("a.mp4"), ConversionTestKit::slowSettings()));
    const auto waiting = await(convert->createTask(_clip, out.filePath("b.mp4"), ConvertSettings()));
    queue->enqueue(running);
    queue->enqueue(waiting);
    QTRY_VERIFY_WITH_TIMEOUT(ffmpeg->processManager().getProcess(running->id()), kLong);
    const qint64 ffmpegPid = ffmpeg->processManager().getProcess(running->id())->pid();
    QCOMPARE(waiting->status(), TaskStatus::queued);

    auto edits = std::make_unique<EditService>(ffmpeg.get(), &probe);
    edits->setJobQueue(jobs.get());
    QCoro::Task<std::shared_ptr<EditTask>> editing = edits->changeSpeed(_clip, out.filePath("e.mp4"), 2.0);
    QTRY_COMPARE(edits->tasks().size(), 1);
    QCOMPARE(edits->tasks().first()->status(), EditTaskStatus::waiting);

    // The scheduler first, with an edit waiting for its turn; then every owner mid-run.
    jobs.reset();
    downloads.reset();
    queue.reset();
    convert.reset();
    ffmpeg.reset();
    const auto edit = await(std::move(editing));
    QCOMPARE(edit->status(), EditTaskStatus::cancelled);
    edits.reset();

    QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::processAlive(downloadPid), kLong);
    QTRY_VERIFY_WITH_TIMEOUT(!TestSupport::processAlive(ffmpegPid), kLong);
    // Every run that was suspended resumes and ends: then nothing but this test holds its task.
    QTRY_COMPARE_WITH_TIMEOUT(download.use_count(), 1L, kLong);
    QTRY_COMPARE_WITH_TIMEOUT(running.use_count(), 1L, kLong);
    QVERIFY(!QFileInfo::exists(out.filePath("a.mp4")));
    QVERIFY(!QFileInfo::exists(OutputFile::partPathFor(out.filePath("a.mp4"), running->id())));
}

VIRELTA_TEST_MAIN_WITH_CHILD(TestJobSystem, kChildSwitch, jobProcessMain)

#include "tst_JobSystem.moc"
