/*
 * Builds the resize panel and keeps it in step with the EditProvider's target resolution and
 * aspect setting. The preset chips, the width and height fields and the aspect switch each write
 * straight into the provider, and the panel keeps no size of its own. refresh() reads everything
 * back: it lights the matching preset, fills the fields not being typed in, shows the provider's
 * resize check as a note and as the run button's label, and enables the button only when the
 * provider can resize and is idle. The panel does not connect to the provider's changes itself, so
 * refresh() is a public slot to be called after they happen.
 */
#include "pages/edit/EditResizePanel.h"

#include "pages/edit/EditNote.h"
#include "providers/EditProvider.h"
#include "widgets/common/Card.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/LargeButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/Switch.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/UnitLineEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QVBoxLayout>

namespace {
// One preset chip: its label, and the size that becomes the chip's value.
struct Preset {
    const char *label;
    int width;
    int height;
};
// Listed in chip order, largest first; each pair becomes a QSize value, so choosing "720p" asks
// the provider for 1280×720.
constexpr Preset kPresets[] = {
    {"4K", 3840, 2160}, {"1080p", 1920, 1080}, {"720p", 1280, 720}, {"480p", 854, 480}, {"360p", 640, 360},
};
} // namespace

EditResizePanel::EditResizePanel(EditProvider &provider, QWidget *parent) : QWidget(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editResizePanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);

    layout->addWidget(new SectionHeader(tr("해상도 프리셋"), QStringLiteral("aspect_ratio"), this));
    // Exclusive selection; refresh() sets the current value to the provider's target size, so
    // typing 1280 and 720 into the fields selects the "720p" chip.
    _presets = new ChipGroup(ChipGroup::Selection::exclusive, this);
    _presets->setObjectName(QStringLiteral("resizePresets"));
    for (const Preset &preset : kPresets)
        _presets->addChip(QString::fromLatin1(preset.label), QSize(preset.width, preset.height));
    layout->addWidget(_presets);

    layout->addSpacing(ThemeMetrics::spacingS);
    layout->addWidget(new SectionHeader(tr("사용자 정의"), QStringLiteral("edit"), this));
    auto *size = new QHBoxLayout;
    size->setSpacing(ThemeMetrics::spacingS);
    _width = new UnitLineEdit(QStringLiteral("px"), this);
    _width->setObjectName(QStringLiteral("resizeWidth"));
    _width->setPlaceholderText(tr("너비"));
    _width->setAccessibleName(tr("너비"));
    _width->setFixedWidth(120);
    _height = new UnitLineEdit(QStringLiteral("px"), this);
    _height->setObjectName(QStringLiteral("resizeHeight"));
    _height->setPlaceholderText(tr("높이"));
    _height->setAccessibleName(tr("높이"));
    _height->setFixedWidth(120);
    auto *times = new PlainLabel(QStringLiteral("×"), this);
    times->setProperty("role", QStringLiteral("muted"));
    size->addWidget(_width);
    size->addWidget(times);
    size->addWidget(_height);
    size->addStretch();
    layout->addLayout(size);
    _sizeNote = new EditNote(this);
    _sizeNote->setObjectName(QStringLiteral("resizeSizeNote"));
    layout->addWidget(_sizeNote);

    auto *aspect = new Card(this);
    auto *aspectRow = new QHBoxLayout;
    auto *aspectTexts = new QVBoxLayout;
    aspectTexts->setSpacing(2);
    aspectTexts->addWidget(new PlainLabel(tr("비율 유지"), aspect));
    auto *explanation = new PlainLabel(tr("원본 비율을 유지하며 레터박스 추가"), aspect);
    explanation->setProperty("role", QStringLiteral("small"));
    aspectTexts->addWidget(explanation);
    aspectRow->addLayout(aspectTexts, 1);
    _keepAspect = new Switch(aspect);
    _keepAspect->setObjectName(QStringLiteral("resizeKeepAspect"));
    _keepAspect->setText(tr("비율 유지"));
    aspectRow->addWidget(_keepAspect);
    aspect->contentLayout()->addLayout(aspectRow);
    layout->addWidget(aspect);

    layout->addSpacing(ThemeMetrics::spacingS);
    _run = new LargeButton(QStringLiteral("aspect_ratio"), QString(), true, this);
    _run->setObjectName(QStringLiteral("resizeRun"));
    layout->addWidget(_run);
    layout->addStretch();

    // The chip value is the QSize given when the chip was added, so both sides reach the provider
    // in one call.
    connect(_presets, &ChipGroup::valueChosen, this, [this](const QVariant &value) {
        const QSize size = value.toSize();
        _provider.setTargetResolution(size.width(), size.height());
    });
    connect(_width, &QLineEdit::textEdited, this, [this](const QString &text) { _edited(true, text); });
    connect(_height, &QLineEdit::textEdited, this, [this](const QString &text) { _edited(false, text); });
    connect(_keepAspect, &Switch::toggled, this, [this](bool on) { _provider.setMaintainAspectRatio(on); });
    connect(_run, &QPushButton::clicked, this, &EditResizePanel::executeRequested);
    refresh();
}

// Changes one side of the target and keeps the other side as the provider now holds it. Text that
// is not a whole number, such as an empty field in the middle of an edit, is ignored, so the
// provider keeps its last valid value. Example: with 1920×1080 and "128" typed as the width, the
// target becomes 128×1080.
void EditResizePanel::_edited(bool width, const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    if (width)
        _provider.setTargetResolution(value, _provider.targetHeight());
    else
        _provider.setTargetResolution(_provider.targetWidth(), value);
}

void EditResizePanel::refresh()
{
    const int width = _provider.targetWidth();
    const int height = _provider.targetHeight();
    _presets->setCurrentValue(QSize(width, height));
    // The field being typed in is skipped; otherwise a refresh during typing would replace the
    // user's text under the cursor.
    if (!_width->hasFocus())
        _width->setText(QString::number(width));
    if (!_height->hasFocus())
        _height->setText(QString::number(height));
    // Compared first so that a switch that already matches is left untouched.
    if (_keepAspect->isChecked() != _provider.maintainAspectRatio())
        _keepAspect->setChecked(_provider.maintainAspectRatio());
    const EditInputCheck::Resize check = _provider.resizeCheck();
    _sizeNote->setNote(check.note);
    // The label uses the size from resizeCheck rather than the raw target, so it names the size
    // the check reports, e.g. "1920×1080로 변경".
    _run->setText(tr("%1×%2로 변경").arg(check.size.width()).arg(check.size.height()));
    _run->setEnabled(_provider.canResize() && !_provider.isRunning());
}

QString EditResizePanel::sizeNote() const
{
    // Taken from the note widget, so it reads what is currently shown rather than the provider's
    // raw check.
    return _sizeNote->shownText();
}
