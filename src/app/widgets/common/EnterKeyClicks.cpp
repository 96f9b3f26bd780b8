/*
 * An event filter that turns a plain Enter or Return press on a focused, enabled button into a
 * click and takes the event; every other event goes on as usual.
 */
#include "widgets/common/EnterKeyClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

EnterKeyClicks::EnterKeyClicks(QObject *parent) : QObject(parent) {}

bool EnterKeyClicks::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *button = qobject_cast<QAbstractButton *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that bit is masked off to let it count as
    // having no modifier.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    // Auto-repeat is left out, so holding Enter down clicks only once.
    if (!button || !enter || modifiers != Qt::NoModifier || key->isAutoRepeat() || !button->hasFocus() ||
        !button->isEnabled())
        return QObject::eventFilter(watched, event);
    button->click();
    return true;
}
