#include "widgets/common/ThemePainter.h"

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
    return QRectF(widget->rect()).adjusted(m, m, -m, -m);
}

void ThemePainter::focusRing(QPainter &painter, const QRectF &controlRect, qreal radius, const ThemeColors &colors)
{
    const qreal w = ThemeMetrics::focusRingWidth;
    const QRectF ring = controlRect.adjusted(-w / 2, -w / 2, w / 2, w / 2);
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.accent, w));
    painter.drawRoundedRect(ring, radius + w / 2, radius + w / 2);
    // A hairline of the surface between ring and control keeps the ring readable around a
    // control that is itself accent-filled.
    painter.setPen(QPen(colors.surface, 1));
    painter.drawRoundedRect(controlRect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

void ThemePainter::roundedFill(QPainter &painter, const QRectF &rect, qreal radius, const QColor &fill, const QColor &border)
{
    painter.save();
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
