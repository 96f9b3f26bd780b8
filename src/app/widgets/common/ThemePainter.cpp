/*
 * Stateless drawing helpers shared by the custom-painted widgets. `controlRect` insets a widget by
 * the focus-ring width, and `focusRing` draws in exactly that margin, so the ring never leaves the
 * widget. `roundedFill` is the base of the other shapes; it and `focusRing` save and restore the
 * painter's state. `prepare` does not restore: it sets antialiasing and, for a disabled widget, an
 * opacity on the painter for everything drawn after it, so it belongs at the start of a paint.
 */
#include "widgets/common/ThemePainter.h"

#include "widgets/common/Icons.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QPainter>
#include <QWidget>

void ThemePainter::prepare(QPainter &painter, const QWidget *widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!widget->isEnabled())
        painter.setOpacity(0.45);
}

QRectF ThemePainter::controlRect(const QWidget *widget)
{
    const qreal m = ThemeMetrics::focusRingWidth;
    // With a ring width of 2, a 100 × 36 widget gives a control rectangle at (2, 2) that is 96 ×
    // 32.
    return QRectF(widget->rect()).adjusted(m, m, -m, -m);
}

void ThemePainter::focusRing(QPainter &painter, const QRectF &controlRect, qreal radius, const ThemeColors &colors)
{
    const qreal w = ThemeMetrics::focusRingWidth;
    // A 2 px stroke is centred on its path, so a ring 1 px outside the control covers the whole 2
    // px margin; its radius grows by the same 1 px to stay concentric.
    const QRectF ring = controlRect.adjusted(-w / 2, -w / 2, w / 2, w / 2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.accent, w));
    painter.drawRoundedRect(ring, radius + w / 2, radius + w / 2);
    // A hairline of the surface between ring and control keeps the ring readable around a
    // control that is itself accent-filled.
    painter.setPen(QPen(colors.surface, 1));
    // Inset by half a pixel so the 1 px pen falls on the control's outermost pixels and not
    // between them.
    painter.drawRoundedRect(controlRect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void ThemePainter::roundedFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border)
{
    painter.save();
    // An invalid or fully transparent border draws no stroke, and the fill then reaches the
    // rectangle's edges.
    if (border.isValid() && border.alpha() > 0) {
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect, radius, radius);
    }
    painter.restore();
}

void ThemePainter::progressBar(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &fill,
                               const ThemeColors &colors)
{
    const qreal radius = rect.height() / 2;
    // The track is drawn for every fraction, including 0.
    roundedFill(painter, rect, radius, ThemeColors::withAlpha(colors.text, colors.isDark ? 0.14 : 0.10), QColor());
    const qreal f = qBound(0.0, fraction, 1.0);
    if (f <= 0)
        return;
    QRectF filled = rect;
    // The fill is never narrower than the bar is high, so it stays a full pill: at 0.02 of a 120 ×
    // 6 bar, 2.4 px becomes 6 px.
    filled.setWidth(qMax(rect.height(), rect.width() * f));
    roundedFill(painter, filled, radius, fill, QColor());
}

void ThemePainter::icon(QPainter &painter, const QString &name, const QRect &box, int size, const QColor &color)
{
    // Requested at the device pixel ratio, so the icon is rendered at the screen's real
    // resolution.
    const QPixmap pixmap = Icons::pixmap(name, size, color, painter.device()->devicePixelRatioF());
    // Centred with integer division: a 16 px icon in a 20 px box sits 2 px in.
    painter.drawPixmap(QRect(box.left() + (box.width() - size) / 2, box.top() + (box.height() - size) / 2, size, size),
                       pixmap);
}
