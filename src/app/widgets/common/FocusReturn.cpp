/*
 * Records which widget has focus when a dialog or menu is about to open, and moves focus once it
 * closes: back to that widget, else to a fallback, else to the window's first tab stop. The
 * restore is queued so it runs after the close has finished.
 */
#include "widgets/common/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool canTakeFocus(const QWidget *widget)
{
    // A null, hidden, disabled or NoFocus widget cannot take focus.
    return widget && widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}

void focusFirstIn(QWidget *window)
{
    // Walks the focus chain once, from the window round back to itself, and focuses the first
    // widget that accepts Tab and can take focus.
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && canTakeFocus(widget)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

namespace FocusReturn {

void after(QWidget *dialog, QWidget *fallback)
{
    QWidget *focused = QApplication::focusWidget();
    QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    // When no widget has focus right now, the owner window's remembered focus widget is used
    // instead.
    if (!focused && owner)
        focused = owner->focusWidget();
    // QPointers turn null if a widget is deleted before the close, and canTakeFocus then rejects
    // them.
    const QPointer<QWidget> previous(focused);
    const QPointer<QWidget> other(fallback);
    const QPointer<QWidget> window(owner);
    const auto restore = [previous, other, window] {
        // After the closing has run its course (the dialog's own handlers may hide things).
        QTimer::singleShot(0, [previous, other, window] {
            if (canTakeFocus(previous))
                previous->setFocus(Qt::OtherFocusReason);
            else if (canTakeFocus(other))
                other->setFocus(Qt::OtherFocusReason);
            else if (window && !canTakeFocus(window->focusWidget()))
                focusFirstIn(window);
        });
    };
    // Dialogs restore on finished and menus on aboutToHide; any other widget gets no connection.
    if (auto *box = qobject_cast<QDialog *>(dialog))
        QObject::connect(box, &QDialog::finished, box, restore);
    else if (auto *menu = qobject_cast<QMenu *>(dialog))
        QObject::connect(menu, &QMenu::aboutToHide, menu, restore);
}

} // namespace FocusReturn
