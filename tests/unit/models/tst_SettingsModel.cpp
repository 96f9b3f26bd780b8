/*
 * Checks the conversion settings model against fixed expectations: the member order of every
 * enumeration, each member's display, encoder and format texts, lookup by name and by index, the
 * hardware encoder chosen for each codec and acceleration pair, the pairing of audio-only
 * containers with their codecs, the bitrate text, `copyWith` carry-and-reset rules, JSON output
 * and `Resolution` equality and hashing. The helpers in the anonymous namespace turn a whole
 * enumeration into one list of strings in member order, so a single comparison covers the whole
 * table. Slots ending in `_data` build rows that the slot of the same name reads back with
 * `QFETCH`, one run per row.
 */
#include "models/ConvertSettings.h"
#include "models/TaskStatus.h"

#include <QtTest>

namespace {

// One text of every member, in member order.
template<TabledEnum E>
QStringList column(QString (*text)(const E &))
{
    // Walks `enumValues<E>()` in its own order, so the list has exactly one entry per member and
    // its positions match `enumIndex`.
    QStringList texts;
    for (E value : enumValues<E>())
        texts << text(value);
    return texts;
}

template<TabledEnum E>
QStringList memberNames()
{
    // The lambda captures nothing, so it converts to the plain function pointer that `column`
    // takes; a capturing lambda would not compile here.
    return column<E>([](const E &value) { return enumName(value); });
}

template<TabledEnum E>
QStringList displayNames()
{
    return column<E>([](const E &value) { return displayName(value); });
}

QString dump(const nlohmann::ordered_json &json)
{
    // `dump()` with no indent gives compact JSON with no spaces, and `ordered_json` keeps keys in
    // insertion order, so whole-string comparisons also check key order.
    return QString::fromStdString(json.dump());
}

} // namespace

class TestSettingsModel : public QObject {
    Q_OBJECT
private slots:
    void memberOrder_data();
    void memberOrder();
    void enumerationTexts();
    void lookUpByNameAndIndex();
    void hardwareEncoder_data();
    void hardwareEncoder();
    void containerExtensions();
    void audioOnlyContainersAndTheirCodecs();
    void audioBitrateText_data();
    void audioBitrateText();
    void textForms();
    void videoCopyWithResetsAndCarries();
    void videoCopyWithReplacesNamedFields();
    void videoCopyWithClearsResolution();
    void audioCopyWith();
    void convertCopyWith();
    void namedVideoSettings();
    void videoJson();
    void audioJson();
    void convertJsonAudioOnly();
    void convertJsonWithMetadata();
    void resolution();
};

// Member order is stored by position, so each table is checked in full and in order.
void TestSettingsModel::memberOrder_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    // Each expected list is the complete table, so adding, removing or moving a member fails here
    // before any stored position is misread.
    QTest::newRow("VideoCodec") << memberNames<VideoCodec>()
                                << QStringList{"h264", "h265", "h266", "av1", "vp9", "prores", "copy"};
    QTest::newRow("AudioCodec") << memberNames<AudioCodec>()
                                << QStringList{"aac", "mp3", "opus", "flac", "wav", "ac3", "eac3", "vorbis", "copy"};
    QTest::newRow("ContainerFormat")
        << memberNames<ContainerFormat>()
        << QStringList{"mp4", "mkv", "webm", "avi", "mov", "ts", "flv", "mp3", "m4a", "flac", "wav", "ogg", "gif"};
    QTest::newRow("EncodingPreset")
        << memberNames<EncodingPreset>()
        << QStringList{"ultrafast", "superfast", "veryfast", "faster", "fast", "medium", "slow", "slower", "veryslow"};
    QTest::newRow("HardwareAccel") << memberNames<HardwareAccel>()
                                   << QStringList{"none", "nvenc", "qsv", "amf", "videotoolbox", "vaapi"};
    QTest::newRow("QualityMode") << memberNames<QualityMode>() << QStringList{"crf", "bitrate", "targetSize"};
    QTest::newRow("RotateAngle") << memberNames<RotateAngle>() << QStringList{"none", "cw90", "cw180", "ccw90"};
    QTest::newRow("FlipDirection") << memberNames<FlipDirection>()
                                   << QStringList{"none", "horizontal", "vertical", "both"};
    QTest::newRow("TaskStatus") << memberNames<TaskStatus>()
                                << QStringList{"pending", "queued", "running", "paused", "completed", "failed", "cancelled"};
    // Only the four members used elsewhere are checked, each name followed by its index; position
    // 1 is skipped, so the expected indices run 0, 2, 3, 4.
    QTest::newRow("ResolutionPreset used positions")
        << QStringList{enumName(ResolutionPreset::uhd4k), QString::number(enumIndex(ResolutionPreset::uhd4k)),
                       enumName(ResolutionPreset::fhd), QString::number(enumIndex(ResolutionPreset::fhd)),
                       enumName(ResolutionPreset::hd), QString::number(enumIndex(ResolutionPreset::hd)),
                       enumName(ResolutionPreset::sd), QString::number(enumIndex(ResolutionPreset::sd))}
        << QStringList{"uhd4k", "0", "fhd", "2", "hd", "3", "sd", "4"};
}

