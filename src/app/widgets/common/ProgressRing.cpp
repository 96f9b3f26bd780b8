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
    const QColor ink = _color.isValid() ? _color : c.accent;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = qMax(2.0, _diameter / 7.0);
    const QRectF r = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(ThemeColors::withAlpha(ink, 0.2), stroke));
    p.drawEllipse(r);
    if (_value <= 0)
        return;
    QPen arc(ink, stroke);
    arc.setCapStyle(_value >= 1 ? Qt::FlatCap : Qt::RoundCap);
    p.setPen(arc);
    p.drawArc(r, 90 * 16, -int(std::round(_value * 360 * 16)));
}
