/*
 * Integration tests that run the real ffprobe, or tools set up with installFakeTool inside a
 * TestHome, against media files that initTestCase generates once in a temporary directory. Each
 * test checks either the MediaInfo a probe yields or the message and detail of the
 * FFprobeException it throws. One shared wrapper, initialized once, serves the tests that probe
 * real files. Tests that need a missing or scripted tool build their own wrapper instead. Two
 * coroutine helpers turn exceptions into plain values, so a blocking await can hand the test
 * something to compare.
 */
#include "core/ffmpeg/FFprobeWrapper.h"
#include "integration/ffmpeg/FakeTool.h"
#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

// The probe's failure, or an empty message when it succeeded.
struct Outcome {
    // Filled only when the probe returns; on failure it stays empty while message and detail carry
    // the exception's parts.
    std::optional<MediaInfo> info;
    QString message;
    std::optional<QString> detail;
};

// Caught inside a coroutine: a task's exception does not travel through TestSupport::await
// (QCoro's waitFor would wait for ever).
QCoro::Task<Outcome> probeOutcome(FFprobeWrapper &wrapper, QString path)
{
    // Starts with no info, an empty message and no detail, so a success fills only info and a
    // failure leaves info empty.
    Outcome outcome;
    try {
        outcome.info = co_await wrapper.probe(path);
    } catch (const FFprobeException &error) {
        outcome.message = error.message();
        outcome.detail = error.detail();
    }
    co_return outcome;
}

// The text form of initialize's failure, or an empty text.
QCoro::Task<QString> initializeError(FFprobeWrapper &wrapper)
{
    try {
        co_await wrapper.initialize();
    } catch (const FFprobeException &error) {
        // Yields the exception's full text, such as "FFprobeException: FFprobe not found", which
        // missingTool compares whole.
        co_return error.toString();
    }
    // An empty text stands for success, so a caller can compare against one expected string either
    // way.
    co_return QString();
}

// Blocks until probeOutcome finishes, so each test body reads a plain Outcome instead of handling
// the task.
Outcome probeOf(FFprobeWrapper &wrapper, const QString &path)
{
    return await(probeOutcome(wrapper, path));
}

} // namespace

class TestFFprobeWrapper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void describesRealFiles();
    void firstOfTwoVideoStreams();
    void audioAndForcedSubtitle();
    void rotatedVideo();
    void hdrVideo();
    void chapters();
    void awkwardNames_data();
    void awkwardNames();
    void missingFile();
    void missingTool();
    void notMedia();
    void ffprobeErrorText();
    void unreadableOutput_data();
    void unreadableOutput();
    void exactArguments();
    void probesRunTogether();
    void looksUpTheToolAtEveryProbeWithoutInitialize();

private:
    QString media(const QString &name) const { return _dir.filePath(name); }

    // Holds every generated file for the whole run; the other tests read, copy or probe files by
    // name from here.
    QTemporaryDir _dir;
    // Initialized once in initTestCase and reused by the real-file tests, including by three
    // probes at once in probesRunTogether.
    FFprobeWrapper _wrapper;
};

void TestFFprobeWrapper::initTestCase()
{
    QVERIFY(_dir.isValid());
    // A real ffprobe must be found here; the real-file tests depend on this shared wrapper having
    // a path.
    await(_wrapper.initialize());
    QVERIFY(_wrapper.ffprobePath());

    // Made first because rotated.mp4 is built from it and awkwardNames and exactArguments copy it.
    // Audio is left on, so describesRealFiles expects one aac stream.
    TestMedia::make(media("plain.mp4"), {.seconds = 2.0, .width = 320, .height = 240});

    TestMedia::makeTwoVideoStreams(media("two-videos.mkv"));

    TestMedia::makeForcedSubtitle(media("subtitled.mkv"));

    // A display matrix of -90 degrees, written by the muxer from the legacy tag.
    TestMedia::makeRotated(media("plain.mp4"), media("rotated.mp4"));

    // Video only, tagged with the smpte2084 transfer and bt2020 colour; hdrVideo expects isHdr
    // from these tags and colorSpace "bt2020nc". Its size is the default, which probesRunTogether
    // expects as 160x120.
    TestMedia::make(media("hdr.mp4"), {.audio = false,
                                       .extraOutputArgs = {"-color_trc", "smpte2084", "-color_primaries", "bt2020",
                                                           "-colorspace", "bt2020nc"}});

    TestMedia::makeChaptered(media("chapters.mkv"));

    // Plain text, so ffprobe itself reports why it cannot read the file.
    TestSupport::writeFile(media("notes.txt"), "this is not a media file\n");
}

