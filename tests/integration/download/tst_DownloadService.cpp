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

constexpr int kRunTimeout = 120000;

using TaskPtr = std::shared_ptr<DownloadTask>;

// Every publication of one service, with the task's status at the moment it was published.
class Publications : public QObject {
public:
    explicit Publications(DownloadService &service)
    {
        QObject::connect(&service, &DownloadService::taskStream, this, [this](TaskPtr task) {
            statuses[task->id()] << task->status();
            ++count;
        });
    }
    QHash<QString, QList<DownloadTaskStatus>> statuses;
    int count = 0;
};

bool finished(const TaskPtr &task)
{
    return task->status() == DownloadTaskStatus::completed || task->status() == DownloadTaskStatus::failed ||
           task->status() == DownloadTaskStatus::cancelled;
}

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
    void audioDownloadGivesAnMp3();
    void mergedFormatsGoThroughProcessing();
    void failedDownloadsStayFailed_data();
    void failedDownloadsStayFailed();
    void toolProblems();
    void cancelTaskStopsEverything();
    void clearAndCancelAll();

private:
    // Waits until the task's run is over: its process gone and the runner no longer following it.
    void waitUntilSettled(const TaskPtr &task);

    std::unique_ptr<LoopbackSite> _site;
    std::unique_ptr<DownloadService> _service;
};

void TestDownloadService::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    _service = std::make_unique<DownloadService>();
    await(_service->initialize());
    QVERIFY(_service->wrapper().ytDlpPath());
}

void TestDownloadService::waitUntilSettled(const TaskPtr &task)
{
    QTRY_VERIFY_WITH_TIMEOUT(!_service->wrapper().isTracking(task->id()), kRunTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!_service->wrapper().processManager().getProcess(task->id()), kRunTimeout);
    // Whatever was still on its way has arrived.
    QTest::qWait(50);
}

void TestDownloadService::downloadIntoANewFolder()
{
    // Delivered queued, as the Download screen's state holder listens.
    QList<DownloadTaskStatus> delivered;
    QObject listener;
    connect(_service.get(), &DownloadService::taskStream, &listener,
            [&delivered](TaskPtr task) { delivered << task->status(); }, Qt::QueuedConnection);

    const QString folder = _site->outputRoot() + QStringLiteral("/new/nested/folder");
    const TaskPtr task = await(_service->download(DownloadOptions(), folder, _site->url("/clip.mp4")));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(task->status() == DownloadTaskStatus::downloading);
    QCOMPARE(task->outputPath(), folder + QStringLiteral("/%(title)s.%(ext)s"));
    QCOMPARE(task->title(), QStringLiteral("clip"));
    QCOMPARE(_service->activeTasks(), QList<TaskPtr>{task});

    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    QCOMPARE(task->filePath(), folder + QStringLiteral("/clip.mp4"));
    QVERIFY(QFileInfo(*task->filePath()).size() > 0);
    QCOMPARE(task->progressPercent(), 100);
    QVERIFY(!task->error());
    QTRY_VERIFY(!delivered.isEmpty() && delivered.last() == DownloadTaskStatus::completed);
    QVERIFY(_service->activeTasks().isEmpty());
    QCOMPARE(_service->completedTasks(), QList<TaskPtr>{task});
}

void TestDownloadService::audioDownloadGivesAnMp3()
{
    const QString folder = _site->outputRoot() + QStringLiteral("/audio");
    const TaskPtr task = await(_service->downloadAudio(folder, _site->url("/tone.m4a")));
    QCOMPARE(task->options(), DownloadOptions::audioPreset());
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    QCOMPARE(task->filePath(), folder + QStringLiteral("/tone.mp3"));
    QCOMPARE(codecOf(*task->filePath()), QStringLiteral("mp3"));
    // The downloaded original made way for the MP3.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"tone.mp3"});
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
    statuses.erase(std::unique(statuses.begin(), statuses.end()), statuses.end());
    QVERIFY(statuses == (QList<DownloadTaskStatus>{DownloadTaskStatus::pending, DownloadTaskStatus::downloading,
                                                   DownloadTaskStatus::processing, DownloadTaskStatus::completed}));
}

