#include "widgets/common/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

WheelGuard::WheelGuard(QObject *parent) : QObject(parent) {}

bool WheelGuard::isGuarded(const QObject *widget)
{
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    return qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QComboBox *>(widget);
}

bool WheelGuard::takesWheel(const QObject *widget)
{
    const auto *control = qobject_cast<const QWidget *>(widget);
    return !isGuarded(widget) || (control && control->hasFocus());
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
            // Handled here but not accepted: the application hands it to the parent widget.
            event->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