void TestSettingsModel::memberOrder()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    // A `QStringList` comparison reports the first differing element, which points at the member
    // that moved.
    QCOMPARE(names, expected);
}

void TestSettingsModel::enumerationTexts()
{
    // Display names come back in the member order checked by `memberOrder`, so a reordering shows
    // up in both places.
    QCOMPARE(displayNames<VideoCodec>(), (QStringList{"H.264", "H.265", "H.266", "AV1", "VP9", "ProRes", "Copy"}));
    QCOMPARE(encoder(VideoCodec::vp9), QStringLiteral("libvpx-vp9"));
    QCOMPARE(encoder(VideoCodec::h266), QStringLiteral("libvvc"));
    QCOMPARE(alias(VideoCodec::copy), QStringLiteral("스트림 복사"));
    QCOMPARE(displayNames<AudioCodec>(),
             (QStringList{"AAC", "MP3", "Opus", "FLAC", "WAV", "AC3", "E-AC3", "Vorbis", "Copy"}));
    QCOMPARE(encoder(AudioCodec::mp3), QStringLiteral("libmp3lame"));
    QCOMPARE(encoder(AudioCodec::wav), QStringLiteral("pcm_s16le"));
    QCOMPARE(encoder(AudioCodec::vorbis), QStringLiteral("libvorbis"));
    QCOMPARE(displayNames<EncodingPreset>(), (QStringList{"초고속", "매우 빠름", "아주 빠름", "더 빠름", "빠름", "보통",
                                                          "느림", "더 느림", "아주 느림"}));
    QCOMPARE(presetValue(EncodingPreset::veryslow), QStringLiteral("veryslow"));
    // Speed levels run from 1 at the first preset to 9 at the last of the nine.
    QCOMPARE(speedLevel(EncodingPreset::ultrafast), 1);
    QCOMPARE(speedLevel(EncodingPreset::veryslow), 9);
    QCOMPARE(displayName(HardwareAccel::none), QStringLiteral("없음"));
    QCOMPARE(description(HardwareAccel::videotoolbox), QStringLiteral("Apple Silicon / Intel Mac"));
    QCOMPARE(displayName(HardwareAccel::vaapi), QStringLiteral("VA-API"));
    QCOMPARE(displayNames<QualityMode>(), (QStringList{"CRF", "비트레이트", "목표 크기"}));
    QCOMPARE(description(QualityMode::crf), QStringLiteral("품질 기반 (권장)"));
    QCOMPARE(displayName(ResolutionPreset::sd), QStringLiteral("480p SD"));
    QCOMPARE(Resolution::fromPreset(ResolutionPreset::sd), (Resolution{854, 480}));
    QCOMPARE(Resolution::fromPreset(ResolutionPreset::uhd4k), (Resolution{3840, 2160}));
    // Counter-clockwise 90 is given as 270 degrees measured clockwise.
    QCOMPARE(degrees(RotateAngle::ccw90), 270);
    QCOMPARE(displayName(RotateAngle::cw90), QStringLiteral("시계방향 90°"));
    QCOMPARE(displayNames<FlipDirection>(), (QStringList{"없음", "좌우 뒤집기", "상하 뒤집기", "양방향 뒤집기"}));
    QCOMPARE(displayNames<TaskStatus>(),
             (QStringList{"대기 중", "큐에 추가됨", "진행 중", "일시정지", "완료", "실패", "취소됨"}));
    QCOMPARE(icon(TaskStatus::running), QStringLiteral("\u25B6\uFE0F"));
    QCOMPARE(icon(TaskStatus::cancelled), QString::fromUtf8("🚫"));
    // `toString` of an enumeration value gives the form "TypeName.memberName", unlike the display
    // name.
    QCOMPARE(toString(VideoCodec::h264), QStringLiteral("VideoCodec.h264"));
    QCOMPARE(toString(QualityMode::targetSize), QStringLiteral("QualityMode.targetSize"));
    QCOMPARE(toString(TaskStatus::running), QStringLiteral("TaskStatus.running"));
}

