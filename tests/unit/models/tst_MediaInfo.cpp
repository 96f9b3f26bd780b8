/*
 * Unit tests for MediaInfo::fromFFprobeJson, which turns an ffprobe JSON document into a MediaInfo
 * with an optional video stream, audio and subtitle lists, format fields and tags. They also cover
 * its toJson and durationString output. fixtureJson loads stored probe output through
 * TestSupport::fixture, and withStream wraps stream objects in a minimal document. The data-driven
 * videoField rows check each parsing rule through the serialized value of one video field.
 * Malformed documents must raise FFprobeJson::FormatError with a message naming the bad field.
 */
#include "models/FFprobeJson.h"
#include "models/MediaInfo.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QtTest>

using Json = nlohmann::json;
using namespace std::chrono_literals;

namespace {

// The name is a path relative to the ffprobe fixture folder.
Json fixtureJson(const QString &name)
{
    QFile file(TestSupport::fixture(QStringLiteral("ffprobe/") + name));
    // qFatal stops the whole test binary, so a missing file can't pass itself off as a parse
    // failure.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return Json::parse(file.readAll().toStdString());
}

// A probe output holding one stream made of these fields.
MediaInfo withStream(const char *streamFields)
{
    // streamFields is spliced in raw between the brackets, so it must hold complete JSON stream
    // objects. The path only feeds filePath and fileName.
    return MediaInfo::fromFFprobeJson(Json::parse(std::string(R"({"streams":[)") + streamFields + "]}"),
                                      QStringLiteral("/m/x.mkv"));
}

// This takes ordered_json because toJson returns that type. The compact dump has no spaces, and
// the expected strings rely on that.
QString dump(const nlohmann::ordered_json &json)
{
    return QString::fromStdString(json.dump());
}

} // namespace

class TestMediaInfo : public QObject {
    Q_OBJECT
private slots:
    void sizesAsTextAndNumbers_data();
    void sizesAsTextAndNumbers();
    void mapsStreamsInOrder();
    void firstVideoStreamOnly();
    void videoField_data();
    void videoField();
    void malformed_data();
    void malformed();
    void durationString_data();
    void durationString();
    void jsonForm();
};

void TestMediaInfo::sizesAsTextAndNumbers_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("frameRate");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("sampleRate");
    // The two fixtures hold the same values, written as strings in one and as JSON numbers in the
    // other; only frame rate and rotation differ. 30000/1001 is about 29.97.
    QTest::newRow("text") << "text_fields.json" << 30000.0 / 1001.0 << -90 << 48000;
    QTest::newRow("numbers") << "numeric_fields.json" << 25.0 << 90 << 48000;
}

void TestMediaInfo::sizesAsTextAndNumbers()
{
    QFETCH(QString, fixture);
    QFETCH(double, frameRate);
    QFETCH(int, rotation);
    QFETCH(int, sampleRate);
    // The space in the path checks that fileName is taken after the last slash, giving "clip.mp4".
    const MediaInfo info = MediaInfo::fromFFprobeJson(fixtureJson(fixture), QStringLiteral("/media/a b/clip.mp4"));
    QCOMPARE(info.filePath, QStringLiteral("/media/a b/clip.mp4"));
    QCOMPARE(info.fileName, QStringLiteral("clip.mp4"));
    QCOMPARE(info.fileSize, qint64(1048576));
    QCOMPARE(info.bitrate, qint64(800000));
    // The duration of 7.5 s is held in microseconds; jsonForm shows toJson reporting it as 7500
    // ms.
    QCOMPARE(info.duration, 7500000us);
    QVERIFY(info.video);
    QCOMPARE(info.video->bitrate, qint64(1000000));
    QCOMPARE(info.video->frameRate, frameRate);
    QCOMPARE(info.video->rotation, rotation);
    // value(0) returns a default-constructed stream when the list is empty, so a missing stream
    // fails this comparison instead of crashing.
    QCOMPARE(info.audioStreams.value(0).sampleRate, sampleRate);
}

