/*
 * Builds a warning strip on the shared message frame: a warning icon in the error colour,
 * mouse-selectable text and a button in the danger tone, all in one horizontal row.
 */
#include "widgets/common/Banner.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

Banner::Banner(const QString &text, const QString &actionText, QWidget *parent)
    : ActionMessage(QStringLiteral("banner"),
                    new IconLabel(QStringLiteral("warning"), ThemeMetrics::iconSidebar, ThemeColors::Role::error), text,
                    actionText, parent)
{
    // The style sheet paints the tinted background and border of this class ("Banner" selector).
    setAttribute(Qt::WA_StyledBackground);
    // Lets the user select and copy the message with the mouse.
    textLabel()->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setActionLook("tone", QStringLiteral("danger"));

    auto *layout = new QHBoxLayout(this);
    // The left margin is spacingM while top, right and bottom use spacingS.
    layout->setContentsMargins(ThemeMetrics::spacingM, ThemeMetrics::spacingS, ThemeMetrics::spacingS, ThemeMetrics::spacingS);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addWidget(iconLabel(), 0, Qt::AlignVCenter);
    // Only the text has stretch 1, so it takes the spare width and pushes the button to the right
    // end.
    layout->addWidget(textLabel(), 1, Qt::AlignVCenter);
    layout->addWidget(actionButton(), 0, Qt::AlignVCenter);
}
