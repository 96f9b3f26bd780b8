#include "widgets/common/ChipGroup.h"

#include "widgets/common/Chip.h"
#include "widgets/common/FlowLayout.h"
#include "widgets/common/ThemeMetrics.h"

ChipGroup::ChipGroup(Selection selection, QWidget *parent)
    : QWidget(parent), _selection(selection),
      // Chips keep room for their focus ring, so the visible gap is the spacing plus two rings.
      _layout(new FlowLayout(this, ThemeMetrics::spacingS - 2 * ThemeMetrics::focusRingWidth,
                             ThemeMetrics::spacingS - 2 * ThemeMetrics::focusRingWidth))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

Chip *ChipGroup::addChip(const QString &text, const QVariant &value, const QString &iconName)
{
    auto *chip = new Chip(text, this);
    chip->setObjectName(QStringLiteral("chip_%1").arg(value.toString()));
    chip->setValue(value);
    chip->setIconName(iconName);
    // The group decides what a click means; the chip's own toggle is undone in onChipClicked.
    connect(chip, &Chip::clicked, this, [this, chip] { onChipClicked(chip); });
    _layout->addWidget(chip);
    _chips.append(chip);
    return chip;
}

Chip *ChipGroup::chipFor(const QVariant &value) const
{
    for (Chip *chip : _chips)
        if (chip->value() == value)
            return chip;
    return nullptr;
}

void ChipGroup::clear()
{
    for (Chip *chip : std::as_const(_chips))
        delete chip;
    _chips.clear();
}

void ChipGroup::setCurrentValue(const QVariant &value)
{
    for (Chip *chip : std::as_const(_chips))
        chip->setChecked(value.isValid() && chip->value() == value);
}

QVariant ChipGroup::currentValue() const
{
    for (Chip *chip : _chips)
        if (chip->isChecked())
            return chip->value();
    return {};
}

void ChipGroup::setSelectedValues(const QVariantList &values)
{
    for (Chip *chip : std::as_const(_chips))
        chip->setChecked(values.contains(chip->value()));
}

QVariantList ChipGroup::selectedValues() const
{
    QVariantList result;
    for (Chip *chip : _chips)
        if (chip->isChecked())
            result.append(chip->value());
    return result;
}

void ChipGroup::onChipClicked(Chip *chip)
{
    if (_selection == Selection::multiple) {
        emit selectionChanged(selectedValues());
        return;
    }
    // The click has toggled the chip already: a chip that is now unchecked was the current one.
    if (!chip->isChecked()) {
        chip->setChecked(true);
        return;
    }
    for (Chip *other : std::as_const(_chips))
        if (other != chip)
            other->setChecked(false);
    emit valueChosen(chip->value());
}
