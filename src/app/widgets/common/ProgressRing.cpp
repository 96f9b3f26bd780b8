/*
 * Draws a fraction as a ring. The widget clamps and stores the fraction, and its paint event
 * passes it to the static paintRing, which painted lists also call.
 */
#include "widgets/common/ProgressRing.h"

#include "widgets/common/ThemeColors.h"

#include <QPainter>
#include <cmath>

ProgressRing::ProgressRing(int diameter, QWidget *parent) : QWidget(parent), _diameter(diameter)
{
    setObjectName(QStringLiteral("progressRing"));
    setFixedSize(diameter, diameter);
}

void ProgressRing::setValue(qreal fraction)
{
    _value = std::isfinite(fraction) ? qBound(0.0, fraction, 1.0) : 0.0;
    update();
}

void ProgressRing::setColor(const QColor &color)
{
    _color = color;
    update();
}

QSize ProgressRing::sizeHint() const
{
    return {_diameter, _diameter};
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    paintRing(p, QRectF(rect()), _value, _color.isValid() ? _color : c.accent);
}

void ProgressRing::paintRing(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The stroke is a seventh of the width, at least 2 px, and the ring is inset by half a stroke
    // so the pen stays inside: a 16 px ring strokes 2.29 px and is inset 1.14 px.
    const qreal stroke = qMax(2.0, rect.width() / 7.0);
    const QRectF r = rect.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(ThemeColors::withAlpha(ink, 0.2), stroke));
    painter.drawEllipse(r);
    if (fraction > 0) {
        QPen arc(ink, stroke);
        arc.setCapStyle(fraction >= 1 ? Qt::FlatCap : Qt::RoundCap);
        painter.setPen(arc);
        // Angles are in sixteenths of a degree, counted from three o'clock; starting at the top, a
        // negative span runs clockwise, so a half-filled ring spans -2880.
        painter.drawArc(r, 90 * 16, -int(std::round(qMin(fraction, 1.0) * 360 * 16)));
    }
    painter.restore();
}
