/*
 * Checks TargetSizePlan, which splits a target file size into audio bytes, a container allowance
 * and a video bit rate. It refuses targets that cannot work and corrects the rate after a first
 * encode misses. clip() builds a probed video with optional audio and toSize() asks for a size in
 * megabytes. plannedBytes() adds a plan's parts back up to what its first encode should write.
 * Tests build their own plans and share no state.
 */
#include "core/ffmpeg/TargetSizePlan.h"
#include "models/ConvertSettings.h"
#include "models/MediaInfo.h"

#include <QtTest>

Q_DECLARE_METATYPE(ConvertSettings)
Q_DECLARE_METATYPE(MediaInfo)

using namespace std::chrono_literals;

namespace {

constexpr double kMB = TargetSizePlan::kMegabyte;

MediaInfo clip(std::chrono::microseconds length, int width, int height, double fps = 30.0, qint64 audioRate = 128000)
{
    MediaInfo info;
    info.duration = length;
    VideoStreamInfo video;
    video.width = width;
    video.height = height;
    video.frameRate = fps;
    info.video = video;
    // An audioRate of 0 gives a file with no audio stream.
    if (audioRate > 0) {
        AudioStreamInfo audio;
        audio.bitrate = audioRate;
        audio.channels = 2;
        audio.sampleRate = 48000;
        info.audioStreams << audio;
    }
    return info;
}

ConvertSettings toSize(double megabytes, qint64 audioRate = 64000)
{
    ConvertSettings settings;
    // copyWith returns changed copies, so the results are assigned back.
    settings.videoSettings = settings.videoSettings->copyWith({.qualityMode = QualityMode::targetSize,
                                                               .targetSizeMb = megabytes});
    settings.audioSettings = settings.audioSettings.copyWith({.bitrate = audioRate});
    return settings;
}

// What the first encode is expected to write, in bytes.
double plannedBytes(const TargetSizePlan &plan, double seconds)
{
    // Audio and allowance are fixed byte counts; video is its bit rate times seconds over 8.
    return static_cast<double>(plan.audioBytes() + plan.allowanceBytes()) +
           static_cast<double>(plan.videoBitrate()) * seconds / 8.0;
}

} // namespace

class TestTargetSizePlan : public QObject {
    Q_OBJECT
private slots:
    void ratesLeaveRoomForAudioAndContainer();
    void copiedAudioCountsItsRealSize();
    void refusals_data();
    void refusals();
    void refitScalesByTheMiss();
    void appliesOnlyToEncodedVideoWithATarget();
};

void TestTargetSizePlan::ratesLeaveRoomForAudioAndContainer()
{
    const TargetSizePlan plan = TargetSizePlan::make(toSize(10.0), clip(60s, 1280, 720));
    QVERIFY(!plan.refusal());
    QCOMPARE(plan.targetBytes(), qint64(10 * kMB));
    // 64 kbit/s for a minute, with the encoder's wander.
    QVERIFY(plan.audioBytes() >= 480000 && plan.audioBytes() <= 500000);
    // The container allowance stays under 5 percent of the target.
    QVERIFY(plan.allowanceBytes() > 0 && plan.allowanceBytes() < plan.targetBytes() / 20);
    // Audio, allowance and video together come to the target scaled by kAim, within 8 bytes.
    QVERIFY(qAbs(plannedBytes(plan, 60.0) - 10 * kMB * TargetSizePlan::kAim) < 8.0);

    // Without audio the video takes it all.
    ConvertSettings silent = toSize(10.0);
    silent.audioSettings.removeAudio = true;
    const TargetSizePlan alone = TargetSizePlan::make(silent, clip(60s, 1280, 720));
    QCOMPARE(alone.audioBytes(), 0);
    // The audio's share goes to the video instead.
    QVERIFY(alone.videoBitrate() > plan.videoBitrate());
}

void TestTargetSizePlan::copiedAudioCountsItsRealSize()
{
    ConvertSettings settings = toSize(10.0);
    settings.audioSettings.copyStream = true;
    const MediaInfo info = clip(60s, 1280, 720, 30.0, 256000);
    // A measured size for copied audio, when given, is used as it stands.
    QCOMPARE(TargetSizePlan::make(settings, info, qint64(2500000)).audioBytes(), 2500000);
    // Unmeasured: the stream's own rate.
    QCOMPARE(TargetSizePlan::make(settings, info).audioBytes(), 256000 / 8 * 60);
}

