/*
 * Checks MergeCompatibility on lists of probed MediaInfo records built from one reference clip.
 * clip() gives the baseline file and altered() applies named changes to it, so each row states in
 * words how the second file differs. differences() should name the mismatched properties whichever
 * file comes first. filterGraph() should fit every input to the first file's frame and audio
 * format, and the encoder and argument builders should follow the first file's codecs. The tests
 * share no state; each one builds fresh MediaInfo values.
 */
#include "core/ffmpeg/MergeCompatibility.h"
#include "models/MediaInfo.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// 1280x720 H.264 at 25 fps with 44.1 kHz stereo AAC, 2 s.
MediaInfo clip()
{
    const VideoStreamInfo video{.codec = QStringLiteral("h264"),
                                .width = 1280,
                                .height = 720,
                                .frameRate = 25.0,
                                .pixelFormat = QStringLiteral("yuv420p")};
    const AudioStreamInfo audio{
        .codec = QStringLiteral("aac"), .sampleRate = 44100, .channels = 2, .channelLayout = QStringLiteral("stereo")};
    // A single audio stream and a 2 s length; length alone never counts as a difference, as the
    // 'only longer' row expects.
    return MediaInfo{.filePath = QStringLiteral("/m/a.mp4"), .duration = 2s, .video = video, .audioStreams = {audio}};
}

// The second file of a pair: the first one changed as the row names it.
MediaInfo altered(const QStringList &changes)
{
    // Changes apply in list order to a fresh clip(), so a row may combine several.
    MediaInfo info = clip();
    for (const QString &change : changes) {
        if (change == "480p") {
            info.video->width = 854;
            info.video->height = 480;
        } else if (change == "ntsc") {
            // The exact NTSC rate; the graph test expects it written as the fraction 30000/1001
            // rather than a rounded decimal.
            info.video->frameRate = 30000.0 / 1001.0;
        } else if (change == "25 written apart") {
            // Only 0.004 away from 25, which the 'same rate, rounding' row expects to count as no
            // difference.
            info.video->frameRate = 25.004;
        } else if (change == "yuv444p") {
            info.video->pixelFormat = QStringLiteral("yuv444p");
        } else if (change == "hevc") {
            info.video->codec = QStringLiteral("hevc");
        } else if (change == "turned") {
            info.video->rotation = 90;
        } else if (change == "turned back") {
            // -270 degrees is the same orientation as 90, so a file turned one way and a file
            // turned the other are expected to match.
            info.video->rotation = -270;
        } else if (change == "no video") {
            info.video.reset();
        } else if (change == "no audio") {
            info.audioStreams.clear();
        } else if (change == "two tracks") {
            // Duplicates the first track, giving two audio streams; the 'a second track' row
            // expects that to be an 'audio' difference.
            info.audioStreams << info.audioStreams.first();
        } else if (change == "mp3") {
            // Audio changes touch track 0, so in a list they come before 'no audio', as in the
            // 'several' row.
            info.audioStreams[0].codec = QStringLiteral("mp3");
        } else if (change == "48k") {
            info.audioStreams[0].sampleRate = 48000;
        } else if (change == "mono") {
            info.audioStreams[0].channels = 1;
            info.audioStreams[0].channelLayout = QStringLiteral("mono");
        } else if (change == "longer") {
            info.duration = 5s;
        } else {
            // An unknown change name aborts the run rather than quietly comparing two identical
            // files.
            qFatal("unknown change %s", qPrintable(change));
        }
    }
    return info;
}

} // namespace

// When files can be joined by copying, and the encoding that joins them when not.
class TestMergeCompatibility : public QObject {
    Q_OBJECT
private slots:
    void differences_data();
    void differences();
    void aLaterFileIsComparedWithTheFirstToo();
    void filterGraphFitsEveryFileToTheFirst();
    void filterGraphMakesUpMissingStreams();
    void onlyPlainProbeValuesReachTheGraph();
    void encoderFollowsTheFirstFile_data();
    void encoderFollowsTheFirstFile();
    void argumentsMapOnlyTheFirstFilesStreams();
};

// Each row lists the changes made to the second file and the difference keys expected back.
void TestMergeCompatibility::differences_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("identical") << QStringList() << QStringList();
    QTest::newRow("only longer") << QStringList{"longer"} << QStringList();
    QTest::newRow("frame size") << QStringList{"480p"} << QStringList{"resolution"};
    QTest::newRow("frame rate") << QStringList{"ntsc"} << QStringList{"frameRate"};
    QTest::newRow("same rate, rounding") << QStringList{"25 written apart"} << QStringList();
    QTest::newRow("pixel format") << QStringList{"yuv444p"} << QStringList{"pixelFormat"};
    QTest::newRow("video codec") << QStringList{"hevc"} << QStringList{"videoCodec"};
    QTest::newRow("quarter turn") << QStringList{"turned"} << QStringList{"rotation"};
    QTest::newRow("no video") << QStringList{"no video"} << QStringList{"video"};
    QTest::newRow("no audio") << QStringList{"no audio"} << QStringList{"audio"};
    QTest::newRow("a second track") << QStringList{"two tracks"} << QStringList{"audio"};
    QTest::newRow("audio codec") << QStringList{"mp3"} << QStringList{"audioCodec"};
    QTest::newRow("sample rate") << QStringList{"48k"} << QStringList{"sampleRate"};
    QTest::newRow("channels") << QStringList{"mono"} << QStringList{"channels"};
    // Four changes give three keys: sampleRate is not reported once the second file has no audio
    // at all, and the keys follow a fixed order (resolution, videoCodec, audio) rather than the
    // order of the changes.
    QTest::newRow("several, in fixed order")
        << QStringList{"48k", "no audio", "480p", "hevc"} << QStringList{"resolution", "videoCodec", "audio"};
}

