/*
 * Checks the checks made after a run. FFmpegRun::isWriteFailure picks out stderr lines meaning the
 * output could not be written. ResultCheck::judge compares the written length with the expected
 * one and returns a user-facing reason when the file falls short. OutputSizeEstimate gives the
 * expected output size in bytes, or none when it cannot be told. The tests are table-driven and
 * share no state.
 */
#include "core/ffmpeg/FFmpegRun.h"
#include "core/ffmpeg/OutputSizeEstimate.h"
#include "core/ffmpeg/ResultCheck.h"
#include "models/ConvertSettings.h"
#include "models/MediaInfo.h"

#include <QtTest>

// Lets ConvertSettings serve as a QTest data column.
Q_DECLARE_METATYPE(ConvertSettings)

using namespace std::chrono_literals;

// What decides that a finished run's file is not whole, and what a run is expected to write.
class TestResultCheck : public QObject {
    Q_OBJECT
private slots:
    void writeFailureLines_data();
    void writeFailureLines();
    void judge_data();
    void judge();
    void conversionEstimate_data();
    void conversionEstimate();
    void editEstimateFollowsTheLengthKept();
};

void TestResultCheck::writeFailureLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("failure");
    QTest::newRow("trailer") << "Error writing trailer of /tmp/o.mkv: No space left on device" << true;
    QTest::newRow("closing") << "Error closing file /tmp/o.mkv: No space left on device" << true;
    QTest::newRow("muxer prefix") << "[matroska @ 0x55] Error writing header" << true;
    QTest::newRow("frame write") << "av_interleaved_write_frame(): No space left on device" << true;
    // A decoder error is not a write failure.
    QTest::newRow("decoder error") << "[h264 @ 0x55] error while decoding MB 3 4" << false;
    QTest::newRow("statistics") << "frame=  250 fps=0.0 q=-1.0 Lsize=  2283kB" << false;
    // The phrase inside a quoted output file name must not count, unlike the same words in the
    // 'trailer' row's message.
    QTest::newRow("file name only") << "Output #0, matroska, to 'Error writing trailer.mkv':" << false;
}

void TestResultCheck::writeFailureLines()
{
    QFETCH(QString, line);
    QFETCH(bool, failure);
    QCOMPARE(FFmpegRun::isWriteFailure(line), failure);
}