void TestTargetSizePlan::refusals_data()
{
    QTest::addColumn<ConvertSettings>("settings");
    QTest::addColumn<MediaInfo>("info");
    QTest::addColumn<QString>("expected"); // empty: accepted

    // 3 MB for a minute at 480p is accepted.
    QTest::newRow("enough") << toSize(3.0) << clip(60s, 854, 480) << QString();
    // 320 kbit/s audio for 60 s alone outgrows 0.5 MB, so the reason names what the audio needs.
    QTest::newRow("audio alone is larger")
        << toSize(0.5, 320000) << clip(60s, 854, 480) << QStringLiteral("목표 크기가 너무 작습니다: 오디오만으로 2.6MB가 필요합니다");
    // At 1080p the minimum is above 2 MB, and no lower resolution fits 2 MB either, so no hint is
    // added.
    QTest::newRow("too few bits for 1080p, none fits either")
        << toSize(2.0) << clip(60s, 1920, 1080) << QStringLiteral("목표 크기가 너무 작습니다: 이 영상에는 최소 9.9MB가 필요합니다");
    // With 3 MB a 480p output would fit, so the reason adds that hint.
    QTest::newRow("480p would fit")
        << toSize(3.0) << clip(60s, 1920, 1080)
        << QStringLiteral("목표 크기가 너무 작습니다: 이 영상에는 최소 9.9MB가 필요합니다 (해상도를 480p 이하로 낮추면 이 크기로 변환할 수 있습니다)");
    // The chosen output resolution is what gets checked, not the 1080p source.
    ConvertSettings scaled = toSize(3.0);
    scaled.videoSettings->resolution = Resolution{854, 480};
    QTest::newRow("the chosen resolution counts") << scaled << clip(60s, 1920, 1080) << QString();
    // With a zero length there is nothing to plan for.
    QTest::newRow("unknown length") << toSize(3.0) << clip(0s, 854, 480)
                                    << QStringLiteral("목표 크기에 맞추려면 영상의 길이를 알아야 하는데, 이 파일은 길이를 알 수 없습니다");
}

void TestTargetSizePlan::refusals()
{
    QFETCH(ConvertSettings, settings);
    QFETCH(MediaInfo, info);
    QFETCH(QString, expected);
    const TargetSizePlan plan = TargetSizePlan::make(settings, info);
    QCOMPARE(plan.refusal().value_or(QString()), expected);
    // Every accepted plan has a positive video rate.
    if (expected.isEmpty())
        QVERIFY(plan.videoBitrate() > 0);
}

void TestTargetSizePlan::refitScalesByTheMiss()
{
    const TargetSizePlan plan = TargetSizePlan::make(toSize(10.0), clip(60s, 1280, 720));
    const qint64 rate = plan.videoBitrate();
    // fits() allows the target byte exactly, and nothing above it.
    QVERIFY(plan.fits(plan.targetBytes()));
    QVERIFY(!plan.fits(plan.targetBytes() + 1));
    // The video wrote twice what it may: half the rate.
    const double fixed = static_cast<double>(plan.audioBytes() + plan.allowanceBytes());
    // Twice the video's share of the aimed size, with the fixed part unchanged.
    const qint64 doubled = std::llround(2.0 * (10 * kMB * TargetSizePlan::kAim - fixed) + fixed);
    QVERIFY(qAbs(plan.refitRate(rate, doubled) - rate / 2) < 10);
    // A small miss still lowers the rate.
    QVERIFY(plan.refitRate(rate, plan.targetBytes() + 1) < rate);
    // Well under the target: a higher rate, by the same measure.
    const qint64 halved = std::llround(0.5 * (10 * kMB * TargetSizePlan::kAim - fixed) + fixed);
    // Half the video's share is below the band lands() accepts.
    QVERIFY(!plan.lands(halved));
    QVERIFY(qAbs(plan.refitRate(rate, halved) - 2 * rate) < 10);
    QVERIFY(plan.lands(plan.targetBytes()));
    // lands() accepts the target itself, and a size one byte above 90 percent of it.
    QVERIFY(plan.lands(std::llround(0.9 * plan.targetBytes()) + 1));
}

void TestTargetSizePlan::appliesOnlyToEncodedVideoWithATarget()
{
    // applies() needs encoded video in target-size mode with a size set; each case below removes
    // one of these.
    QVERIFY(TargetSizePlan::applies(toSize(10.0)));
    ConvertSettings copied = toSize(10.0);
    copied.videoSettings->copyStream = true;
    QVERIFY(!TargetSizePlan::applies(copied));
    ConvertSettings crf = toSize(10.0);
    crf.videoSettings->qualityMode = QualityMode::crf;
    QVERIFY(!TargetSizePlan::applies(crf));
    ConvertSettings noSize = toSize(10.0);
    noSize.videoSettings->targetSizeMb.reset();
    QVERIFY(!TargetSizePlan::applies(noSize));
    ConvertSettings audioOnly = toSize(10.0);
    audioOnly.videoSettings.reset();
    QVERIFY(!TargetSizePlan::applies(audioOnly));
}

QTEST_GUILESS_MAIN(TestTargetSizePlan)
#include "tst_TargetSizePlan.moc"