void TestSettingsModel::lookUpByNameAndIndex()
{
    QCOMPARE(enumFromName<AudioCodec>(u"eac3"), AudioCodec::eac3);
    // Name lookup is case-sensitive: "EAC3" does not match the member name "eac3" and yields no
    // value.
    QCOMPARE(enumFromName<AudioCodec>(u"EAC3"), std::nullopt);
    QCOMPARE(enumFromName<QualityMode>(u"targetSize"), QualityMode::targetSize);
    QCOMPARE(enumFromIndex<HardwareAccel>(4), HardwareAccel::videotoolbox);
    QCOMPARE(enumFromIndex<HardwareAccel>(5), HardwareAccel::vaapi);
    // `HardwareAccel` has six members, so valid indices are 0 to 5; both 6 and -1 fall outside and
    // yield no value.
    QCOMPARE(enumFromIndex<HardwareAccel>(6), std::nullopt);
    QCOMPARE(enumFromIndex<HardwareAccel>(-1), std::nullopt);
    // `gif` is the thirteenth and last `ContainerFormat` member, so its index is 12.
    QCOMPARE(enumIndex(ContainerFormat::gif), 12);
}

void TestSettingsModel::hardwareEncoder_data()
{
    QTest::addColumn<VideoCodec>("codec");
    QTest::addColumn<HardwareAccel>("accel");
    QTest::addColumn<QString>("expected");
    // Each row's `names` array is read by `enumIndex(accel)`, so its column order must follow the
    // `HardwareAccel` member order checked in `memberOrder`.
    const struct {
        VideoCodec codec;
        const char *names[6]; // none, nvenc, qsv, amf, videotoolbox, vaapi
    } table[] = {
        {VideoCodec::h264, {"libx264", "h264_nvenc", "h264_qsv", "h264_amf", "h264_videotoolbox", "h264_vaapi"}},
        {VideoCodec::h265, {"libx265", "hevc_nvenc", "hevc_qsv", "hevc_amf", "hevc_videotoolbox", "hevc_vaapi"}},
        {VideoCodec::av1, {"libsvtav1", "av1_nvenc", "av1_qsv", "av1_amf", "libsvtav1", "av1_vaapi"}},
        {VideoCodec::h266, {"libvvc", "libvvc", "libvvc", "libvvc", "libvvc", "libvvc"}},
        {VideoCodec::vp9, {"libvpx-vp9", "libvpx-vp9", "libvpx-vp9", "libvpx-vp9", "libvpx-vp9", "vp9_vaapi"}},
        {VideoCodec::prores, {"prores_ks", "prores_ks", "prores_ks", "prores_ks", "prores_ks", "prores_ks"}},
        {VideoCodec::copy, {"copy", "copy", "copy", "copy", "copy", "copy"}},
    };
    for (const auto &row : table) {
        for (HardwareAccel accel : enumValues<HardwareAccel>()) {
            // One row per codec and acceleration pair, 7 codecs by 6 members giving 42 rows, named
            // like "h264 on nvenc".
            QTest::addRow("%s on %s", qPrintable(enumName(row.codec)), qPrintable(enumName(accel)))
                << row.codec << accel << QString::fromLatin1(row.names[enumIndex(accel)]);
        }
    }
}

