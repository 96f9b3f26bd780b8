#include "widgets/common/ActionMessage.h"

#include "widgets/common/IconLabel.h"

#include <QLabel>
#include <QPushButton>

ActionMessage::ActionMessage(const QString &name, IconLabel *icon, const QString &text, const QString &actionText, QWidget *parent)
    : QFrame(parent), _icon(icon), _text(new QLabel(text, this)), _action(new QPushButton(this))
{
    setObjectName(name);
    _icon->setParent(this);
    _icon->setObjectName(name + QStringLiteral("Icon"));
    _text->setObjectName(name + QStringLiteral("Text"));
    _text->setWordWrap(true);
    _action->setObjectName(name + QStringLiteral("Action"));
    _action->setCursor(Qt::PointingHandCursor);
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
    _action->setVisible(!text.isEmpty());
}
