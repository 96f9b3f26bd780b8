/*
 * Integration tests that run DownloadService against a local HTTP site (LoopbackSite) with the
 * real yt-dlp found at initialization. They check the files each run leaves behind, the statuses
 * published through taskStream, how a name taken by another file gets a numbered copy, failure
 * texts, cancellation that kills the tool's process, and the limit on simultaneous runs.
 * initTestCase builds one shared site and service. Tests that change the limit or hide tools build
 * their own service so the shared one keeps its defaults. waitUntilSettled is the usual way to
 * wait for a run's background work to be over before checking the folder or the status.
 */
#include "support/TestSupport.h"
#include "LoopbackSite.h"
#include "services/DownloadService.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using TestSupport::await;
using namespace std::chrono_literals;

namespace {

// Timeout in milliseconds (120 s) for every wait that depends on a real download, since each run
// starts the external tool and may transcode.
constexpr int kRunTimeout = 120000;

using TaskPtr = std::shared_ptr<DownloadTask>;

// Every publication of one service, with the task's status at the moment it was published.
class Publications : public QObject {
public:
    // Same-thread connection with no queueing, so the lambda runs during the emit and records the
    // status as it was at publication, in order, per task id.
    explicit Publications(DownloadService &service)
    {
        QObject::connect(&service, &DownloadService::taskStream, this, [this](TaskPtr task) {
            statuses[task->id()] << task->status();
            ++count;
        });
    }
    QHash<QString, QList<DownloadTaskStatus>> statuses;
    // Total publications for all tasks; cancelTaskStopsEverything uses it to show that an unknown
    // id publishes nothing and that nothing is published after a cancel.
    int count = 0;
};

// Only these three statuses end a run; pending, downloading and processing all count as still
// going.
bool finished(const TaskPtr &task)
{
    return task->status() == DownloadTaskStatus::completed || task->status() == DownloadTaskStatus::failed ||
           task->status() == DownloadTaskStatus::cancelled;
}

// An unreadable file gives empty bytes, so a content comparison fails instead of erroring.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything in a folder, hidden entries included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Snapshot of the moment between download() returning and cancel() being called.
struct StartAndCancel {
    TaskPtr task;
    DownloadTaskStatus statusAtCancel = DownloadTaskStatus::pending;
    bool processAtCancel = false;
    bool cancelled = false;
};

// Cancels a download right after it was started, with no turn of the event loop in between.
QCoro::Task<StartAndCancel> startAndCancel(DownloadService &service, QString folder, QString url)
{
    StartAndCancel run;
    const DownloadOptions options;
    run.task = co_await service.download(options, folder, url);
    run.statusAtCancel = run.task->status();
    // A null process here means the tool's process is not yet registered with the process manager
    // when the cancel is issued.
    run.processAtCancel = service.wrapper().processManager().getProcess(run.task->id()) != nullptr;
    run.cancelled = co_await service.cancel(run.task->id());
    co_return run;
}

// Missing keys or an empty streams array give an empty string, so a codec comparison fails rather
// than crashes.
QString codecOf(const QString &path)
{
    const QJsonObject root = QJsonDocument::fromJson(TestMedia::probeJson(path)).object();
    return root.value("streams").toArray().at(0).toObject().value("codec_name").toString();
}

} // namespace

class TestDownloadService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void downloadIntoANewFolder();
    void audioDownloadGivesAnMp3_data();
    void audioDownloadGivesAnMp3();
    void equalTitlesGetTheirOwnFiles();
    void anExistingFileIsNeverTouched();
    void mergedFormatsGoThroughProcessing();
    void failedDownloadsStayFailed_data();
    void failedDownloadsStayFailed();
    void toolProblems();
    void cancelTaskStopsEverything();
    void cancelWhileStarting();
    void atMostNAtATime();
    void clearAndCancelAll();

private:
    // Waits until the task's run is over: its process gone and the runner no longer following it.
    void waitUntilSettled(const TaskPtr &task);

    // Shared by every test; the site also serves the routes that equalTitlesGetTheirOwnFiles adds.
    std::unique_ptr<LoopbackSite> _site;
    // Shared service with the default limit; tests that call setMaxConcurrent use a local service
    // instead.
    std::unique_ptr<DownloadService> _service;
};