void TestSettingsModel::hardwareEncoder()
{
    QFETCH(VideoCodec, codec);
    QFETCH(HardwareAccel, accel);
    QFETCH(QString, expected);
    // The free function and `VideoSettings::encoderName` must agree for the same codec and
    // acceleration.
    QCOMPARE(getHwEncoder(codec, accel), expected);

    VideoSettings settings;
    settings.codec = codec;
    settings.hwAccel = accel;
    QCOMPARE(settings.encoderName(), expected);
    // Turning on `copyStream` makes the encoder name "copy" whatever the codec and acceleration.
    settings.copyStream = true;
    QCOMPARE(settings.encoderName(), QStringLiteral("copy"));
}

void TestSettingsModel::containerExtensions()
{
    // The primary extension is expected to be the first entry of `extensions`, as the `ts` case
    // shows.
    QCOMPARE(primaryExtension(ContainerFormat::ts), QStringLiteral(".ts"));
    QCOMPARE(extensions(ContainerFormat::ts), (QStringList{".ts", ".mts"}));
    QCOMPARE(extensions(ContainerFormat::mp4), (QStringList{".mp4", ".m4v"}));
    QCOMPARE(extensions(ContainerFormat::mkv), (QStringList{".mkv"}));
    QCOMPARE(formatName(ContainerFormat::m4a), QStringLiteral("ipod"));
    QCOMPARE(formatName(ContainerFormat::mkv), QStringLiteral("matroska"));
    QCOMPARE(displayName(ContainerFormat::ts), QStringLiteral("MPEG-TS"));
}

// Every audio-only container has a codec of its own that it holds, and every codec offered for
// audio has such a container; video containers hold any codec as far as these rules go.
void TestSettingsModel::audioOnlyContainersAndTheirCodecs()
{
    // Collects the names of the containers that have a codec of their own, in member order, to
    // compare with the expected audio-only set afterwards.
    QStringList audioOnly;
    for (ContainerFormat format : enumValues<ContainerFormat>()) {
        const std::optional<AudioCodec> own = naturalAudioCodec(format);
        // `naturalAudioCodec` has a value exactly when `isAudioOnly` is true, so the two can't
        // drift apart.
        QCOMPARE(own.has_value(), isAudioOnly(format));
        if (!own)
            continue;
        audioOnly << enumName(format);
        QVERIFY(holdsAudio(format, *own));
        // Container to codec and back must round-trip: the container found for the natural codec
        // is the same container.
        QCOMPARE(audioContainerOf(*own), std::optional(format));
    }
    QCOMPARE(audioOnly, (QStringList{"mp3", "m4a", "flac", "wav", "ogg"}));
    QCOMPARE(audioContainerOf(AudioCodec::vorbis), std::optional(ContainerFormat::ogg));
    QVERIFY(holdsAudio(ContainerFormat::ogg, AudioCodec::vorbis));
    // An audio-only container rejects any codec but its own, for example `mp3` with `aac`.
    QVERIFY(!holdsAudio(ContainerFormat::mp3, AudioCodec::aac));
    // Stream copy is refused by an audio-only container even though copy is a member of
    // `AudioCodec`.
    QVERIFY(!holdsAudio(ContainerFormat::flac, AudioCodec::copy));
    QVERIFY(holdsAudio(ContainerFormat::mkv, AudioCodec::flac));
    // These codecs have no audio-only container of their own, so `audioContainerOf` yields no
    // value.
    for (AudioCodec codec : {AudioCodec::ac3, AudioCodec::eac3, AudioCodec::copy})
        QVERIFY(!audioContainerOf(codec));
}

