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
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = qMax(2.0, _diameter / 8.0);
    const QRectF r = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    p.setPen(QPen(ThemeColors::withAlpha(c.accent, 0.2), stroke));
    p.drawEllipse(r);
    QPen arc(c.accent, stroke);
    arc.setCapStyle(Qt::RoundCap);
    p.setPen(arc);
    const int start = int((90.0 - _turn->currentValue().toReal()) * 16);
    p.drawArc(r, start, -100 * 16);
}