void TestDownloadService::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    _service = std::make_unique<DownloadService>();
    await(_service->initialize());
    // Every later test except parts of toolProblems needs yt-dlp, so its absence stops the run
    // here.
    QVERIFY(_service->wrapper().ytDlpPath());
}

void TestDownloadService::waitUntilSettled(const TaskPtr &task)
{
    // The runner is checked first, then the process entry; only when both are gone does nothing
    // remain to change the task or its files.
    QTRY_VERIFY_WITH_TIMEOUT(!_service->wrapper().isTracking(task->id()), kRunTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!_service->wrapper().processManager().getProcess(task->id()), kRunTimeout);
    // Whatever was still on its way has arrived.
    QTest::qWait(50);
}

void TestDownloadService::downloadIntoANewFolder()
{
    // Delivered queued, as the Download screen's state holder listens.
    QList<DownloadTaskStatus> delivered;
    // Plain context object: the connection dies with it when the test returns, before `delivered`
    // goes out of scope.
    QObject listener;
    connect(_service.get(), &DownloadService::taskStream, &listener,
            [&delivered](TaskPtr task) { delivered << task->status(); }, Qt::QueuedConnection);

    // None of these levels exist yet; download() is expected to make them all before it returns.
    const QString folder = _site->outputRoot() + QStringLiteral("/new/nested/folder");
    const TaskPtr task = await(_service->download(DownloadOptions(), folder, _site->url("/clip.mp4")));
    QVERIFY(QFileInfo(folder).isDir());
    // Already downloading when download() returns, because no other task holds the shared
    // service's single slot.
    QVERIFY(task->status() == DownloadTaskStatus::downloading);
    // The output path keeps yt-dlp's name template; only filePath holds the resolved name.
    QCOMPARE(task->outputPath(), folder + QStringLiteral("/%(title)s.%(ext)s"));
    QCOMPARE(task->title(), QStringLiteral("clip"));
    QCOMPARE(_service->activeTasks(), QList<TaskPtr>{task});

    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    QCOMPARE(task->filePath(), folder + QStringLiteral("/clip.mp4"));
    QVERIFY(QFileInfo(*task->filePath()).size() > 0);
    QCOMPARE(task->progressPercent(), 100);
    QVERIFY(!task->error());
    // Polled, because queued deliveries arrive only once the event loop turns.
    QTRY_VERIFY(!delivered.isEmpty() && delivered.last() == DownloadTaskStatus::completed);
    QVERIFY(_service->activeTasks().isEmpty());
    QCOMPARE(_service->completedTasks(), QList<TaskPtr>{task});
}

void TestDownloadService::audioDownloadGivesAnMp3_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("mp3");
    QTest::newRow("audio-only source") << "/tone.m4a" << "tone.mp3";
    // Offers no audio-only format: the audio comes out of the combined one.
    QTest::newRow("plain video address") << "/clip.mp4" << "clip.mp3";
}

void TestDownloadService::audioDownloadGivesAnMp3()
{
    QFETCH(QString, path);
    QFETCH(QString, mp3);
    // The data tag gives each row its own folder, so entriesOf sees nothing left by the other row.
    const QString folder = _site->outputRoot() + QStringLiteral("/audio-") + QTest::currentDataTag();
    const TaskPtr task = await(_service->downloadAudio(folder, _site->url(path)));
    QCOMPARE(task->options(), DownloadOptions::audioPreset());
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    QCOMPARE(task->filePath(), folder + QStringLiteral("/") + mp3);
    QCOMPARE(codecOf(*task->filePath()), QStringLiteral("mp3"));
    // The downloaded original made way for the MP3, and the task's own folder is gone.
    waitUntilSettled(task);
    // Exactly one entry: the MP3 alone, with no source file and no working folder next to it.
    QCOMPARE(entriesOf(folder), QStringList{mp3});
}

