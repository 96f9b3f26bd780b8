/*
 * Tests DownloadTaskListModel, which lists a DownloadService's tasks as rows in the service's
 * order and exposes each task's status, texts, output path, progress, speed and host through
 * roles. One test drives a real service while QAbstractItemModelTester checks every change the
 * model reports. Two data-driven tests call the static helpers hostOf and requestOf directly,
 * without a service.
 */
#include "support/TestSupport.h"
#include "LoopbackSite.h"
#include "providers/DownloadTaskListModel.h"
#include "services/DownloadService.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

namespace {

constexpr int kRunTimeout = 120000;

using TaskPtr = std::shared_ptr<DownloadTask>;

} // namespace

// Lets DownloadOptions be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(DownloadOptions)

class TestDownloadTaskListModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsFollowTheDownloads();
    void hostText_data();
    void hostText();
    void requestText_data();
    void requestText();

private:
    std::unique_ptr<LoopbackSite> _site;
};

void TestDownloadTaskListModel::initTestCase()
{
    _site = std::make_unique<LoopbackSite>();
}

void TestDownloadTaskListModel::rowsFollowTheDownloads()
{
    DownloadService service;
    await(service.initialize());
    service.setMaxConcurrent(2);
    const QString folder = _site->outputRoot() + QStringLiteral("/listed");
    VideoInfo slowInfo;
    slowInfo.title = QStringLiteral("느린 영상");
    // Made before the model: it starts from the service's list.
    const TaskPtr done = await(service.download(DownloadOptions(), folder, _site->url("/clip.mp4")));

    // Built after a task exists, so its first row comes from the service's current list.
    DownloadTaskListModel model(&service);
    // Checks the model's consistency on every change and fails the test through QtTest.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(done->status() == DownloadTaskStatus::completed, kRunTimeout);
    // Polled, since the row may update after the task's own status changes.
    QTRY_COMPARE(model.index(0).data(TaskListModel::StatusRole).toString(), QStringLiteral("completed"));
    QCOMPARE(model.index(0).data(TaskListModel::OutputPathRole).toString(), folder + QStringLiteral("/clip.mp4"));
    QCOMPARE(model.index(0).data(DownloadTaskListModel::PercentRole).toInt(), 100);
    QCOMPARE(model.index(0).data(Qt::DisplayRole).toString(), QStringLiteral("clip"));

    // Two run, the third waits.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QList<TaskPtr> slow;
    for (int i = 0; i < 3; ++i)
        slow << await(service.download(DownloadOptions(), folder, _site->url("/slow.mp4"), slowInfo));
    QCOMPARE(model.rowCount(), 4);
    // Rows 1 to 3 follow creation order.
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(model.taskIdAt(row), slow[row - 1]->id());
    QTRY_VERIFY_WITH_TIMEOUT(model.index(1).data(TaskListModel::ProgressRole).toDouble() > 0, kRunTimeout);
    QCOMPARE(model.index(1).data(TaskListModel::StatusTextRole).toString(), QStringLiteral("다운로드 중"));
    // Polled until a speed has been reported and formatted as a rate ending in "/s".
    QTRY_VERIFY_WITH_TIMEOUT(model.index(1).data(DownloadTaskListModel::SpeedTextRole).toString().endsWith("/s"),
                             kRunTimeout);
    QCOMPARE(model.index(3).data(TaskListModel::StatusRole).toString(), QStringLiteral("pending"));
    QCOMPARE(model.index(3).data(TaskListModel::StatusTextRole).toString(), QStringLiteral("대기 중"));
    QCOMPARE(model.index(3).data(Qt::DisplayRole).toString(), QStringLiteral("느린 영상"));
    // The loopback URL's host, with no port.
    QCOMPARE(model.index(3).data(DownloadTaskListModel::HostRole).toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(!changed.isEmpty());

    // The first slow one cancelled: the waiting one takes its place.
    QVERIFY(await(service.cancel(slow[0]->id())));
    QTRY_COMPARE(model.index(1).data(TaskListModel::StatusRole).toString(), QStringLiteral("cancelled"));
    // Row 3 was pending; the slot freed by the cancel starts it.
    QTRY_COMPARE(model.index(3).data(TaskListModel::StatusRole).toString(), QStringLiteral("downloading"));

    await(service.cancelAll());
    QTRY_COMPARE(model.index(2).data(TaskListModel::StatusRole).toString(), QStringLiteral("cancelled"));
    QTRY_COMPARE(model.index(3).data(TaskListModel::StatusRole).toString(), QStringLiteral("cancelled"));

    // Clearing removes every finished row.
    service.clearCompletedTasks();
    // Every row is completed or cancelled, so clearing empties the model.
    QCOMPARE(model.rowCount(), 0);
    // Waits for the tools to exit so nothing is still running when the local service is destroyed.
    QTRY_COMPARE_WITH_TIMEOUT(service.wrapper().processManager().activeCount(), 0, kRunTimeout);
    QTest::qWait(50);
}

void TestDownloadTaskListModel::hostText_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::newRow("web host") << "https://www.example.com/watch?v=1" << "example.com";
    QTest::newRow("plain host") << "http://127.0.0.1:8080/clip.mp4" << "127.0.0.1";
    QTest::newRow("no host") << "not an address" << "not an address";
}