void TestMediaInfo::mapsStreamsInOrder()
{
    const MediaInfo info = MediaInfo::fromFFprobeJson(fixtureJson("text_fields.json"), QStringLiteral("clip.mp4"));
    QCOMPARE(info.formatName, QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2"));
    QCOMPARE(info.probeScore, 100);
    // Format tags become metadata as strings, numeric-looking tags included.
    QCOMPARE(info.metadata.value("title"), QStringLiteral("테스트"));
    QCOMPARE(info.metadata.value("minor_version"), QStringLiteral("512"));

    const VideoStreamInfo &video = *info.video;
    QCOMPARE(video.codec, QStringLiteral("h264"));
    QCOMPARE(video.resolution(), QStringLiteral("1920x1080"));
    QCOMPARE(video.pixelFormat, QStringLiteral("yuv420p"));
    QCOMPARE(video.profile, QStringLiteral("High"));
    QCOMPARE(video.level, 40);
    QVERIFY(!video.isHdr);

    QCOMPARE(info.audioStreams.size(), 2);
    const AudioStreamInfo &main = info.audioStreams[0];
    QCOMPARE(main.index, 1);
    QCOMPARE(main.channels, 2);
    QCOMPARE(main.channelLayout, QStringLiteral("stereo"));
    QCOMPARE(main.bitrate, qint64(128000));
    QCOMPARE(main.bitsPerSample, 0);
    QCOMPARE(main.language, QStringLiteral("kor"));
    QCOMPARE(main.title, QStringLiteral("주 음성"));
    QVERIFY(main.isDefault);
    const AudioStreamInfo &second = info.audioStreams[1];
    QCOMPARE(second.index, 2);
    // Unparseable numeric text decays to zero rather than failing, unlike the wrong JSON kinds in
    // malformed.
    QCOMPARE(second.sampleRate, 0); // "not a rate"
    QCOMPARE(second.bitrate, qint64(0)); // "N/A"
    QCOMPARE(second.codecLongName, QString());
    // language is optional and stays absent when nothing supplies it, instead of becoming an empty
    // string.
    QCOMPARE(second.language, std::nullopt);
    QVERIFY(!second.isDefault);

    QCOMPARE(info.subtitleStreams.size(), 1); // the data stream is ignored
    const SubtitleStreamInfo &subtitle = info.subtitleStreams[0];
    QCOMPARE(subtitle.index, 4);
    QCOMPARE(subtitle.codec, QStringLiteral("subrip"));
    QVERIFY(subtitle.isForced);
    QVERIFY(!subtitle.isDefault);
    QVERIFY(info.hasAudio());
}

void TestMediaInfo::firstVideoStreamOnly()
{
    const MediaInfo info = MediaInfo::fromFFprobeJson(fixtureJson("no_duration.json"), QStringLiteral("still.jpg"));
    QCOMPARE(info.video->codec, QStringLiteral("mjpeg"));
    // A zero denominator yields a rate of 0 rather than a division by zero.
    QCOMPARE(info.video->frameRate, 0.0); // "0/0"
    QCOMPARE(info.duration, 0us);
    QCOMPARE(info.durationString(), QStringLiteral("00:00"));
    QCOMPARE(info.fileSize, qint64(0));
    QCOMPARE(info.probeScore, std::nullopt);
    QCOMPARE(info.formatLongName, QString());
    QVERIFY(!info.hasAudio());
    QCOMPARE(info.toString(), QStringLiteral("MediaInfo(file: still.jpg, duration: 00:00, video: 640x480, audio: 0 streams)"));

    // An empty object is an acceptable probe result: every field keeps its default and video stays
    // empty.
    const MediaInfo empty = MediaInfo::fromFFprobeJson(Json::object(), QStringLiteral("/x/empty.bin"));
    QCOMPARE(empty.video, std::nullopt);
    QCOMPARE(empty.toString(), QStringLiteral("MediaInfo(file: empty.bin, duration: 00:00, video: none, audio: 0 streams)"));
}

// One field of the video stream, read from a stream made of `fields`, as its JSON form shows it.
void TestMediaInfo::videoField_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Each row names one key of VideoStreamInfo::toJson and the compact dump expected for it.
    // Values are compared as JSON text, so a rate of 25 shows as "25.0" because frame_rate is a
    // double.
    const auto row = [](const char *name, const char *fields, const char *key, const char *expected) {
        QTest::newRow(name) << QString::fromUtf8(fields) << QString::fromUtf8(key) << QString::fromUtf8(expected);
    };
    // 30000 divided by 1001 dumps as 29.97002997002997 at double precision.
    row("rate ntsc", R"("r_frame_rate":"30000/1001")", "frame_rate", "29.97002997002997");
    row("rate zero over zero", R"("r_frame_rate":"0/0")", "frame_rate", "0.0");
    row("rate number", R"("r_frame_rate":25)", "frame_rate", "25.0");
    row("rate real number", R"("r_frame_rate":23.976)", "frame_rate", "23.976");
    row("rate plain text", R"("r_frame_rate":"50")", "frame_rate", "50.0");
    row("rate text not a number", R"("r_frame_rate":"abc")", "frame_rate", "0.0");
    // A non-numeric numerator gives 0, but a non-numeric denominator counts as 1, so "30/x" gives
    // 30. A negative denominator gives 0.
    row("rate bad numerator", R"("r_frame_rate":"x/2")", "frame_rate", "0.0");
    row("rate bad denominator counts as 1", R"("r_frame_rate":"30/x")", "frame_rate", "30.0");
    row("rate negative denominator", R"("r_frame_rate":"30/-1")", "frame_rate", "0.0");
    row("rate average when r is absent", R"("avg_frame_rate":"24/1")", "frame_rate", "24.0");
    // r_frame_rate takes precedence, and avg_frame_rate is only consulted when it is absent.
    row("rate r wins over average", R"("r_frame_rate":"25/1","avg_frame_rate":"24/1")", "frame_rate", "25.0");
    row("rate absent", R"("width":1)", "frame_rate", "0.0");

    // Side-data rotation is negated, so -90 there becomes 90, while a rotate tag keeps its sign.
    row("rotation side data -90", R"("side_data_list":[{"rotation":-90}])", "rotation", "90");
    // -89.9 negated is 89.9, which truncates to 89 rather than rounding to 90.
    row("rotation side data truncated", R"("side_data_list":[{"rotation":-89.9}])", "rotation", "89");
    row("rotation tag keeps its sign", R"("tags":{"rotate":"-90"})", "rotation", "-90");
    row("rotation tag as number", R"("tags":{"rotate":270})", "rotation", "270");
    row("rotation tag not a number", R"("tags":{"rotate":"left"})", "rotation", "0");
    row("rotation side data wins over tag", R"("side_data_list":[{"rotation":180}],"tags":{"rotate":"90"})",
        "rotation", "180");
    // Side-data entries without a rotation key, and entries that aren't objects such as "x", are
    // skipped. When none carries a rotation, the tag is used.
    row("rotation side data without rotation falls back to tag",
        R"("side_data_list":[{"side_data_type":"Stereo 3D"}, "x"],"tags":{"rotate":"90"})", "rotation", "90");
    // Only the first entry that carries a rotation counts; later ones are ignored.
    row("rotation first entry", R"("side_data_list":[{"a":1},{"rotation":90},{"rotation":180}])", "rotation", "90");
    row("rotation nothing", R"("width":1)", "rotation", "0");

    // A PQ or HLG transfer, or BT.2020 primaries, mark a stream as HDR, matched
    // case-insensitively. A BT.2020 matrix alone does not.
    row("hdr pq", R"("color_transfer":"smpte2084")", "is_hdr", "true");
    row("hdr pq upper case", R"("color_transfer":"SMPTE2084")", "is_hdr", "true");
    row("hdr hlg", R"("color_transfer":"arib-std-b67")", "is_hdr", "true");
    row("hdr bt2020 primaries", R"("color_primaries":"bt2020")", "is_hdr", "true");
    row("hdr sdr", R"("color_transfer":"bt709","color_primaries":"bt709")", "is_hdr", "false");
    row("hdr bt2020 matrix only", R"("color_space":"bt2020nc")", "is_hdr", "false");
    row("hdr nothing", R"("width":1)", "is_hdr", "false");

    row("bitrate text", R"("bit_rate":"4000")", "bitrate", "4000");
    row("bitrate number", R"("bit_rate":4000)", "bitrate", "4000");
    // A bit rate must be integral; the text "4000.5" yields 0 rather than a rounded value.
    row("bitrate real is no integer", R"("bit_rate":"4000.5")", "bitrate", "0");
    // An absent level serializes as null, while a negative one passes through unchanged.
    row("level absent", R"("width":1)", "level", "null");
    row("level negative", R"("level":-99)", "level", "-99");
}

