/*
 * Checks the JSON form of conversion records: ConvertSettings with its video, audio and resolution
 * parts, MediaInfo, and ConvertTask. Inputs are every ConvertPreset, four hand-built settings,
 * hand-built media info, and a clip made with ffmpeg and probed once in initTestCase. Each input
 * is written with toJson and read with fromJson, both directly and after a trip through text. The
 * result is compared field by field and by the text of the rewritten document. The malformed rows
 * instead edit one spot of a valid task document and expect a JsonFormatException whose message
 * names the way to the fault.
 */
#include "models/ConvertTask.h"
#include "models/JsonFormatException.h"
#include "models/MediaInfo.h"
#include "services/ConvertPreset.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

QString dump(const Json &json)
{
    // Json is ordered_json, which keeps insertion order, so equal dumps also mean toJson wrote the
    // keys in the same order.
    return QString::fromStdString(json.dump());
}

// Through text as well: what a queue file holds is the dumped document, read back by the parser.
Json reparsed(const Json &json)
{
    // Parsing back into ordered_json keeps the text's key order. A reparsed document therefore
    // dumps the same unless parsing changed a value, for instance turning a real into an integer.
    return Json::parse(json.dump());
}

// Settings built by hand, for what the presets leave out.
QList<std::pair<QString, ConvertSettings>> handMadeSettings()
{
    // Exactly four entries; settingsRoundTrip_data counts them together with the seven presets.
    QList<std::pair<QString, ConvertSettings>> list;

    ConvertSettings everything;
    everything.outputFormat = ContainerFormat::mkv;
    VideoSettings video;
    video.codec = VideoCodec::h265;
    video.qualityMode = QualityMode::bitrate;
    // A crf of zero, the bottom of its range, is set beside a bitrate so that both must survive
    // together.
    video.crf = 0;
    video.bitrate = 4'500'000;
    video.resolution = Resolution{1920, 1080};
    // 30000/1001 is not a finite binary fraction, so reading it back equal needs the real to be
    // written with full precision.
    video.frameRate = 30000.0 / 1001.0;
    video.preset = EncodingPreset::veryslow;
    video.hwAccel = HardwareAccel::nvenc;
    video.twoPass = true;
    video.fastStart = false;
    video.rotate = RotateAngle::cw90;
    video.flip = FlipDirection::both;
    everything.videoSettings = video;
    everything.audioSettings.codec = AudioCodec::opus;
    everything.audioSettings.bitrate = 96'000;
    everything.audioSettings.sampleRate = 48'000;
    everything.audioSettings.channels = 6;
    everything.audioSettings.normalize = true;
    everything.audioSettings.targetLufs = -14.5;
    everything.audioSettings.streamIndex = 2;
    everything.startTime = 1500ms;
    everything.endTime = 62s;
    // Quotes, a newline and an empty key exercise escaping of both keys and values in the metadata
    // object.
    everything.metadata =
        QMap<QString, QString>{{"title", "여행 \"2024\""}, {"comment", "line 1\nline 2"}, {"", "empty key"}};
    list.append({QStringLiteral("every optional field present"), everything});

    ConvertSettings targetSize;
    targetSize.outputFormat = ContainerFormat::webm;
    VideoSettings sized;
    sized.codec = VideoCodec::av1;
    sized.qualityMode = QualityMode::targetSize;
    sized.targetSizeMb = 25.5;
    sized.resolution = Resolution::fromPreset(ResolutionPreset::uhd4k);
    sized.frameRate = 30.0; // a whole real is written "30.0" and stays a real
    sized.hwAccel = HardwareAccel::qsv;
    targetSize.videoSettings = sized;
    targetSize.audioSettings.codec = AudioCodec::vorbis;
    targetSize.audioSettings.removeAudio = true;
    // Present but empty, while the absent entry below leaves metadata unset; the two forms must
    // not read back as one another.
    targetSize.metadata = QMap<QString, QString>{};
    list.append({QStringLiteral("target size, hardware, empty metadata"), targetSize});

    ConvertSettings absent; // every optional field absent, video included
    absent.outputFormat = ContainerFormat::wav;
    // Leaves no video settings, the audio-only case; settingsRoundTrip skips its VideoSettings
    // check for this entry.
    absent.videoSettings.reset();
    absent.audioSettings.codec = AudioCodec::wav;
    absent.audioSettings.bitrate = 0;
    absent.audioSettings.copyStream = true;
    list.append({QStringLiteral("optional fields absent, no video"), absent});

    ConvertSettings videotoolbox;
    videotoolbox.outputFormat = ContainerFormat::mov;
    videotoolbox.videoSettings =
        VideoSettings::standard().copyWith({.codec = VideoCodec::prores, .hwAccel = HardwareAccel::videotoolbox});
    videotoolbox.videoSettings->copyStream = true;
    // A start of zero is set rather than left empty, so a zero must not come back as an absent
    // start time.
    videotoolbox.startTime = 0us;
    list.append({QStringLiteral("stream copy, start at zero"), videotoolbox});
    return list;
}

