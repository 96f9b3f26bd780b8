#include "LoopbackSite.h"
#include "core/DiskSpace.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/MediaProbeCache.h"
#include "models/SizeText.h"
#include "services/DownloadService.h"
#include "services/DownloadWorkFolder.h"
#include "support/TestSupport.h"
#include "support/TinyDisk.h"

#include <QFileInfo>
#include <QtTest>

using TestSupport::await;

namespace {

constexpr int kRunTimeout = 120000;

using TaskPtr = std::shared_ptr<DownloadTask>;

bool finished(const TaskPtr &task)
{
    return task->status() == DownloadTaskStatus::completed || task->status() == DownloadTaskStatus::failed ||
           task->status() == DownloadTaskStatus::cancelled;
}

// Everything in a folder, hidden entries included.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What the output folder held at the moment each task's outcome was published: a listener that
// stops there (the command line exits) must find nothing left over.
class OutcomeWitness : public QObject {
public:
    OutcomeWitness(DownloadService &service, QString folder)
    {
        QObject::connect(&service, &DownloadService::taskStream, this, [this, folder](TaskPtr task) {
            if (finished(task) && !seen.contains(task->id()))
                seen.insert(task->id(), entriesOf(folder));
        });
    }
    QHash<QString, QStringList> seen;
};

} // namespace

// What a site cannot do to the user through a download: leave a program one click away, fill the
// disk, or leave partial files behind; and titles too long for a file name still download.
class TestDownloadSafety : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void onlyMediaTypesAreDelivered_data();
    void onlyMediaTypesAreDelivered();
    void failuresLeaveNothingWhenTold_data();
    void failuresLeaveNothingWhenTold();
    void aKnownSizeThatDoesNotFitIsRefusedUpFront();
    void aDiskThatFillsUp();
    void longTitlesAreCutInBytes_data();
    void longTitlesAreCutInBytes();
    void openActionOpensOnlyMedia();

private:
    void waitUntilSettled(const TaskPtr &task);

    std::unique_ptr<LoopbackSite> _site;
    std::unique_ptr<DownloadService> _service;
    std::unique_ptr<FFprobeWrapper> _ffprobe;
    std::unique_ptr<MediaProbeCache> _probes;
};

void TestDownloadSafety::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
    _service = std::make_unique<DownloadService>();
    await(_service->initialize());
    QVERIFY(_service->wrapper().ytDlpPath());
    _ffprobe = std::make_unique<FFprobeWrapper>();
    await(_ffprobe->initialize());
    _probes = std::make_unique<MediaProbeCache>(*_ffprobe);
    _service->setProbeCache(_probes.get());
}

void TestDownloadSafety::cleanupTestCase()
{
    _service.reset();
    _probes.reset();
    _ffprobe.reset();
}

void TestDownloadSafety::waitUntilSettled(const TaskPtr &task)
{
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(_service->runsUnderWay() == 0, kRunTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!_service->wrapper().processManager().getProcess(task->id()), kRunTimeout);
}

void TestDownloadSafety::onlyMediaTypesAreDelivered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::newRow("desktop entry") << "launcher.desktop"
                                   << QByteArray("[Desktop Entry]\nType=Application\nName=clip\nExec=touch {marker}\n")
                                   << "허용되지 않는 파일 형식입니다: .desktop";
    QTest::newRow("shell script") << "setup.sh" << QByteArray("#!/bin/sh\ntouch {marker}\n")
                                  << "허용되지 않는 파일 형식입니다: .sh";
    QTest::newRow("windows program") << "setup.exe" << QByteArray("MZ\x90\x00 not really a program")
                                     << "허용되지 않는 파일 형식입니다: .exe";
}

void TestDownloadSafety::onlyMediaTypesAreDelivered()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    const QString folder = _site->outputRoot() + QStringLiteral("/types-") + QTest::currentDataTag();
    const QString marker = _site->outputRoot() + QStringLiteral("/ran-") + name;
    body.replace("{marker}", marker.toUtf8());
    _site->server().setFile(QStringLiteral("/files/") + name, body, "application/octet-stream");

    OutcomeWitness witness(*_service, folder);
    const TaskPtr task =
        await(_service->download(DownloadOptions(), folder, _site->url(QStringLiteral("/files/") + name)));
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::failed);
    QCOMPARE(task->error(), error);
    QVERIFY(!task->filePath());
    // Nothing in the folder, when the failure was told and after; nothing ran.
    QCOMPARE(witness.seen.value(task->id()), QStringList());
    QCOMPARE(entriesOf(folder), QStringList());
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(TestSupport::failureOf(_service->openableFile(task->id())),
             QStringLiteral("Exception: 열 파일이 없습니다"));
}