void TestSettingsModel::audioBitrateText_data()
{
    QTest::addColumn<qint64>("bitrate");
    QTest::addColumn<QString>("expected");
    // A bitrate of 0 means lossless and shows a word, not "0 kbps".
    QTest::newRow("lossless") << qint64(0) << "Lossless";
    QTest::newRow("320 kbps") << qint64(320000) << "320 kbps";
    QTest::newRow("128 kbps") << qint64(128000) << "128 kbps";
    // Bits per second are divided by 1000 and rounded half up: 96500 gives 96.5, shown as 97,
    // while 96400 gives 96.4, shown as 96.
    QTest::newRow("rounds half up") << qint64(96500) << "97 kbps";
    QTest::newRow("rounds down") << qint64(96400) << "96 kbps";
}

void TestSettingsModel::audioBitrateText()
{
    QFETCH(qint64, bitrate);
    QFETCH(QString, expected);
    AudioSettings settings;
    settings.bitrate = bitrate;
    // The text is checked through `bitrateString`, which `AudioSettings::toString` also shows, as
    // `textForms` expects.
    QCOMPARE(settings.bitrateString(), expected);
}

void TestSettingsModel::textForms()
{
    // The text lists the codec, preset and acceleration by their display names, with crf as a
    // number.
    QCOMPARE(VideoSettings::standard().toString(),
             QStringLiteral("VideoSettings(codec: H.264, crf: 23, preset: 보통, hwAccel: 없음)"));
    VideoSettings copying;
    copying.copyStream = true;
    // With `copyStream` set, the text collapses to "copy" and leaves out every other field.
    QCOMPARE(copying.toString(), QStringLiteral("VideoSettings(copy)"));
    QCOMPARE(AudioSettings{}.toString(), QStringLiteral("AudioSettings(codec: AAC, bitrate: 128 kbps)"));
    AudioSettings flac;
    flac.codec = AudioCodec::flac;
    flac.bitrate = 0;
    // The lossless wording from `bitrateString` also appears inside `toString`.
    QCOMPARE(flac.toString(), QStringLiteral("AudioSettings(codec: FLAC, bitrate: Lossless)"));
    AudioSettings audioCopy;
    audioCopy.copyStream = true;
    QCOMPARE(audioCopy.toString(), QStringLiteral("AudioSettings(copy)"));
}

// Sets every field away from its default, so the comparison shows exactly which fields
// `copyWith()` with no argument resets and which it carries.
void TestSettingsModel::videoCopyWithResetsAndCarries()
{
    VideoSettings original;
    original.codec = VideoCodec::vp9;
    original.qualityMode = QualityMode::bitrate;
    original.bitrate = 4000000;
    original.targetSizeMb = 50.0;
    original.resolution = Resolution{1280, 720};
    original.frameRate = 30.0;
    original.preset = EncodingPreset::slow;
    original.hwAccel = HardwareAccel::qsv;
    original.twoPass = true;
    original.fastStart = false;
    original.copyStream = true;
    original.rotate = RotateAngle::cw90;
    original.flip = FlipDirection::both;

    // Starts from a full copy, so only the four reset fields differ: `frameRate` is cleared,
    // `fastStart` goes back to true, and rotation and flip go back to none; `copyStream` and the
    // rest carry over.
    VideoSettings expected = original;
    expected.frameRate.reset();
    expected.fastStart = true;
    expected.rotate = RotateAngle::none;
    expected.flip = FlipDirection::none;
    QCOMPARE(original.copyWith(), expected);
}

