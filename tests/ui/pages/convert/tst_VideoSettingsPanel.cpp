/*
 * Tests VideoSettingsPanel through a PanelOwner harness that builds the panel from given
 * VideoSettings and exposes it as panel. The tests read stored as the settings the panel last
 * reported and changes as how many reports it made. Each test finds child widgets by object name
 * and drives them as a user would: key clicks, a paste, or chip and segment clicks. It then checks
 * both what the widgets show and what came back through stored. The data-driven cases pair a _data
 * method that fills rows with a test method that fetches them by column name.
 */
#include "pages/convert/VideoSettingsPanel.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SegmentedControl.h"
#include "support/PanelOwner.h"

#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace {

// 900 is handed to PanelOwner together with the settings; the default argument is a
// value-initialised VideoSettings, so Owner() starts from the panel's defaults.
struct Owner : PanelOwner<VideoSettingsPanel, VideoSettings> {
    explicit Owner(const VideoSettings &settings = {}) : PanelOwner(settings, 900) {}

    QStringList checkedChips(const char *group) const
    {
        // Texts come back in the group's chips() order, and an empty list means no chip in the
        // group is checked. The group name must match an existing ChipGroup, or find returns
        // nothing to call chips() on.
        QStringList texts;
        for (Chip *chip : find<ChipGroup>(group)->chips())
            if (chip->isChecked())
                texts << chip->text();
        return texts;
    }

    // Pastes over the field's text: one edit, so no prefix of the text is reported on its own.
    void paste(const char *field, const QString &text) const
    {
        auto *edit = find<QLineEdit>(field);
        // Focus and selectAll come before the key click so that Ctrl+V replaces the whole field
        // rather than inserting at the cursor.
        edit->setFocus();
        edit->selectAll();
        // The clipboard must already hold the text when Ctrl+V arrives, because the line edit's
        // own paste handling reads it then.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
};

// Builds default settings with only the quality mode changed through copyWith, for tests that need
// a particular group shown.
VideoSettings withMode(QualityMode mode)
{
    return VideoSettings().copyWith({.qualityMode = mode});
}

} // namespace

// The video panel: what it shows for given settings and what each control reports back.
class TestVideoSettingsPanel : public QObject {
    Q_OBJECT
private slots:
    void crfBands_data();
    void crfBands();
    void crfSliderReportsTheNewValue();
    void bitrateShownInKilobits_data();
    void bitrateShownInKilobits();
    void bitrateField_data();
    void bitrateField();
    void targetSizeField_data();
    void targetSizeField();
    void targetSizeChips();
    void qualityModeShowsItsGroup();
    void codecAndPresetRows();
    void resolutionChips();
    void hardwareGroupOnlyWithFamilies();
    void changesKeepStreamCopy();
};

// Each band is checked at both of its edges (0/18, 19/23, 24/28, 29/35, 36/51), so moving any
// boundary by one breaks a row on one side. The last two bands share a description and differ only
// in their label, so both the tooltip and the description line are compared.
void TestVideoSettingsPanel::crfBands_data()
{
    QTest::addColumn<int>("crf");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("description");
    const QString nearLossless = QStringLiteral("시각적으로 무손실에 가까움, 파일 크기 큼");
    const QString tiny = QStringLiteral("품질 손실 있음, 매우 작은 파일 크기");
    QTest::newRow("0") << 0 << QStringLiteral("최고 품질") << nearLossless;
    QTest::newRow("18") << 18 << QStringLiteral("최고 품질") << nearLossless;
    QTest::newRow("19") << 19 << QStringLiteral("고품질") << QStringLiteral("권장 설정, 품질과 크기의 균형");
    QTest::newRow("23") << 23 << QStringLiteral("고품질") << QStringLiteral("권장 설정, 품질과 크기의 균형");
    QTest::newRow("24") << 24 << QStringLiteral("적당") << QStringLiteral("적당한 품질, 작은 파일 크기");
    QTest::newRow("28") << 28 << QStringLiteral("적당") << QStringLiteral("적당한 품질, 작은 파일 크기");
    QTest::newRow("29") << 29 << QStringLiteral("저품질") << tiny;
    QTest::newRow("35") << 35 << QStringLiteral("저품질") << tiny;
    QTest::newRow("36") << 36 << QStringLiteral("매우 저품질") << tiny;
    QTest::newRow("51") << 51 << QStringLiteral("매우 저품질") << tiny;
}

