/*
 * Shows a unit label inside a line edit's right end: the constructor sizes the label and reserves
 * room for it, and each resize moves it back into place.
 */
#include "widgets/common/UnitLineEdit.h"

#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QLabel>

UnitLineEdit::UnitLineEdit(const QString &unit, QWidget *parent) : QLineEdit(parent), _unit(new PlainLabel(unit, this))
{
    _unit->setObjectName(QStringLiteral("unit"));
    _unit->setProperty("role", QStringLiteral("muted"));
    // Clicks on the unit reach the field.
    _unit->setAttribute(Qt::WA_TransparentForMouseEvents);
    _unit->adjustSize();
    // The right text margin is the label's width plus a small gap, so typed text stops before it
    // reaches the unit.
    setTextMargins(0, 0, _unit->sizeHint().width() + ThemeMetrics::spacingXs, 0);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

QString UnitLineEdit::unit() const
{
    return _unit->text();
}

void UnitLineEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeUnit();
}

void UnitLineEdit::placeUnit()
{
    const QSize size = _unit->sizeHint();
    // Centred vertically, with the label's right edge a fixed gap in from the field's right edge.
    _unit->setGeometry(width() - size.width() - ThemeMetrics::spacingS, (height() - size.height()) / 2,
                       size.width(), size.height());
}