void TestMediaInfo::videoField()
{
    QFETCH(QString, fields);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // qPrintable's temporary byte array lives until the end of this full expression, long enough
    // for withStream to read it. codec_type "video" makes info.video present, which the
    // dereference on the next line relies on.
    const MediaInfo info = withStream(qPrintable(R"({"codec_type":"video",)" + fields + "}"));
    QCOMPARE(dump(info.video->toJson()[key.toStdString()]), expected);
}

void TestMediaInfo::malformed_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("mentions");
    // Re-dumps a fixture to text, so rows from files and inline rows share one column.
    const auto file = [](const char *name) {
        return QString::fromStdString(fixtureJson(QString::fromLatin1(name)).dump());
    };
    // A width of 1920.5 isn't an integer and must raise, unlike the unparseable text fields that
    // decay to 0.
    QTest::newRow("width 1920.5") << file("bad_width.json") << "width";
    QTest::newRow("chapter start as text") << file("bad_chapter_start.json") << "start";
    QTest::newRow("not an object") << "[1,2]" << "not an object";
    QTest::newRow("streams not a list") << R"({"streams":{}})" << "streams";
    // A stream entry of the wrong kind raises, whereas side-data entries that aren't objects are
    // skipped.
    QTest::newRow("stream not an object") << R"({"streams":[3]})" << "Stream";
    QTest::newRow("format not an object") << R"({"format":"mp4"})" << "format";
    QTest::newRow("codec name not text") << R"({"streams":[{"codec_type":"audio","codec_name":5}]})" << "codec_name";
    // Counts such as channels reject text forms, while bit rates accept them.
    QTest::newRow("channels as text") << R"({"streams":[{"codec_type":"audio","channels":"2"}]})" << "channels";
    QTest::newRow("probe score real") << R"({"format":{"probe_score":99.5}})" << "probe_score";
    QTest::newRow("chapter time base not numbers") << R"({"chapters":[{"time_base":"a/b"}]})" << "time base";
    QTest::newRow("chapter id not an integer") << R"({"chapters":[{"id":"1"}]})" << "id";
    // Side-data rotation must be a number; text there raises, even though a text rotate tag is
    // parsed.
    QTest::newRow("side data rotation as text")
        << R"({"streams":[{"codec_type":"video","side_data_list":[{"rotation":"-90"}]}]})" << "rotation";
}

