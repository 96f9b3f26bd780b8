/*
 * Drives the audio settings panel through PanelOwner and checks what the panel shows and what it
 * reports back. Owner adds lookups of the checked chip and clicks on the channel row. The tests
 * read the reported settings from stored and count reports with changes. verifyFresh pins down the
 * settings that both copy-form buttons must produce. Data-driven cases map each codec chip to its
 * description and bitrate visibility, and map bitrates to chips and description bands.
 */
#include "pages/convert/AudioSettingsPanel.h"
#include "support/PanelOwner.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SegmentedControl.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

struct Owner : PanelOwner<AudioSettingsPanel, AudioSettings> {
    explicit Owner(const AudioSettings &settings = {}) : PanelOwner(settings, 600) {}

    // Returns the text of the first checked chip in the named group, or an empty string when none
    // is checked, as happens for AC3 or for a bitrate between chips.
    QString checkedChip(const char *group) const
    {
        for (Chip *chip : find<ChipGroup>(group)->chips())
            if (chip->isChecked())
                return chip->text();
        return {};
    }

    // In the channels row, index 0 is "원본" (unset), 1 is mono (one channel) and 2 is two channels.
    void clickChannels(int index) const { clickSegmentAt("audioChannels", index); }
};

// Only codec and bitrate are set. The default of 128000 equals the bitrate of a fresh
// AudioSettings.
AudioSettings withCodec(AudioCodec codec, qint64 bitrate = 128000)
{
    return AudioSettings().copyWith({.codec = codec, .bitrate = bitrate});
}

// What both buttons of the copy form give: AAC at 128 kbps and nothing else set.
void verifyFresh(const AudioSettings &settings, bool copyStream)
{
    AudioSettings expected;
    expected.copyStream = copyStream;
    // Comparing the JSON dumps checks every serialized field in one step, so any setting that was
    // left over shows up as a difference.
    QCOMPARE(settings.toJson().dump(), expected.toJson().dump());
}

} // namespace

// The audio panel: its two forms, the chips and their descriptions, and what each control reports.
class TestAudioSettingsPanel : public QObject {
    Q_OBJECT
private slots:
    void copyBoxAndChange();
    void copyOriginalFromTheEncodingForm();
    void codecChips_data();
    void codecChips();
    void bitrateBands_data();
    void bitrateBands();
    void bitrateChipReportsBitsPerSecond();
    void channels();
};

void TestAudioSettingsPanel::copyBoxAndChange()
{
    // Opus at 96 kbps in mono, all of which the Change button must throw away.
    AudioSettings copy = withCodec(AudioCodec::opus, 96000).copyWith({.channels = std::optional<int>(1)});
    copy.copyStream = true;
    Owner owner(copy);
    QVERIFY(owner.find<QWidget>("audioCopyBox")->isVisible());
    QVERIFY(!owner.find<QWidget>("audioEncodeForm")->isVisible());
    QCOMPARE(owner.find<QLabel>("audioCopyTitle")->text(), QStringLiteral("원본 오디오 복사"));
    QCOMPARE(owner.find<QLabel>("audioCopyLine")->text(), QStringLiteral("재인코딩 없이 원본 오디오 스트림을 복사합니다"));

    QTest::mouseClick(owner.find<QPushButton>("changeAudioCopy"), Qt::LeftButton);
    // Change leaves copy mode with fresh settings: AAC at 128 kbps, and copyStream false.
    verifyFresh(owner.stored, false);
    QVERIFY(!owner.find<QWidget>("audioCopyBox")->isVisible());
    QVERIFY(owner.find<QWidget>("audioEncodeForm")->isVisible());
    QCOMPARE(owner.checkedChip("audioCodec"), QStringLiteral("AAC"));
    QCOMPARE(owner.checkedChip("audioBitrate"), QStringLiteral("128 kbps"));
}

void TestAudioSettingsPanel::copyOriginalFromTheEncodingForm()
{
    // FLAC with bitrate 0, plus normalize and a sample rate. The copy button must drop all of
    // these.
    AudioSettings settings = withCodec(AudioCodec::flac, 0);
    settings.normalize = true;
    settings.sampleRate = 48000;
    Owner owner(settings);
    QCOMPARE(owner.find<QPushButton>("copyOriginalAudio")->text(), QStringLiteral("원본 복사"));
    QTest::mouseClick(owner.find<QPushButton>("copyOriginalAudio"), Qt::LeftButton);
    verifyFresh(owner.stored, true);
    QVERIFY(owner.find<QWidget>("audioCopyBox")->isVisible());
    QVERIFY(!owner.find<QWidget>("audioEncodeForm")->isVisible());
}

void TestAudioSettingsPanel::codecChips_data()
{
    QTest::addColumn<QString>("chip");
    QTest::addColumn<AudioCodec>("codec");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("bitrateShown");
    QTest::newRow("aac") << QStringLiteral("AAC") << AudioCodec::aac << QStringLiteral("가장 호환성 높음, MP4/MKV에 적합") << true;
    QTest::newRow("mp3") << QStringLiteral("MP3") << AudioCodec::mp3 << QStringLiteral("널리 지원됨, 음악 파일에 적합") << true;
    QTest::newRow("opus") << QStringLiteral("Opus") << AudioCodec::opus << QStringLiteral("효율적 압축, WebM에 적합") << true;
    QTest::newRow("flac") << QStringLiteral("FLAC") << AudioCodec::flac << QStringLiteral("무손실 압축, 음질 보존") << false;
    QTest::newRow("wav") << QStringLiteral("WAV") << AudioCodec::wav << QStringLiteral("무압축, 최고 품질") << false;
}

