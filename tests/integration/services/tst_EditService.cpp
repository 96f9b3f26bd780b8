#include "core/process/PlatformPaths.h"
#include "services/EditService.h"
#include "services/EditServiceException.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

QJsonObject firstVideoStream(const QString &path)
{
    const QJsonArray streams = QJsonDocument::fromJson(TestMedia::probeJson(path)).object().value("streams").toArray();
    for (const auto &s : streams)
        if (s.toObject().value("codec_type").toString() == "video")
            return s.toObject();
    return {};
}

QSize frameSize(const QString &path)
{
    const QJsonObject v = firstVideoStream(path);
    return {v.value("width").toInt(), v.value("height").toInt()};
}

std::chrono::microseconds seconds(double s)
{
    return std::chrono::microseconds(static_cast<qint64>(s * 1'000'000));
}

} // namespace

class TestEditService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formatsTrimTimes_data();
    void formatsTrimTimes();
    void buildsSpeedFilters_data();
    void buildsSpeedFilters();
    void buildsPictureFilters();
    void writesMergeListWithEscapedQuotes();

    void trimsLosslessAndPrecise_data();
    void trimsLosslessAndPrecise();
    void mergesTwoClipsAndRemovesTheList();
    void failedMergeStillRemovesTheList();
    void refusesBadMerges();
    void changesSpeed();
    void refusesSpeedOutOfRange_data();
    void refusesSpeedOutOfRange();
    void resizesToExactSize_data();
    void resizesToExactSize();
    void rotatesAndFlips();
    void noneCopiesTheStreams();
    void publishesEachTaskTwice();
    void failsEveryOperationWithoutFFmpeg();
    void failedRunLeavesNoPartialOutput();

private:
    QString path(const QString &name) const { return _dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> _dir;
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<EditService> _service;
    QString _clip;     // 4 s, 160x120, key frame every 5 frames, with audio
    QString _wideClip; // 2 s, 320x120
};

void TestEditService::initTestCase()
{
    static QTemporaryDir media;
    _clip = media.filePath("clip.mp4");
    TestMedia::Clip clip;
    clip.seconds = 4;
    clip.extraOutputArgs = QStringList{"-g", "5"};
    TestMedia::make(_clip, clip);
    _wideClip = media.filePath("wide.mp4");
    TestMedia::Clip wide;
    wide.seconds = 2;
    wide.width = 320;
    TestMedia::make(_wideClip, wide);
}

void TestEditService::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    _home = std::make_unique<TestHome>();
    _service = std::make_unique<EditService>(nullptr, nullptr);
}

void TestEditService::cleanup()
{
    _service.reset();
    _home.reset();
}

void TestEditService::formatsTrimTimes_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("ten seconds") << qint64(10'000'000) << "00:00:10.000";
    QTest::newRow("length 55.25 s") << qint64(55'250'000) << "00:00:55.250";
    QTest::newRow("sub-millisecond dropped") << qint64(3'723'004'500) << "01:02:03.004";
    QTest::newRow("hours beyond two digits") << qint64(360'000'000'000) << "100:00:00.000";
    QTest::newRow("zero") << qint64(0) << "00:00:00.000";
}

void TestEditService::formatsTrimTimes()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(EditService::formatDuration(std::chrono::microseconds(micros)), text);
}

void TestEditService::buildsSpeedFilters_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::newRow("1.0") << 1.0 << "setpts=1.0000*PTS" << "atempo=1.0";
    QTest::newRow("2.0") << 2.0 << "setpts=0.5000*PTS" << "atempo=2.0";
    QTest::newRow("0.75") << 0.75 << "setpts=1.3333*PTS" << "atempo=0.75";
    QTest::newRow("1.5") << 1.5 << "setpts=0.6667*PTS" << "atempo=1.5";
    QTest::newRow("3.0") << 3.0 << "setpts=0.3333*PTS" << "atempo=2.0,atempo=1.5";
    QTest::newRow("4.0") << 4.0 << "setpts=0.2500*PTS" << "atempo=2.0,atempo=2.0";
    QTest::newRow("0.25") << 0.25 << "setpts=4.0000*PTS" << "atempo=0.5,atempo=0.5";
    QTest::newRow("0.3") << 0.3 << "setpts=3.3333*PTS" << "atempo=0.5,atempo=0.6";
}

void TestEditService::buildsSpeedFilters()
{
    QFETCH(double, factor);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    QCOMPARE(EditService::speedVideoFilter(factor), video);
    QCOMPARE(EditService::speedAudioFilter(factor), audio);
}

