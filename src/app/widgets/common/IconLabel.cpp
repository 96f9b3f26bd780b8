/*
 * A fixed square label that holds a themed icon pixmap, drawn again when the name, role, palette
 * or style changes.
 */
#include "widgets/common/IconLabel.h"

#include "widgets/common/Icons.h"

#include <QEvent>

IconLabel::IconLabel(const QString &iconName, int size, ThemeColors::Role role, QWidget *parent)
    : QLabel(parent), _name(iconName), _size(size), _role(role)
{
    setFixedSize(size, size);
    setAlignment(Qt::AlignCenter);
    render();
}

void IconLabel::setIconName(const QString &name)
{
    _name = name;
    render();
}

void IconLabel::setRole(ThemeColors::Role role)
{
    _role = role;
    render();
}

void IconLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        render();
}

void IconLabel::render()
{
    const QColor colour = ThemeColors::forPalette(palette()).color(_role);
    // The pixmap is rendered at the label's size and its device pixel ratio, so it stays sharp on
    // high-density screens.
    setPixmap(Icons::pixmap(_name, _size, colour, devicePixelRatioF()));
}
