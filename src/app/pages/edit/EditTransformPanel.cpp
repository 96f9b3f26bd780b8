/*
 * Builds the rotate and flip panel from the RotateAngle and FlipDirection enums. Choosing a chip
 * only records the angle or direction in the provider, stored as the enum's int value. Nothing is
 * applied until the matching button emits executeRequested with EditOperation::rotate or
 * EditOperation::flip. refresh() lights the provider's current choices and enables both buttons
 * only while no edit runs.
 */
#include "pages/edit/EditTransformPanel.h"

#include "providers/EditProvider.h"
#include "widgets/common/ChipGroup.h"
#include "widgets/common/SectionHeader.h"
#include "widgets/common/ThemeMetrics.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Maps each angle to its chip icon name; a value outside the listed cases falls through to an
// empty name.
const char *angleIcon(RotateAngle angle)
{
    switch (angle) {
    case RotateAngle::none: return "center_focus_strong";
    case RotateAngle::cw90: return "rotate_right";
    case RotateAngle::cw180: return "sync";
    case RotateAngle::ccw90: return "rotate_left";
    }
    return "";
}

// The same mapping for flip directions, again with an empty name for any value outside the listed
// cases.
const char *directionIcon(FlipDirection direction)
{
    switch (direction) {
    case FlipDirection::none: return "center_focus_strong";
    case FlipDirection::horizontal: return "swap_horiz";
    case FlipDirection::vertical: return "swap_vert";
    case FlipDirection::both: return "fullscreen";
    }
    return "";
}
} // namespace

EditTransformPanel::EditTransformPanel(EditProvider &provider, QWidget *parent) : QWidget(parent), _provider(provider)
{
    setObjectName(QStringLiteral("editTransformPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingM);

    layout->addWidget(new SectionHeader(tr("회전"), QStringLiteral("rotate_right"), this));
    _angles = new ChipGroup(ChipGroup::Selection::exclusive, this);
    _angles->setObjectName(QStringLiteral("rotateAngles"));
    // Each chip's value is int(angle), which is turned back with RotateAngle(value.toInt()) when
    // the chip is chosen.
    for (RotateAngle angle : enumValues<RotateAngle>())
        _angles->addChip(displayName(angle), int(angle), QString::fromLatin1(angleIcon(angle)));
    layout->addWidget(_angles);
    _rotate = new QPushButton(tr("회전 적용"), this);
    _rotate->setObjectName(QStringLiteral("rotateRun"));
    layout->addWidget(_rotate, 0, Qt::AlignLeft);

    layout->addSpacing(ThemeMetrics::spacingM);
    layout->addWidget(new SectionHeader(tr("뒤집기"), QStringLiteral("swap_horiz"), this));
    _directions = new ChipGroup(ChipGroup::Selection::exclusive, this);
    _directions->setObjectName(QStringLiteral("flipDirections"));
    for (FlipDirection direction : enumValues<FlipDirection>())
        _directions->addChip(displayName(direction), int(direction),
                             QString::fromLatin1(directionIcon(direction)));
    layout->addWidget(_directions);
    _flip = new QPushButton(tr("뒤집기 적용"), this);
    _flip->setObjectName(QStringLiteral("flipRun"));
    layout->addWidget(_flip, 0, Qt::AlignLeft);
    layout->addStretch();

    // Choosing only stores the angle; the rotation itself waits for the "회전 적용" click.
    connect(_angles, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { _provider.setRotateAngle(RotateAngle(value.toInt())); });
    connect(_directions, &ChipGroup::valueChosen, this,
            [this](const QVariant &value) { _provider.setFlipDirection(FlipDirection(value.toInt())); });
    // Unlike the single-action panels, this signal carries the operation, because this panel
    // offers two.
    connect(_rotate, &QPushButton::clicked, this, [this] { emit executeRequested(EditOperation::rotate); });
    connect(_flip, &QPushButton::clicked, this, [this] { emit executeRequested(EditOperation::flip); });
    refresh();
}

void EditTransformPanel::refresh()
{
    _angles->setCurrentValue(int(_provider.rotateAngle()));
    _directions->setCurrentValue(int(_provider.flipDirection()));
    // The chips stay usable during a run; only the apply buttons depend on the idle state.
    const bool idle = !_provider.isRunning();
    _rotate->setEnabled(idle);
    _flip->setEnabled(idle);
}
