/*
 * Checks HardwareEncoderCheck, which groups listed encoders into hardware families, tries one
 * encoder per family with a short encode, and keeps the outcome in a cache file. Each entry in
 * that file carries the ffmpeg program's path, size and modification time.
 * FakeHardwareFFmpeg::install puts an ffmpeg in the test home that lists the first set of
 * encoders, lets test encodes pass only for the second set, and logs every run to runLog(). Tests
 * therefore count listings and test encodes. init() gives each test a fresh TestHome, so cache
 * files and tools never carry over; the last test uses the machine's own ffmpeg.
 */
#include "core/ffmpeg/HardwareAccelerationDetector.h"
#include "core/ffmpeg/HardwareEncoderCheck.h"
#include "core/process/ToolLocator.h"
#include "integration/ffmpeg/FakeHardwareFFmpeg.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

Q_DECLARE_METATYPE(HardwareFamilyStatus)

namespace {

// Builds one expected family entry; verified defaults to false, the state of every family whose
// test encode did not pass.
HardwareFamilyStatus status(HardwareAccel family, const QStringList &encoders, bool verified = false)
{
    HardwareFamilyStatus status;
    status.family = family;
    status.encoders = encoders;
    status.verified = verified;
    return status;
}

} // namespace

// The hardware check against stand-in ffmpeg programs (for hardware this machine lacks) and the
// real one.
class TestHardwareEncoderCheck : public QObject {
    Q_OBJECT
private slots:
    // A new TestHome per test isolates the cache file and the tools directory; cleanup() drops it,
    // so every test starts with nothing kept.
    void init();
    void cleanup();

    void listedFamilies_data();
    void listedFamilies();
    void testEncoder_data();
    void testEncoder();
    void vaapiTestTakesTheDevice();

    void listedButFailingIsNotVerified();
    void onlyTheWorkingFamilyIsVerified();
    void familyWithoutATestableEncoderRunsNothing();
    void resultIsKeptPerFFmpegBuild();
    void unreadableCacheIsIgnoredAndRewritten_data();
    void unreadableCacheIsIgnoredAndRewritten();
    void failedListingIsNotKept();
    void withoutFFmpegNothingIsListed();
    void realFFmpegOnThisMachine();

private:
    // The file the installed ffmpeg appends one line per run to, read back through
    // FakeHardwareFFmpeg::runs and testEncodes.
    QString runLog() const { return _home->path() + QStringLiteral("/runs.log"); }

    // Owned per test and reset in cleanup(); runLog() needs it set, so it is only valid between
    // init() and cleanup().
    std::unique_ptr<TestHome> _home;
};

void TestHardwareEncoderCheck::init()
{
    _home = std::make_unique<TestHome>();
}

void TestHardwareEncoderCheck::cleanup()
{
    _home.reset();
}

void TestHardwareEncoderCheck::listedFamilies_data()
{
    QTest::addColumn<QStringList>("encoders");
    QTest::addColumn<QList<HardwareFamilyStatus>>("families");
    QTest::newRow("software only") << QStringList{"libx264", "aac"} << QList<HardwareFamilyStatus>();
    // Families come out in the enum's order (nvenc, amf, vaapi) whatever the listing order. Within
    // a family, encoders keep their listed order, so hevc_vaapi stays before h264_vaapi. libx264
    // belongs to no family and is dropped.
    QTest::newRow("in HardwareAccel's order, encoders as listed")
        << QStringList{"hevc_vaapi", "h264_vaapi", "libx264", "h264_nvenc", "av1_amf"}
        << QList<HardwareFamilyStatus>{status(HardwareAccel::nvenc, {"h264_nvenc"}),
                                       status(HardwareAccel::amf, {"av1_amf"}),
                                       status(HardwareAccel::vaapi, {"hevc_vaapi", "h264_vaapi"})};
    const QByteArray recorded = TestSupport::readFile(TestSupport::fixture(QStringLiteral("ffmpeg/encoders.txt")));
    QTest::newRow("Debian's listing: NVENC, Quick Sync, VA-API")
        << HardwareAccelerationDetector::_parseCodecList(QString::fromUtf8(recorded))
        << QList<HardwareFamilyStatus>{
               status(HardwareAccel::nvenc, {"h264_nvenc", "hevc_nvenc"}),
               status(HardwareAccel::qsv, {"h264_qsv", "hevc_qsv", "mjpeg_qsv", "mpeg2_qsv", "vp9_qsv"}),
               status(HardwareAccel::vaapi,
                      {"h264_vaapi", "hevc_vaapi", "mjpeg_vaapi", "mpeg2_vaapi", "vp8_vaapi", "vp9_vaapi"})};
}