void TestSettingsModel::videoCopyWithReplacesNamedFields()
{
    const VideoSettings original = VideoSettings::standard();
    // Designated initializers must follow the declaration order of the change struct's fields, or
    // the code does not compile.
    const VideoSettings changed = original.copyWith({.codec = VideoCodec::av1,
                                                     .qualityMode = QualityMode::targetSize,
                                                     .crf = 30,
                                                     .bitrate = 2000000,
                                                     .targetSizeMb = 25.5,
                                                     .resolution = Resolution{854, 480},
                                                     .preset = EncodingPreset::fast,
                                                     .hwAccel = HardwareAccel::nvenc});
    QCOMPARE(changed.codec, VideoCodec::av1);
    QCOMPARE(changed.qualityMode, QualityMode::targetSize);
    QCOMPARE(changed.crf, 30);
    QCOMPARE(changed.bitrate, qint64(2000000));
    QCOMPARE(changed.targetSizeMb, 25.5);
    QCOMPARE(changed.resolution, (Resolution{854, 480}));
    QCOMPARE(changed.preset, EncodingPreset::fast);
    QCOMPARE(changed.hwAccel, HardwareAccel::nvenc);
    // `copyWith` returns a new value and leaves the source untouched.
    QCOMPARE(original, VideoSettings::standard());

    // A field left out keeps its value; naming one leaves the others alone.
    const VideoSettings again = changed.copyWith({.crf = 20});
    QCOMPARE(again.crf, 20);
    QCOMPARE(again.bitrate, qint64(2000000));
    QCOMPARE(again.resolution, (Resolution{854, 480}));
    QCOMPARE(again.codec, VideoCodec::av1);
}

void TestSettingsModel::videoCopyWithClearsResolution()
{
    // The change struct tells "not given", which keeps the value, from "given as empty", which
    // clears it, for the optional `resolution`.
    VideoSettings scaled = VideoSettings::standard().copyWith({.resolution = Resolution::fromPreset(ResolutionPreset::hd)});
    QCOMPARE(scaled.resolution, (Resolution{1280, 720}));
    QCOMPARE(scaled.copyWith({.crf = 19}).resolution, (Resolution{1280, 720}));
    // Passing an explicitly empty optional clears the resolution; leaving the field out, as in the
    // line before, keeps 1280x720.
    QCOMPARE(scaled.copyWith({.resolution = std::optional<Resolution>()}).resolution, std::nullopt);
}

void TestSettingsModel::audioCopyWith()
{
    // Every field is set away from its default so that the reset list below is complete.
    AudioSettings original;
    original.codec = AudioCodec::opus;
    original.bitrate = 96000;
    original.sampleRate = 48000;
    original.channels = 2;
    original.normalize = true;
    original.targetLufs = -14.0;
    original.copyStream = true;
    original.removeAudio = true;
    original.streamIndex = 1;

    // With no argument, sample rate, normalization, target loudness, audio removal and stream
    // index are reset; codec, bitrate, channels and `copyStream` carry over.
    AudioSettings expected = original;
    expected.sampleRate.reset();
    expected.normalize = false;
    expected.targetLufs.reset();
    expected.removeAudio = false;
    expected.streamIndex.reset();
    QCOMPARE(original.copyWith(), expected);

    const AudioSettings changed = original.copyWith({.codec = AudioCodec::flac, .bitrate = 0, .channels = 6});
    QCOMPARE(changed.codec, AudioCodec::flac);
    QCOMPARE(changed.bitrate, qint64(0));
    QCOMPARE(changed.channels, 6);
    // `copyStream` was not named in the change, so it keeps the source value of true.
    QVERIFY(changed.copyStream);
    // "Original" after "mono": the channel count can be cleared, and leaving it out keeps it.
    QCOMPARE(changed.copyWith({.channels = std::optional<int>()}).channels, std::nullopt);
    QCOMPARE(changed.copyWith({.bitrate = 64000}).channels, 6);
}