void TestMergeCompatibility::differences()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, expected);
    QCOMPARE(MergeCompatibility::differences({clip(), altered(changes)}), expected);
    // The comparison does not depend on which file comes first.
    QCOMPARE(MergeCompatibility::differences({altered(changes), clip()}), expected);
}

void TestMergeCompatibility::aLaterFileIsComparedWithTheFirstToo()
{
    // A mismatch in the third file is found although the first two match; a single file has
    // nothing to differ from.
    QCOMPARE(MergeCompatibility::differences({clip(), clip(), altered({"480p"})}), QStringList{"resolution"});
    QCOMPARE(MergeCompatibility::differences({clip()}), QStringList());
    // Turned a quarter both ways, the frames stand the same.
    QCOMPARE(MergeCompatibility::differences({altered({"turned"}), altered({"turned back"})}), QStringList());
}

void TestMergeCompatibility::filterGraphFitsEveryFileToTheFirst()
{
    // The second file differs in size, rate, sample rate and channels, so every normalising step
    // is visible.
    const QString graph = MergeCompatibility::filterGraph({clip(), altered({"480p", "ntsc", "48k", "mono"})});
    // Chains are ';'-separated: per input a video chain labelled v<i> and an audio chain a<i>, in
    // input order, then one concat over the labels interleaved. Video is scaled to fit inside
    // 1280x720 keeping its aspect, padded centred to exactly that size, given square pixels, then
    // forced to the first file's rate and pixel format; audio is resampled to 44100 and set to
    // stereo. The first file gets the same chain although it already matches.
    QCOMPARE(graph.split(';'),
             QStringList({"[0:v:0]scale=1280:720:force_original_aspect_ratio=decrease,pad=1280:720:(ow-iw)/2:(oh-ih)/2,"
                          "setsar=1,fps=25,format=yuv420p[v0]",
                          "[0:a:0]aresample=44100,aformat=channel_layouts=stereo[a0]",
                          "[1:v:0]scale=1280:720:force_original_aspect_ratio=decrease,pad=1280:720:(ow-iw)/2:(oh-ih)/2,"
                          "setsar=1,fps=25,format=yuv420p[v1]",
                          "[1:a:0]aresample=44100,aformat=channel_layouts=stereo[a1]",
                          "[v0][a0][v1][a1]concat=n=2:v=1:a=1[v][a]"}));
    // An NTSC first file keeps its exact rate; a turned one its upright frame.
    const QString turned = MergeCompatibility::filterGraph({altered({"ntsc", "turned"}), clip()});
    // Rotation 90 swaps the target to 720 wide by 1280 high.
    QVERIFY2(turned.contains("scale=720:1280:"), qPrintable(turned));
    QVERIFY2(turned.contains("fps=30000/1001,"), qPrintable(turned));
}

void TestMergeCompatibility::filterGraphMakesUpMissingStreams()
{
    MediaInfo silent = altered({"no audio", "480p"});
    silent.duration = 1500ms;
    MediaInfo still = altered({"no video"});
    still.duration = 3s;
    const QStringList chains = MergeCompatibility::filterGraph({clip(), silent, still}).split(';');
    // Chain 3 is the audio of the second input, which has none: silence in the first file's rate
    // and layout, trimmed to that file's own 1.5 s.
    QCOMPARE(chains.value(3), QStringLiteral("anullsrc=r=44100:cl=stereo,atrim=duration=1.500000[a1]"));
    // Chain 4 is the video of the third input, which has none: a black source at the first file's
    // size and rate, lasting that file's 3 s.
    QCOMPARE(chains.value(4), QStringLiteral("color=c=black:s=1280x720:r=25:d=3.000000,setsar=1,format=yuv420p[v2]"));
    // Made-up streams keep the concat even, so every input gives both a v and an a label.
    QCOMPARE(chains.value(6), QStringLiteral("[v0][a0][v1][a1][v2][a2]concat=n=3:v=1:a=1[v][a]"));
    // Without audio in the first file, the result has none.
    QCOMPARE(MergeCompatibility::filterGraph({silent, clip()}).split(';').last(),
             QStringLiteral("[v0][v1]concat=n=2:v=1:a=0[v]"));
    // With no video in the first file the concat carries audio only and outputs just [a].
    QCOMPARE(MergeCompatibility::filterGraph({still, clip()}).split(';').last(),
             QStringLiteral("[a0][a1]concat=n=2:v=0:a=1[a]"));
}