void TestHardwareEncoderCheck::listedFamilies()
{
    QFETCH(QStringList, encoders);
    QFETCH(QList<HardwareFamilyStatus>, families);
    QCOMPARE(HardwareEncoderCheck::listedFamilies(encoders), families);
}

void TestHardwareEncoderCheck::testEncoder_data()
{
    QTest::addColumn<HardwareFamilyStatus>("family");
    QTest::addColumn<QString>("encoder");
    // The choice goes H.264, then H.265, then AV1, whatever the position: hevc_nvenc is listed
    // first, yet h264_nvenc is chosen.
    QTest::newRow("H.264 first") << status(HardwareAccel::nvenc, {"hevc_nvenc", "h264_nvenc"}) << "h264_nvenc";
    QTest::newRow("H.265 without H.264") << status(HardwareAccel::qsv, {"mjpeg_qsv", "hevc_qsv"}) << "hevc_qsv";
    QTest::newRow("AV1 last") << status(HardwareAccel::amf, {"av1_amf"}) << "av1_amf";
    // A family whose encoders are all outside that preference, here mjpeg and vp8, has no test
    // encoder, so testEncoder gives nullopt.
    QTest::newRow("nothing a conversion would use")
        << status(HardwareAccel::vaapi, {"mjpeg_vaapi", "vp8_vaapi"}) << QString();
}

void TestHardwareEncoderCheck::testEncoder()
{
    QFETCH(HardwareFamilyStatus, family);
    QFETCH(QString, encoder);
    QCOMPARE(HardwareEncoderCheck::testEncoder(family).value_or(QString()), encoder);
}

void TestHardwareEncoderCheck::vaapiTestTakesTheDevice()
{
    // VA-API gets a device and an upload step: -vaapi_device and a format=nv12,hwupload filter
    // come before -c:v. Other encoders get the plain lavfi source of five 256x256 black frames,
    // discarded through the null muxer.
    QCOMPARE(HardwareEncoderCheck::testArguments("h264_vaapi").join(' '),
             QStringLiteral("-hide_banner -loglevel error -vaapi_device /dev/dri/renderD128 -f lavfi "
                            "-i color=black:s=256x256:r=25 -frames:v 5 -vf format=nv12,hwupload -c:v h264_vaapi "
                            "-f null -"));
    QCOMPARE(HardwareEncoderCheck::testArguments("hevc_nvenc").join(' '),
             QStringLiteral("-hide_banner -loglevel error -f lavfi -i color=black:s=256x256:r=25 -frames:v 5 "
                            "-c:v hevc_nvenc -f null -"));
}

void TestHardwareEncoderCheck::listedButFailingIsNotVerified()
{
    // The second list is empty, so every test encode fails. Families keep their listed encoders,
    // but none is verified.
    FakeHardwareFFmpeg::install({"h264_nvenc", "hevc_nvenc", "h264_vaapi"}, {}, runLog());
    HardwareEncoderCheck check(ToolLocator::standard());
    QSignalSpy checked(&check, &HardwareEncoderCheck::checked);
    const QList<HardwareFamilyStatus> families = await(check.check());
    QCOMPARE(families, (QList<HardwareFamilyStatus>{status(HardwareAccel::nvenc, {"h264_nvenc", "hevc_nvenc"}),
                                                    status(HardwareAccel::vaapi, {"h264_vaapi"})}));
    // checked fires exactly once for one check() call.
    QCOMPARE(checked.count(), 1);
    QCOMPARE(check.result(), families);
    QVERIFY(check.verified().isEmpty());
    // One listing, one test per family, each with the family's H.264 encoder.
    const QStringList runs = FakeHardwareFFmpeg::runs(runLog());
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0), QStringLiteral("-hide_banner -encoders"));
    // The trailing space keeps the pattern from matching a longer encoder name that starts the
    // same way.
    QVERIFY(runs.at(1).contains("-c:v h264_nvenc "));
    QVERIFY(runs.at(2).contains("-vaapi_device /dev/dri/renderD128"));
    QVERIFY(runs.at(2).contains("-c:v h264_vaapi "));
    // Only one encoder per family is tried, so two families cost two test encodes although three
    // encoders were listed.
    QCOMPARE(check.testEncodesRun(), 2);
}

