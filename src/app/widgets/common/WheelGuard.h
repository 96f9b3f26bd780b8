#pragma once

#include <QObject>

class QWheelEvent;
class QWidget;

// Keeps the mouse wheel from changing a setting it merely passes over: a slider, spin box or
// combo box takes the wheel only while it has keyboard focus; otherwise the wheel goes to the
// scrolling area around it (the page scrolls). Such controls are also kept from taking focus by the wheel alone.
// Installed once on the application; it watches every widget.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    explicit WheelGuard(QObject *parent = nullptr);

    // Whether the wheel over `widget` may change its value now.
    static bool takesWheel(const QObject *widget);
    // Whether `widget` is a control whose value the wheel changes (scroll bars are not).
    static bool isGuarded(const QObject *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void passOn(QWidget *control, const QWheelEvent *wheel);
};