void TestAudioSettingsPanel::codecChips()
{
    QFETCH(QString, chip);
    QFETCH(AudioCodec, codec);
    QFETCH(QString, description);
    QFETCH(bool, bitrateShown);
    // Start from a codec no chip stands for: nothing is selected and nothing is described.
    Owner owner(withCodec(AudioCodec::ac3));
    QCOMPARE(owner.checkedChip("audioCodec"), QString());
    QVERIFY(!owner.find<QLabel>("audioCodecDescription")->isVisible());

    owner.clickChip("audioCodec", chip);
    QCOMPARE(owner.stored.codec, codec);
    // The expected 128000 is the starting bitrate from withCodec's default.
    QCOMPARE(owner.stored.bitrate, 128000);
    QCOMPARE(owner.checkedChip("audioCodec"), chip);
    QCOMPARE(owner.find<QLabel>("audioCodecDescription")->text(), description);
    // The lossless choices, FLAC and WAV, hide the bitrate group.
    QCOMPARE(owner.find<QWidget>("audioBitrateGroup")->isVisible(), bitrateShown);
    owner.clickChip("audioCodec", chip);
    // Clicking the chip that is already checked reports nothing, so the count stays at 1.
    QCOMPARE(owner.changes, 1);
}

void TestAudioSettingsPanel::bitrateBands_data()
{
    QTest::addColumn<qint64>("bitrate");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("description");
    // Chips are checked only at their own rates: 96999 still checks the 96 kbps chip, while 64000,
    // 97000, 129000 and 257000 check none. Descriptions change band at 97000, 129000 and 257000.
    QTest::newRow("64") << qint64(64000) << QString() << QStringLiteral("작은 파일, 일반적인 품질");
    QTest::newRow("96") << qint64(96999) << QStringLiteral("96 kbps") << QStringLiteral("작은 파일, 일반적인 품질");
    QTest::newRow("97") << qint64(97000) << QString() << QStringLiteral("표준 품질, 대부분의 용도에 적합");
    QTest::newRow("128") << qint64(128000) << QStringLiteral("128 kbps") << QStringLiteral("표준 품질, 대부분의 용도에 적합");
    QTest::newRow("129") << qint64(129000) << QString() << QStringLiteral("좋은 품질, 음악 감상용");
    QTest::newRow("192") << qint64(192000) << QStringLiteral("192 kbps") << QStringLiteral("좋은 품질, 음악 감상용");
    QTest::newRow("256") << qint64(256000) << QStringLiteral("256 kbps") << QStringLiteral("높은 품질, 오디오파일용");
    QTest::newRow("257") << qint64(257000) << QString() << QStringLiteral("최고 품질, 전문 용도");
    QTest::newRow("320") << qint64(320000) << QStringLiteral("320 kbps") << QStringLiteral("최고 품질, 전문 용도");
}

void TestAudioSettingsPanel::bitrateBands()
{
    QFETCH(qint64, bitrate);
    QFETCH(QString, chip);
    QFETCH(QString, description);
    // MP3 keeps the bitrate group visible.
    Owner owner(withCodec(AudioCodec::mp3, bitrate));
    QCOMPARE(owner.checkedChip("audioBitrate"), chip);
    QCOMPARE(owner.find<QLabel>("audioBitrateDescription")->text(), description);
}

void TestAudioSettingsPanel::bitrateChipReportsBitsPerSecond()
{
    Owner owner;
    owner.clickChip("audioBitrate", QStringLiteral("320 kbps"));
    // The chip text is in kbps, but the stored value is in bits per second: 320 kbps becomes
    // 320000. The codec stays at the default AAC.
    QCOMPARE(owner.stored.bitrate, 320000);
    QCOMPARE(owner.stored.codec, AudioCodec::aac);
    QCOMPARE(owner.checkedChip("audioBitrate"), QStringLiteral("320 kbps"));
}

void TestAudioSettingsPanel::channels()
{
    Owner owner;
    auto *row = owner.find<SegmentedControl>("audioChannels");
    QCOMPARE(row->segmentText(row->currentIndex()), QStringLiteral("원본"));
    owner.clickChannels(1);
    QCOMPARE(owner.stored.channels, std::optional<int>(1));
    QCOMPARE(row->segmentText(row->currentIndex()), QStringLiteral("모노"));
    owner.clickChannels(2);
    QCOMPARE(owner.stored.channels, std::optional<int>(2));
    owner.clickChannels(0);
    QVERIFY(!owner.stored.channels.has_value());
    QCOMPARE(row->segmentText(row->currentIndex()), QStringLiteral("원본"));
    owner.clickChannels(0);
    // Only the clicks on indexes 1, 2 and 0 changed anything. The repeated click on 0 was not
    // reported.
    QCOMPARE(owner.changes, 3);

    // A layout the row does not offer (5.1) selects nothing.
    owner.panel.setSettings(AudioSettings().copyWith({.channels = std::optional<int>(6)}));
    // Six channels match no segment, so no segment is current.
    QCOMPARE(row->currentIndex(), -1);
}

QTEST_MAIN(TestAudioSettingsPanel)
#include "tst_AudioSettingsPanel.moc"