QList<std::pair<QString, ConvertSettings>> allSettings()
{
    QList<std::pair<QString, ConvertSettings>> list;
    // Rows are named "preset " plus the enum name. A new ConvertPreset therefore adds a row by
    // itself, but it also breaks the count checked in settingsRoundTrip_data.
    for (ConvertPreset preset : enumValues<ConvertPreset>())
        list.append({QStringLiteral("preset ") + enumName(preset), toSettings(preset)});
    return list + handMadeSettings();
}

// Media information as the probe of a small file gives it, written by hand.
MediaInfo handMadeMediaInfo()
{
    // The duration of 7500 ms is a whole number of milliseconds, so tasks built from this info
    // compare equal after a round trip.
    MediaInfo info;
    info.filePath = QStringLiteral("/media/in/clip.mov");
    info.fileName = QStringLiteral("clip.mov");
    info.fileSize = 1'048'576;
    info.duration = 7500ms;
    info.bitrate = 800'000;
    info.formatName = QStringLiteral("mov,mp4,m4a,3gp,3g2,mj2");
    info.formatLongName = QStringLiteral("QuickTime / MOV");
    VideoStreamInfo video;
    video.codec = QStringLiteral("h264");
    video.width = 1920;
    video.height = 1080;
    video.frameRate = 25.0;
    video.pixelFormat = QStringLiteral("yuv420p");
    video.level = 40;
    info.video = video;
    AudioStreamInfo audio;
    audio.index = 1;
    audio.codec = QStringLiteral("aac");
    audio.sampleRate = 48'000;
    audio.channels = 2;
    audio.language = QStringLiteral("kor");
    audio.isDefault = true;
    info.audioStreams << audio;
    SubtitleStreamInfo subtitle;
    subtitle.index = 2;
    subtitle.codec = QStringLiteral("mov_text");
    info.subtitleStreams << subtitle;
    info.metadata.insert(QStringLiteral("title"), QStringLiteral("Clip"));
    info.probeScore = 100;
    return info;
}

// Every field of the two tasks, one by one (ConvertTask has no ==).
void compareTasks(const ConvertTask &actual, const ConvertTask &expected)
{
    QCOMPARE(actual.id(), expected.id());
    QCOMPARE(actual.inputPath(), expected.inputPath());
    QCOMPARE(actual.outputPath(), expected.outputPath());
    QCOMPARE(actual.settings(), expected.settings());
    QCOMPARE(actual.mediaInfo(), expected.mediaInfo());
    QCOMPARE(actual.status(), expected.status());
    QCOMPARE(actual.progress(), expected.progress());
    QCOMPARE(actual.eta(), expected.eta());
    QCOMPARE(actual.errorMessage(), expected.errorMessage());
    // Date-times are checked with QVERIFY on ==, so a failure here reports the expression but not
    // the two values.
    QVERIFY(actual.createdAt() == expected.createdAt());
    QVERIFY(actual.startedAt() == expected.startedAt());
    QVERIFY(actual.completedAt() == expected.completedAt());
    QCOMPARE(actual.overwrite(), expected.overwrite());
}

// The message of the JsonFormatException `read` throws; fails the test when it throws nothing or
// something else.
template<typename Read>
std::optional<QString> formatFailure(Read read)
{
    // Every failure path returns nullopt, which makes the caller's QVERIFY fail. The qWarning
    // records which way it failed: another exception type or no exception at all.
    try {
        read();
    } catch (const JsonFormatException &error) {
        return error.message();
    } catch (const std::exception &error) {
        qWarning("not a JsonFormatException: %s", error.what());
        return std::nullopt;
    }
    qWarning("nothing thrown");
    return std::nullopt;
}

} // namespace