void TestDownloadService::failedDownloadsStayFailed_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("error");
    QTest::newRow("not found") << "/missing.mp4" << "HTTP Error 404";
    QTest::newRow("address that looks like an option") << "--exec=touch {marker}" << "is not a valid URL";
}

void TestDownloadService::failedDownloadsStayFailed()
{
    QFETCH(QString, url);
    QFETCH(QString, error);
    const QString marker = _site->outputRoot() + QStringLiteral("/marker");
    url.replace(QStringLiteral("{marker}"), marker);
    const TaskPtr task = await(_service->download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/failed"),
                                                  url.startsWith('/') ? _site->url(url) : url));
    // Its information could not be fetched either: the task carries on without it.
    QVERIFY(!task->videoInfo());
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

    DownloadService late;
    {
        // Not installed at all: no task, but the folder was made first.
        TestHome home;
        home.hideSystemTools();
        await(late.initialize());
        const QString folder = _site->outputRoot() + QStringLiteral("/never");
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
    QCOMPARE(await(_service->cancelTask(QStringLiteral("no-such-task"))), false);
    QCOMPARE(published.count, 0);

    const TaskPtr task = await(_service->download(DownloadOptions(), _site->outputRoot() + QStringLiteral("/slow"),
                                                  _site->url("/slow.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(task->progress() && task->progress()->progress > 0, kRunTimeout);
    const RunningProcess *process = _service->wrapper().processManager().getProcess(task->id());
    QVERIFY(process);
    const qint64 pid = process->pid();

    QVERIFY(await(_service->cancelTask(task->id())));
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    QVERIFY(published.statuses.value(task->id()).last() == DownloadTaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pid));
    QVERIFY(LoopbackSite::groupMembers(pid).isEmpty());

    // Nothing reaches the task any more; its run is over and it stays cancelled.
    const std::optional<DownloadProgress> progressAtCancel = task->progress();
    const int publishedAtCancel = published.count;
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::cancelled);
    QCOMPARE(task->progress(), progressAtCancel);
    QCOMPARE(published.count, publishedAtCancel);
    QCOMPARE(await(_service->cancelTask(task->id())), false);
}

void TestDownloadService::clearAndCancelAll()
{
    DownloadService service;
    await(service.initialize());
    const QString folder = _site->outputRoot() + QStringLiteral("/mixed");
    const TaskPtr done = await(service.download(DownloadOptions(), folder, _site->url("/clip.mp4")));
    const TaskPtr failed = await(service.download(DownloadOptions(), folder, _site->url("/missing.mp4")));
    QTRY_VERIFY_WITH_TIMEOUT(finished(done) && finished(failed), kRunTimeout);

    VideoInfo known;
    known.title = QStringLiteral("느린 영상");
    const TaskPtr slowA = await(service.download(DownloadOptions(), folder + "/a", _site->url("/slow.mp4"), known));
    const TaskPtr slowB = await(service.download(DownloadOptions(), folder + "/b", _site->url("/slow.mp4"), known));
    QCOMPARE(slowA->title(), QStringLiteral("느린 영상"));
    QCOMPARE(service.getAllTasks(), (QList<TaskPtr>{done, failed, slowA, slowB}));
    QCOMPARE(service.activeTasks(), (QList<TaskPtr>{slowA, slowB}));

    service.clearCompletedTasks();
    QCOMPARE(service.getAllTasks(), (QList<TaskPtr>{slowA, slowB}));

    ProcessManager &processes = service.wrapper().processManager();
    QTRY_VERIFY_WITH_TIMEOUT(processes.getProcess(slowA->id()) && processes.getProcess(slowB->id()), kRunTimeout);
    const qint64 pidA = processes.getProcess(slowA->id())->pid();
    const qint64 pidB = processes.getProcess(slowB->id())->pid();
    await(service.cancelAllTasks());
    QVERIFY(slowA->status() == DownloadTaskStatus::cancelled);
    QVERIFY(slowB->status() == DownloadTaskStatus::cancelled);
    QVERIFY(!TestSupport::processAlive(pidA) && !TestSupport::processAlive(pidB));
    QVERIFY(service.activeTasks().isEmpty());
    QTRY_COMPARE(processes.activeCount(), 0);
}

QTEST_GUILESS_MAIN(TestDownloadService)
#include "tst_DownloadService.moc"