void TestMergeCompatibility::onlyPlainProbeValuesReachTheGraph()
{
    // Both probe strings carry ';', '[' and ':' that would add chains or options if copied into
    // the graph.
    MediaInfo hostile = clip();
    hostile.video->pixelFormat = QStringLiteral("yuv420p[x];movie=/etc/passwd");
    hostile.audioStreams[0].channelLayout = QStringLiteral("stereo:x;amovie=/etc/passwd");
    const QString graph = MergeCompatibility::filterGraph({hostile, clip()});
    QVERIFY2(!graph.contains("passwd"), qPrintable(graph));
    // No format=yuv420p anywhere, so the bad value is not cut down to its valid leading part
    // either.
    QVERIFY2(!graph.contains("format=yuv420p"), qPrintable(graph));
    // The layout falls back to what the channel count tells.
    QVERIFY2(graph.contains("aformat=channel_layouts=stereo["), qPrintable(graph));
}

void TestMergeCompatibility::encoderFollowsTheFirstFile_data()
{
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<QString>("audioCodec");
    QTest::addColumn<QStringList>("video");
    QTest::addColumn<QStringList>("audio");
    // H.264 at CRF 18 is the fallback for video codecs without their own mapping, as the prores,
    // mpeg2video and mjpeg rows show.
    const QStringList x264{"-c:v", "libx264", "-crf", "18", "-preset", "medium"};
    // VP9 runs in constant-quality mode, with -b:v 0 alongside the CRF.
    const QStringList vp9{"-c:v", "libvpx-vp9", "-crf", "31", "-b:v", "0", "-row-mt", "1"};
    QTest::newRow("h264 aac") << "h264"
                              << "aac" << x264 << QStringList{"-c:a", "aac"};
    QTest::newRow("hevc") << "hevc"
                          << "aac" << QStringList{"-c:v", "libx265", "-crf", "20", "-preset", "medium"}
                          << QStringList{"-c:a", "aac"};
    QTest::newRow("webm") << "vp9"
                          << "opus" << vp9 << QStringList{"-c:a", "libopus"};
    // VP8 input still gets the VP9 encoder.
    QTest::newRow("old webm") << "vp8"
                              << "vorbis" << vp9 << QStringList{"-c:a", "libvorbis"};
    // PCM is written again as the same PCM codec.
    QTest::newRow("prores pcm") << "prores"
                                << "pcm_s16le" << x264 << QStringList{"-c:a", "pcm_s16le"};
    // mp2 has no mapping of its own and falls back to aac.
    QTest::newRow("mpeg-2 mp2") << "mpeg2video"
                                << "mp2" << x264 << QStringList{"-c:a", "aac"};
    QTest::newRow("mp3") << "mjpeg"
                         << "mp3" << x264 << QStringList{"-c:a", "libmp3lame"};
}

void TestMergeCompatibility::encoderFollowsTheFirstFile()
{
    QFETCH(QString, videoCodec);
    QFETCH(QString, audioCodec);
    QFETCH(QStringList, video);
    QFETCH(QStringList, audio);
    MediaInfo first = clip();
    first.video->codec = videoCodec;
    first.audioStreams[0].codec = audioCodec;
    // Only the first file's stream records are passed; the other clip() fields stay at their
    // defaults.
    QCOMPARE(MergeCompatibility::videoEncoderArguments(*first.video), video);
    QCOMPARE(MergeCompatibility::audioEncoderArguments(first.audioStreams.first()), audio);
}

void TestMergeCompatibility::argumentsMapOnlyTheFirstFilesStreams()
{
    // The list starts with -filter_complex and the graph text (the two items mid(2) skips), then
    // each output label is mapped, followed by its encoder arguments, video first.
    const QStringList both = MergeCompatibility::reencodeArguments({clip(), altered({"480p"})});
    QCOMPARE(both.mid(2), QStringList({"-map", "[v]", "-c:v", "libx264", "-crf", "18", "-preset", "medium", "-map",
                                       "[a]", "-c:a", "aac"}));
    QCOMPARE(both.first(), QStringLiteral("-filter_complex"));
    // An audio-only first file gives no video map or encoder, even though the second file has
    // video.
    const QStringList audioOnly = MergeCompatibility::reencodeArguments({altered({"no video"}), clip()});
    QVERIFY(!audioOnly.contains("[v]") && !audioOnly.contains("-c:v"));
    const QStringList videoOnly = MergeCompatibility::reencodeArguments({altered({"no audio"}), clip()});
    QVERIFY(!videoOnly.contains("[a]") && !videoOnly.contains("-c:a"));
}

QTEST_APPLESS_MAIN(TestMergeCompatibility)
#include "tst_MergeCompatibility.moc"