void TestVideoSettingsPanel::crfBands()
{
    QFETCH(int, crf);
    QFETCH(QString, label);
    QFETCH(QString, description);
    // Building the panel from settings must fill every CRF widget without reporting a change,
    // which the final comparison of changes with 0 asserts.
    Owner owner(VideoSettings().copyWith({.crf = crf}));
    QCOMPARE(owner.find<QSlider>("crfSlider")->toolTip(), label);
    QCOMPARE(owner.find<QSlider>("crfSlider")->value(), crf);
    QCOMPARE(owner.find<QLabel>("crfValue")->text(), QString::number(crf));
    QCOMPARE(owner.find<QLabel>("crfDescription")->text(), description);
    QCOMPARE(owner.changes, 0);
}

// One Right step from the default settings lands on 24. That value falls in the 24–28 band, so the
// value label and the tooltip must follow the slider at once. Home then jumps to the slider
// minimum, 0, and each of the two keys counts as exactly one report.
void TestVideoSettingsPanel::crfSliderReportsTheNewValue()
{
    Owner owner;
    auto *slider = owner.find<QSlider>("crfSlider");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(owner.stored.crf, 24);
    QCOMPARE(owner.find<QLabel>("crfValue")->text(), QStringLiteral("24"));
    QCOMPARE(slider->toolTip(), QStringLiteral("적당"));
    QTest::keyClick(slider, Qt::Key_Home);
    QCOMPARE(owner.stored.crf, 0);
    QCOMPARE(owner.changes, 2);
}

// Bitrate is stored in bits per second and shown in whole kilobits. The slider is clamped to
// 500..50000 while the label and the field show the unclamped value. Examples: 2500999 / 1000
// gives 2500 with the remainder dropped; 100000 gives 100 kbps with the slider at 500; 90000000
// gives 90000 kbps with the slider at 50000. No bitrate at all shows 5000 everywhere.
void TestVideoSettingsPanel::bitrateShownInKilobits_data()
{
    QTest::addColumn<std::optional<qint64>>("bitrate");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("label");
    QTest::newRow("none") << std::optional<qint64>() << 5000 << QStringLiteral("5000 kbps");
    QTest::newRow("below the range") << std::optional<qint64>(100000) << 500 << QStringLiteral("100 kbps");
    QTest::newRow("remainder dropped") << std::optional<qint64>(2500999) << 2500 << QStringLiteral("2500 kbps");
    QTest::newRow("above the range") << std::optional<qint64>(90000000) << 50000 << QStringLiteral("90000 kbps");
}

void TestVideoSettingsPanel::bitrateShownInKilobits()
{
    QFETCH(std::optional<qint64>, bitrate);
    QFETCH(int, slider);
    QFETCH(QString, label);
    VideoSettings settings = withMode(QualityMode::bitrate);
    settings.bitrate = bitrate;
    Owner owner(settings);
    QCOMPARE(owner.find<QSlider>("bitrateSlider")->value(), slider);
    QCOMPARE(owner.find<QSlider>("bitrateSlider")->toolTip(), label);
    // The field holds only the number before the first space of the label, for example 5000 from
    // the text 5000 kbps.
    QCOMPARE(owner.find<QLineEdit>("bitrateField")->text(), label.section(QLatin1Char(' '), 0, 0));
}

// Accepted input is a whole number of kilobits from 100 to 500000, stored multiplied by 1000.
// Values above the slider's 50000 are accepted too. Anything else leaves the starting 3000000
// untouched. The last row is also above 500000, and multiplying it by 1000 would exceed the qint64
// range.
void TestVideoSettingsPanel::bitrateField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<qint64>>("bitrate");
    const std::optional<qint64> unchanged = 3000000;
    QTest::newRow("above the slider") << QStringLiteral("80000") << std::optional<qint64>(80000000);
    QTest::newRow("lowest") << QStringLiteral("100") << std::optional<qint64>(100000);
    QTest::newRow("below the lowest") << QStringLiteral("64") << unchanged;
    QTest::newRow("highest") << QStringLiteral("500000") << std::optional<qint64>(500000000);
    QTest::newRow("above the highest") << QStringLiteral("500001") << unchanged;
    QTest::newRow("letters") << QStringLiteral("abc") << unchanged;
    QTest::newRow("fraction") << QStringLiteral("1.5") << unchanged;
    QTest::newRow("zero") << QStringLiteral("0") << unchanged;
    QTest::newRow("negative") << QStringLiteral("-5") << unchanged;
    QTest::newRow("overflows bits per second") << QStringLiteral("99999999999999999") << unchanged;
}

void TestVideoSettingsPanel::bitrateField()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<qint64>, bitrate);
    // Starting from 3000000 bits per second gives a known value for the rejected rows to keep.
    Owner owner(VideoSettings().copyWith({.qualityMode = QualityMode::bitrate, .bitrate = 3000000}));
    owner.paste("bitrateField", typed);
    QCOMPARE(owner.stored.bitrate, bitrate);
    // The field keeps what was typed while the panel shows the stored value elsewhere.
    QCOMPARE(owner.find<QLineEdit>("bitrateField")->text(), typed);
    // The slider follows the stored bitrate, not the typed text. For a rejected row it stays at
    // 3000000 / 1000 = 3000; 80000000 gives 80000, clamped to 50000. Dereferencing is sound
    // because every row's expected bitrate holds a value.
    QCOMPARE(owner.find<QSlider>("bitrateSlider")->value(), int(std::clamp<qint64>(*bitrate / 1000, 500, 50000)));
}

