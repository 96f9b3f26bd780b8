/*
 * Checks the argument lists that FFmpegCommandBuilder::build returns, mostly by joining them with
 * spaces, replacing the two fixed paths with IN and OUT and comparing the result with expected
 * lines. The conversions rows pass ConvertSettings through applyConvertSettings, so they pin down
 * how codec, quality mode, hardware family and stream copy become options. Other slots call the
 * setters in mixed orders to show that build lays arguments out by group (global flags, VA-API
 * device, input, filters, video, audio, container, progress, output) while keeping call order
 * inside a group. The two-pass rows cover hasTwoPass and the pass options each encoder takes.
 */
#include "core/ffmpeg/FFmpegCommandBuilder.h"

#include <QDir>
#include <QtTest>

// Lets ConvertSettings be held in a QVariant, which QTest::addColumn and QFETCH need for the
// settings column.
Q_DECLARE_METATYPE(ConvertSettings)

namespace {

// Both paths are absolute, so build passes them through as given and conversionLine can find them
// by plain text replacement.
const QString kIn = QStringLiteral("/media/IN.mov");
const QString kOut = QStringLiteral("/media/OUT.mp4");

// The runner's sequence of calls, with the result written as one line and IN/OUT for the paths.
QString conversionLine(const ConvertSettings &settings)
{
    const QStringList arguments =
        FFmpegCommandBuilder().setInput(kIn).setOutput(kOut).applyConvertSettings(settings).enableProgress().build();
    // kIn follows -i and kOut ends the list, so after the replacement each row reads as a short
    // line that does not depend on the paths.
    return arguments.join(QLatin1Char(' ')).replace(kIn, QStringLiteral("IN")).replace(kOut, QStringLiteral("OUT"));
}

// Starts from default ConvertSettings and swaps in only the video part, so audio stays at its
// defaults, which the expected lines show as aac at 128000.
ConvertSettings withVideo(const VideoSettings &video)
{
    return ConvertSettings{}.copyWith({.videoSettings = video});
}

ConvertSettings audioOnly(const AudioSettings &audio)
{
    ConvertSettings settings = ConvertSettings{}.copyWith({.audioSettings = audio});
    // With no video settings, the expected lines carry -vn in place of any video options and have
    // no -movflags.
    settings.videoSettings.reset();
    return settings;
}

} // namespace

// Each private slot is one QtTest case, and a slot ending in _data fills the table that QFETCH
// reads in the slot of the same name.
class TestFFmpegCommandBuilder : public QObject {
    Q_OBJECT
private slots:
    void conversions_data();
    void conversions();
    void groupsKeepTheirPlace();
    void withoutProgressTheOutputFollowsTheLastGroup();
    void inputIsReplaced();
    void uploadFollowsALaterScale();
    void pathsAreNeverOptions();
    void twoPassRuns_data();
    void twoPassRuns();
};