void TestEditService::buildsPictureFilters()
{
    QCOMPARE(EditService::scaleFilter(1920, 1080, true),
             QStringLiteral("scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2"));
    QCOMPARE(EditService::scaleFilter(640, 360, false), QStringLiteral("scale=640:360"));
    QCOMPARE(EditService::transposeFilter(RotateAngle::cw90), QStringLiteral("transpose=1"));
    QCOMPARE(EditService::transposeFilter(RotateAngle::ccw90), QStringLiteral("transpose=2"));
    QCOMPARE(EditService::transposeFilter(RotateAngle::cw180), QStringLiteral("transpose=2,transpose=2"));
    QCOMPARE(EditService::flipFilter(FlipDirection::horizontal), QStringLiteral("hflip"));
    QCOMPARE(EditService::flipFilter(FlipDirection::vertical), QStringLiteral("vflip"));
    QCOMPARE(EditService::flipFilter(FlipDirection::both), QStringLiteral("hflip,vflip"));
}

void TestEditService::writesMergeListWithEscapedQuotes()
{
    QCOMPARE(EditService::concatListContent({"/a/it's.mp4", "/b/plain.mp4"}),
             QStringLiteral("file '/a/it'\\''s.mp4'\nfile '/b/plain.mp4'"));
}

void TestEditService::trimsLosslessAndPrecise_data()
{
    QTest::addColumn<TrimMode>("mode");
    QTest::addColumn<double>("tolerance");
    // Copying cuts at key frames (every 0.2 s here); re-encoding cuts at the frame.
    QTest::newRow("lossless") << TrimMode::lossless << 0.25;
    QTest::newRow("precise") << TrimMode::precise << 0.05;
}

void TestEditService::trimsLosslessAndPrecise()
{
    QFETCH(TrimMode, mode);
    QFETCH(double, tolerance);
    const QString out = path("cut.mp4");
    const auto task = await(_service->trim(_clip, out, seconds(1.0), seconds(3.0), mode));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    // The video stream's own length: a stream copy may start a little after zero, which the
    // container's duration would add.
    const double length = firstVideoStream(out).value("duration").toString().toDouble();
    QVERIFY2(qAbs(length - 2.0) <= tolerance, qPrintable(QString::number(length)));
}