void TestSettingsModel::convertCopyWith()
{
    // The default `ConvertSettings` already holds video settings; only `metadata` is set here, and
    // it is dropped by `copyWith`.
    ConvertSettings original;
    original.metadata = QMap<QString, QString>{{"title", "x"}};
    QVERIFY(original.videoSettings);

    ConvertSettings expected = original;
    expected.metadata.reset();
    QCOMPARE(original.copyWith(), expected);

    const ConvertSettings changed = original.copyWith(
        {.outputFormat = ContainerFormat::mkv, .videoSettings = VideoSettings::highQuality()});
    QCOMPARE(changed.outputFormat, ContainerFormat::mkv);
    QCOMPARE(changed.videoSettings, VideoSettings::highQuality());
    // Audio settings were never changed, so they stay at the `AudioSettings{}` default.
    QCOMPARE(changed.audioSettings, AudioSettings{});
    QCOMPARE(changed.metadata, std::nullopt);

    ConvertSettings audioOnly;
    audioOnly.videoSettings.reset();
    // Settings with no video stay without video after a change that only names the output format.
    QCOMPARE(audioOnly.copyWith({.outputFormat = ContainerFormat::mp3}).videoSettings, std::nullopt);
}

void TestSettingsModel::namedVideoSettings()
{
    const VideoSettings standard = VideoSettings::standard();
    QCOMPARE(standard.codec, VideoCodec::h264);
    QCOMPARE(standard.qualityMode, QualityMode::crf);
    QCOMPARE(standard.crf, 23);
    QCOMPARE(standard.preset, EncodingPreset::medium);
    QCOMPARE(standard.hwAccel, HardwareAccel::none);
    // The standard preset is single-pass, fast-start, and encodes rather than copying.
    QVERIFY(!standard.twoPass && standard.fastStart && !standard.copyStream);

    const VideoSettings high = VideoSettings::highQuality();
    QCOMPARE(high.codec, VideoCodec::h265);
    QCOMPARE(high.crf, 18);
    QCOMPARE(high.preset, EncodingPreset::slow);
    QVERIFY(high.twoPass && high.fastStart && !high.copyStream);
    // With no acceleration set, the name matches the h265 row for `none` in the encoder table.
    QCOMPARE(high.encoderName(), QStringLiteral("libx265"));
}

void TestSettingsModel::videoJson()
{
    // Every key is always written: empty optionals come out as `null`, enumerations as member
    // names, and keys are in snake case, in the order shown.
    QCOMPARE(dump(VideoSettings::standard().toJson()),
             QStringLiteral(R"({"codec":"h264","quality_mode":"crf","crf":23,"bitrate":null,"target_size_mb":null,)"
                            R"("resolution":null,"frame_rate":null,"preset":"medium","hw_accel":"none","two_pass":false,)"
                            R"("fast_start":true,"copy_stream":false,"rotate":"none","flip":"none"})"));
    // Fills the optionals so that each is checked in its written form.
    const VideoSettings filled = VideoSettings::standard().copyWith({.qualityMode = QualityMode::targetSize,
                                                                     .bitrate = 5000000,
                                                                     .targetSizeMb = 8.5,
                                                                     .resolution = Resolution{1920, 1080},
                                                                     .hwAccel = HardwareAccel::videotoolbox});
    const auto json = filled.toJson();
    QCOMPARE(dump(json["quality_mode"]), QStringLiteral("\"targetSize\""));
    QCOMPARE(dump(json["bitrate"]), QStringLiteral("5000000"));
    // A `double` is written in its shortest form, so 8.5 stays "8.5".
    QCOMPARE(dump(json["target_size_mb"]), QStringLiteral("8.5"));
    // The nested resolution has the same form as `Resolution::toJson`, width before height.
    QCOMPARE(dump(json["resolution"]), QStringLiteral(R"({"width":1920,"height":1080})"));
    QCOMPARE(dump(json["hw_accel"]), QStringLiteral("\"videotoolbox\""));
}

