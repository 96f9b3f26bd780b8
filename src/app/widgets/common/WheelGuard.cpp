/*
 * An event filter that keeps the wheel from changing sliders, spin boxes and combo boxes without
 * keyboard focus. On Polish it changes their wheel focus to strong focus. On Wheel it asks
 * takesWheel whether the control may keep the event; if not, passOn resends a copy to the nearest
 * enclosing scroll area's viewport and the original is consumed.
 */
#include "widgets/common/WheelGuard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

WheelGuard::WheelGuard(QObject *parent) : QObject(parent) {}

bool WheelGuard::isGuarded(const QObject *widget)
{
    // QScrollBar derives from QAbstractSlider, so it is ruled out first; otherwise a scroll bar
    // would ignore the wheel unless focused.
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget);
}

bool WheelGuard::takesWheel(const QObject *widget)
{
    const auto *control = qobject_cast<const QWidget *>(widget);
    // Anything not guarded, including a non-widget object, takes the wheel; a guarded control
    // needs focus.
    return !isGuarded(widget) || (control && control->hasFocus());
}

void WheelGuard::passOn(QWidget *control, const QWheelEvent *wheel)
{
    // To the scrolling area around the control, as if the pointer were over its empty part.
    for (QWidget *outer = control->parentWidget(); outer; outer = outer->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(outer);
        if (!area)
            continue;
        QWidget *viewport = area->viewport();
        // The position is mapped into viewport coordinates; the deltas, buttons, modifiers, phase,
        // inversion and source are copied unchanged.
        QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                           wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source());
        QCoreApplication::sendEvent(viewport, &scroll);
        // Only the nearest scroll area gets the copy; with none above the control, nothing is
        // resent.
        return;
    }
}

bool WheelGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Focus by wheel would let the very turn that focused the control change it.
        if (isGuarded(watched)) {
            auto *control = static_cast<QWidget *>(watched);
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel:
        if (!takesWheel(watched)) {
            passOn(static_cast<QWidget *>(watched), static_cast<QWheelEvent *>(event));
            // Accepted and filtered even when no scroll area was found, so the unfocused control
            // never sees the turn.
            event->accept();
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