void TestDownloadService::equalTitlesGetTheirOwnFiles()
{
    // Two different clips, both titled "clip", downloading at the same time.
    QHash<QString, QByteArray> sources;
    // For 1 and 2 seconds: make a clip, keep its bytes, delete the made file, and serve the bytes
    // at /N/clip.mp4 in 4096-byte chunks every 50 ms. A clip of 40960 bytes then takes about 10 ×
    // 50 = 500 ms, long enough for both runs to overlap.
    for (const int seconds : {1, 2}) {
        TestMedia::Clip clip;
        clip.seconds = seconds;
        const QString made = _site->outputRoot() + QStringLiteral("/made-%1.mp4").arg(seconds);
        TestMedia::make(made, clip);
        const QString route = QStringLiteral("/%1/clip.mp4").arg(seconds);
        sources[route] = contentOf(made);
        QFile::remove(made);
        TestHttpServer::Route slow;
        slow.body = sources[route];
        slow.contentType = "video/mp4";
        slow.chunkSize = 4096;
        slow.chunkDelay = std::chrono::milliseconds(50);
        _site->server().setRoute(route, slow);
    }
    // The clips must differ, or the byte checks below could not tell which file belongs to which
    // task.
    QVERIFY(sources["/1/clip.mp4"] != sources["/2/clip.mp4"]);

    // Own service so the limit of 2 leaves the shared one at 1.
    DownloadService service;
    await(service.initialize());
    service.setMaxConcurrent(2);
    const QString folder = _site->outputRoot() + QStringLiteral("/equal");
    DownloadOptions plain;
    plain.embedThumbnail = false;
    // Known information: no query before each task, so the second is running before the first
    // can end; the file names still come from what yt-dlp reads of each page.
    VideoInfo known;
    known.title = QStringLiteral("clip");
    const TaskPtr one = await(service.download(plain, folder, _site->url("/1/clip.mp4"), known));
    const TaskPtr two = await(service.download(plain, folder, _site->url("/2/clip.mp4"), known));
    // Both get their turn; on a loaded machine the second may still be starting.
    QTRY_COMPARE_WITH_TIMEOUT(service.activeTasks(), (QList<TaskPtr>{one, two}), kRunTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(finished(one) && finished(two), kRunTimeout);
    QVERIFY2(one->status() == DownloadTaskStatus::completed, qPrintable(one->error().value_or("")));
    QVERIFY2(two->status() == DownloadTaskStatus::completed, qPrintable(two->error().value_or("")));
    // Compared as sets: either task may end up with the plain name and the other with " (2)".
    QCOMPARE(QSet<QString>({*one->filePath(), *two->filePath()}),
             QSet<QString>({folder + QStringLiteral("/clip.mp4"), folder + QStringLiteral("/clip (2).mp4")}));
    // Each task holds its own clip's bytes.
    QCOMPARE(contentOf(*one->filePath()), sources["/1/clip.mp4"]);
    QCOMPARE(contentOf(*two->filePath()), sources["/2/clip.mp4"]);
    // Polled so any working files still being cleaned up have time to go; the list is in
    // QDir::Name order.
    QTRY_COMPARE(entriesOf(folder), (QStringList{"clip (2).mp4", "clip.mp4"}));
}

void TestDownloadService::anExistingFileIsNeverTouched()
{
    const QString folder = _site->outputRoot() + QStringLiteral("/existing");
    QDir().mkpath(folder);
    const QString mine = folder + QStringLiteral("/tone.mp3");
    const QByteArray myBytes = "the user's own tone.mp3, not to be touched";
    TestSupport::writeFile(mine, myBytes, false);
    // The timestamp shows the file was not rewritten, even with the same bytes.
    const QDateTime modified = QFileInfo(mine).lastModified();

    const TaskPtr task = await(_service->downloadAudio(folder, _site->url("/tone.m4a")));
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    // tone.mp3 is taken by the user's file, so the result gets the " (2)" suffix.
    QCOMPARE(task->filePath(), folder + QStringLiteral("/tone (2).mp3"));
    QCOMPARE(codecOf(*task->filePath()), QStringLiteral("mp3"));
    QCOMPARE(contentOf(mine), myBytes);
    QCOMPARE(QFileInfo(mine).lastModified(), modified);
}

void TestDownloadService::mergedFormatsGoThroughProcessing()
{
    Publications published(*_service);
    const QString folder = _site->outputRoot() + QStringLiteral("/merged");
    const TaskPtr task = await(_service->download(DownloadOptions(), folder, _site->url("/dash/manifest.mpd")));
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    QCOMPARE(task->filePath(), folder + QStringLiteral("/manifest.mp4"));
    QVERIFY(QFile::exists(*task->filePath()));

    // pending, downloading…, processing… (from the merge on), completed.
    QList<DownloadTaskStatus> statuses = published.statuses.value(task->id());
    // std::unique drops consecutive repeats, since progress republishes the same status. Example:
    // pending, downloading, downloading, processing, processing, completed becomes the four listed
    // below.
    statuses.erase(std::unique(statuses.begin(), statuses.end()), statuses.end());
    QVERIFY(statuses == (QList<DownloadTaskStatus>{DownloadTaskStatus::pending, DownloadTaskStatus::downloading,
                                                   DownloadTaskStatus::processing, DownloadTaskStatus::completed}));
}

void TestDownloadService::failedDownloadsStayFailed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");
    QTest::newRow("not found") << "/missing.mp4" << "HTTP Error 404";
    // A value that begins with "--"; the marker file must never appear, which shows the text was
    // not treated as a yt-dlp option.
    QTest::newRow("address that looks like an option") << "--exec=touch {marker}" << "is not a valid URL";
}

