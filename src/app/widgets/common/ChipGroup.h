#pragma once

#include <QList>
#include <QVariant>
#include <QWidget>

class Chip;
class FlowLayout;

// A wrapping row of chips. Exclusive: at most one chip is checked (none when the current value
// is none of the chips'); choosing another chip emits `valueChosen`, choosing the checked one
// emits nothing. Multiple: each chip toggles and `selectionChanged` carries the checked values.
// Setting the value from code emits nothing.
class ChipGroup : public QWidget {
    Q_OBJECT
public:
    enum class Selection { exclusive, multiple };

    explicit ChipGroup(Selection selection = Selection::exclusive, QWidget *parent = nullptr);

    Chip *addChip(const QString &text, const QVariant &value, const QString &iconName = {});
    QList<Chip *> chips() const { return _chips; }
    Chip *chipFor(const QVariant &value) const;
    void clear();

    Selection selection() const { return _selection; }

    // Exclusive groups.
    void setCurrentValue(const QVariant &value);
    QVariant currentValue() const;

    // Multiple-choice groups (also readable on exclusive ones).
    void setSelectedValues(const QVariantList &values);
    QVariantList selectedValues() const;

signals:
    void valueChosen(const QVariant &value);
    void selectionChanged(const QVariantList &values);

private:
    void onChipClicked(Chip *chip);

    Selection _selection;
    FlowLayout *_layout;
    QList<Chip *> _chips;
};
