/*
 * Checks HardwareAccelerationDetector in two layers. The static _parseCodecList and
 * HardwareCapabilities::fromCodecLists are fed fixed listings and compared with expected names and
 * family text. detect() is driven against the ffmpeg on the PATH, or one put in place by
 * installFakeTool inside a TestHome, to see which arguments reach the tool and what
 * cachedCapabilities() then holds. The cache tests depend on call order: a first detect() fills
 * the cache, then the tool is swapped to show whether a second detect() runs anything.
 */
#include "core/ffmpeg/HardwareAccelerationDetector.h"
#include "integration/ffmpeg/FakeTool.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using TestSupport::await;

namespace {

// Shaped like ffmpeg's encoder output: a legend, the dashed line, then two hardware encoders and
// one audio encoder. The expected names show that only lines after the dashes are read, each
// giving its second whitespace-separated field.
const QString kListing = QStringLiteral(
    "Encoders:\n"
    " V..... = Video\n"
    " A..... = Audio\n"
    " ------\n"
    " V....D h264_videotoolbox    VideoToolbox H.264 Encoder (codec h264)\n"
    " V....D hevc_amf             AMD AMF HEVC encoder (codec hevc)\n"
    " A....D aac                  AAC (Advanced Audio Coding)\n");

// A missing fixture aborts the whole test binary through qFatal instead of failing a single test.
QString recordedEncoders()
{
    QFile file(TestSupport::fixture(QStringLiteral("ffmpeg/encoders.txt")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture");
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestHardwareAccelerationDetector : public QObject {
    Q_OBJECT
private slots:
    void parsesListings_data();
    void parsesListings();
    void parsesRecordedListing();
    void families_data();
    void families();
    void detectsWithRealFFmpeg();
    void cachesOnlyAfterFindingFFmpeg();
    void failedListingIsEmpty();
    void withoutFFmpegNothingIsKept();
};

void TestHardwareAccelerationDetector::parsesListings_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("after the dashed line") << kListing << QStringList{"h264_videotoolbox", "hevc_amf", "aac"};
    QTest::newRow("legend never yields names") << " V..... = Video\n A..... = Audio\n" << QStringList{};
    // After the first dashed line, any line with two or more fields gives its second. "V..... a
    // first" gives a, and the second "------ b" is itself a row giving b. Blank and space-only
    // lines are skipped, and " single" has one field, so it gives nothing.
    QTest::newRow("first dashed line only")
        << "legend x\n ------\n V..... a first\n ------ b\n\n   \n V..... lonely\n single\n" << QStringList{"a", "b", "lonely"};
    // Tabs separate fields like spaces, and the CRLF ending leaves no carriage return on the name.
    QTest::newRow("tabs and carriage returns") << "------\r\nV.....\tlibx264\tH.264\r\n" << QStringList{"libx264"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestHardwareAccelerationDetector::parsesListings()
{
    QFETCH(QString, listing);
    QFETCH(QStringList, names);
    QCOMPARE(HardwareAccelerationDetector::_parseCodecList(listing), names);
}

void TestHardwareAccelerationDetector::parsesRecordedListing()
{
    const QStringList names = HardwareAccelerationDetector::_parseCodecList(recordedEncoders());
    QCOMPARE(names.first(), QStringLiteral("a64multi"));
    QVERIFY(names.contains("libx264"));
    QVERIFY(names.contains("h264_nvenc"));
    QVERIFY(!names.contains("="));
    // The exact count pins the whole fixture parse, so any line added to or dropped from the
    // fixture changes it.
    QCOMPARE(names.size(), 217);
}

void TestHardwareAccelerationDetector::families_data()
{
    QTest::addColumn<QStringList>("encoders");
    QTest::addColumn<QStringList>("decoders");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nvdec");
    QTest::newRow("none") << QStringList{"libx264", "aac"} << QStringList{"h264"} << "HardwareCapabilities(none)" << false;
    // The encoders are given out of order, yet toString names families in one fixed order, so the
    // order of the text comes from the type and not from the input.
    QTest::newRow("every family, fixed order")
        << QStringList{"hevc_vaapi", "h264_videotoolbox", "av1_amf", "h264_qsv", "h264_nvenc"} << QStringList{}
        << "HardwareCapabilities(NVENC, QSV, AMF, VideoToolbox, VA-API)" << false;
    // This decoder list sets hasNvdec while the text still reads none, so the families in toString
    // come from the encoders only.
    QTest::newRow("decoders are not named") << QStringList{} << QStringList{"h264_cuvid", "hevc_nvenc"}
                                            << "HardwareCapabilities(none)" << true;
    QTest::newRow("Debian's listing") << HardwareAccelerationDetector::_parseCodecList(recordedEncoders())
                                      << QStringList{} << "HardwareCapabilities(NVENC, QSV, VA-API)" << false;
}

void TestHardwareAccelerationDetector::families()
{
    QFETCH(QStringList, encoders);
    QFETCH(QStringList, decoders);
    QFETCH(QString, text);
    QFETCH(bool, nvdec);
    const HardwareCapabilities capabilities = HardwareCapabilities::fromCodecLists(encoders, decoders);
    QCOMPARE(capabilities.toString(), text);
    QCOMPARE(capabilities.hasNvdec, nvdec);
    // fromCodecLists keeps the encoder list exactly as given, order included.
    QCOMPARE(capabilities.encoders, encoders);
}

void TestHardwareAccelerationDetector::detectsWithRealFFmpeg()
{
    HardwareAccelerationDetector detector;
    const HardwareCapabilities capabilities = await(detector.detect());
    QVERIFY(capabilities.encoders.contains("libx264"));
    QVERIFY(capabilities.encoders.contains("aac"));
    QVERIFY(capabilities.decoders.contains("h264"));
    // The detected value equals what fromCodecLists derives from its own two lists, so detect adds
    // nothing beyond the listings.
    QCOMPARE(capabilities, HardwareCapabilities::fromCodecLists(capabilities.encoders, capabilities.decoders));
    QCOMPARE(detector.cachedCapabilities(), capabilities);
}

void TestHardwareAccelerationDetector::cachesOnlyAfterFindingFFmpeg()
{
    TestHome home;
    const QString record = home.path() + QStringLiteral("/args");
    installFakeTool("ffmpeg", {"outs", kListing, "args", record}, true);
    HardwareAccelerationDetector detector;
    const HardwareCapabilities first = await(detector.detect());
    QVERIFY(first.hasVideoToolbox && first.hasAmf && !first.hasNvenc);
    // The tool printed kListing for both runs, so the decoders equal the encoder names.
    QCOMPARE(first.decoders, (QStringList{"h264_videotoolbox", "hevc_amf", "aac"}));
    QFile args(record);
    QVERIFY(args.open(QIODevice::ReadOnly));
    // The record holds NUL-separated arguments and is rewritten on each run, so it shows only the
    // decoder listing. The 23 bytes are 12+1 for -hide_banner and 9+1 for -decoders.
    QCOMPARE(args.readAll(), QByteArray("-hide_banner\0-decoders\0", 23)); // the second of the two runs

    // The second answer comes from the cache: the tool now fails, and is not asked again.
    QVERIFY(QFile::remove(record));
    installFakeTool("ffmpeg", {"args", record, "exit", "1"}, true);
    QCOMPARE(await(detector.detect()), first);
    // No record file means the now-failing tool was never started.
    QVERIFY(!QFile::exists(record));
}

void TestHardwareAccelerationDetector::failedListingIsEmpty()
{
    TestHome home;
    // A non-zero exit discards the output even though the whole listing was printed.
    installFakeTool("ffmpeg", {"outs", kListing, "exit", "1"});
    HardwareAccelerationDetector detector;
    const HardwareCapabilities capabilities = await(detector.detect());
    QCOMPARE(capabilities, HardwareCapabilities());
    QCOMPARE(capabilities.toString(), QStringLiteral("HardwareCapabilities(none)"));
}

void TestHardwareAccelerationDetector::withoutFFmpegNothingIsKept()
{
    TestHome home;
    home.hideSystemTools();
    HardwareAccelerationDetector detector;
    // With no ffmpeg found, the answer is empty and nothing is cached, so the same detector runs
    // again once a tool is installed.
    QCOMPARE(await(detector.detect()), HardwareCapabilities());
    QCOMPARE(detector.cachedCapabilities(), std::nullopt);

    installFakeTool("ffmpeg", {"outs", kListing});
    QVERIFY(await(detector.detect()).hasVideoToolbox);
    QVERIFY(detector.cachedCapabilities());
}

QTEST_GUILESS_MAIN(TestHardwareAccelerationDetector)
#include "tst_HardwareAccelerationDetector.moc"