// Target size is in megabytes and must be a finite number from 0.1 to 100000; fractions are kept.
// nan, inf, zero, 0.05, 100001 and words all leave the starting 25.0.
void TestVideoSettingsPanel::targetSizeField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<std::optional<double>>("size");
    const std::optional<double> unchanged = 25.0;
    QTest::newRow("whole") << QStringLiteral("700") << std::optional<double>(700.0);
    QTest::newRow("fraction") << QStringLiteral("12.5") << std::optional<double>(12.5);
    QTest::newRow("letters") << QStringLiteral("ten") << unchanged;
    QTest::newRow("not a number") << QStringLiteral("nan") << unchanged;
    QTest::newRow("infinite") << QStringLiteral("inf") << unchanged;
    QTest::newRow("zero") << QStringLiteral("0") << unchanged;
    QTest::newRow("smallest") << QStringLiteral("0.1") << std::optional<double>(0.1);
    QTest::newRow("below the smallest") << QStringLiteral("0.05") << unchanged;
    QTest::newRow("largest") << QStringLiteral("100000") << std::optional<double>(100000.0);
    QTest::newRow("above the largest") << QStringLiteral("100001") << unchanged;
}

void TestVideoSettingsPanel::targetSizeField()
{
    QFETCH(QString, typed);
    QFETCH(std::optional<double>, size);
    Owner owner(VideoSettings().copyWith({.qualityMode = QualityMode::targetSize, .targetSizeMb = 25.0}));
    // A whole number of megabytes is shown without a decimal part, so 25.0 reads as 25.
    QCOMPARE(owner.find<QLineEdit>("targetSizeField")->text(), QStringLiteral("25"));
    owner.paste("targetSizeField", typed);
    QCOMPARE(owner.stored.targetSizeMb, size);
    QCOMPARE(owner.find<QLineEdit>("targetSizeField")->text(), typed);
}

void TestVideoSettingsPanel::targetSizeChips()
{
    // 37.9 is shown as 37, so the field drops the fraction rather than rounding. No chip is
    // checked because no preset equals 37.9.
    Owner owner(VideoSettings().copyWith({.qualityMode = QualityMode::targetSize, .targetSizeMb = 37.9}));
    QCOMPARE(owner.find<QLineEdit>("targetSizeField")->text(), QStringLiteral("37"));
    QVERIFY(owner.checkedChips("targetSizes").isEmpty());
    owner.clickChip("targetSizes", QStringLiteral("100MB"));
    // A chip stores its size as a double and becomes the only checked chip in the group.
    QCOMPARE(owner.stored.targetSizeMb, std::optional<double>(100.0));
    QCOMPARE(owner.checkedChips("targetSizes"), QStringList{QStringLiteral("100MB")});
    // Choosing the chosen chip again reports nothing.
    owner.clickChip("targetSizes", QStringLiteral("100MB"));
    QCOMPARE(owner.changes, 1);

    // Target-size mode with no size set shows 50 in the field.
    Owner fresh(withMode(QualityMode::targetSize));
    QCOMPARE(fresh.find<QLineEdit>("targetSizeField")->text(), QStringLiteral("50"));
}

// Default settings use CRF, so only the CRF group is visible at first. Each segment click shows
// exactly one of the three groups. Switching to bitrate with no bitrate stored shows 5000 in the
// field. Clicking the segment that is already current adds no report, which is why only two
// changes are counted after three clicks.
void TestVideoSettingsPanel::qualityModeShowsItsGroup()
{
    Owner owner;
    auto *crf = owner.find<QWidget>("crfGroup");
    auto *bitrate = owner.find<QWidget>("bitrateGroup");
    auto *size = owner.find<QWidget>("targetSizeGroup");
    QVERIFY(crf->isVisible() && !bitrate->isVisible() && !size->isVisible());

    owner.clickSegment("qualityMode", QStringLiteral("비트레이트"));
    QCOMPARE(owner.stored.qualityMode, QualityMode::bitrate);
    QVERIFY(!crf->isVisible() && bitrate->isVisible() && !size->isVisible());
    QCOMPARE(owner.find<QLineEdit>("bitrateField")->text(), QStringLiteral("5000"));

    owner.clickSegment("qualityMode", QStringLiteral("목표 크기"));
    QVERIFY(!crf->isVisible() && !bitrate->isVisible() && size->isVisible());
    owner.clickSegment("qualityMode", QStringLiteral("목표 크기"));
    QCOMPARE(owner.changes, 2);
}

