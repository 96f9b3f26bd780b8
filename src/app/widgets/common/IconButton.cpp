/*
 * A QToolButton that draws its named icon in its role's colour and draws it again whenever the
 * name, role, palette or style changes.
 */
#include "widgets/common/IconButton.h"

#include "widgets/common/Icons.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>

IconButton::IconButton(const QString &iconName, const QString &toolTip, QWidget *parent)
    : QToolButton(parent), _name(iconName)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setAutoRaise(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(ThemeMetrics::iconSmall, ThemeMetrics::iconSmall));
    // Its fixed square size is one control height on each side.
    setFixedSize(ThemeMetrics::controlHeight, ThemeMetrics::controlHeight);
    render();
}

void IconButton::setIconName(const QString &name)
{
    // Setting the same name again skips the re-render.
    if (name == _name)
        return;
    _name = name;
    render();
}

void IconButton::setRole(ThemeColors::Role role)
{
    _role = role;
    render();
}

bool IconButton::event(QEvent *event)
{
    // The accessible name follows every later tool-tip change, such as the count that refresh
    // writes into the remove-selected button's tool tip.
    if (event->type() == QEvent::ToolTipChange)
        setAccessibleName(toolTip());
    return QToolButton::event(event);
}

void IconButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        render();
}

void IconButton::render()
{
    setIcon(Icons::icon(_name, ThemeColors::forPalette(palette()).color(_role)));
}
