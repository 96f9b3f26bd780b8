/*
 * Factory functions for widgets the screens share; each creates a new widget under the given
 * parent, which owns it when non-null, and returns it configured.
 */
#include "pages/ScreenParts.h"

#include "widgets/common/Icons.h"
#include "widgets/common/ThemeColors.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>

namespace ScreenParts {

QPushButton *largeButton(const QString &iconName, const QString &text, bool primary, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setProperty("large", true);
    if (primary)
        button->setProperty("primary", true);
    // Colours come from the parent's palette when there is one, else from the new button's; a
    // primary button's icon uses the on-accent colour so it shows on the accent fill.
    const ThemeColors colors = ThemeColors::forPalette(parent ? parent->palette() : button->palette());
    button->setIcon(Icons::icon(iconName, primary ? colors.onAccent : colors.text));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QScrollArea *scrolled(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the area's width, and with the horizontal bar off only vertical
    // scrolling remains.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

QWidget *divider(bool vertical, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    // Only the thin side is fixed, so the line stretches along the other.
    if (vertical)
        line->setFixedWidth(1);
    else
        line->setFixedHeight(1);
    return line;
}

} // namespace ScreenParts