void TestMediaInfo::malformed()
{
    QFETCH(QString, json);
    QFETCH(QString, mentions);
    try {
        MediaInfo::fromFFprobeJson(Json::parse(json.toStdString()), QStringLiteral("x"));
        QFAIL("malformed output was accepted");
    } catch (const FFprobeJson::FormatError &error) {
        // error.what() is passed as the failure message, so a missing mention shows the actual
        // text.
        QVERIFY2(QString::fromUtf8(error.what()).contains(mentions), error.what());
    }
}

void TestMediaInfo::durationString_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "00:00";
    // 425,999,999 µs is 425.999999 s. Seconds truncate to 425, which is 7 min 5 s, so it isn't
    // rounded up to 07:06.
    QTest::newRow("7 min 5 s") << qint64(425'999'999) << "07:05";
    // The hour field appears only from 3600 s on; below that the form is MM:SS.
    QTest::newRow("1 h 2 min 3 s") << qint64(3'723'000'000) << "01:02:03";
    QTest::newRow("just under an hour") << qint64(3'599'000'000) << "59:59";
    // 360,000 s is 100 h, and the hour field widens past two digits instead of wrapping.
    QTest::newRow("over 99 h") << qint64(360'000'000'000) << "100:00:00";
}

void TestMediaInfo::durationString()
{
    QFETCH(qint64, micros);
    QFETCH(QString, expected);
    MediaInfo info;
    info.duration = std::chrono::microseconds(micros);
    QCOMPARE(info.durationString(), expected);
}

void TestMediaInfo::jsonForm()
{
    const MediaInfo info = MediaInfo::fromFFprobeJson(fixtureJson("text_fields.json"), QStringLiteral("/m/clip.mp4"));
    const nlohmann::ordered_json json = info.toJson();
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys, (QStringList{"file_path", "file_name", "file_size", "duration_ms", "bitrate", "format_name",
                                "format_long_name", "video", "audio_streams", "subtitle_streams", "metadata",
                                "probe_score"}));
    // 7,500,000 µs divided by 1000 gives 7500 ms.
    QCOMPARE(dump(json["duration_ms"]), QStringLiteral("7500"));
    // The full video object pins its key order and shows this fixture's rotation as -90 and its
    // NTSC rate at double precision.
    QCOMPARE(dump(json["video"]),
             QStringLiteral(R"({"index":0,"codec":"h264","codec_long_name":"H.264 / AVC / MPEG-4 AVC / MPEG-4 part 10",)"
                            R"("width":1920,"height":1080,"frame_rate":29.97002997002997,"bitrate":1000000,)"
                            R"("pixel_format":"yuv420p","color_space":"bt709","color_range":"tv","profile":"High",)"
                            R"("level":40,"is_hdr":false,"rotation":-90})"));
    // For this second audio stream, the unparseable sample rate and bit rate are written as 0,
    // while bits per sample, language and title are written as null.
    QCOMPARE(dump(json["audio_streams"][1]),
             QStringLiteral(R"({"index":2,"codec":"ac3","codec_long_name":"","sample_rate":0,"channels":6,)"
                            R"("channel_layout":"","bitrate":0,"bits_per_sample":null,"language":null,"title":null,)"
                            R"("is_default":false})"));
    QCOMPARE(dump(json["subtitle_streams"]),
             QStringLiteral(R"([{"index":4,"codec":"subrip","language":"eng","title":"Signs","is_default":false,"is_forced":true}])"));

    MediaInfo bare;
    // 1999 µs truncates to 1 ms rather than rounding to 2.
    bare.duration = 1999us;
    const auto bareJson = bare.toJson();
    QCOMPARE(dump(bareJson["duration_ms"]), QStringLiteral("1")); // truncated
    QVERIFY(bareJson["video"].is_null());
    QVERIFY(bareJson["probe_score"].is_null());
    // Empty metadata and stream lists are written as {} and [], while an absent video and probe
    // score are written as null.
    QCOMPARE(dump(bareJson["metadata"]), QStringLiteral("{}"));
    QCOMPARE(dump(bareJson["audio_streams"]), QStringLiteral("[]"));
}

QTEST_GUILESS_MAIN(TestMediaInfo)
#include "tst_MediaInfo.moc"