// initTestCase makes one clip inside _dir and probes it into _probed. The later slots read _probed
// without running ffprobe again, so they depend on initTestCase having passed.
class TestConvertRecordsJson : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void resolutionRoundTrip();
    void taskRoundTrip_data();
    void taskRoundTrip();
    void completedTaskKeepsMicroseconds();
    void overwriteIsWrittenLastAndMayBeAbsent();
    void probedMediaInfoRoundTrip();
    void fixtureMediaInfoRoundTrip();
    void truncatedDurationsComeBackInWholeMilliseconds();
    void unknownKeysAreIgnored();
    void malformed_data();
    void malformed();

private:
    // Files made here sit in a temporary directory that QTemporaryDir removes when the test object
    // is destroyed.
    QString media(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
    MediaInfo _probed;
};

void TestConvertRecordsJson::initTestCase()
{
    // A failed initTestCase makes Qt Test skip every test function, so nothing runs with an
    // unprobed _probed.
    QVERIFY(_dir.isValid());
    // Video, two audio streams (one tagged), a forced subtitle and container tags.
    TestSupport::writeFile(media("forced.srt"), "1\n00:00:00,000 --> 00:00:00,900\n안녕\n");
    // Inputs 0 to 3 are mapped in order: the test video, a 48 kHz tone, a 44.1 kHz tone given one
    // channel by -ac:a:1, and the subtitle. The dispositions and per-stream tags supply the
    // languages, title, channel count and forced flag that probedMediaInfoRoundTrip reads back.
    TestMedia::ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i",
                       "sine=frequency=440:sample_rate=48000:duration=1", "-f", "lavfi", "-i",
                       "sine=frequency=220:sample_rate=44100:duration=1", "-i", media("forced.srt"), "-map", "0",
                       "-map", "1", "-map", "2", "-map", "3", "-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac",
                       "-ac:a:1", "1", "-c:s", "srt", "-disposition:a:0", "default", "-disposition:s:0", "forced",
                       "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "title=해설", "-metadata:s:s:0",
                       "language=kor", "-metadata", "title=Round trip", "-metadata", "comment=a \"quoted\" comment",
                       media("probed clip.mkv")});
    const QByteArray probe = TestMedia::probeJson(media("probed clip.mkv"));
    QVERIFY(!probe.isEmpty());
    _probed = MediaInfo::fromFFprobeJson(nlohmann::json::parse(probe.toStdString()), media("probed clip.mkv"));
    // These checks confirm ffmpeg produced the shape the later slots assume. A different ffmpeg
    // build then fails here rather than inside a round trip.
    QVERIFY(_probed.video);
    QCOMPARE(_probed.audioStreams.size(), qsizetype(2));
    QCOMPARE(_probed.subtitleStreams.size(), qsizetype(1));
    QVERIFY(_probed.subtitleStreams[0].isForced);
    QCOMPARE(_probed.metadata.value("title"), QStringLiteral("Round trip"));
}

void TestConvertRecordsJson::settingsRoundTrip_data()
{
    // Rows carry only an index into allSettings, which settingsRoundTrip rebuilds. The list must
    // therefore come out in the same order on every call.
    QTest::addColumn<int>("row");
    const auto settings = allSettings();
    // Seven presets plus four hand-made entries.
    QCOMPARE(settings.size(), qsizetype(7 + 4));
    for (int i = 0; i < settings.size(); ++i)
        QTest::newRow(qPrintable(settings[i].first)) << i;
}

void TestConvertRecordsJson::settingsRoundTrip()
{
    QFETCH(int, row);
    const ConvertSettings settings = allSettings().at(row).second;
    const Json json = settings.toJson();

    // Three checks follow: equality of the read settings, equal text when they are written again,
    // and the same after reparsing the text.
    const ConvertSettings read = ConvertSettings::fromJson(json);
    QCOMPARE(read, settings); // every time is a whole number of milliseconds, so nothing is lost
    QCOMPARE(dump(read.toJson()), dump(json));
    QCOMPARE(dump(ConvertSettings::fromJson(reparsed(json)).toJson()), dump(json));

    // The parts on their own.
    QCOMPARE(AudioSettings::fromJson(json["audio_settings"]), settings.audioSettings);
    // Skipped for the audio-only entry, whose videoSettings is empty.
    if (settings.videoSettings)
        QCOMPARE(VideoSettings::fromJson(reparsed(json["video_settings"])), *settings.videoSettings);
}