void TestFFprobeWrapper::describesRealFiles()
{
    const MediaInfo info = await(_wrapper.probe(media("plain.mp4")));
    QCOMPARE(info.filePath, media("plain.mp4"));
    QCOMPARE(info.fileName, QStringLiteral("plain.mp4"));
    QCOMPARE(info.fileSize, QFileInfo(media("plain.mp4")).size());
    // Allows 100 ms either way around the requested 2.0 seconds, while the text form must still
    // read "00:02".
    QVERIFY2(info.duration >= 1900ms && info.duration <= 2100ms, qPrintable(info.durationString()));
    QCOMPARE(info.durationString(), QStringLiteral("00:02"));
    QVERIFY(info.bitrate > 0);
    QVERIFY(info.formatName.contains(QStringLiteral("mp4")));
    QCOMPARE(info.probeScore, 100);
    QCOMPARE(info.video->codec, QStringLiteral("h264"));
    QCOMPARE(info.video->resolution(), QStringLiteral("320x240"));
    QCOMPARE(info.video->frameRate, 25.0);
    QCOMPARE(info.video->pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(info.video->rotation, 0);
    QVERIFY(!info.video->isHdr);
    QCOMPARE(info.audioStreams.size(), 1);
    QCOMPARE(info.audioStreams[0].codec, QStringLiteral("aac"));
    QCOMPARE(info.audioStreams[0].sampleRate, 44100);
    QVERIFY(info.subtitleStreams.isEmpty());
}

void TestFFprobeWrapper::firstOfTwoVideoStreams()
{
    const MediaInfo info = await(_wrapper.probe(media("two-videos.mkv")));
    // Of two video streams, the one at index 0 is chosen, and its 160x120 size proves it.
    QCOMPARE(info.video->index, 0);
    QCOMPARE(info.video->resolution(), QStringLiteral("160x120"));
    QVERIFY(!info.hasAudio());
}

void TestFFprobeWrapper::audioAndForcedSubtitle()
{
    const MediaInfo info = await(_wrapper.probe(media("subtitled.mkv")));
    QCOMPARE(info.audioStreams.size(), 1);
    const AudioStreamInfo &audio = info.audioStreams[0];
    // Indices follow container order: video 0, audio 1, subtitle 2.
    QCOMPARE(audio.index, 1);
    QCOMPARE(audio.sampleRate, 48000);
    QCOMPARE(audio.channels, 2);
    QCOMPARE(audio.channelLayout, QStringLiteral("stereo"));
    QCOMPARE(audio.language, QStringLiteral("eng"));
    QVERIFY(audio.isDefault);
    QCOMPARE(info.subtitleStreams.size(), 1);
    const SubtitleStreamInfo &subtitle = info.subtitleStreams[0];
    QCOMPARE(subtitle.index, 2);
    QCOMPARE(subtitle.codec, QStringLiteral("subrip"));
    QCOMPARE(subtitle.language, QStringLiteral("kor"));
    QCOMPARE(subtitle.title, QStringLiteral("강제 자막"));
    QVERIFY(subtitle.isForced);
    QVERIFY(!subtitle.isDefault);
}

void TestFFprobeWrapper::rotatedVideo()
{
    const MediaInfo info = await(_wrapper.probe(media("rotated.mp4")));
    QCOMPARE(info.video->rotation, 90);
    QCOMPARE(info.video->resolution(), QStringLiteral("320x240")); // the stored size, not the displayed one
}

void TestFFprobeWrapper::hdrVideo()
{
    const MediaInfo info = await(_wrapper.probe(media("hdr.mp4")));
    QVERIFY(info.video->isHdr);
    QCOMPARE(info.video->colorSpace, QStringLiteral("bt2020nc"));
}

void TestFFprobeWrapper::chapters()
{
    const MediaInfo info = await(_wrapper.probe(media("chapters.mkv")));
    QCOMPARE(info.metadata.value("title"), QStringLiteral("Chaptered"));
    QVERIFY(info.video);
}

void TestFFprobeWrapper::awkwardNames_data()
{
    QTest::addColumn<QString>("name");
    // The rows cover quoting and non-ASCII text in an argument, a name that looks like an option,
    // and a name with a protocol-style prefix.
    QTest::newRow("spaces, quotes and Hangul") << R"(my "best" clip's 영상 1.mp4)";
    QTest::newRow("leading dash") << "-report.mp4";
    QTest::newRow("looks like a protocol") << "concat:plain.mp4";
}

// Each name is probed relative to the working directory, as a file and nothing else.
void TestFFprobeWrapper::awkwardNames()
{
    QFETCH(QString, name);
    // The copy fails if the name already exists, so each row needs a distinct name.
    QVERIFY(QFile::copy(media("plain.mp4"), media(name)));
    const QString previous = QDir::currentPath();
    // Switching directory lets the bare relative name reach the wrapper; the old directory is
    // restored before any check can end the test early.
    QDir::setCurrent(_dir.path());
    const Outcome outcome = probeOf(_wrapper, name);
    QDir::setCurrent(previous);
    QVERIFY2(outcome.info, qPrintable(outcome.message + QLatin1Char(' ') + outcome.detail.value_or(QString())));
    // filePath and fileName both keep the name exactly as it was passed, not an absolute path.
    QCOMPARE(outcome.info->filePath, name);
    QCOMPARE(outcome.info->fileName, name);
    QCOMPARE(outcome.info->video->resolution(), QStringLiteral("320x240"));
    QVERIFY(!QFile::exists(_dir.filePath("report.mp4")));
}

void TestFFprobeWrapper::missingFile()
{
    const Outcome outcome = probeOf(_wrapper, media("nowhere.mp4"));
    QCOMPARE(outcome.message, QStringLiteral("File not found"));
    QCOMPARE(outcome.detail, media("nowhere.mp4"));
    // toString joins the class name, the message and, after a newline, the detail.
    QCOMPARE(FFprobeException("File not found", media("x")).toString(),
             QStringLiteral("FFprobeException: File not found\n") + media("x"));
}

void TestFFprobeWrapper::missingTool()
{
    TestHome home;
    // A fresh wrapper in this home cannot locate ffprobe, so both initialize and probe see it as
    // missing.
    home.hideSystemTools();
    FFprobeWrapper wrapper;
    QCOMPARE(await(initializeError(wrapper)), QStringLiteral("FFprobeException: FFprobe not found"));
    QCOMPARE(wrapper.ffprobePath(), std::nullopt);
    // The file is checked first.
    QCOMPARE(probeOf(wrapper, media("nowhere.mp4")).message, QStringLiteral("File not found"));
    // With an existing file the tool lookup is what fails, and that exception carries no detail.
    const Outcome outcome = probeOf(wrapper, media("plain.mp4"));
    QCOMPARE(outcome.message, QStringLiteral("FFprobe not found"));
    QCOMPARE(outcome.detail, std::nullopt);
}

// ffprobe prints its errors (and nothing else), so a file it cannot read says why.
void TestFFprobeWrapper::notMedia()
{
    const Outcome outcome = probeOf(_wrapper, media("notes.txt"));
    QCOMPARE(outcome.message, QStringLiteral("Failed to probe file"));
    QVERIFY2(outcome.detail && outcome.detail->endsWith(QStringLiteral("notes.txt: Invalid data found when processing input")),
             qPrintable(outcome.detail.value_or("none")));
}

void TestFFprobeWrapper::ffprobeErrorText()
{
    TestHome home;
    installFakeTool("ffmpeg", {"exit", "0"});
    // The scripted ffprobe prints one line and exits 1. The detail comes back as that line without
    // its trailing newline.
    installFakeTool("ffprobe", {"errs", "moov atom not found\n", "exit", "1"});
    FFprobeWrapper wrapper;
    const Outcome outcome = probeOf(wrapper, media("plain.mp4"));
    QCOMPARE(outcome.message, QStringLiteral("Failed to probe file"));
    QCOMPARE(outcome.detail, QStringLiteral("moov atom not found"));
}

void TestFFprobeWrapper::unreadableOutput_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("detailMentions");
    // Three ways the output can be unreadable: not JSON, JSON that is not an object, and an object
    // whose width is not an integer. The detail must name each problem.
    QTest::newRow("not json") << "Input #0, mov" << "parse error";
    QTest::newRow("a list") << "[]" << "not an object";
    QTest::newRow("non-integer width")
        << R"({"streams":[{"codec_type":"video","width":1920.5}]})" << "width";
}

