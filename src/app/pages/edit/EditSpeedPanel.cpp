/*
 * Builds the speed panel, where the chips and the slider both set the provider's speed multiplier
 * and refresh() brings all of them back in line with it. The slider works in whole steps of kStep
 * above Limits::kMinSpeed, so a factor maps to the step round((factor − kMinSpeed) / kStep). Chips
 * are lit by closeness to the factor instead of by the group's own selection. The run button is
 * enabled only while no edit runs.
 */
#include "pages/edit/EditSpeedPanel.h"

#include "models/Limits.h"
#include "providers/EditProvider.h"
#include "widgets/common/Card.h"
#include "widgets/common/Chip.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/LargeButton.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Slider resolution in multiplier units; the slider's integer positions count these steps.
constexpr double kStep = 0.05;
// Chip factors; each label is the factor formatted by QString::arg, giving "0.25×", "1×" or
// "1.5×".
constexpr double kFactors[] = {0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0};
} // namespace

EditSpeedPanel::EditSpeedPanel(EditProvider &provider, QWidget *parent) : QWidget(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editSpeedPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);

    layout->addWidget(new SectionHeader(tr("재생 속도"), QStringLiteral("speed"), this));
    _factors = new ChipGroup(ChipGroup::Selection::exclusive, this);
    _factors->setObjectName(QStringLiteral("speedFactors"));
    for (double factor : kFactors)
        _factors->addChip(QStringLiteral("%1×").arg(factor), factor);
    layout->addWidget(_factors);

    auto *box = new Card(this);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(ThemeMetrics::spacingM);
    auto *slow = new PlainLabel(tr("느림"), box);
    slow->setProperty("role", QStringLiteral("muted"));
    auto *fast = new PlainLabel(tr("빠름"), box);
    fast->setProperty("role", QStringLiteral("muted"));
    _slider = new QSlider(Qt::Horizontal, box);
    _slider->setObjectName(QStringLiteral("speedSlider"));
    _slider->setAccessibleName(tr("속도"));
    // Rounded rather than truncated because the division is inexact in floating point; with limits
    // of 0.25 and 4 it gives 3.75 / 0.05 = 75 steps.
    _slider->setRange(0, int(std::lround((Limits::kMaxSpeed - Limits::kMinSpeed) / kStep)));
    sliderRow->addWidget(slow);
    sliderRow->addWidget(_slider, 1);
    sliderRow->addWidget(fast);
    box->contentLayout()->addLayout(sliderRow);
    _factor = new PlainLabel(box);
    _factor->setObjectName(QStringLiteral("speedFactor"));
    _factor->setProperty("role", QStringLiteral("number"));
    _factor->setAlignment(Qt::AlignCenter);
    box->contentLayout()->addWidget(_factor);
    layout->addWidget(box);

    layout->addSpacing(ThemeMetrics::spacingS);
    _run = new LargeButton(QStringLiteral("speed"), tr("속도 변경 적용"), true, this);
    _run->setObjectName(QStringLiteral("speedRun"));
    layout->addWidget(_run);
    layout->addStretch();

    // A chip stays lit while the factor is within 0.01 of it, which an exclusive group cannot
    // tell; the chips are lit by refresh() instead.
    for (Chip *chip : _factors->chips())
        connect(chip, &Chip::clicked, this, [this, chip] { _provider.setSpeedMultiplier(chip->value().toDouble()); });
    // The step is turned back into a factor; with kMinSpeed at 0.25, step 25 gives 0.25 + 25 ×
    // 0.05 = 1.5.
    connect(_slider, &QSlider::valueChanged, this,
            [this](int step) { _provider.setSpeedMultiplier(Limits::kMinSpeed + step * kStep); });
    connect(_run, &QPushButton::clicked, this, &EditSpeedPanel::executeRequested);
    refresh();
}

QString EditSpeedPanel::factorText() const
{
    return _factor->text();
}

void EditSpeedPanel::refresh()
{
    const double factor = _provider.speedMultiplier();
    for (Chip *chip : _factors->chips())
        chip->setChecked(std::abs(chip->value().toDouble() - factor) < 0.01);
    // Blocks valueChanged so that placing the slider here does not write a step-rounded factor
    // back; a factor between two steps would otherwise be snapped to the nearest step.
    const QSignalBlocker block(_slider);
    _slider->setValue(int(std::lround((factor - Limits::kMinSpeed) / kStep)));
    // Two decimals, e.g. "1.50× 속도".
    _factor->setText(tr("%1× 속도").arg(factor, 0, 'f', 2));
    _run->setEnabled(!_provider.isRunning());
}