void TestDownloadSafety::failuresLeaveNothingWhenTold_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("nearlyFull");
    QTest::addColumn<QString>("error");
    QTest::newRow("not found") << "/missing.mp4" << false << "HTTP Error 404";
    // The server never says how much comes; the download stops where the disk's margin begins.
    QTest::newRow("endless body") << "/endless.mp4" << true << "디스크 공간이 부족합니다 (";
}

void TestDownloadSafety::failuresLeaveNothingWhenTold()
{
    QFETCH(QString, path);
    QFETCH(bool, nearlyFull);
    QFETCH(QString, error);
    const QString folder = _site->outputRoot() + QStringLiteral("/fails-") + QTest::currentDataTag();
    QDir().mkpath(folder);

    DownloadService service;
    await(service.initialize());
    if (nearlyFull) {
        // The real disk, as if only a few MiB were left above the margin.
        const std::optional<qint64> free = DiskSpace::available(folder);
        QVERIFY(free && *free > 64 * 1024 * 1024);
        service.setDiskMargin(*free - 4 * 1024 * 1024);
    }
    OutcomeWitness witness(service, folder);
    const TaskPtr task = await(service.download(DownloadOptions(), folder, _site->url(path)));
    QTRY_VERIFY_WITH_TIMEOUT(finished(task), kRunTimeout);
    QVERIFY(task->status() == DownloadTaskStatus::failed);
    QVERIFY2(task->error() && task->error()->contains(error), qPrintable(task->error().value_or("none")));
    QCOMPARE(witness.seen.value(task->id()), QStringList());
    await(service.runsEnded());
    QCOMPARE(service.runsUnderWay(), 0);
    QCOMPARE(entriesOf(folder), QStringList());
}

void TestDownloadSafety::aKnownSizeThatDoesNotFitIsRefusedUpFront()
{
    const QString folder = _site->outputRoot() + QStringLiteral("/too-big");
    const qint64 free = DiskSpace::available(_site->outputRoot()).value_or(0);
    // 100 TiB: yt-dlp writes it "100.00TiB", the largest unit its progress lines are read in.
    const qint64 huge = qint64(100) << 40;
    QVERIFY(free < huge);
    const QString hugeNeeded = QStringLiteral("약 %1 필요)").arg(SizeText::bytes(huge));

    // The information names the one format and its size: yt-dlp never starts.
    const VideoInfo known = VideoInfo::fromYtDlpJson(JsonFields::parse(QStringLiteral(
        R"({"id": "big", "title": "big", "formats": [{"format_id": "0", "ext": "mp4", "filesize": 109951162777600}]})")));
    QCOMPARE(DownloadService::expectedSize(known, DownloadOptions()), huge);
    const int pagesBefore = _site->server().hits(QStringLiteral("/big.mp4"));
    OutcomeWitness witness(*_service, folder);
    const TaskPtr refused = await(_service->download(DownloadOptions(), folder, _site->url("/big.mp4"), known));
    waitUntilSettled(refused);
    QVERIFY(refused->status() == DownloadTaskStatus::failed);
    QVERIFY2(refused->error()->startsWith(QStringLiteral("디스크 공간이 부족합니다 (")), qPrintable(*refused->error()));
    QVERIFY2(refused->error()->endsWith(hugeNeeded), qPrintable(*refused->error()));
    QCOMPARE(_site->server().hits(QStringLiteral("/big.mp4")), pagesBefore);

    // Only the server's answer tells the size: the download stops at its first progress line.
    TestHttpServer::Route big;
    big.body = QByteArray(256 * 1024, 'x');
    big.contentType = "video/mp4";
    big.announcedLength = huge;
    big.chunkSize = 16 * 1024;
    big.chunkDelay = std::chrono::milliseconds(20);
    _site->server().setRoute(QStringLiteral("/big.mp4"), big);
    const TaskPtr stopped = await(_service->download(DownloadOptions(), folder, _site->url("/big.mp4")));
    waitUntilSettled(stopped);
    QVERIFY(stopped->status() == DownloadTaskStatus::failed);
    QVERIFY2(stopped->error()->startsWith(QStringLiteral("디스크 공간이 부족합니다 (")), qPrintable(*stopped->error()));
    QVERIFY2(stopped->error()->endsWith(hugeNeeded), qPrintable(*stopped->error()));
    QCOMPARE(witness.seen.value(stopped->id()), QStringList());
    QCOMPARE(entriesOf(folder), QStringList());
}

