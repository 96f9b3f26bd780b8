/*
 * Builds the video settings controls and keeps the last settings given in _settings. A user's
 * change never edits _settings: it emits settingsChanged with a copy of _settings carrying that
 * change, and the controls show it only once new settings come back through setSettings, whose
 * refresh writes every control from _settings. refresh blocks the sliders' signals while moving
 * them, and rewrites the two text fields only on the first call or when the quality mode changes,
 * so text being typed stays as it is. The quality mode shows one of three pages, and the hardware
 * group appears only when setHardwareFamilies offers a family other than none.
 */
#include "pages/convert/VideoSettingsPanel.h"

#include "models/Limits.h"
#include "pages/convert/SettingsGroup.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/UnitLineEdit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Slider bounds and step in kbps; typed bit rates are checked against Limits instead, so the field
// can take values the slider shows only clamped to an end.
constexpr int minBitrateKbps = 500;
constexpr int maxBitrateKbps = 50000;
constexpr int bitrateStepKbps = 500;
constexpr int fieldWidth = 100;
// Preset chip sizes in MB; refresh selects a chip only when the target equals one exactly.
constexpr int targetSizesMb[] = {10, 25, 50, 100};
// Value of the 원본 chip, which maps to an empty std::optional<Resolution>.
constexpr int originalResolution = -1;

QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new PlainLabel(text, parent);
    label->setProperty("role", QStringLiteral("small"));
    label->setWordWrap(true);
    return label;
}

// Single and page steps are equal, so Page Up and Page Down move by one step, 500 kbps on the bit
// rate slider.
QSlider *horizontalSlider(int minimum, int maximum, int step, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(step);
    slider->setPageStep(step);
    return slider;
}

} // namespace

