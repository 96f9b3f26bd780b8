/*
 * Draws a busy indicator. A looping animation runs an angle from 0 to 360 every 900 ms, and each
 * new value repaints the widget. paintArc then draws a faint full ring with a rounded accent arc
 * at that angle. The animation starts when the widget is shown and stops when it is hidden.
 */
#include "widgets/common/Spinner.h"

#include "widgets/common/ThemeColors.h"

#include <QPainter>
#include <QVariantAnimation>

Spinner::Spinner(int diameter, QWidget *parent) : QWidget(parent), _diameter(diameter), _turn(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("spinner"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(diameter, diameter);
    _turn->setStartValue(0.0);
    _turn->setEndValue(360.0);
    _turn->setDuration(900);
    // A loop count of -1 repeats without end, until hideEvent stops it.
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void Spinner::setDiameter(int diameter)
{
    _diameter = diameter;
    setFixedSize(diameter, diameter);
    update();
}

bool Spinner::isSpinning() const
{
    return _turn->state() == QAbstractAnimation::Running;
}

QSize Spinner::sizeHint() const
{
    return {_diameter, _diameter};
}

void Spinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    _turn->start();
}

void Spinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    _turn->stop();
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintArc(p, rect(), _turn->currentValue().toReal(), ThemeColors::forPalette(palette()).accent);
}

void Spinner::paintArc(QPainter &painter, const QRectF &rect, qreal degrees, const QColor &accent)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The stroke is an eighth of the width but never under 2: a 16 px spinner gets 2, a 32 px one
    // gets 4.
    const qreal stroke = qMax(2.0, rect.width() / 8.0);
    // Insetting by half the stroke keeps the whole pen inside rect.
    const QRectF r = rect.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ThemeColors::withAlpha(accent, 0.2), stroke));
    painter.drawEllipse(r);
    QPen arc(accent, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from 3 o'clock. At 0 degrees
    // the arc starts at 12 o'clock, and the negative span draws 100 degrees clockwise from there,
    // so a growing angle turns the arc clockwise.
    painter.drawArc(r, int((90.0 - degrees) * 16), -100 * 16);
    painter.restore();
}