void TestConvertRecordsJson::resolutionRoundTrip()
{
    // Each preset's resolution must survive a trip through text.
    for (ResolutionPreset preset : enumValues<ResolutionPreset>()) {
        const Resolution resolution = Resolution::fromPreset(preset);
        QCOMPARE(Resolution::fromJson(reparsed(resolution.toJson())), resolution);
    }
    // A negative width is read as given, not refused or clamped.
    QCOMPARE(Resolution::fromJson(Json::parse(R"({"width":-2,"height":720})")), (Resolution{-2, 720}));
}

void TestConvertRecordsJson::taskRoundTrip_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("settingsRow");
    // Each state with other settings.
    int row = 0;
    // row * 3 modulo the 11 settings gives rows 0, 3, 6, 9, 1, 4 and 7, so each state meets
    // different settings.
    for (const char *state :
         {"pending", "queued", "running with eta", "paused", "failed with message", "cancelled", "completed"})
        QTest::newRow(state) << QString::fromLatin1(state) << int(row++ * 3 % allSettings().size());
}

void TestConvertRecordsJson::taskRoundTrip()
{
    QFETCH(QString, state);
    QFETCH(int, settingsRow);
    const auto task = ConvertTask::create(QStringLiteral("/media/in/clip.mov"), handMadeMediaInfo(),
                                          QStringLiteral("/media/out/클립.mp4"), allSettings().at(settingsRow).second);
    if (state == "queued")
        task->markQueued();
    // States are reached through the task's own transitions rather than set directly. Every state
    // past queued first starts and records 2345 ms of eta at progress 0.37, so those fields are
    // filled in the document.
    if (state != "pending" && state != "queued") {
        task->start();
        task->updateProgress(2345ms, 0.37);
    }
    if (state == "paused")
        task->pause();
    if (state == "failed with message")
        task->fail(QStringLiteral("Unknown encoder 'libvvc'\n\"second\" line"));
    if (state == "cancelled")
        task->cancel();
    if (state == "completed")
        task->complete();
    // True for two states and false for the rest, so both values are written and read.
    task->setOverwrite(state == "completed" || state == "paused");

    const Json json = task->toJson();
    const auto read = ConvertTask::fromJson(json);
    QVERIFY(read);
    compareTasks(*read, *task);
    QCOMPARE(dump(read->toJson()), dump(json));

    // Reading from reparsed text catches anything that holds only in memory, such as a number
    // whose JSON type changes once it is written out.
    const auto throughText = ConvertTask::fromJson(reparsed(json));
    compareTasks(*throughText, *task);
    QCOMPARE(dump(throughText->toJson()), dump(json));

    // The eta was given as exactly 2345 ms, so it comes back without loss.
    if (state == "running with eta")
        QCOMPARE(read->eta(), std::optional<std::chrono::microseconds>(2345ms));
    // An apostrophe, quotes and a newline in the message must come back unchanged.
    if (state == "failed with message")
        QCOMPARE(read->errorMessage(),
                 std::optional<QString>(QStringLiteral("Unknown encoder 'libvvc'\n\"second\" line")));
}