void TestSettingsModel::audioJson()
{
    // A default `AudioSettings` writes its bitrate as a number, 128000, and its unset optionals as
    // `null`.
    QCOMPARE(dump(AudioSettings{}.toJson()),
             QStringLiteral(R"({"codec":"aac","bitrate":128000,"sample_rate":null,"channels":null,"normalize":false,)"
                            R"("target_lufs":null,"copy_stream":false,"remove_audio":false,"stream_index":null})"));
}

void TestSettingsModel::convertJsonAudioOnly()
{
    ConvertSettings settings;
    settings.outputFormat = ContainerFormat::mp3;
    settings.videoSettings.reset();
    settings.audioSettings = AudioSettings{}.copyWith({.codec = AudioCodec::mp3, .bitrate = 320000});
    // `items()` on an `ordered_json` walks keys in insertion order, so the key list checks order
    // as well as presence.
    const auto json = settings.toJson();
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys, (QStringList{"output_format", "video_settings", "audio_settings", "subtitle_settings",
                                "start_time_ms", "end_time_ms", "metadata"}));
    QCOMPARE(dump(json["output_format"]), QStringLiteral("\"mp3\""));
    // Settings that are absent appear as `null` under their keys rather than being left out.
    QVERIFY(json["video_settings"].is_null());
    QVERIFY(json["subtitle_settings"].is_null());
    QVERIFY(json["start_time_ms"].is_null());
    QVERIFY(json["end_time_ms"].is_null());
    QVERIFY(json["metadata"].is_null());
    QCOMPARE(dump(json["audio_settings"]["codec"]), QStringLiteral("\"mp3\""));
    QCOMPARE(dump(json["audio_settings"]["bitrate"]), QStringLiteral("320000"));
}

void TestSettingsModel::convertJsonWithMetadata()
{
    ConvertSettings settings;
    settings.metadata = QMap<QString, QString>{{"title", "제목"}, {"artist", "a"}};
    const auto json = settings.toJson();
    // Non-ASCII metadata text survives the round trip through the JSON dump.
    QCOMPARE(dump(json["metadata"]["title"]), QStringLiteral("\"제목\""));
    QCOMPARE(dump(json["video_settings"]["codec"]), QStringLiteral("\"h264\""));
    // The output format is shown in its "Type.member" form, while the nested settings use display
    // names; the default output format is mp4.
    QCOMPARE(settings.toString(),
             QStringLiteral("ConvertSettings(outputFormat: ContainerFormat.mp4, video: VideoSettings(codec: H.264, crf: 23, "
                            "preset: 보통, hwAccel: 없음), audio: AudioSettings(codec: AAC, bitrate: 128 kbps))"));
}

void TestSettingsModel::resolution()
{
    const Resolution a{1920, 1080};
    QCOMPARE(a.toString(), QStringLiteral("1920x1080"));
    QCOMPARE(dump(a.toJson()), QStringLiteral(R"({"width":1920,"height":1080})"));
    // Equality compares width and height in place, so 1920x1080 and 1080x1920 differ.
    QVERIFY(a == (Resolution{1920, 1080}));
    QVERIFY(a != (Resolution{1080, 1920}));
    // Equal resolutions hash the same, which `QSet` relies on.
    QCOMPARE(qHash(a), qHash(Resolution{1920, 1080}));
    QSet<Resolution> set{a, Resolution{1920, 1080}, Resolution{1280, 720}};
    // Three inserts, two of them equal, leave two entries.
    QCOMPARE(set.size(), 2);
}

// Builds a `main` that runs every private slot with a non-GUI Qt application; the `.moc` include
// is needed because the `Q_OBJECT` class is declared in this source.
QTEST_GUILESS_MAIN(TestSettingsModel)
#include "tst_SettingsModel.moc"
