/*
 * Sets the icon when built and again on each palette change, in the colour of the theme that
 * palette maps to.
 */
#include "widgets/common/LargeButton.h"

#include "widgets/common/Icons.h"
#include "widgets/common/ThemeColors.h"

#include <QEvent>

LargeButton::LargeButton(const QString &iconName, const QString &text, bool primary, QWidget *parent)
    : QPushButton(text, parent), _iconName(iconName), _primary(primary)
{
    setProperty("large", true);
    if (primary)
        setProperty("primary", true);
    setCursor(Qt::PointingHandCursor);
    _render();
}

void LargeButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        _render();
}

void LargeButton::_render()
{
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    // Primary buttons are accent-filled, so their icon takes the on-accent colour; the others take
    // the text colour.
    setIcon(Icons::icon(_iconName, _primary ? colors.onAccent : colors.text));
}