void TestFFprobeWrapper::unreadableOutput()
{
    QFETCH(QString, output);
    QFETCH(QString, detailMentions);
    TestHome home;
    installFakeTool("ffmpeg", {"exit", "0"});
    installFakeTool("ffprobe", {"outs", output});
    FFprobeWrapper wrapper;
    const Outcome outcome = probeOf(wrapper, media("plain.mp4"));
    QCOMPARE(outcome.message, QStringLiteral("Failed to parse FFprobe output"));
    QVERIFY2(outcome.detail && outcome.detail->contains(detailMentions), qPrintable(outcome.detail.value_or("none")));
}

void TestFFprobeWrapper::exactArguments()
{
    TestHome home;
    const QString record = home.path() + QStringLiteral("/args");
    installFakeTool("ffmpeg", {"exit", "0"});
    installFakeTool("ffprobe", {"outs", "{}", "args", record}, true);
    FFprobeWrapper wrapper;
    await(wrapper.initialize());
    // The path found lies under the test home, so the recorded arguments come from the scripted
    // tool.
    QVERIFY(wrapper.ffprobePath()->startsWith(home.path()));

    QVERIFY(QFile::copy(media("plain.mp4"), media("-x.mp4")));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(_dir.path());
    const Outcome outcome = probeOf(wrapper, "-x.mp4");
    QDir::setCurrent(previous);
    QVERIFY(outcome.info);
    QCOMPARE(outcome.info->filePath, QStringLiteral("-x.mp4"));

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each recorded argument ends in a NUL, so splitting leaves one empty element at the end.
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
    arguments.removeLast(); // after the last terminator
    // The relative "-x.mp4" is passed as an absolute path, so it reaches ffprobe as a file, not as
    // an option. Errors only, JSON, and the format, streams and chapters sections come before it.
    QCOMPARE(arguments, (QStringList{"-v", "error", "-print_format", "json", "-show_format", "-show_streams",
                                     "-show_chapters", QDir(_dir.path()).absoluteFilePath("-x.mp4")}));
}