void TestFFmpegCommandBuilder::conversions_data()
{
    QTest::addColumn<ConvertSettings>("settings");
    QTest::addColumn<QString>("expected");
    // conversionLine always calls enableProgress, so every row ends with these progress options
    // followed by OUT.
    const QString progress = QStringLiteral("-progress pipe:1 -stats_period 0.5 OUT");

    // Default settings give libx264 at CRF 23 with the medium preset, aac at 128000 and
    // +faststart.
    QTest::newRow("defaults") << ConvertSettings{}
                              << "-hide_banner -y -i IN -c:v libx264 -crf 23 -preset medium -c:a aac -b:a 128000 "
                                 "-movflags +faststart " + progress;

    // VideoToolbox with h265 selects hevc_videotoolbox, and bit rate mode writes -b:v with
    // -maxrate at 1.5 times the rate (7500000) and -bufsize at twice the rate (10000000); neither
    // -crf nor -preset appears.
    VideoSettings hardware = VideoSettings::standard().copyWith({.codec = VideoCodec::h265,
                                                                 .qualityMode = QualityMode::bitrate,
                                                                 .bitrate = 5000000,
                                                                 .resolution = Resolution{1280, 720},
                                                                 .hwAccel = HardwareAccel::videotoolbox});
    // The 1280x720 resolution becomes a scale filter ahead of the video options, and opus maps to
    // libopus with -ac 2.
    ConvertSettings hardwareSettings = withVideo(hardware).copyWith(
        {.audioSettings = AudioSettings{}.copyWith({.codec = AudioCodec::opus, .bitrate = 96000, .channels = 2})});
    QTest::newRow("hardware, bit rate, scale, opus")
        << hardwareSettings
        << "-hide_banner -y -i IN -vf scale=1280:720 -c:v hevc_videotoolbox -b:v 5000000 -maxrate 7500000 "
           "-bufsize 10000000 -c:a libopus -b:a 96000 -ac 2 -movflags +faststart " + progress;

    QTest::newRow("audio-only mp3") << audioOnly(AudioSettings{}.copyWith({.codec = AudioCodec::mp3, .bitrate = 320000}))
                                    << "-hide_banner -y -i IN -vn -c:a libmp3lame -b:a 320000 " + progress;

    // copyStream on both streams yields only the two copy options, and the 640x360 resolution, the
    // single channel, the bit rates and -movflags are all left out.
    VideoSettings videoCopy;
    videoCopy.copyStream = true;
    videoCopy.resolution = Resolution{640, 360};
    AudioSettings audioCopy;
    audioCopy.copyStream = true;
    audioCopy.channels = 1;
    QTest::newRow("stream copy stops early") << withVideo(videoCopy).copyWith({.audioSettings = audioCopy})
                                             << "-hide_banner -y -i IN -c:v copy -c:a copy " + progress;

    // A flac bit rate of 0 writes no -b:a at all.
    QTest::newRow("flac has no bit rate")
        << audioOnly(AudioSettings{}.copyWith({.codec = AudioCodec::flac, .bitrate = 0}))
        << "-hide_banner -y -i IN -vn -c:a flac " + progress;

    // 1001 times 1.5 is 1501.5, which is written as 1502, and the buffer is 1001 times 2, which is
    // 2002.
    QTest::newRow("maximum rate is rounded, buffer doubled")
        << withVideo(VideoSettings::standard().copyWith({.qualityMode = QualityMode::bitrate, .bitrate = 1001}))
        << "-hide_banner -y -i IN -c:v libx264 -b:v 1001 -maxrate 1502 -bufsize 2002 -preset medium -c:a aac "
           "-b:a 128000 -movflags +faststart " + progress;

    // Bit rate mode with no rate set writes neither -b:v nor -crf, only the preset.
    QTest::newRow("bit rate mode without a rate")
        << withVideo(VideoSettings::standard().copyWith({.qualityMode = QualityMode::bitrate}))
        << "-hide_banner -y -i IN -c:v libx264 -preset medium -c:a aac -b:a 128000 -movflags +faststart " + progress;

    // Target size mode writes the given rate as -b:v without -maxrate or -bufsize, and the 10 MB
    // target itself appears nowhere.
    QTest::newRow("target size writes only the rate")
        << withVideo(VideoSettings::standard().copyWith(
               {.qualityMode = QualityMode::targetSize, .bitrate = 2000000, .targetSizeMb = 10.0}))
        << "-hide_banner -y -i IN -c:v libx264 -b:v 2000000 -preset medium -c:a aac -b:a 128000 "
           "-movflags +faststart " + progress;

    // Target size with no rate writes no rate control option at all.
    QTest::newRow("target size without a rate")
        << withVideo(VideoSettings::standard().copyWith({.qualityMode = QualityMode::targetSize, .targetSizeMb = 10.0}))
        << "-hide_banner -y -i IN -c:v libx264 -preset medium -c:a aac -b:a 128000 -movflags +faststart " + progress;

    // The nvenc family turns h264 into h264_nvenc, which keeps -crf 23 but drops the requested
    // slow preset.
    QTest::newRow("hardware encoder gets no preset")
        << withVideo(VideoSettings::standard().copyWith({.preset = EncodingPreset::slow, .hwAccel = HardwareAccel::nvenc}))
        << "-hide_banner -y -i IN -c:v h264_nvenc -crf 23 -c:a aac -b:a 128000 -movflags +faststart " + progress;

    // vp9 under the nvenc family keeps the software libvpx-vp9 encoder.
    QTest::newRow("software encoder on a hardware family gets its preset")
        << withVideo(VideoSettings::standard().copyWith({.codec = VideoCodec::vp9, .hwAccel = HardwareAccel::nvenc}))
        << "-hide_banner -y -i IN -c:v libvpx-vp9 -crf 23 -c:a aac -b:a 128000 -movflags +faststart " + progress;

    // VA-API takes its frames from the render device: the device comes before the input and the
    // upload after the scale.
    QTest::newRow("VA-API: device and upload after the scale")
        << withVideo(VideoSettings::standard().copyWith(
               {.codec = VideoCodec::h265, .resolution = Resolution{1280, 720}, .hwAccel = HardwareAccel::vaapi}))
        << "-hide_banner -y -vaapi_device /dev/dri/renderD128 -i IN -vf scale=1280:720,format=nv12,hwupload "
           "-c:v hevc_vaapi -crf 23 -c:a aac -b:a 128000 -movflags +faststart " + progress;
    // Without a resolution the filter chain holds only the upload steps, and the default h264
    // codec becomes h264_vaapi.
    QTest::newRow("VA-API without a scale")
        << withVideo(VideoSettings::standard().copyWith({.hwAccel = HardwareAccel::vaapi}))
        << "-hide_banner -y -vaapi_device /dev/dri/renderD128 -i IN -vf format=nv12,hwupload -c:v h264_vaapi -crf 23 "
           "-c:a aac -b:a 128000 -movflags +faststart " + progress;
    // prores under VA-API falls back to prores_ks, and with that software encoder neither the
    // device nor the upload filter is written.
    QTest::newRow("VA-API family without an encoder for the codec stays in software")
        << withVideo(VideoSettings::standard().copyWith({.codec = VideoCodec::prores, .hwAccel = HardwareAccel::vaapi}))
        << "-hide_banner -y -i IN -c:v prores_ks -crf 23 -c:a aac -b:a 128000 -movflags +faststart " + progress;
    // Stream copy under VA-API writes no device and no filter; audio is still encoded, and as in
    // the other copy row no -movflags follows.
    VideoSettings vaapiCopy = VideoSettings::standard().copyWith({.hwAccel = HardwareAccel::vaapi});
    vaapiCopy.copyStream = true;
    QTest::newRow("VA-API stream copy needs no device")
        << withVideo(vaapiCopy) << "-hide_banner -y -i IN -c:v copy -c:a aac -b:a 128000 " + progress;

    // Choosing VideoCodec::copy as the codec differs from copyStream: -c:v copy is written, but
    // -crf, -preset and -movflags still follow.
    QTest::newRow("copy chosen as codec still gets quality options")
        << withVideo(VideoSettings::standard().copyWith({.codec = VideoCodec::copy, .preset = EncodingPreset::fast}))
        << "-hide_banner -y -i IN -c:v copy -crf 23 -preset fast -c:a aac -b:a 128000 -movflags +faststart " + progress;

    // The mkv container still gets +faststart.
    QTest::newRow("fast start whatever the container")
        << ConvertSettings{}.copyWith({.outputFormat = ContainerFormat::mkv})
        << "-hide_banner -y -i IN -c:v libx264 -crf 23 -preset medium -c:a aac -b:a 128000 -movflags +faststart " +
               progress;
}