void TestResultCheck::judge_data()
{
    QTest::addColumn<qint64>("actualMs");
    QTest::addColumn<qint64>("expectedMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("whole") << qint64(10'000) << qint64(10'000) << "";
    // 40 ms short still counts as whole.
    QTest::newRow("a frame short") << qint64(9'960) << qint64(10'000) << "";
    QTest::newRow("longer (key frame before a cut)") << qint64(14'000) << qint64(10'000) << "";
    // 900 ms short on a 2 s clip passes: a gap under a second is allowed.
    QTest::newRow("short clip within a second") << qint64(1'100) << qint64(2'000) << "";
    // 4 s of 10 s fails; the reason prints both lengths as mm:ss.
    QTest::newRow("cut short") << qint64(4'000) << qint64(10'000) << "결과 파일이 완전하지 않습니다 (길이 00:04, 예상 00:10)";
    // 3250 s of 3600 s is 350 s short, within a tenth of the hour (360 s), so there is no reason.
    QTest::newRow("a tenth of an hour allowed") << qint64(3'250'000) << qint64(3'600'000) << "";
    QTest::newRow("long run cut short")
        << qint64(3'000'000) << qint64(3'600'000) << "결과 파일이 완전하지 않습니다 (길이 50:00, 예상 01:00:00)";
    // No measured length, with one expected, gives its own reason.
    QTest::newRow("no length at all") << qint64(0) << qint64(10'000) << "결과 파일이 완전하지 않습니다 (길이를 알 수 없음)";
    // Nothing expected leaves nothing to judge.
    QTest::newRow("nothing expected") << qint64(0) << qint64(0) << "";
}

void TestResultCheck::judge()
{
    QFETCH(qint64, actualMs);
    QFETCH(qint64, expectedMs);
    QFETCH(QString, reason);
    const std::optional<QString> said = ResultCheck::judge(std::chrono::milliseconds(actualMs),
                                                           std::chrono::milliseconds(expectedMs));
    QCOMPARE(said.value_or(QString()), reason);
}

void TestResultCheck::conversionEstimate_data()
{
    QTest::addColumn<ConvertSettings>("settings");
    QTest::addColumn<qint64>("bytes"); // -1: none can be told
    const MediaInfo info;
    ConvertSettings crf; // the quality decides the size
    QTest::newRow("constant rate factor") << crf << qint64(-1);

    ConvertSettings target;
    target.videoSettings->qualityMode = QualityMode::targetSize;
    target.videoSettings->targetSizeMb = 8.0;
    // Megabytes count as 1024 * 1024 bytes: 8 MB is 8388608.
    QTest::newRow("target size") << target << qint64(8 * 1024 * 1024);

    ConvertSettings copy;
    copy.videoSettings->copyStream = true;
    // Copied video is estimated as the input's own size, the 50000000 passed in.
    QTest::newRow("stream copy: about the input") << copy << qint64(50'000'000);

    ConvertSettings rate;
    rate.videoSettings->qualityMode = QualityMode::bitrate;
    rate.videoSettings->bitrate = 2'000'000;
    rate.audioSettings.bitrate = 128'000;
    // Video plus audio rate over 100 s: 2128000 bit/s / 8 * 100 = 26600000 bytes.
    QTest::newRow("bit rates for 100 s") << rate << qint64((2'000'000 + 128'000) / 8 * 100);

    ConvertSettings audio;
    audio.videoSettings.reset();
    audio.audioSettings.bitrate = 192'000;
    // Without video settings only audio counts: 192000 / 8 * 100 = 2400000.
    QTest::newRow("audio only") << audio << qint64(192'000 / 8 * 100);

    ConvertSettings lossless = audio;
    lossless.audioSettings.bitrate = 0;
    // An audio rate of 0 gives no estimate.
    QTest::newRow("lossless audio") << lossless << qint64(-1);

    ConvertSettings audioCopy = audio;
    audioCopy.audioSettings.copyStream = true;
    // Copied audio uses the probed stream's 96000 bit/s, not the settings' 192000: 1200000 bytes.
    QTest::newRow("copied audio at its own rate") << audioCopy << qint64(96'000 / 8 * 100);
}

void TestResultCheck::conversionEstimate()
{
    QFETCH(ConvertSettings, settings);
    QFETCH(qint64, bytes);
    MediaInfo info;
    // Every row shares a 100 s input with one 96 kbit/s audio stream and an input size of 50000000
    // bytes.
    info.duration = 100s;
    AudioStreamInfo stream;
    stream.bitrate = 96'000;
    info.audioStreams << stream;
    const std::optional<qint64> estimate = OutputSizeEstimate::forConversion(settings, info, 50'000'000);
    QCOMPARE(estimate.value_or(-1), bytes);
}

void TestResultCheck::editEstimateFollowsTheLengthKept()
{
    // The size scales by kept length over source length: 1000 * 5 / 10 = 500.
    QCOMPARE(OutputSizeEstimate::proportional(1000, 10s, 5s), std::optional<qint64>(500));
    QCOMPARE(OutputSizeEstimate::proportional(1000, 10s, 20s), std::optional<qint64>(2000)); // slowed down
    // A zero source length gives none rather than dividing by zero.
    QCOMPARE(OutputSizeEstimate::proportional(1000, 0s, 5s), std::nullopt);
}

QTEST_GUILESS_MAIN(TestResultCheck)
#include "tst_ResultCheck.moc"
