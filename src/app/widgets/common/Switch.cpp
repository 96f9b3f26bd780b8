/*
 * Paints the Switch and animates its knob. _knob runs a position from 0 (off) to 1 (on) over 120
 * ms. The toggled handler restarts it from wherever the knob is, so clicks and setChecked both
 * slide it. paintEvent uses the animated position only while the animation runs, and otherwise
 * places the knob by the checked state.
 */
#include "widgets/common/Switch.h"

#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int trackWidth = 36;
constexpr int trackHeight = 20;
constexpr int knobMargin = 3;

} // namespace

Switch::Switch(QWidget *parent) : QAbstractButton(parent), _knob(new QVariantAnimation(this))
{
    setCheckable(true);
    // Tab focus only: clicking the switch does not give it focus.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    _knob->setDuration(120);
    _knob->setStartValue(0.0);
    // Both ends start at 0; the toggled handler sets the real range before each run.
    _knob->setEndValue(0.0);
    connect(_knob, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        // Starting from the current value lets a toggle during a slide reverse from the knob's
        // present place instead of jumping to an end.
        const qreal from = _knob->currentValue().toReal();
        _knob->stop();
        _knob->setStartValue(from);
        _knob->setEndValue(on ? 1.0 : 0.0);
        // A hidden switch jumps: nothing would show the slide.
        if (isVisible())
            _knob->start();
        else
            _knob->setCurrentTime(_knob->duration());
    });
}

QSize Switch::sizeHint() const
{
    // Leaves room for the focus ring on each side of the 36×20 track.
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    return {trackWidth + ring, trackHeight + ring};
}

void Switch::paintEvent(QPaintEvent *)
{
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    ThemePainter::prepare(p, this);

    const QRectF r = ThemePainter::controlRect(this);
    const qreal radius = r.height() / 2;
    qreal position = _knob->state() == QAbstractAnimation::Running ? _knob->currentValue().toReal() : (isChecked() ? 1.0 : 0.0);
    const QColor off = ThemeColors::over(c.surface, ThemeColors::withAlpha(c.text, c.isDark ? 0.25 : 0.22));
    QColor track = isChecked() ? c.accent : off;
    ThemePainter::roundedFill(p, r, radius, track, {});
    if (isEnabled() && (isDown() || underMouse()))
        ThemePainter::roundedFill(p, r, radius, ThemeColors::withAlpha(c.isDark ? Qt::white : Qt::black, isDown() ? 0.14 : 0.07), {});
    if (hasFocus())
        ThemePainter::focusRing(p, r, radius, c);

    const qreal d = r.height() - 2 * knobMargin;
    // d is the knob diameter, and position scales the knob's travel. For a 36×20 rect, d is 14,
    // and the knob's left edge runs from 3 px in (off) to 19 px in (on).
    const qreal x = r.left() + knobMargin + position * (r.width() - 2 * knobMargin - d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // A faint shadow sits 0.75 px lower; the white knob is drawn over it.
    p.drawEllipse(QRectF(x, r.top() + knobMargin + 0.75, d, d));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, r.top() + knobMargin, d, d));
}