void TestFFmpegCommandBuilder::conversions()
{
    QFETCH(ConvertSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(conversionLine(settings), expected);
}

// The device and the upload filter are chosen from the encoder name h264_vaapi alone, and setting
// that codec before the scale still puts format=nv12,hwupload after scale=640:360. With no output
// set, the list ends at the video codec.
void TestFFmpegCommandBuilder::uploadFollowsALaterScale()
{
    const QStringList arguments =
        FFmpegCommandBuilder().setVideoCodec("h264_vaapi").addScaleFilter(640, 360).setInput(kIn).build();
    QCOMPARE(arguments, (QStringList{"-hide_banner", "-y", "-vaapi_device", "/dev/dri/renderD128", "-i", kIn, "-vf",
                                     "scale=640:360,format=nv12,hwupload", "-c:v", "h264_vaapi"}));
}

// The setters run roughly backwards, yet build orders the groups as input, filters, video, audio,
// container, progress and output. Inside a group call order holds: the two scales are joined by a
// comma in the order they were added, -crf precedes -c:v and -ac precedes -c:a, because those
// setters were called first.
void TestFFmpegCommandBuilder::groupsKeepTheirPlace()
{
    const QStringList arguments = FFmpegCommandBuilder()
                                      .enableProgress()
                                      .setOutput(kOut)
                                      .enableFastStart()
                                      .setAudioChannels(2)
                                      .setAudioCodec("aac")
                                      .addScaleFilter(640, 360)
                                      .setCrf(20)
                                      .setVideoCodec("libx264")
                                      .addScaleFilter(320, 180)
                                      .setInput(kIn)
                                      .build();
    QCOMPARE(arguments, (QStringList{"-hide_banner", "-y", "-i", kIn, "-vf", "scale=640:360,scale=320:180", "-crf",
                                     "20", "-c:v", "libx264", "-ac", "2", "-c:a", "aac", "-movflags", "+faststart",
                                     "-progress", "pipe:1", "-stats_period", "0.5", kOut}));
}

void TestFFmpegCommandBuilder::withoutProgressTheOutputFollowsTheLastGroup()
{
    const QStringList arguments =
        FFmpegCommandBuilder().setInput(kIn).setOutput(kOut).applyConvertSettings(ConvertSettings{}).build();
    // Without enableProgress the output path directly follows the container group.
    QCOMPARE(arguments.mid(arguments.size() - 3), (QStringList{"-movflags", "+faststart", kOut}));
    // A builder given only an input yields just the four base arguments.
    QCOMPARE(FFmpegCommandBuilder().setInput(kIn).build(), (QStringList{"-hide_banner", "-y", "-i", kIn}));
}

void TestFFmpegCommandBuilder::inputIsReplaced()
{
    // The second setInput replaces the first, so only one -i is written.
    const QStringList arguments = FFmpegCommandBuilder().setInput("/a.mp4").setInput("/b.mp4").build();
    QCOMPARE(arguments, (QStringList{"-hide_banner", "-y", "-i", "/b.mp4"}));
}

// Paths starting with '-' are resolved against the current directory, so the argument list carries
// an absolute path instead of the raw name.
void TestFFmpegCommandBuilder::pathsAreNeverOptions()
{
    const QStringList arguments =
        FFmpegCommandBuilder().setInput("-i.mov").setOutput("-y out.mp4").applyConvertSettings(ConvertSettings{}).build();
    // Index 3 is the argument right after -hide_banner, -y and -i.
    QCOMPARE(arguments.value(3), QDir::current().absoluteFilePath("-i.mov"));
    QCOMPARE(arguments.last(), QDir::current().absoluteFilePath("-y out.mp4"));
    // Any argument that mentions i.mov must start with '/', so the bare relative name never
    // appears on its own.
    for (const QString &argument : arguments)
        QVERIFY2(!argument.contains("i.mov") || argument.startsWith('/'), qPrintable(argument));
}

void TestFFmpegCommandBuilder::twoPassRuns_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QString>("expected");
    // The tail stops before the output, because pass 1 ends with the null muxer and pass 2 ends
    // with OUT.
    const QString tail = QStringLiteral("-progress pipe:1 -stats_period 0.5");
    // The first pass writes nothing: no audio, no container options, the null muxer.
    QTest::newRow("x264 first") << "libx264" << 1
                                << "-hide_banner -y -i IN -c:v libx264 -b:v 800000 -pass 1 -passlogfile /run/p -an " + tail +
                                       " -f null -";
    // The second pass keeps the audio and container options, and x264 takes -pass and -passlogfile
    // with the given prefix, as vp9 does.
    QTest::newRow("x264 second") << "libx264" << 2
                                 << "-hide_banner -y -i IN -c:v libx264 -b:v 800000 -pass 2 -passlogfile /run/p -c:a aac "
                                    "-movflags +faststart " + tail + " OUT";
    // libx265 gets its pass number and a stats file, which is the prefix plus .log, through
    // -x265-params instead of -pass.
    QTest::newRow("x265 takes its own options") << "libx265" << 2
                                                << "-hide_banner -y -i IN -c:v libx265 -b:v 800000 -x265-params "
                                                   "pass=2:stats=/run/p.log -c:a aac -movflags +faststart " + tail + " OUT";
    QTest::newRow("vp9 first") << "libvpx-vp9" << 1
                               << "-hide_banner -y -i IN -c:v libvpx-vp9 -b:v 800000 -pass 1 -passlogfile /run/p -an " +
                                      tail + " -f null -";
}

void TestFFmpegCommandBuilder::twoPassRuns()
{
    QFETCH(QString, encoder);
    QFETCH(int, pass);
    QFETCH(QString, expected);
    QVERIFY(FFmpegCommandBuilder::hasTwoPass(encoder));
    FFmpegCommandBuilder builder;
    // Discarding first: the audio and container options added after it are still left out.
    if (pass == 1)
        builder.discardOutput();
    // The video options come out in the order set here: codec, bit rate, then the pass options.
    builder.setInput(kIn).setOutput(kOut).setVideoCodec(encoder).setVideoBitrate(800000).setPass(pass, "/run/p");
    builder.setAudioCodec("aac").enableFastStart().enableProgress();
    QCOMPARE(builder.build().join(' ').replace(kIn, "IN").replace(kOut, "OUT"), expected);
    // libsvtav1 and h264_nvenc report no two-pass support.
    QVERIFY(!FFmpegCommandBuilder::hasTwoPass("libsvtav1"));
    QVERIFY(!FFmpegCommandBuilder::hasTwoPass("h264_nvenc"));
}

QTEST_GUILESS_MAIN(TestFFmpegCommandBuilder)
#include "tst_FFmpegCommandBuilder.moc"
