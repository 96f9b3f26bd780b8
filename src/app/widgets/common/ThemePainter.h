#pragma once

#include <QRectF>

class QColor;
class QRect;
class QString;
class QPainter;
class QWidget;
struct ThemeColors;

// Drawing shared by the painted pieces, so that focus rings and hover layers look alike
// everywhere.
class ThemePainter {
public:
    // Antialiasing on; a disabled control is drawn faded.
    static void prepare(QPainter &painter, const QWidget *widget);

    // The rectangle a painted control fills: its widget's rectangle less the room kept for the
    // focus ring.
    static QRectF controlRect(const QWidget *widget);

    // The accent ring around a control that has keyboard focus, just outside `controlRect`.
    static void focusRing(QPainter &painter, const QRectF &controlRect, qreal radius, const ThemeColors &colors);

    // A rounded fill, optionally with a 1 px border inside it.
    static void roundedFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill,
                            const QColor &border);

    // A rounded progress bar: a faint track filled from the left to `fraction` (0..1) in `fill`.
    static void progressBar(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &fill,
                            const ThemeColors &colors);

    // A vendored icon of `size` in `color`, centred in `box`.
    static void icon(QPainter &painter, const QString &name, const QRect &box, int size, const QColor &color);
};