void TestDownloadService::failedDownloadsStayFailed()
{
    QFETCH(QString, url);
    QFETCH(QString, error);
    const QString marker = _site->outputRoot() + QStringLiteral("/marker");
    // The marker path goes into the output root, so the later existence check looks in a known
    // place.
    url.replace(QStringLiteral("{marker}"), marker);
    // Site-relative paths become loopback URLs; anything else is passed as it is.
    const TaskPtr task = await(_service->download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/failed"),
                                                  url.startsWith('/') ? _site->url(url) : url));
    // Its information could not be fetched either: the task carries on without it.
    QVERIFY(!task->videoInfo());
    // With no information, the title falls back to the raw file-name template.
    QCOMPARE(task->title(), QStringLiteral("%(title)s.%(ext)s"));
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::failed);
    QVERIFY2(task->error() && task->error()->contains(error), qPrintable(task->error().value_or("none")));
    QVERIFY(!task->filePath());
    QVERIFY(!QFile::exists(marker));
}

void TestDownloadService::toolProblems()
{
    const QString url = _site->url("/clip.mp4");

    // Initialized while tools are hidden and kept across the first two blocks, so its runner never
    // has a yt-dlp path.
    DownloadService late;
    {
        // Not installed at all: no task, but the folder was made first.
        TestHome home;
        home.hideSystemTools();
        await(late.initialize());
        const QString folder = _site->outputRoot() + QStringLiteral("/never");
        // The failing download leaves no task, but the check below shows the folder was made
        // first.
        QCOMPARE(TestSupport::failureOf(late.download(DownloadOptions(), folder, url)),
                 QStringLiteral("Exception: yt-dlp not found. Please install it from Settings."));
        QVERIFY(late.getAllTasks().isEmpty());
        QVERIFY(QFileInfo(folder).isDir());
    }
    {
        // Installed after start-up: the runner never learnt its path.
        const TaskPtr unavailable = await(late.download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/late"), url));
        QTRY_VERIFY(finished(unavailable));
        QCOMPARE(unavailable->error(), QStringLiteral("YtDlpException: yt-dlp is not available"));
        QVERIFY(unavailable->status() == DownloadTaskStatus::failed);
    }
    {
        // Found at start-up, gone by the time of the download: it cannot be started.
        TestHome home;
        home.hideSystemTools();
        const QString tool = home.binDirectory() + QStringLiteral("/yt-dlp");
        // A stub that exits at once, only there so initialize() records its path; it is deleted
        // before the download.
        TestSupport::writeFile(tool, "#!/bin/sh\nexit 0\n", true);
        DownloadService broken;
        await(broken.initialize());
        QCOMPARE(broken.wrapper().ytDlpPath(), tool);
        QVERIFY(QFile::remove(tool));
        const TaskPtr unstartable =
            await(broken.download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/broken"), url));
        QTRY_VERIFY(finished(unstartable));
        QVERIFY(unstartable->status() == DownloadTaskStatus::failed);
        QVERIFY2(unstartable->error()->startsWith(QStringLiteral("ProcessStartException: ")),
                 qPrintable(*unstartable->error()));
    }
}

void TestDownloadService::cancelTaskStopsEverything()
{
    Publications published(*_service);
    // An unknown id returns false and publishes nothing.
    QCOMPARE(await(_service->cancelTask(QStringLiteral("no-such-task"))), false);
    QCOMPARE(published.count, 0);

    const TaskPtr task = await(_service->download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/slow"),
                                                  _site->url("/slow.mp4")));
    // Waiting for real progress makes sure the process is running and writing before the cancel.
    QTRY_VERIFY_WITH_TIMEOUT(task->progress() && task->progress()->progress > 0, kRunTimeout);
    const RunningProcess *process = _service->wrapper().processManager().getProcess(task->id());
    QVERIFY(process);
    // The pid is kept now, because the process entry goes away with the cancel.
    const qint64 pid = process->pid();

    QVERIFY(await(_service->cancelTask(task->id())));
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    QVERIFY(published.statuses.value(task->id()).last() == DownloadTaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pid));
    // No member of the process's group is left, so any children of the tool ended too.
    QVERIFY(LoopbackSite::groupMembers(pid).isEmpty());

    // Nothing reaches the task any more; its run is over and it stays cancelled.
    const std::optional<DownloadProgress> progressAtCancel = task->progress();
    const int publishedAtCancel = published.count;
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    QCOMPARE(task->progress(), progressAtCancel);
    QCOMPARE(published.count, publishedAtCancel);
    // A task that is already cancelled cannot be cancelled again.
    QCOMPARE(await(_service->cancelTask(task->id())), false);
    // Its partial files went with it.
    QCOMPARE(entriesOf(_site->outputRoot() + QStringLiteral("/slow")), QStringList());
}