VideoSettingsPanel::VideoSettingsPanel(QWidget *parent)
    : QWidget(parent), _codec(new SegmentedControl(this)), _qualityMode(new SegmentedControl(this)),
      _resolution(new ChipGroup(ChipGroup::Selection::exclusive, this)), _preset(new SegmentedControl(this)),
      _hardwareGroup(new SettingsGroup(tr("하드웨어 가속"), this)), _hardware(new QComboBox(this))
{
    setObjectName(QStringLiteral("videoSettingsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingL + ThemeMetrics::spacingXs);

    auto *title = new PlainLabel(tr("비디오 설정"), this);
    title->setObjectName(QStringLiteral("videoTitle"));
    title->setProperty("role", QStringLiteral("title"));
    layout->addWidget(title);

    auto *codecGroup = new SettingsGroup(tr("코덱"), this);
    _codec->setObjectName(QStringLiteral("videoCodec"));
    _codec->addSegment(tr("H.264"), int(VideoCodec::h264), tr("가장 호환성 높음"));
    _codec->addSegment(tr("H.265"), int(VideoCodec::h265), tr("효율적 압축"));
    _codec->addSegment(tr("AV1"), int(VideoCodec::av1), tr("최신 코덱"));
    _codec->addSegment(tr("VP9"), int(VideoCodec::vp9), tr("WebM용"));
    codecGroup->addWidget(_codec);
    layout->addWidget(codecGroup);
    // Each handler sets one designated field of Changes and leaves the others default.
    connect(_codec, &SegmentedControl::activated, this,
            [this](int, const QVariant &value) { emitChange({.codec = VideoCodec(value.toInt())}); });

    auto *qualityGroup = new SettingsGroup(tr("품질 모드"), this);
    _qualityMode->setObjectName(QStringLiteral("qualityMode"));
    _qualityMode->addSegment(tr("CRF"), int(QualityMode::crf), tr("일정한 품질"));
    _qualityMode->addSegment(tr("비트레이트"), int(QualityMode::bitrate), tr("일정한 크기"));
    _qualityMode->addSegment(tr("목표 크기"), int(QualityMode::targetSize), tr("파일 크기 지정"));
    qualityGroup->addWidget(_qualityMode);
    layout->addWidget(qualityGroup);
    connect(_qualityMode, &SegmentedControl::activated, this,
            [this](int, const QVariant &value) { emitChange({.qualityMode = QualityMode(value.toInt())}); });

    // All three pages sit in the layout; refresh shows only the one matching the quality mode.
    _crfPage = buildCrfPage();
    _bitratePage = buildBitratePage();
    _targetSizePage = buildTargetSizePage();
    layout->addWidget(_crfPage);
    layout->addWidget(_bitratePage);
    layout->addWidget(_targetSizePage);

    auto *resolutionGroup = new SettingsGroup(tr("해상도"), this);
    _resolution->setObjectName(QStringLiteral("resolution"));
    _resolution->addChip(tr("원본"), originalResolution);
    _resolution->addChip(tr("4K"), int(ResolutionPreset::uhd4k));
    _resolution->addChip(tr("1080p"), int(ResolutionPreset::fhd));
    _resolution->addChip(tr("720p"), int(ResolutionPreset::hd));
    _resolution->addChip(tr("480p"), int(ResolutionPreset::sd));
    resolutionGroup->addWidget(_resolution);
    layout->addWidget(resolutionGroup);
    connect(_resolution, &ChipGroup::valueChosen, this, [this](const QVariant &value) {
        const int preset = value.toInt();
        // The 원본 chip maps to an empty resolution; any other chip value is a ResolutionPreset.
        if (preset == originalResolution)
            emitChange({.resolution = std::optional<Resolution>()});
        else
            emitChange({.resolution = std::optional<Resolution>(Resolution::fromPreset(ResolutionPreset(preset)))});
    });

    auto *presetGroup = new SettingsGroup(tr("인코딩 속도"), this);
    _preset->setObjectName(QStringLiteral("encodingPreset"));
    _preset->addSegment(tr("빠름"), int(EncodingPreset::veryfast));
    _preset->addSegment(tr("중간"), int(EncodingPreset::fast));
    _preset->addSegment(tr("권장"), int(EncodingPreset::medium));
    _preset->addSegment(tr("느림"), int(EncodingPreset::slow));
    presetGroup->addWidget(_preset);
    auto *presetNote = note(tr("느릴수록 압축 효율이 높아집니다"), presetGroup);
    presetNote->setObjectName(QStringLiteral("encodingPresetNote"));
    presetGroup->addWidget(presetNote);
    layout->addWidget(presetGroup);
    connect(_preset, &SegmentedControl::activated, this,
            [this](int, const QVariant &value) { emitChange({.preset = EncodingPreset(value.toInt())}); });

    _hardwareGroup->setObjectName(QStringLiteral("hardwareGroup"));
    _hardware->setObjectName(QStringLiteral("hardwareAccel"));
    _hardwareGroup->addWidget(_hardware);
    _hardwareGroup->setVisible(false);
    layout->addWidget(_hardwareGroup);
    connect(_hardware, &QComboBox::activated, this, [this](int index) {
        const auto accel = HardwareAccel(_hardware->itemData(index).toInt());
        // QComboBox::activated also fires when the user picks the item already selected; that case
        // emits nothing.
        if (accel != _settings.hwAccel)
            emitChange({.hwAccel = accel});
    });

    layout->addStretch(1);
    // Fills the combo with its software item before refresh looks up the hardware setting;
    // refresh(true) then fills the text fields too.
    setHardwareFamilies({});
    refresh(true);
}

QWidget *VideoSettingsPanel::buildCrfPage()
{
    auto *page = new SettingsGroup(tr("CRF (품질)"), this);
    page->setObjectName(QStringLiteral("crfGroup"));
    _crfValue = new PlainLabel(page);
    _crfValue->setObjectName(QStringLiteral("crfValue"));
    _crfValue->setProperty("role", QStringLiteral("number"));
    page->header()->setTrailingWidget(_crfValue);

    _crfSlider = horizontalSlider(Limits::kMinCrf, Limits::kMaxCrf, 1, page);
    _crfSlider->setObjectName(QStringLiteral("crfSlider"));
    page->addWidget(_crfSlider);

    auto *ends = new QHBoxLayout;
    ends->setContentsMargins(0, 0, 0, 0);
    // The left end, the lowest CRF, is labelled 높음 and the right 낮음, matching crfLabel, where
    // lower values mean higher quality.
    auto *high = new PlainLabel(tr("높음"), page);
    high->setProperty("role", QStringLiteral("small"));
    auto *low = new PlainLabel(tr("낮음"), page);
    low->setProperty("role", QStringLiteral("small"));
    ends->addWidget(high);
    ends->addStretch(1);
    ends->addWidget(low);
    page->addLayout(ends);

    _crfDescription = note({}, page);
    _crfDescription->setObjectName(QStringLiteral("crfDescription"));
    page->addWidget(_crfDescription);

    // sliderMoved fires only while the handle is dragged, so the floating label appears during
    // drags alone.
    connect(_crfSlider, &QSlider::sliderMoved, this,
            [this](int value) { showDragLabel(_crfSlider, crfLabel(value)); });
    connect(_crfSlider, &QSlider::valueChanged, this, [this](int value) {
        // valueChanged also follows keys and clicks on the groove; a value equal to the current
        // CRF emits nothing.
        if (value != _settings.crf)
            emitChange({.crf = value});
    });
    return page;
}

QWidget *VideoSettingsPanel::buildBitratePage()
{
    auto *page = new SettingsGroup(tr("비트레이트 (kbps)"), this);
    page->setObjectName(QStringLiteral("bitrateGroup"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ThemeMetrics::spacingM);
    _bitrateSlider = horizontalSlider(minBitrateKbps, maxBitrateKbps, bitrateStepKbps, page);
    _bitrateSlider->setObjectName(QStringLiteral("bitrateSlider"));
    _bitrateField = new UnitLineEdit(tr("kbps"), page);
    _bitrateField->setObjectName(QStringLiteral("bitrateField"));
    _bitrateField->setFixedWidth(fieldWidth);
    row->addWidget(_bitrateSlider, 1);
    row->addWidget(_bitrateField);
    page->addLayout(row);

    connect(_bitrateSlider, &QSlider::sliderMoved, this,
            [this](int value) { showDragLabel(_bitrateSlider, tr("%1 kbps").arg(value)); });
    connect(_bitrateSlider, &QSlider::valueChanged, this, [this](int value) {
        // Snaps to the nearest 500 kbps step and converts to bit/s: a drag to 12700 gives 25.4,
        // then 25, then 12500 kbps, then 12,500,000.
        const qint64 bitrate = qint64(qRound(double(value) / bitrateStepKbps)) * bitrateStepKbps * 1000;
        if (bitrate != _settings.bitrate)
            emitChange({.bitrate = bitrate});
    });
    // textEdited fires for typing only, not for refresh's setText, so refilling a field emits
    // nothing.
    connect(_bitrateField, &QLineEdit::textEdited, this, &VideoSettingsPanel::onBitrateEdited);
    return page;
}

QWidget *VideoSettingsPanel::buildTargetSizePage()
{
    auto *page = new SettingsGroup(tr("목표 파일 크기 (MB)"), this);
    page->setObjectName(QStringLiteral("targetSizeGroup"));
    _targetSizes = new ChipGroup(ChipGroup::Selection::exclusive, page);
    _targetSizes->setObjectName(QStringLiteral("targetSizes"));
    for (int size : targetSizesMb)
        _targetSizes->addChip(tr("%1MB").arg(size), size);
    page->addWidget(_targetSizes);
    _targetSizeField = new UnitLineEdit(tr("MB"), page);
    _targetSizeField->setObjectName(QStringLiteral("targetSizeField"));
    _targetSizeField->setFixedWidth(fieldWidth);
    page->addWidget(_targetSizeField);

    connect(_targetSizes, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { emitChange({.targetSizeMb = value.toDouble()}); });
    connect(_targetSizeField, &QLineEdit::textEdited, this, &VideoSettingsPanel::onTargetSizeEdited);
    return page;
}

void VideoSettingsPanel::setSettings(const VideoSettings &settings)
{
    // Compared before _settings is replaced, since refresh needs to know whether the mode moved.
    const bool modeChanged = settings.qualityMode != _settings.qualityMode;
    _settings = settings;
    // The fields are refilled only on the first call or a mode change; while the mode stays, typed
    // text that comes back as settings is not overwritten.
    refresh(modeChanged || !_everShown);
    _everShown = true;
}

void VideoSettingsPanel::setHardwareFamilies(const QList<HardwareAccel> &families)
{
    _families = families;
    // none is dropped because the software item always stands first for it; the group shows only
    // when another family remains.
    _families.removeAll(HardwareAccel::none);
    _hardware->clear();
    _hardware->addItem(tr("소프트웨어 (CPU)"), int(HardwareAccel::none));
    for (HardwareAccel family : std::as_const(_families))
        _hardware->addItem(displayName(family), int(family));
    _hardwareGroup->setVisible(!_families.isEmpty());
    // The combo was just cleared, so refresh selects the current setting again; a setting missing
    // from the list gives findData -1 and no selection.
    refresh(false);
}

QString VideoSettingsPanel::crfLabel(int crf)
{
    // Bands: up to 18, 19 to 23, 24 to 28, 29 to 35, then above; CRF 23 reads 고품질 and 30 reads
    // 저품질.
    if (crf <= 18)
        return tr("최고 품질");
    if (crf <= 23)
        return tr("고품질");
    if (crf <= 28)
        return tr("적당");
    if (crf <= 35)
        return tr("저품질");
    return tr("매우 저품질");
}

QString VideoSettingsPanel::crfDescription(int crf)
{
    // Four bands only: everything above 28 shares the last description, while crfLabel splits that
    // range at 35.
    if (crf <= 18)
        return tr("시각적으로 무손실에 가까움, 파일 크기 큼");
    if (crf <= 23)
        return tr("권장 설정, 품질과 크기의 균형");
    if (crf <= 28)
        return tr("적당한 품질, 작은 파일 크기");
    return tr("품질 손실 있음, 매우 작은 파일 크기");
}

qint64 VideoSettingsPanel::bitrateKbps() const
{
    // An unset bit rate falls back to defaultBitrate; integer division truncates, so 1,234,567
    // bit/s shows as 1234 kbps.
    return _settings.bitrate.value_or(defaultBitrate) / 1000;
}

void VideoSettingsPanel::refresh(bool refillFields)
{
    _codec->setCurrentValue(int(_settings.codec));
    _qualityMode->setCurrentValue(int(_settings.qualityMode));
    _crfPage->setVisible(_settings.qualityMode == QualityMode::crf);
    _bitratePage->setVisible(_settings.qualityMode == QualityMode::bitrate);
    _targetSizePage->setVisible(_settings.qualityMode == QualityMode::targetSize);

    // The number shows the CRF as set, while the slider below is clamped to the Limits range.
    _crfValue->setText(QString::number(_settings.crf));
    {
        // Blocked so moving the slider does not fire valueChanged and emit a change back.
        const QSignalBlocker blocker(_crfSlider);
        _crfSlider->setValue(std::clamp(_settings.crf, Limits::kMinCrf, Limits::kMaxCrf));
    }
    _crfSlider->setToolTip(crfLabel(_settings.crf));
    _crfDescription->setText(crfDescription(_settings.crf));

    const qint64 kbps = bitrateKbps();
    {
        const QSignalBlocker blocker(_bitrateSlider);
        // A bit rate outside 500 to 50000 kbps puts the handle at an end, while the tooltip shows
        // the real value.
        _bitrateSlider->setValue(int(std::clamp<qint64>(kbps, minBitrateKbps, maxBitrateKbps)));
    }
    _bitrateSlider->setToolTip(tr("%1 kbps").arg(kbps));

    QVariant sizeChip;
    // A target such as 30 MB matches no chip and leaves sizeChip empty.
    if (_settings.targetSizeMb)
        for (int size : targetSizesMb)
            if (*_settings.targetSizeMb == size)
                sizeChip = size;
    _targetSizes->setCurrentValue(sizeChip);

    if (refillFields) {
        _bitrateField->setText(QString::number(kbps));
        const double size = _settings.targetSizeMb.value_or(defaultTargetSizeMb);
        // Shows whole megabytes: a 12.7 MB target reads 12.
        _targetSizeField->setText(QString::number(qint64(std::trunc(size))));
    }

    QVariant resolutionChip = originalResolution;
    // No resolution selects 원본; one matching a preset selects that chip; any other size leaves the
    // value empty.
    if (_settings.resolution) {
        resolutionChip = QVariant();
        for (ResolutionPreset preset : {ResolutionPreset::uhd4k, ResolutionPreset::fhd, ResolutionPreset::hd,
                                        ResolutionPreset::sd})
            if (Resolution::fromPreset(preset) == *_settings.resolution)
                resolutionChip = int(preset);
    }
    _resolution->setCurrentValue(resolutionChip);
    _preset->setCurrentValue(int(_settings.preset));
    _hardware->setCurrentIndex(_hardware->findData(int(_settings.hwAccel)));
}

void VideoSettingsPanel::emitChange(const VideoSettings::Changes &changes)
{
    emit settingsChanged(_settings.copyWith(changes));
}

void VideoSettingsPanel::onBitrateEdited(const QString &text)
{
    bool ok = false;
    const qint64 kbps = text.trimmed().toLongLong(&ok);
    // Outside the bounds `virelta convert` also keeps to, it is not taken as a bit rate.
    if (!ok || kbps < Limits::kMinVideoBitrate / 1000 || kbps > Limits::kMaxVideoBitrate / 1000)
        return;
    emitChange({.bitrate = kbps * 1000});
}

void VideoSettingsPanel::onTargetSizeEdited(const QString &text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    // "nan", "inf" and sizes outside the bounds `virelta convert` keeps to cannot be aimed at.
    if (!ok || !std::isfinite(size) || size < Limits::kMinTargetSizeMb || size > Limits::kMaxTargetSizeMb)
        return;
    // A fractional size such as 12.5 is emitted as is, though a refill would show it as 12.
    emitChange({.targetSizeMb = size});
}

void VideoSettingsPanel::showDragLabel(QSlider *slider, const QString &text)
{
    // The option mirrors the slider's current state so the style returns the handle's present
    // rectangle.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    // The tip is centred on the handle horizontally, one handle height above its top, in global
    // coordinates.
    QToolTip::showText(slider->mapToGlobal(QPoint(handle.center().x(), handle.top() - handle.height())), text, slider);
}
