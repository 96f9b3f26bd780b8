/*
 * Builds the icon, wrapping text and action button shared by message frames. It names each part
 * from one prefix so style sheets can target them and forwards the button's clicks as
 * actionTriggered.
 */
#include "widgets/common/ActionMessage.h"

#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

ActionMessage::ActionMessage(const QString &name, IconLabel *icon, const QString &text, const QString &actionText, QWidget *parent)
    : QFrame(parent), _icon(icon), _text(new PlainLabel(text, this)), _action(new QPushButton(this))
{
    setObjectName(name);
    // The caller creates the icon; reparenting it here makes this frame own and delete it.
    _icon->setParent(this);
    _icon->setObjectName(name + QStringLiteral("Icon"));
    _text->setObjectName(name + QStringLiteral("Text"));
    _text->setWordWrap(true);
    _action->setObjectName(name + QStringLiteral("Action"));
    _action->setCursor(Qt::PointingHandCursor);
    // Routed through setActionText so an empty action text hides the button from the start.
    setActionText(actionText);
    connect(_action, &QPushButton::clicked, this, &ActionMessage::actionTriggered);
}

void ActionMessage::setText(const QString &text)
{
    _text->setText(text);
}

QString ActionMessage::text() const
{
    return _text->text();
}

void ActionMessage::setActionText(const QString &text)
{
    _action->setText(text);
    // Hidden rather than disabled, so a message without an action leaves no empty button in the
    // layout.
    _action->setVisible(!text.isEmpty());
}

void ActionMessage::setActionLook(const char *property, const QVariant &value)
{
    _action->setProperty(property, value);
    // The button was polished when it was first made visible; property selectors need a new pass.
    _action->style()->unpolish(_action);
    _action->style()->polish(_action);
}