void TestDownloadService::cancelWhileStarting()
{
    // Cancelled at once: its yt-dlp is still being started.
    const QString folder = _site->outputRoot() + QStringLiteral("/starting");
    const StartAndCancel run = await(startAndCancel(*_service, folder, _site->url("/slow.mp4")));
    const TaskPtr task = run.task;
    // Status is already downloading while no process is registered yet: the cancel lands during
    // start-up.
    QVERIFY(run.statusAtCancel == DownloadTaskStatus::downloading);
    QVERIFY(!run.processAtCancel);
    QVERIFY(run.cancelled);
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    // No process is left over from the interrupted start.
    QCOMPARE(_service->wrapper().processManager().activeCount(), 0);
    QCOMPARE(entriesOf(folder), QStringList());
    QVERIFY(_service->activeTasks().isEmpty());
}

void TestDownloadService::atMostNAtATime()
{
    DownloadService service;
    await(service.initialize());
    // A new service allows one run at a time by default.
    QCOMPARE(service.maxConcurrent(), 1);
    service.setMaxConcurrent(2);
    const QString folder = _site->outputRoot() + QStringLiteral("/limited");
    // Known information: no query before each task, so none of them ends before it is cancelled.
    VideoInfo known;
    known.title = QStringLiteral("slow");
    QList<TaskPtr> tasks;
    for (int i = 0; i < 4; ++i)
        tasks << await(service.download(DownloadOptions(), folder, _site->url("/slow.mp4"), known));
    const auto statuses = [&tasks] {
        QList<DownloadTaskStatus> list;
        for (const TaskPtr &task : tasks)
            list << task->status();
        return list;
    };
    using S = DownloadTaskStatus;
    // With a limit of 2 the first two start at once and the rest wait, in creation order.
    QVERIFY(statuses() == (QList<S>{S::downloading, S::downloading, S::pending, S::pending}));
    // Expected display text of the pending status.
    QCOMPARE(displayName(tasks[2]->status()), QStringLiteral("대기 중"));

    // A waiting task is cancelled at once and never starts.
    QVERIFY(await(service.cancel(tasks[3]->id())));
    QVERIFY(statuses() == (QList<S>{S::downloading, S::downloading, S::pending, S::cancelled}));
    // A higher limit starts the next waiting one at once; a lower one lets the running go on.
    service.setMaxConcurrent(3);
    // Checked with no wait: raising the limit starts the next pending task inside
    // setMaxConcurrent.
    QVERIFY(statuses() == (QList<S>{S::downloading, S::downloading, S::downloading, S::cancelled}));
    // The limit is kept between 1 and 8: 0 becomes 1, 100 becomes 8.
    service.setMaxConcurrent(0);
    QCOMPARE(service.maxConcurrent(), 1);
    service.setMaxConcurrent(100);
    QCOMPARE(service.maxConcurrent(), 8);
    service.setMaxConcurrent(1);
    // Three tasks are running and the limit is 1, so the new one waits.
    const TaskPtr late = await(service.download(DownloadOptions(), folder, _site->url("/slow.mp4"), known));
    QVERIFY(late->status() == S::pending);

    // The first ends; the others still fill the limit of one, so the late one waits on.
    QVERIFY(await(service.cancel(tasks[0]->id())));
    // Gives any wrongly scheduled start time to happen before the check.
    QTest::qWait(100);
    QVERIFY(late->status() == S::pending);
    // cancelAll takes the waiting one first: it never starts.
    await(service.cancelAll());
    QVERIFY(statuses() == (QList<S>{S::cancelled, S::cancelled, S::cancelled, S::cancelled}));
    QVERIFY(late->status() == S::cancelled);
    // Processes end after the cancel returns, so this waits for the count to reach zero.
    QTRY_COMPARE_WITH_TIMEOUT(service.wrapper().processManager().activeCount(), 0, kRunTimeout);
    QTest::qWait(100);
    QVERIFY(late->status() == S::cancelled);
    // Partial files from every cancelled run have been removed.
    QCOMPARE(entriesOf(folder), QStringList());
}