void TestEditService::mergesTwoClipsAndRemovesTheList()
{
    const QString quoted = path("it's a clip.mp4");
    QVERIFY(QFile::copy(_clip, quoted));
    const QString out = path("merged.mp4");
    const auto task = await(_service->merge({quoted, _clip}, out));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    QVERIFY(qAbs(TestMedia::durationOf(out) - 8.0) < 0.2);
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::failedMergeStillRemovesTheList()
{
    const QString notMedia = path("notes.txt");
    TestSupport::writeFile(notMedia, "not a video");
    const auto task = await(_service->merge({notMedia, notMedia}, path("merged.mp4")));
    QVERIFY(task->status() == EditTaskStatus::failed);
    QVERIFY(!QFile::exists(path("merged.mp4")));
    QVERIFY(task->errorMessage().has_value() && !task->errorMessage()->isEmpty());
    QVERIFY(!task->errorMessage()->contains('\n'));
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::refusesBadMerges()
{
    QSignalSpy published(_service.get(), &EditService::taskChanged);
    QVERIFY_THROWS_EXCEPTION(EditServiceException, await(_service->merge({_clip}, path("m.mp4"))));
    try {
        await(_service->merge({_clip}, path("m.mp4")));
    } catch (const EditServiceException &e) {
        QCOMPARE(e.toString(), QStringLiteral("EditServiceException: At least 2 files required for merge"));
    }
    QVERIFY_THROWS_EXCEPTION(EditServiceException, await(_service->merge({_clip, path("a\nfile '/etc/passwd'.mp4")}, path("m.mp4"))));
    QVERIFY(_service->tasks().isEmpty());
    QCOMPARE(published.count(), 0);
}

void TestEditService::changesSpeed()
{
    const QString out = path("fast.mp4");
    const auto task = await(_service->changeSpeed(_clip, out, 2.0));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    QVERIFY(qAbs(TestMedia::durationOf(out) - 2.0) < 0.15);
    for (double factor : {4.0, 0.25}) {
        const auto edge = await(_service->changeSpeed(_wideClip, path(QString("edge-%1.mp4").arg(factor)), factor));
        QVERIFY2(edge->status() == EditTaskStatus::completed, qPrintable(edge->errorMessage().value_or("")));
    }
}

void TestEditService::refusesSpeedOutOfRange_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("4.01") << 4.01;
    QTest::newRow("0.24") << 0.24;
    QTest::newRow("zero") << 0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void TestEditService::refusesSpeedOutOfRange()
{
    QFETCH(double, factor);
    try {
        await(_service->changeSpeed(_clip, path("x.mp4"), factor));
        QFAIL("accepted");
    } catch (const EditServiceException &e) {
        QCOMPARE(e.message(), QStringLiteral("Speed must be between 0.25 and 4.0"));
    }
    QVERIFY(_service->tasks().isEmpty());
    QVERIFY(!QFile::exists(path("x.mp4")));
}

void TestEditService::resizesToExactSize_data()
{
    QTest::addColumn<bool>("keepAspect");
    QTest::newRow("keeping the aspect (padded)") << true;
    QTest::newRow("stretched") << false;
}

void TestEditService::resizesToExactSize()
{
    QFETCH(bool, keepAspect);
    const QString out = path("resized.mp4");
    const auto task = await(_service->resize(_wideClip, out, 200, 200, keepAspect));
    QVERIFY2(task->status() == EditTaskStatus::completed, qPrintable(task->errorMessage().value_or("")));
    QCOMPARE(frameSize(out), QSize(200, 200));
}

void TestEditService::rotatesAndFlips()
{
    const QString rotated = path("rotated.mp4");
    const auto r = await(_service->rotate(_wideClip, rotated, RotateAngle::cw90));
    QVERIFY2(r->status() == EditTaskStatus::completed, qPrintable(r->errorMessage().value_or("")));
    QCOMPARE(frameSize(rotated), QSize(120, 320));

    const QString flipped = path("flipped.mp4");
    const auto f = await(_service->flip(_wideClip, flipped, FlipDirection::both));
    QVERIFY2(f->status() == EditTaskStatus::completed, qPrintable(f->errorMessage().value_or("")));
    QCOMPARE(frameSize(flipped), QSize(320, 120));
}

void TestEditService::noneCopiesTheStreams()
{
    const QString out = path("same.mp4");
    const auto task = await(_service->rotate(_wideClip, out, RotateAngle::none));
    QVERIFY(task->status() == EditTaskStatus::completed);
    QCOMPARE(firstVideoStream(out).value("nb_frames"), firstVideoStream(_wideClip).value("nb_frames"));
    QCOMPARE(firstVideoStream(out).value("codec_name").toString(), QStringLiteral("h264"));
    const auto flipped = await(_service->flip(_wideClip, path("same2.mp4"), FlipDirection::none));
    QVERIFY(flipped->status() == EditTaskStatus::completed);
}

void TestEditService::publishesEachTaskTwice()
{
    QSignalSpy published(_service.get(), &EditService::taskChanged);
    const auto task = await(_service->flip(_wideClip, path("p.mp4"), FlipDirection::vertical));
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(0).at(0).value<std::shared_ptr<EditTask>>()->id(), task->id());
    QCOMPARE(_service->tasks().size(), 1);
    QCOMPARE(task->outputPath(), path("p.mp4"));
}

void TestEditService::failsEveryOperationWithoutFFmpeg()
{
    _home->hideSystemTools();
    const QString out = path("never.mp4");
    QList<std::shared_ptr<EditTask>> tasks;
    tasks << await(_service->trim(_clip, out, 0s, 1s, TrimMode::lossless));
    tasks << await(_service->merge({_clip, _clip}, out));
    tasks << await(_service->changeSpeed(_clip, out, 1.5));
    tasks << await(_service->resize(_clip, out, 10, 10, true));
    tasks << await(_service->rotate(_clip, out, RotateAngle::cw90));
    tasks << await(_service->flip(_clip, out, FlipDirection::none));
    for (const auto &task : tasks) {
        QVERIFY(task->status() == EditTaskStatus::failed);
        QCOMPARE(task->errorMessage(), std::optional<QString>("FFmpeg not found"));
    }
    QVERIFY(!QFile::exists(out));
    QVERIFY(QDir(PlatformPaths::getTempDirectory()).entryList(QDir::Files).isEmpty());
}

void TestEditService::failedRunLeavesNoPartialOutput()
{
    // The MP3 muxer takes no video: ffmpeg creates the file, then refuses.
    const QString fresh = path("fresh.mp3");
    const auto failed = await(_service->resize(_wideClip, fresh, 100, 100, false));
    QVERIFY(failed->status() == EditTaskStatus::failed);
    QVERIFY(!QFile::exists(fresh));

    // A file that was there before the run is left alone.
    const QString existing = path("existing.mp3");
    TestSupport::writeFile(existing, "keep me");
    const auto again = await(_service->resize(_wideClip, existing, 100, 100, false));
    QVERIFY(again->status() == EditTaskStatus::failed);
    QVERIFY(QFile::exists(existing));
}

QTEST_GUILESS_MAIN(TestEditService)
#include "tst_EditService.moc"