void TestHardwareEncoderCheck::onlyTheWorkingFamilyIsVerified()
{
    FakeHardwareFFmpeg::install({"h264_nvenc", "hevc_qsv", "h264_vaapi"}, {"hevc_qsv"}, runLog());
    HardwareEncoderCheck check(ToolLocator::standard());
    // verifiedFamilies() runs the check and answers only the verified families, while result()
    // still holds all three listed ones.
    QCOMPARE(await(check.verifiedFamilies()), QList<HardwareAccel>{HardwareAccel::qsv});
    QCOMPARE(check.verified(), QList<HardwareAccel>{HardwareAccel::qsv});
    QCOMPARE(check.result()->size(), 3);
}

void TestHardwareEncoderCheck::familyWithoutATestableEncoderRunsNothing()
{
    // mjpeg_vaapi would pass if tried, but with no testable encoder the family is listed
    // unverified and no test encode runs.
    FakeHardwareFFmpeg::install({"mjpeg_vaapi"}, {"mjpeg_vaapi"}, runLog());
    HardwareEncoderCheck check(ToolLocator::standard());
    QCOMPARE(await(check.check()), QList<HardwareFamilyStatus>{status(HardwareAccel::vaapi, {"mjpeg_vaapi"})});
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runLog()), 0);
}

void TestHardwareEncoderCheck::resultIsKeptPerFFmpegBuild()
{
    const QString ffmpeg = FakeHardwareFFmpeg::install({"h264_nvenc", "h264_qsv"}, {"h264_qsv"}, runLog());
    const QList<HardwareFamilyStatus> first = await(HardwareEncoderCheck(ToolLocator::standard()).check());
    // One listing plus two test encodes, one per family.
    QCOMPARE(FakeHardwareFFmpeg::runs(runLog()).size(), 3);
    // A finished check has written its result to the cache file.
    QVERIFY(QFile::exists(HardwareEncoderCheck::cacheFilePath()));

    // A later check of the same program (a later start) runs nothing and answers the same.
    HardwareEncoderCheck later(ToolLocator::standard());
    QSignalSpy checked(&later, &HardwareEncoderCheck::checked);
    QCOMPARE(await(later.check()), first);
    QCOMPARE(later.verified(), QList<HardwareAccel>{HardwareAccel::qsv});
    QCOMPARE(checked.count(), 1);
    // The log stays at 3 runs: the new instance answered from the file, and still emitted checked
    // once.
    QCOMPARE(FakeHardwareFFmpeg::runs(runLog()).size(), 3);
    QCOMPARE(later.testEncodesRun(), 0);

    // A new modification time is another build: tested again.
    QFile program(ffmpeg);
    QVERIFY(program.open(QIODevice::ReadWrite));
    // Moving the time an hour back changes the stored modification time, so the next check lists
    // and tests again (6 runs). The answer is the same because the program behaves the same.
    QVERIFY(program.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    program.close();
    QCOMPARE(await(HardwareEncoderCheck(ToolLocator::standard()).check()), first);
    QCOMPARE(FakeHardwareFFmpeg::runs(runLog()).size(), 6);

    // So is a replaced program (another size), whose answer now differs.
    FakeHardwareFFmpeg::install({"h264_nvenc", "h264_qsv"}, {"h264_nvenc", "h264_qsv"}, runLog());
    HardwareEncoderCheck replaced(ToolLocator::standard());
    QCOMPARE(await(replaced.verifiedFamilies()), (QList<HardwareAccel>{HardwareAccel::nvenc, HardwareAccel::qsv}));
    QCOMPARE(FakeHardwareFFmpeg::runs(runLog()).size(), 9);
    QCOMPARE(await(HardwareEncoderCheck(ToolLocator::standard()).verifiedFamilies()),
             (QList<HardwareAccel>{HardwareAccel::nvenc, HardwareAccel::qsv}));
    QCOMPARE(FakeHardwareFFmpeg::runs(runLog()).size(), 9);
}

void TestHardwareEncoderCheck::unreadableCacheIsIgnoredAndRewritten_data()
{
    // Every row writes a cache the check must reject: cut-short JSON, bytes that are not JSON, an
    // object without the expected kind, an unknown version, a top-level array, and an entry with a
    // family name the reader does not accept.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut short") << QByteArray(R"({"kind": "virelta-hardware-encoders", "version": 1, "bui)");
    QTest::newRow("not JSON") << QByteArray("\x00\xff garbage", 10);
    QTest::newRow("someone else's") << QByteArray(R"({"builds": []})");
    QTest::newRow("a later version") << QByteArray(
        R"({"kind": "virelta-hardware-encoders", "version": 2, "builds": []})");
    QTest::newRow("a list") << QByteArray("[1, 2]");
    // PATH, SIZE and MTIME are replaced with the installed program's real values, so this entry
    // matches the build and only its family makes it unreadable.
    QTest::newRow("a malformed family") << QByteArray(
        R"({"kind": "virelta-hardware-encoders", "version": 1, "builds": [{"ffmpeg": "PATH", "size": SIZE,)"
        R"( "modified_ms": MTIME, "families": [{"family": "cuda", "encoders": [], "verified": true}]}]})");
}

void TestHardwareEncoderCheck::unreadableCacheIsIgnoredAndRewritten()
{
    QFETCH(QByteArray, content);
    const QString ffmpeg = FakeHardwareFFmpeg::install({"h264_nvenc"}, {}, runLog());
    const QFileInfo info(QFileInfo(ffmpeg).canonicalFilePath());
    content.replace("PATH", info.filePath().toUtf8())
        .replace("SIZE", QByteArray::number(info.size()))
        .replace("MTIME", QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    TestSupport::writeFile(HardwareEncoderCheck::cacheFilePath(), content);

    const QList<HardwareFamilyStatus> expected{status(HardwareAccel::nvenc, {"h264_nvenc"})};
    QCOMPARE(await(HardwareEncoderCheck(ToolLocator::standard()).check()), expected);
    // A rejected cache counts as absent, so the single test encode runs.
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runLog()), 1);
    // Rewritten: the next check reads it.
    QCOMPARE(await(HardwareEncoderCheck(ToolLocator::standard()).check()), expected);
    // Still one test encode: the second check read the file that the first one rewrote.
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runLog()), 1);
}