void TestDownloadSafety::aDiskThatFillsUp()
{
    TinyDisk disk(2 * 1024 * 1024);
    if (!disk.ok())
        QSKIP("cannot mount a tmpfs here (needs root)");

    OutcomeWitness witness(*_service, disk.path());
    const TaskPtr task = await(_service->download(DownloadOptions(), disk.path(), _site->url("/endless.mp4")));
    waitUntilSettled(task);
    QVERIFY(task->status() == DownloadTaskStatus::failed);
    QVERIFY2(task->error()->startsWith(QStringLiteral("디스크 공간이 부족합니다 (")), qPrintable(*task->error()));
    QCOMPARE(witness.seen.value(task->id()), QStringList());
    QCOMPARE(entriesOf(disk.path()), QStringList());
    // The space is free again.
    QVERIFY(DiskSpace::available(disk.path()).value_or(0) > 1024 * 1024);
}

void TestDownloadSafety::longTitlesAreCutInBytes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fileTitle");
    QTest::newRow("direct file") << "/long.html" << LoopbackSite::longTitle();
    // Fragments and a merge: ".f0.mp4.part-Frag1" and the like on top of the title.
    QTest::newRow("fragments") << QStringLiteral("/dash/") + LoopbackSite::longTitle() + QStringLiteral(".mpd")
                               << LoopbackSite::longTitle();
    // Characters a file name cannot hold become three-byte look-alikes, which must not push the
    // name past its limit after the cut.
    QTest::newRow("look-alike characters")
        << "/lookalikes.html" << QStringLiteral("a\u29F8b\uFF1Ac\uFF1Fd\uFF5Ce\uFF0A").repeated(30);
}

void TestDownloadSafety::longTitlesAreCutInBytes()
{
    QFETCH(QString, path);
    QFETCH(QString, fileTitle);
    _site->server().setFile(QStringLiteral("/lookalikes.html"),
                            "<html><head><title>" + QByteArray("a/b:c?d|e*").repeated(30) +
                                "</title></head><body><video src=\"clip.mp4\"></video></body></html>",
                            "text/html");
    const QString folder = _site->outputRoot() + QStringLiteral("/long-") + QTest::currentDataTag();
    DownloadOptions plain;
    plain.embedThumbnail = false;
    const TaskPtr task = await(_service->download(plain, folder, _site->url(path)));
    waitUntilSettled(task);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    const QString name = QFileInfo(*task->filePath()).fileName();
    QCOMPARE(entriesOf(folder), QStringList{name});
    // Whole characters up to the byte budget, and the extension kept.
    QVERIFY2(name.endsWith(QStringLiteral(".mp4")), qPrintable(name));
    const QString stem = name.chopped(4);
    QVERIFY2(fileTitle.startsWith(stem), qPrintable(name));
    QVERIFY(stem.toUtf8().size() <= DownloadWorkFolder::kTitleBytes);
    QVERIFY(stem.toUtf8().size() > DownloadWorkFolder::kTitleBytes - 3);
}

void TestDownloadSafety::openActionOpensOnlyMedia()
{
    const QString folder = _site->outputRoot() + QStringLiteral("/open");
    const TaskPtr task = await(_service->download(DownloadOptions(), folder, _site->url("/clip.mp4")));
    waitUntilSettled(task);
    QVERIFY2(task->status() == DownloadTaskStatus::completed, qPrintable(task->error().value_or("")));
    const QString clip = *task->filePath();
    QCOMPARE(await(_service->openableFile(task->id())), clip);

    // The same finished row once its file is something else.
    const QString desktop = folder + QStringLiteral("/clip.desktop");
    const QString marker = folder + QStringLiteral("/ran");
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=clip\nExec=touch " + marker.toUtf8() + "\n";
    TestSupport::writeFile(desktop, entry, false);
    task->setFilePath(desktop);
    QCOMPARE(TestSupport::failureOf(_service->openableFile(task->id())),
             QStringLiteral("Exception: 허용되지 않는 파일 형식입니다: .desktop"));
    // A desktop entry under a media name: ffprobe reads it as lyrics, not as media. It even has
    // the size and time of the clip read before, so only a fresh look tells them apart.
    const QFileInfo before(clip);
    const QDateTime modified = before.lastModified();
    QByteArray padded = entry;
    padded.append(QByteArray(before.size() - entry.size(), '\n'));
    TestSupport::writeFile(clip, padded, false);
    {
        QFile rewritten(clip);
        QVERIFY(rewritten.open(QIODevice::ReadWrite));
        QVERIFY(rewritten.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    QCOMPARE(QFileInfo(clip).size(), before.size());
    task->setFilePath(clip);
    QCOMPARE(TestSupport::failureOf(_service->openableFile(task->id())),
             QStringLiteral("Exception: 미디어 파일이 아니어서 열지 않았습니다"));
    QFile::remove(clip);
    QCOMPARE(TestSupport::failureOf(_service->openableFile(task->id())),
             QStringLiteral("Exception: 열 파일이 없습니다"));
    QVERIFY(!QFile::exists(marker));
}

QTEST_GUILESS_MAIN(TestDownloadSafety)
#include "tst_DownloadSafety.moc"