void TestDownloadTaskListModel::hostText()
{
    QFETCH(QString, url);
    QFETCH(QString, host);
    QCOMPARE(DownloadTaskListModel::hostOf(url), host);
}

void TestDownloadTaskListModel::requestText_data()
{
    QTest::addColumn<DownloadOptions>("options");
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<QString>("text");
    const auto format = [](const char *id) {
        DownloadOptions options;
        // Low quality is set so that every format row shows formatId taking precedence.
        options.quality = DownloadQuality::low; // an exact format overrides it
        options.formatId = QString::fromLatin1(id);
        return options;
    };
    // Default options show the best-quality text; the other rows show the chosen quality and the
    // MP3 preset.
    QTest::newRow("default quality") << DownloadOptions() << true << "최고 품질";
    QTest::newRow("chosen quality") << DownloadOptions().copyWith({.quality = DownloadQuality::high}) << true
                                    << "고품질 (1080p)";
    QTest::newRow("audio only") << DownloadOptions::audioPreset() << true << "MP3 오디오";
    // 137 matches the video-only format below (1080, 60 fps) and 140 the audio-only one (128 abr).
    // 999 is not in the information, and without information even 137 falls back to the id text.
    QTest::newRow("video format") << format("137") << true << "1080p60fps";
    QTest::newRow("audio format") << format("140") << true << "128kbps";
    QTest::newRow("format the information lacks") << format("999") << true << "포맷 999";
    QTest::newRow("format without information") << format("137") << false << "포맷 137";
}

void TestDownloadTaskListModel::requestText()
{
    QFETCH(DownloadOptions, options);
    QFETCH(bool, withInfo);
    QFETCH(QString, text);
    VideoInfo info;
    info.title = QStringLiteral("sample");
    DownloadFormat video;
    video.formatId = QStringLiteral("137");
    video.vcodec = QStringLiteral("avc1");
    video.acodec = QStringLiteral("none");
    video.height = 1080;
    video.fps = 60;
    DownloadFormat audio;
    audio.formatId = QStringLiteral("140");
    audio.vcodec = QStringLiteral("none");
    audio.acodec = QStringLiteral("mp4a.40.2");
    audio.abr = 128;
    // One video-only format (acodec "none") and one audio-only format (vcodec "none").
    info.formats = {video, audio};
    // Built directly, with no service, so only requestOf's formatting is tested.
    const DownloadTask task(QStringLiteral("http://127.0.0.1/watch"), QStringLiteral("/tmp/%(title)s.%(ext)s"), options,
                            withInfo ? std::optional<VideoInfo>(info) : std::nullopt);
    QCOMPARE(DownloadTaskListModel::requestOf(task), text);
}

QTEST_GUILESS_MAIN(TestDownloadTaskListModel)
#include "tst_DownloadTaskListModel.moc"