// Each of the three clicks changes a value and reports once. The second preset label maps to
// veryfast, not to a preset of a similar name.
void TestVideoSettingsPanel::codecAndPresetRows()
{
    Owner owner;
    owner.clickSegment("videoCodec", QStringLiteral("AV1"));
    QCOMPARE(owner.stored.codec, VideoCodec::av1);
    owner.clickSegment("encodingPreset", QStringLiteral("느림"));
    QCOMPARE(owner.stored.preset, EncodingPreset::slow);
    owner.clickSegment("encodingPreset", QStringLiteral("빠름"));
    QCOMPARE(owner.stored.preset, EncodingPreset::veryfast);
    QCOMPARE(owner.changes, 3);

    // Codecs and presets the rows do not offer leave them without a selection.
    owner.panel.setSettings(VideoSettings().copyWith({.codec = VideoCodec::prores, .preset = EncodingPreset::veryslow}));
    // currentIndex -1 is how a SegmentedControl shows that none of its segments is selected.
    QCOMPARE(owner.find<SegmentedControl>("videoCodec")->currentIndex(), -1);
    QCOMPARE(owner.find<SegmentedControl>("encodingPreset")->currentIndex(), -1);
}

// With no resolution set, only the first chip, the one that clears the size, is checked. The 720p
// chip stores 1280x720, the 480p chip stores 854x480, and the first chip empties the optional
// again.
void TestVideoSettingsPanel::resolutionChips()
{
    Owner owner;
    QCOMPARE(owner.checkedChips("resolution"), QStringList{QStringLiteral("원본")});
    owner.clickChip("resolution", QStringLiteral("720p"));
    QCOMPARE(owner.stored.resolution, std::optional<Resolution>(Resolution{1280, 720}));
    owner.clickChip("resolution", QStringLiteral("480p"));
    QCOMPARE(owner.stored.resolution, std::optional<Resolution>(Resolution{854, 480}));
    owner.clickChip("resolution", QStringLiteral("원본"));
    QVERIFY(!owner.stored.resolution.has_value());
    QCOMPARE(owner.checkedChips("resolution"), QStringList{QStringLiteral("원본")});

    // A size no preset has (720 x 480) selects no chip.
    owner.panel.setSettings(VideoSettings().copyWith({.resolution = std::optional<Resolution>(Resolution{720, 480})}));
    QVERIFY(owner.checkedChips("resolution").isEmpty());
}

// A stored hardware choice does not show the group on its own; it appears only once
// setHardwareFamilies gives a non-empty list. The combo box then holds the software entry first
// and one entry per family, with the current item following the stored hwAccel.
void TestVideoSettingsPanel::hardwareGroupOnlyWithFamilies()
{
    Owner owner(VideoSettings().copyWith({.hwAccel = HardwareAccel::nvenc}));
    auto *group = owner.find<QWidget>("hardwareGroup");
    auto *box = owner.find<QComboBox>("hardwareAccel");
    QVERIFY(!group->isVisible());

    owner.panel.setHardwareFamilies({HardwareAccel::nvenc});
    QVERIFY(group->isVisible());
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("소프트웨어 (CPU)"));
    QCOMPARE(box->itemText(1), QStringLiteral("NVIDIA NVENC"));
    QCOMPARE(box->currentText(), QStringLiteral("NVIDIA NVENC"));

    box->setFocus();
    // Up moves from the NVENC entry to index 0, which reports HardwareAccel::none.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(owner.stored.hwAccel, HardwareAccel::none);
    QCOMPARE(box->currentText(), QStringLiteral("소프트웨어 (CPU)"));

    // A new family list rebuilds the entries after the software one, and an empty list hides the
    // whole group again.
    owner.panel.setHardwareFamilies({HardwareAccel::videotoolbox});
    QCOMPARE(box->itemText(1), QStringLiteral("VideoToolbox"));
    owner.panel.setHardwareFamilies({});
    QVERIFY(!group->isVisible());
}

// Stream copy on still leaves the codec row visible. Picking a codec stores it without turning
// copyStream off.
void TestVideoSettingsPanel::changesKeepStreamCopy()
{
    VideoSettings lossless;
    lossless.copyStream = true;
    Owner owner(lossless);
    QVERIFY(owner.find<QWidget>("videoCodec")->isVisible());
    owner.clickSegment("videoCodec", QStringLiteral("H.265"));
    QCOMPARE(owner.stored.codec, VideoCodec::h265);
    QVERIFY(owner.stored.copyStream);
}

// QTEST_MAIN creates the application object and runs every private slot in order. The .moc include
// is needed because Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(TestVideoSettingsPanel)
#include "tst_VideoSettingsPanel.moc"