void TestHardwareEncoderCheck::failedListingIsNotKept()
{
    FakeHardwareFFmpeg::install({"h264_nvenc"}, {}, runLog());
    // The listing fails: nothing is listed, and nothing kept, so the next check asks again.
    const QString listing = PlatformPaths::getToolsDirectory() + QStringLiteral("/encoders.txt");
    // The installed ffmpeg prints its listing from this file, so removing it makes the listing
    // fail.
    QVERIFY(QFile::remove(listing));
    HardwareEncoderCheck check(ToolLocator::standard());
    QCOMPARE(await(check.check()), QList<HardwareFamilyStatus>());
    QCOMPARE(check.result(), QList<HardwareFamilyStatus>());
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runLog()), 0);

    // Restoring the listing lets the same instance succeed on its next check, which shows the
    // failed listing was not kept.
    TestSupport::writeFile(listing, "------\n V....D h264_nvenc x\n");
    QCOMPARE(await(check.check()), QList<HardwareFamilyStatus>{status(HardwareAccel::nvenc, {"h264_nvenc"})});
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runLog()), 1);
}

void TestHardwareEncoderCheck::withoutFFmpegNothingIsListed()
{
    _home->hideSystemTools();
    HardwareEncoderCheck check(ToolLocator::standard());
    QSignalSpy checked(&check, &HardwareEncoderCheck::checked);
    QCOMPARE(await(check.check()), QList<HardwareFamilyStatus>());
    QCOMPARE(checked.count(), 1);
    QVERIFY(check.verified().isEmpty());
    // Without ffmpeg, the check still signals once but writes no cache file.
    QVERIFY(!QFile::exists(HardwareEncoderCheck::cacheFilePath()));
}

void TestHardwareEncoderCheck::realFFmpegOnThisMachine()
{
    // A machine with a render node or an NVIDIA device may well prove a family.
    if (!QDir(QStringLiteral("/dev/dri")).entryList(QStringList{"renderD*"}, QDir::System).isEmpty() ||
        QFile::exists(QStringLiteral("/dev/nvidia0")))
        QSKIP("this machine has GPU devices");
    HardwareEncoderCheck check(ToolLocator::standard());
    const QList<HardwareFamilyStatus> families = await(check.check());
    for (const HardwareFamilyStatus &family : families)
        QVERIFY2(!family.verified, qPrintable(enumName(family.family)));
    QVERIFY(check.verified().isEmpty());
    // Debian's build lists NVENC, Quick Sync and VA-API, each tested once.
    QCOMPARE(check.testEncodesRun(), families.size());

    // A second instance answers from the cache the first one wrote, so it runs no test encode.
    HardwareEncoderCheck later(ToolLocator::standard());
    QCOMPARE(await(later.check()), families);
    QCOMPARE(later.testEncodesRun(), 0);
}

QTEST_GUILESS_MAIN(TestHardwareEncoderCheck)
#include "tst_HardwareEncoderCheck.moc"
