/*
 * Shows an AudioSettings value and turns the user's choices into new values. Input never edits
 * `_settings` directly: each choice emits settingsChanged with a copy built by copyWith or
 * freshSettings, and the display changes only when the owner passes a value back through
 * setSettings, which calls refresh. In copy mode a card with a Change button is shown; in encode
 * mode, pickers for codec, bitrate and channels.
 */
#include "pages/convert/AudioSettingsPanel.h"

#include "pages/convert/SettingsGroup.h"
#include "widgets/common/Card.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The bitrate chips in kbps; each chip's value is the kbps number, turned into bits per second
// when chosen.
constexpr int bitratesKbps[] = {96, 128, 192, 256, 320};
// Segment value for "keep the source's channel count"; it is never stored, since it maps to an
// empty channels value.
constexpr int originalChannels = -1;
// 128 kbps in bits per second, the bitrate freshSettings starts from.
constexpr qint64 freshBitrate = 128000;
const char *const copyIcon = "content_copy";

QLabel *note(QWidget *parent)
{
    // A wrapped small-role label for the explanations under the pickers and in the copy card.
    auto *label = new PlainLabel(parent);
    label->setProperty("role", QStringLiteral("small"));
    label->setWordWrap(true);
    return label;
}

QPushButton *textButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("flat", true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

AudioSettingsPanel::AudioSettingsPanel(QWidget *parent)
    : QWidget(parent), _copyOriginal(textButton(tr("원본 복사"), this))
{
    setObjectName(QStringLiteral("audioSettingsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingL + ThemeMetrics::spacingXs);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new PlainLabel(tr("오디오 설정"), this);
    title->setObjectName(QStringLiteral("audioTitle"));
    title->setProperty("role", QStringLiteral("title"));
    _copyOriginal->setObjectName(QStringLiteral("copyOriginalAudio"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    titleRow->addWidget(_copyOriginal);
    layout->addLayout(titleRow);
    // Switches to copying the original by starting over from freshSettings(true): AAC at 128 kbps
    // with copyStream set, and every other field as in a default AudioSettings.
    connect(_copyOriginal, &QPushButton::clicked, this, [this] { emit settingsChanged(freshSettings(true)); });

    _copyBox = buildCopyBox();
    layout->addWidget(_copyBox);
    _encodeForm = buildEncodeForm();
    layout->addWidget(_encodeForm);
    layout->addStretch(1);

    // Both calls must come after the copy box and encode form are built, because refresh toggles
    // their visibility and sets every picker.
    refreshIcons();
    refresh();
}

Card *AudioSettingsPanel::buildCopyBox()
{
    auto *box = new Card(this);
    box->setObjectName(QStringLiteral("audioCopyBox"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ThemeMetrics::spacingM);
    auto *icon = new IconLabel(QString::fromLatin1(copyIcon), ThemeMetrics::iconSidebar, ThemeColors::Role::accent, box);
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(ThemeMetrics::spacingXs);
    auto *title = new PlainLabel(tr("원본 오디오 복사"), box);
    title->setObjectName(QStringLiteral("audioCopyTitle"));
    title->setProperty("role", QStringLiteral("section"));
    auto *line = note(box);
    line->setObjectName(QStringLiteral("audioCopyLine"));
    line->setText(tr("재인코딩 없이 원본 오디오 스트림을 복사합니다"));
    texts->addWidget(title);
    texts->addWidget(line);
    row->addLayout(texts, 1);

    _change = textButton(tr("변경"), box);
    _change->setObjectName(QStringLiteral("changeAudioCopy"));
    row->addWidget(_change, 0, Qt::AlignVCenter);
    box->contentLayout()->addLayout(row);
    // Change leaves copy mode by emitting fresh encode settings (AAC, 128 kbps, copyStream off),
    // not the values held before copying.
    connect(_change, &QPushButton::clicked, this, [this] { emit settingsChanged(freshSettings(false)); });
    return box;
}

QWidget *AudioSettingsPanel::buildEncodeForm()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("audioEncodeForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingL + ThemeMetrics::spacingXs);

    auto *codecGroup = new SettingsGroup(tr("코덱"), form);
    _codec = new ChipGroup(ChipGroup::Selection::exclusive, codecGroup);
    _codec->setObjectName(QStringLiteral("audioCodec"));
    for (AudioCodec codec : {AudioCodec::aac, AudioCodec::mp3, AudioCodec::opus, AudioCodec::flac, AudioCodec::wav})
        _codec->addChip(displayName(codec), int(codec));
    codecGroup->addWidget(_codec);
    _codecDescription = note(codecGroup);
    _codecDescription->setObjectName(QStringLiteral("audioCodecDescription"));
    codecGroup->addWidget(_codecDescription);
    layout->addWidget(codecGroup);
    connect(_codec, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { emitChange({.codec = AudioCodec(value.toInt())}); });

    _bitrateGroup = new SettingsGroup(tr("비트레이트"), form);
    _bitrateGroup->setObjectName(QStringLiteral("audioBitrateGroup"));
    _bitrate = new ChipGroup(ChipGroup::Selection::exclusive, _bitrateGroup);
    _bitrate->setObjectName(QStringLiteral("audioBitrate"));
    for (int kbps : bitratesKbps)
        _bitrate->addChip(tr("%1 kbps").arg(kbps), kbps);
    _bitrateGroup->addWidget(_bitrate);
    _bitrateDescription = note(_bitrateGroup);
    _bitrateDescription->setObjectName(QStringLiteral("audioBitrateDescription"));
    _bitrateGroup->addWidget(_bitrateDescription);
    layout->addWidget(_bitrateGroup);
    // Chip values are kbps, so 192 becomes 192000 bits per second, the unit AudioSettings holds
    // and refresh divides back.
    connect(_bitrate, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { emitChange({.bitrate = qint64(value.toInt()) * 1000}); });

    auto *channelGroup = new SettingsGroup(tr("채널"), form);
    _channels = new SegmentedControl(channelGroup);
    _channels->setObjectName(QStringLiteral("audioChannels"));
    _channels->addSegment(tr("원본"), originalChannels);
    _channels->addSegment(tr("모노"), 1);
    _channels->addSegment(tr("스테레오"), 2);
    channelGroup->addWidget(_channels);
    layout->addWidget(channelGroup);
    connect(_channels, &SegmentedControl::activated, this, [this](int, const QVariant &value) {
        const int channels = value.toInt();
        // The -1 segment becomes an empty std::optional<int>, meaning the source's channels; 1 and
        // 2 are wrapped as they are.
        if (channels == originalChannels)
            emitChange({.channels = std::optional<int>()});
        else
            emitChange({.channels = std::optional<int>(channels)});
    });
    return form;
}

void AudioSettingsPanel::setSettings(const AudioSettings &settings)
{
    _settings = settings;
    refresh();
}

void AudioSettingsPanel::setCopyOffered(bool offered)
{
    // When copying is not offered, the button is disabled and its tooltip says why; an empty
    // tooltip clears it once copying is offered again.
    _copyOriginal->setEnabled(offered);
    _copyOriginal->setToolTip(offered ? QString() : tr("소리만 저장하는 포맷에서는 원본을 복사할 수 없습니다"));
}

QString AudioSettingsPanel::codecDescription(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::aac:
        return tr("가장 호환성 높음, MP4/MKV에 적합");
    case AudioCodec::mp3:
        return tr("널리 지원됨, 음악 파일에 적합");
    case AudioCodec::opus:
        return tr("효율적 압축, WebM에 적합");
    case AudioCodec::flac:
        return tr("무손실 압축, 음질 보존");
    case AudioCodec::wav:
        return tr("무압축, 최고 품질");
    // Any other codec gets an empty text, which refresh turns into a hidden description.
    default:
        return {};
    }
}

QString AudioSettingsPanel::bitrateDescription(qint64 kbps)
{
    // Each threshold is an inclusive upper bound: 96 and below, up to 128, up to 192, up to 256,
    // then above. For example, 160 kbps falls in the 192 band.
    if (kbps <= 96)
        return tr("작은 파일, 일반적인 품질");
    if (kbps <= 128)
        return tr("표준 품질, 대부분의 용도에 적합");
    if (kbps <= 192)
        return tr("좋은 품질, 음악 감상용");
    if (kbps <= 256)
        return tr("높은 품질, 오디오파일용");
    return tr("최고 품질, 전문 용도");
}

AudioSettings AudioSettingsPanel::freshSettings(bool copyStream)
{
    AudioSettings settings;
    settings.codec = AudioCodec::aac;
    settings.bitrate = freshBitrate;
    settings.copyStream = copyStream;
    return settings;
}

void AudioSettingsPanel::refresh()
{
    // Exactly one of the copy card and the encode form is visible, chosen by copyStream.
    _copyBox->setVisible(_settings.copyStream);
    _encodeForm->setVisible(!_settings.copyStream);

    _codec->setCurrentValue(int(_settings.codec));
    _codecDescription->setText(codecDescription(_settings.codec));
    _codecDescription->setVisible(!_codecDescription->text().isEmpty());

    // Integer division to kbps: 128000 gives 128, the value of the matching chip.
    const qint64 kbps = _settings.bitrate / 1000;
    // Hidden for FLAC and WAV, but its chips and text are still updated below, so they are current
    // when another codec is chosen.
    _bitrateGroup->setVisible(_settings.codec != AudioCodec::flac && _settings.codec != AudioCodec::wav);
    _bitrate->setCurrentValue(int(kbps));
    _bitrateDescription->setText(bitrateDescription(kbps));

    // A value without channels selects the Original segment through -1.
    _channels->setCurrentValue(_settings.channels ? QVariant(*_settings.channels) : QVariant(originalChannels));
}

void AudioSettingsPanel::emitChange(const AudioSettings::Changes &changes)
{
    // Only the emitted value changes; `_settings` stays as it was until setSettings is called.
    emit settingsChanged(_settings.copyWith(changes));
}

void AudioSettingsPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Icons are drawn in fixed colours, so a palette or style change needs them redrawn with the
    // new theme colours.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        refreshIcons();
}

void AudioSettingsPanel::refreshIcons()
{
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    // Tinted with the accent colour, and the theme's disabled text colour is passed as well for
    // the disabled state that setCopyOffered can set.
    _copyOriginal->setIcon(Icons::icon(QString::fromLatin1(copyIcon), colors.accent, colors.disabledText()));
}