void TestDownloadService::clearAndCancelAll()
{
    DownloadService service;
    await(service.initialize());
    service.setMaxConcurrent(2);
    const QString folder = _site->outputRoot() + QStringLiteral("/mixed");
    const TaskPtr done = await(service.download(DownloadOptions(), folder, _site->url("/clip.mp4")));
    // A 404 address, so one task completes and the other fails.
    const TaskPtr failed = await(service.download(DownloadOptions(), folder, _site->url("/missing.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(finished(done) && finished(failed), kRunTimeout);

    VideoInfo known;
    known.title = QStringLiteral("느린 영상");
    const TaskPtr slowA = await(service.download(DownloadOptions(), folder + "/a", _site->url("/slow.mp4"), known));
    const TaskPtr slowB = await(service.download(DownloadOptions(), folder + "/b", _site->url("/slow.mp4"), known));
    QCOMPARE(slowA->title(), QStringLiteral("느린 영상"));
    // All tasks, in creation order, whatever their status.
    QCOMPARE(service.getAllTasks(), (QList<TaskPtr>{done, failed, slowA, slowB}));
    // A finished run gives its place back once its tool has ended and it has cleaned up.
    QTRY_COMPARE_WITH_TIMEOUT(service.activeTasks(), (QList<TaskPtr>{slowA, slowB}), kRunTimeout);

    QSignalSpy aboutToBeRemoved(&service, &DownloadService::taskAboutToBeRemoved);
    QSignalSpy removed(&service, &DownloadService::taskRemoved);
    // A running task cannot be removed.
    QVERIFY(!service.removeTask(slowA->id()));
    // Removes the completed and the failed task, emitting about-to-be-removed and removed once per
    // task with its id as the only argument.
    service.clearCompletedTasks();
    QCOMPARE(service.getAllTasks(), (QList<TaskPtr>{slowA, slowB}));
    const QList<QVariantList> clearedIds{QVariantList{done->id()}, QVariantList{failed->id()}};
    // Each spy entry is one signal's argument list, here a single id.
    QCOMPARE(static_cast<const QList<QVariantList> &>(aboutToBeRemoved), clearedIds);
    QCOMPARE(static_cast<const QList<QVariantList> &>(removed), clearedIds);

    ProcessManager &processes = service.wrapper().processManager();
    // Both processes must be registered before their pids can be read.
    QTRY_VERIFY_WITH_TIMEOUT(processes.getProcess(slowA->id()) && processes.getProcess(slowB->id()), kRunTimeout);
    const qint64 pidA = processes.getProcess(slowA->id())->pid();
    const qint64 pidB = processes.getProcess(slowB->id())->pid();
    // By the time this returns, both tasks are cancelled and their processes are dead.
    await(service.cancelAllTasks());
    QVERIFY(slowA->status() == DownloadTaskStatus::cancelled);
    QVERIFY(slowB->status() == DownloadTaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pidA) && !TestSupport::processAlive(pidB));
    QVERIFY(service.activeTasks().isEmpty());
    // Process entries are cleared after the cancel, so this is polled.
    QTRY_COMPARE(processes.activeCount(), 0);
}

QTEST_GUILESS_MAIN(TestDownloadService)
#include "tst_DownloadService.moc"
