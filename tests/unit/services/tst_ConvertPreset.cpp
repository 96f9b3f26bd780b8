/*
 * Checks the fixed list of conversion presets: the order enumValues yields, each preset's enum
 * name and display label, and the ConvertSettings that toSettings maps each one to. Video presets
 * are compared field by field on codec, quality mode, resolution, preset and audio bitrate. The
 * two audio-extraction presets must carry no video settings. The lossless preset must copy both
 * streams. Fields that a preset does not set are checked to stay unset, so a preset that sets more
 * than it should also fails.
 */
#include "services/ConvertPreset.h"

#include <QtTest>

class TestConvertPreset : public QObject {
    Q_OBJECT
private slots:
    void orderAndLabels();
    void videoPresets();
    void audioExtractionHasNoVideo();
    void losslessCopiesBothStreams();
};

void TestConvertPreset::orderAndLabels()
{
    QStringList names;
    QStringList labels;
    // The order that enumValues yields is itself under test; the names and labels lists below
    // follow it.
    for (ConvertPreset preset : enumValues<ConvertPreset>()) {
        names << enumName(preset);
        labels << displayName(preset);
    }
    QCOMPARE(names, (QStringList{"smartphone", "messenger", "email", "youtube", "mp3Extract", "flacExtract", "lossless"}));
    QCOMPARE(labels, (QStringList{"스마트폰", "메신저", "이메일", "YouTube", "MP3 추출", "FLAC 추출", "무손실 복사"}));
    // toString prefixes the enum's name with the type name and a dot, unlike enumName.
    QCOMPARE(toString(ConvertPreset::mp3Extract), QStringLiteral("ConvertPreset.mp3Extract"));
}

void TestConvertPreset::videoPresets()
{
    const ConvertSettings smartphone = toSettings(ConvertPreset::smartphone);
    // The smartphone preset must equal default-constructed settings, which carry the standard
    // video settings.
    QCOMPARE(smartphone, ConvertSettings{}); // the Convert screen's defaults
    QCOMPARE(smartphone.videoSettings, std::optional(VideoSettings::standard()));

    const ConvertSettings messenger = toSettings(ConvertPreset::messenger);
    QCOMPARE(messenger.outputFormat, ContainerFormat::mp4);
    const VideoSettings m = *messenger.videoSettings;
    QCOMPARE(m.codec, VideoCodec::h264);
    QCOMPARE(m.qualityMode, QualityMode::crf);
    QCOMPARE(m.crf, 28);
    QCOMPARE(m.resolution, std::optional(Resolution{720, 480}));
    QCOMPARE(m.preset, EncodingPreset::fast);
    // Of the optional video switches, messenger turns on only fastStart; two-pass, stream copy,
    // bitrate and frame rate stay off.
    QVERIFY(m.fastStart && !m.twoPass && !m.copyStream && !m.bitrate && !m.frameRate);
    QCOMPARE(messenger.audioSettings.bitrate, 96000);

    const ConvertSettings email = toSettings(ConvertPreset::email);
    const VideoSettings e = *email.videoSettings;
    QCOMPARE(e.qualityMode, QualityMode::targetSize);
    // Target-size mode asks for 10 MB, while crf keeps its value of 23 and no bitrate or
    // resolution is set.
    QCOMPARE(e.targetSizeMb, std::optional(10.0));
    QCOMPARE(e.crf, 23);
    QCOMPARE(e.preset, EncodingPreset::medium);
    QVERIFY(!e.bitrate && !e.resolution);
    QCOMPARE(email.audioSettings.codec, AudioCodec::aac);
    QCOMPARE(email.audioSettings.bitrate, 64000);

    const ConvertSettings youtube = toSettings(ConvertPreset::youtube);
    QCOMPARE(youtube.videoSettings, std::optional(VideoSettings::highQuality()));
    QVERIFY(youtube.videoSettings->twoPass);
    QCOMPARE(youtube.audioSettings.bitrate, 256000);

    // Fields shared by all three encoding presets: no hardware acceleration, no audio copy,
    // normalizing or removal, no channel or sample-rate override, and no metadata or trim times.
    for (const ConvertSettings &s : {messenger, email, youtube}) {
        QCOMPARE(s.videoSettings->hwAccel, HardwareAccel::none);
        QVERIFY(!s.audioSettings.copyStream && !s.audioSettings.normalize && !s.audioSettings.removeAudio);
        QVERIFY(!s.audioSettings.channels && !s.audioSettings.sampleRate);
        QVERIFY(!s.metadata && !s.startTime && !s.endTime);
    }
}

void TestConvertPreset::audioExtractionHasNoVideo()
{
    const ConvertSettings mp3 = toSettings(ConvertPreset::mp3Extract);
    QCOMPARE(mp3.outputFormat, ContainerFormat::mp3);
    QVERIFY(!mp3.videoSettings);
    QCOMPARE(mp3.audioSettings.codec, AudioCodec::mp3);
    QCOMPARE(mp3.audioSettings.bitrate, 320000);

    const ConvertSettings flac = toSettings(ConvertPreset::flacExtract);
    QCOMPARE(flac.outputFormat, ContainerFormat::flac);
    QVERIFY(!flac.videoSettings);
    QCOMPARE(flac.audioSettings.codec, AudioCodec::flac);
    // FLAC is given a bitrate of 0, unlike the 320000 set for MP3.
    QCOMPARE(flac.audioSettings.bitrate, 0);
    // With no video settings, the JSON form holds null under "video_settings" rather than an
    // object.
    QVERIFY(flac.toJson()["video_settings"].is_null());
}

void TestConvertPreset::losslessCopiesBothStreams()
{
    const ConvertSettings lossless = toSettings(ConvertPreset::lossless);
    QCOMPARE(lossless.outputFormat, ContainerFormat::mkv);
    // Both streams are copied, yet a codec and a 128000 audio bitrate are still filled in.
    QVERIFY(lossless.videoSettings->copyStream);
    QCOMPARE(lossless.videoSettings->codec, VideoCodec::h264);
    QVERIFY(lossless.audioSettings.copyStream);
    QCOMPARE(lossless.audioSettings.codec, AudioCodec::aac);
    QCOMPARE(lossless.audioSettings.bitrate, 128000);
}

QTEST_GUILESS_MAIN(TestConvertPreset)
#include "tst_ConvertPreset.moc"