void TestConvertRecordsJson::completedTaskKeepsMicroseconds()
{
    const auto task = ConvertTask::create(QStringLiteral("in.mkv"), _probed, QStringLiteral("out.mp4"),
                                          toSettings(ConvertPreset::youtube));
    task->start();
    task->complete();
    Json json = task->toJson();
    // The times as toJson writes them when their microseconds are not zero: local ones without a
    // zone, a UTC one with "Z".
    json["created_at"] = "2024-05-01T14:03:07.250123";
    // Six fractional digits must be kept, down to the single microsecond in .000001.
    json["started_at"] = "2024-05-01T14:03:08.000001";
    json["completed_at"] = "2024-05-01T05:03:09.999999Z";

    const auto read = ConvertTask::fromJson(json);
    QCOMPARE(read->status(), TaskStatus::completed);
    QCOMPARE(read->progress(), 1.0);
    // Taking microseconds since the epoch modulo one million leaves the part within the second,
    // here 250123 from .250123.
    QCOMPARE(read->createdAt().microsecondsSinceEpoch() % 1'000'000, qint64(250'123));
    QVERIFY(!read->createdAt().isUtc());
    QCOMPARE(read->startedAt()->microsecondsSinceEpoch() % 1'000'000, qint64(1));
    QVERIFY(read->completedAt()->isUtc());
    // The Z time must equal the same instant without a fraction, plus 999999 µs, and must stay in
    // UTC.
    QCOMPARE(read->completedAt()->microsecondsSinceEpoch(),
             DateTime::parse("2024-05-01T05:03:09Z")->microsecondsSinceEpoch() + 999'999);
    // Rewriting gives the same strings, so toJson writes the digits and the zone marker back as
    // they were read.
    QCOMPARE(dump(read->toJson()), dump(json));
    QCOMPARE(dump(ConvertTask::fromJson(reparsed(json))->toJson()), dump(json));

    // The task's own times, whatever their microseconds are, come back exactly.
    compareTasks(*ConvertTask::fromJson(task->toJson()), *task);
}

void TestConvertRecordsJson::overwriteIsWrittenLastAndMayBeAbsent()
{
    const auto task = ConvertTask::create(QStringLiteral("in.mkv"), handMadeMediaInfo(), QStringLiteral("out.mp4"), {});
    task->setOverwrite(true);
    Json json = task->toJson();
    // In ordered_json, back() is the last value and the element before end() carries its key.
    // Together they show that overwrite is written last.
    QCOMPARE(json.back(), true);
    QCOMPARE(QString::fromStdString((--json.end()).key()), QStringLiteral("overwrite"));
    QVERIFY(ConvertTask::fromJson(json)->overwrite());

    json.erase("overwrite"); // a form written before the key existed
    const auto old = ConvertTask::fromJson(json);
    QVERIFY(!old->overwrite());
    // An absent key reads as false and is written out again as false, so the key reappears on the
    // next save.
    QCOMPARE(old->toJson()["overwrite"], false);
    // A null is also read as false rather than refused, unlike the text and 1 rows in malformed.
    json["overwrite"] = nullptr;
    QVERIFY(!ConvertTask::fromJson(json)->overwrite());
}

void TestConvertRecordsJson::probedMediaInfoRoundTrip()
{
    const Json json = _probed.toJson();
    const MediaInfo read = MediaInfo::fromJson(json);
    QCOMPARE(dump(read.toJson()), dump(json));
    QCOMPARE(dump(MediaInfo::fromJson(reparsed(json)).toJson()), dump(json));

    // Equal field by field once the duration is cut to whole milliseconds, as the form keeps it.
    MediaInfo expected = _probed;
    // duration_cast truncates toward zero, so any fraction of a millisecond in the probed duration
    // is cut, never rounded up.
    expected.duration = std::chrono::duration_cast<std::chrono::milliseconds>(_probed.duration);
    QCOMPARE(read, expected);
    QCOMPARE(read.audioStreams[0].language, std::optional<QString>(QStringLiteral("eng")));
    QCOMPARE(read.audioStreams[1].title, std::optional<QString>(QStringLiteral("해설")));
    // One channel comes from the -ac:a:1 option used when the clip was made.
    QCOMPARE(read.audioStreams[1].channels, 1);
    QCOMPARE(read.subtitleStreams[0].language, std::optional<QString>(QStringLiteral("kor")));
    QCOMPARE(read.metadata.value("COMMENT"), QStringLiteral("a \"quoted\" comment")); // Matroska spells it so

    // Inside a task as well.
    const auto task =
        ConvertTask::create(_probed.filePath, _probed, media("out.mp4"), toSettings(ConvertPreset::email));
    QCOMPARE(dump(ConvertTask::fromJson(reparsed(task->toJson()))->toJson()), dump(task->toJson()));
}

void TestConvertRecordsJson::fixtureMediaInfoRoundTrip()
{
    // HDR, a level, a rotation and streams without tags, as ffprobe wrote them elsewhere.
    for (const char *name : {"text_fields.json", "numeric_fields.json"}) {
        QFile file(TestSupport::fixture(QStringLiteral("ffprobe/") + name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const MediaInfo info = MediaInfo::fromFFprobeJson(nlohmann::json::parse(file.readAll().toStdString()),
                                                          QStringLiteral("/m/a b.mp4"));
        const Json json = info.toJson();
        QCOMPARE(dump(MediaInfo::fromJson(reparsed(json)).toJson()), dump(json));
        QCOMPARE(MediaInfo::fromJson(json), info); // 7.5 s: whole milliseconds
    }
    // A default-constructed MediaInfo must come back equal too.
    const MediaInfo bare;
    QCOMPARE(MediaInfo::fromJson(bare.toJson()), bare);
}

void TestConvertRecordsJson::truncatedDurationsComeBackInWholeMilliseconds()
{
    MediaInfo info = handMadeMediaInfo();
    // 1999 µs comes back as 1 ms, truncated rather than rounded to 2.
    info.duration = 1999us;
    QCOMPARE(MediaInfo::fromJson(info.toJson()).duration, std::chrono::microseconds(1ms));

    ConvertSettings settings;
    // 1,234,567 µs is written as 1234 ms.
    settings.startTime = 1'234'567us;
    QCOMPARE(ConvertSettings::fromJson(settings.toJson()).startTime, std::optional<std::chrono::microseconds>(1234ms));

    const auto task = ConvertTask::create(QStringLiteral("in.mkv"), info, QStringLiteral("out.mp4"), settings);
    // An eta of 2,345,999 µs comes back as 2345 ms.
    task->updateProgress(std::chrono::microseconds(2'345'999), 0.5);
    const auto read = ConvertTask::fromJson(task->toJson());
    QCOMPARE(read->eta(), std::optional<std::chrono::microseconds>(2345ms));
    // Once truncated, nothing more is lost: the reread task writes the same document as the
    // original.
    QCOMPARE(dump(read->toJson()), dump(task->toJson()));
}

void TestConvertRecordsJson::unknownKeysAreIgnored()
{
    const auto task = ConvertTask::create(QStringLiteral("in.mkv"), handMadeMediaInfo(), QStringLiteral("out.mp4"), {});
    Json json = task->toJson();
    // One unknown key at the top level and one inside video_settings. fromJson must skip both, and
    // compareTasks shows nothing else moved.
    json["written_by_a_later_version"] = Json::array({1, 2});
    json["settings"]["video_settings"]["tune"] = "film";
    compareTasks(*ConvertTask::fromJson(json), *task);
}

void TestConvertRecordsJson::malformed_data()
{
    // A JSON pointer into a valid task document, what to put there ("" removes the key), and a
    // part of the message, which names the way to the fault.
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("fault");

    // The empty pointer names the document itself, so this row replaces the whole task with a
    // list.
    QTest::newRow("not an object") << ""
                                   << "[]"
                                   << "A conversion task must be an object";
    QTest::newRow("missing id") << "/id"
                                << ""
                                << "\"id\" is required";
    QTest::newRow("null id") << "/id"
                             << "null"
                             << "\"id\" is required";
    QTest::newRow("id a number") << "/id"
                                 << "42"
                                 << "\"id\" must be text";
    QTest::newRow("empty id") << "/id"
                              << "\"\""
                              << "\"id\" must not be empty";
    QTest::newRow("input path a list") << "/input_path"
                                       << "[\"a\"]"
                                       << "\"input_path\" must be text";
    QTest::newRow("missing output path") << "/output_path"
                                         << ""
                                         << "\"output_path\" is required";
    QTest::newRow("unknown status") << "/status"
                                    << "\"done\""
                                    << "\"status\" names no member of TaskStatus: \"done\"";
    // Names are matched exactly, so a different letter case is refused.
    QTest::newRow("status in other case") << "/status"
                                          << "\"Pending\""
                                          << "names no member of TaskStatus";
    // Enum members must be written by name; a position is refused even when it would name a
    // member.
    QTest::newRow("status by position") << "/status"
                                        << "0"
                                        << "\"status\" must be text";
    // The message prints the real 2.0 as 2.
    QTest::newRow("progress 2.0") << "/progress"
                                  << "2.0"
                                  << "\"progress\" must be a fraction between 0 and 1, not 2";
    QTest::newRow("progress below zero") << "/progress"
                                         << "-0.25"
                                         << "between 0 and 1";
    QTest::newRow("progress as text") << "/progress"
                                      << "\"0.5\""
                                      << "\"progress\" must be a number";
    QTest::newRow("missing progress") << "/progress"
                                      << ""
                                      << "\"progress\" is required";
    QTest::newRow("eta 1.5") << "/eta_ms"
                             << "1.5"
                             << "\"eta_ms\" must be an integer or null, not the number 1.5";
    // A real with no fraction is still refused where an integer is required; the field wants a
    // JSON integer.
    QTest::newRow("eta 2.0") << "/eta_ms"
                             << "2.0"
                             << "\"eta_ms\" must be an integer";
    // The largest 64-bit count of milliseconds cannot be scaled to microseconds without overflow.
    QTest::newRow("eta beyond range") << "/eta_ms"
                                      << "9223372036854775807"
                                      << "\"eta_ms\" is out of range";
    QTest::newRow("error message a number") << "/error_message"
                                            << "500"
                                            << "\"error_message\" must be text";
    QTest::newRow("bad date") << "/created_at"
                              << "\"yesterday\""
                              << "\"created_at\" is not an ISO-8601 date-time: \"yesterday\"";
    // The text has the right shape, but February 30 does not exist, so the date is checked against
    // the calendar.
    QTest::newRow("no such day") << "/created_at"
                                 << "\"2024-02-30T10:00:00\""
                                 << "not an ISO-8601 date-time";
    QTest::newRow("hour 25") << "/completed_at"
                             << "\"2024-05-01T25:00:00\""
                             << "\"completed_at\" is not an ISO-8601";
    QTest::newRow("missing created") << "/created_at"
                                     << ""
                                     << "\"created_at\" is required";
    QTest::newRow("date as a number") << "/started_at"
                                      << "1714572187"
                                      << "\"started_at\" must be text";
    QTest::newRow("overwrite as text") << "/overwrite"
                                       << "\"true\""
                                       << "\"overwrite\" must be a boolean";
    QTest::newRow("overwrite as 1") << "/overwrite"
                                    << "1"
                                    << "\"overwrite\" must be a boolean";

    QTest::newRow("settings a list") << "/settings"
                                     << "[]"
                                     << "\"settings\" must be an object";
    QTest::newRow("missing settings") << "/settings"
                                      << ""
                                      << "\"settings\" is required";
    QTest::newRow("unknown container") << "/settings/output_format"
                                       << "\"mp5\""
                                       << "settings: \"output_format\" names no member of ContainerFormat: \"mp5\"";
    QTest::newRow("crf 1.5") << "/settings/video_settings/crf"
                             << "1.5"
                             << "settings: video_settings: \"crf\" must be an integer or null, not the number 1.5";
    QTest::newRow("crf as text") << "/settings/video_settings/crf"
                                 << "\"23\""
                                 << "\"crf\" must be an integer";
    // 2^32 is a valid JSON integer but does not fit an int, so the value is range-checked after it
    // is read.
    QTest::newRow("crf beyond int") << "/settings/video_settings/crf"
                                    << "4294967296"
                                    << "\"crf\" is out of range";
    QTest::newRow("missing crf") << "/settings/video_settings/crf"
                                 << ""
                                 << "video_settings: \"crf\" is required";
    QTest::newRow("unknown hardware") << "/settings/video_settings/hw_accel"
                                      << "\"cuda\""
                                      << "\"hw_accel\" names no member of HardwareAccel: \"cuda\"";
    QTest::newRow("unknown codec") << "/settings/video_settings/codec"
                                   << "\"H264\""
                                   << "names no member of VideoCodec";
    QTest::newRow("unknown rotation") << "/settings/video_settings/rotate"
                                      << "\"cw45\""
                                      << "names no member of RotateAngle";
    QTest::newRow("two pass as 0") << "/settings/video_settings/two_pass"
                                   << "0"
                                   << "\"two_pass\" must be a boolean";
    QTest::newRow("target size as text") << "/settings/video_settings/target_size_mb"
                                         << "\"10\""
                                         << "\"target_size_mb\" must be a number";
    QTest::newRow("resolution as text") << "/settings/video_settings/resolution"
                                        << "\"1920x1080\""
                                        << "\"resolution\" must be an object";
    // Each enclosing object adds its name as a prefix, so the message reads as a path:
    // video_settings, then resolution.
    QTest::newRow("resolution without width") << "/settings/video_settings/resolution/width"
                                              << ""
                                              << "video_settings: resolution: \"width\" is required";
    QTest::newRow("missing audio settings") << "/settings/audio_settings"
                                            << ""
                                            << "\"audio_settings\" is required";
    QTest::newRow("audio bit rate 128000.0") << "/settings/audio_settings/bitrate"
                                             << "128000.0"
                                             << "audio_settings: \"bitrate\" must be an integer";
    QTest::newRow("unknown audio codec") << "/settings/audio_settings/codec"
                                         << "\"alac\""
                                         << "names no member of AudioCodec: \"alac\"";
    QTest::newRow("channels 2.5") << "/settings/audio_settings/channels"
                                  << "2.5"
                                  << "\"channels\" must be an integer";
    // The message names the JSON type it found and the key that held it.
    QTest::newRow("metadata of numbers") << "/settings/metadata"
                                         << "{\"track\":1}"
                                         << "\"metadata\" must hold only texts, not number under \"track\"";
    QTest::newRow("metadata a list") << "/settings/metadata"
                                     << "[]"
                                     << "\"metadata\" must be an object";
    QTest::newRow("subtitle settings given") << "/settings/subtitle_settings"
                                             << "{}"
                                             << "\"subtitle_settings\" is reserved and must be null";
    // Like eta_ms, this count of milliseconds overflows when scaled to microseconds.
    QTest::newRow("start time beyond range") << "/settings/start_time_ms"
                                             << "-9223372036854775807"
                                             << "\"start_time_ms\" is out of range";

    QTest::newRow("media info a text") << "/media_info"
                                       << "\"clip.mov\""
                                       << "\"media_info\" must be an object";
    QTest::newRow("duration as text") << "/media_info/duration_ms"
                                      << "\"7500\""
                                      << "media_info: \"duration_ms\" must be an integer";
    QTest::newRow("missing file size") << "/media_info/file_size"
                                       << ""
                                       << "\"file_size\" is required";
    QTest::newRow("streams an object") << "/media_info/audio_streams"
                                       << "{}"
                                       << "\"audio_streams\" must be a list";
    // Items of a list are named with their index in brackets after the list's key.
    QTest::newRow("stream a text") << "/media_info/audio_streams/0"
                                   << "\"aac\""
                                   << "media_info: audio_streams[0]: An audio stream must be an object";
    QTest::newRow("channels of a stream 2.5") << "/media_info/audio_streams/0/channels"
                                              << "2.5"
                                              << "audio_streams[0]: \"channels\" must be an integer";
    QTest::newRow("default as text") << "/media_info/subtitle_streams/0/is_default"
                                     << "\"yes\""
                                     << "subtitle_streams[0]: \"is_default\" must be a boolean";
    // For the required is_hdr, null counts as missing.
    QTest::newRow("hdr null") << "/media_info/video/is_hdr"
                              << "null"
                              << "media_info: video: \"is_hdr\" is required";
    QTest::newRow("frame rate as fraction") << "/media_info/video/frame_rate"
                                            << "\"25/1\""
                                            << "\"frame_rate\" must be a number";
    QTest::newRow("level 4.1") << "/media_info/video/level"
                               << "4.1"
                               << "\"level\" must be an integer";
    QTest::newRow("missing metadata") << "/media_info/metadata"
                                      << ""
                                      << "media_info: \"metadata\" is required";
    QTest::newRow("probe score as text") << "/media_info/probe_score"
                                         << "\"100\""
                                         << "\"probe_score\" must be an integer";
}

void TestConvertRecordsJson::malformed()
{
    QFETCH(QString, pointer);
    QFETCH(QString, value);
    QFETCH(QString, fault);

    // The first hand-made entry fills every optional field of the settings, so each pointer into
    // settings finds its key.
    ConvertSettings settings = handMadeSettings().at(0).second;
    const auto task = ConvertTask::create(QStringLiteral("/media/in/clip.mov"), handMadeMediaInfo(),
                                          QStringLiteral("/media/out/clip.mkv"), settings);
    // start and the progress update fill started_at and eta_ms, which some rows edit or remove.
    task->start();
    task->updateProgress(1500ms, 0.5);
    Json json = task->toJson();
    // Guards every row: the exception below must come from the one edit, not from the base
    // document.
    QVERIFY(ConvertTask::fromJson(json)); // valid before the change

    const Json::json_pointer where(pointer.toStdString());
    if (value.isEmpty()) {
        QVERIFY(json.contains(where));
        // The key is erased from its parent object. Every removing row points at an object member,
        // so back() is a key here, never a list index.
        json.at(where.parent_pointer()).erase(where.back());
        QVERIFY(!json.contains(where));
    } else {
        // The empty pointer names the root, which is replaced whole and needs no check.
        if (!pointer.isEmpty())
            QVERIFY(json.contains(where));
        json[where] = Json::parse(value.toStdString());
    }

    // message is filled only when a JsonFormatException is thrown; any other exception, or none,
    // leaves it empty.
    const std::optional<QString> message = formatFailure([&] { ConvertTask::fromJson(json); });
    QVERIFY(message);
    // A substring check, so a row may give only the part of the message that matters to it.
    QVERIFY2(message->contains(fault), qPrintable(*message));
}

QTEST_GUILESS_MAIN(TestConvertRecordsJson)
#include "tst_ConvertRecordsJson.moc"