void TestFFprobeWrapper::probesRunTogether()
{
    // All three probes are started before any is awaited, so the shared wrapper runs them
    // together; results are read in start order.
    std::vector<QCoro::Task<MediaInfo>> probes;
    probes.push_back(_wrapper.probe(media("plain.mp4")));
    probes.push_back(_wrapper.probe(media("two-videos.mkv")));
    probes.push_back(_wrapper.probe(media("hdr.mp4")));
    QStringList resolutions;
    for (auto &probe : probes)
        resolutions << await(std::move(probe)).video->resolution();
    QCOMPARE(resolutions, (QStringList{"320x240", "160x120", "160x120"}));
}

// Each probe asks the tool locator again; its cached answer must survive being handed out.
void TestFFprobeWrapper::looksUpTheToolAtEveryProbeWithoutInitialize()
{
    TestHome home;
    FFprobeWrapper wrapper;
    // Without initialize no path is cached yet, so each probe must look the tool up itself.
    QCOMPARE(wrapper.ffprobePath(), std::nullopt);
    // Several probes in a row catch a located path that works only the first time it is used.
    for (int i = 0; i < 4; ++i) {
        const Outcome outcome = probeOf(wrapper, media("plain.mp4"));
        QVERIFY2(outcome.info, qPrintable(QStringLiteral("probe %1: %2 %3").arg(i).arg(outcome.message,
                                                                                  outcome.detail.value_or(""))));
    }
}

// Runs on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFFprobeWrapper)
#include "tst_FFprobeWrapper.moc"
