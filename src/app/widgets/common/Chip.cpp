/*
 * Paints a checkable pill-shaped button with an optional icon, a label and an optional count
 * badge. sizeHint and paintEvent compute the same content width from the same padding, gap and
 * fonts, so the two must change together. A valid tone colour replaces both the checked and
 * unchecked colours.
 */
#include "widgets/common/Chip.h"

#include "widgets/common/Icons.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QPainter>

namespace {

// Horizontal padding on each side of the content, in pixels.
constexpr int padding = 12;
// Space between the icon, the label and the count badge.
constexpr int gap = 6;

QFont labelFont(bool strong)
{
    return Theme::font(ThemeMetrics::fontBody, strong ? QFont::DemiBold : QFont::Normal);
}

} // namespace

Chip::Chip(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    // Tab focus only: a mouse click does not take focus, so the focus ring appears only through
    // keyboard navigation.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hover enter and leave then trigger repaints, which the underMouse overlay in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
}

void Chip::setIconName(const QString &name)
{
    _iconName = name;
    updateGeometry();
    update();
}

void Chip::setCount(int count)
{
    // A negative count hides the badge (see countText); the geometry is refreshed because the
    // badge changes the width.
    _count = count;
    updateGeometry();
    update();
}

void Chip::setTone(const QColor &tone)
{
    // Only a repaint is needed: the tone changes colours, not size.
    _tone = tone;
    update();
}

QString Chip::countText() const
{
    return _count >= 0 ? QString::number(_count) : QString();
}

QSize Chip::sizeHint() const
{
    // Measured in the checked (semi-bold) face so that checking never changes the width.
    const QFontMetrics fm(labelFont(true));
    int width = padding * 2 + fm.horizontalAdvance(text());
    if (!_iconName.isEmpty())
        width += ThemeMetrics::iconSmall + (text().isEmpty() ? 0 : gap);
    if (_count >= 0)
        width += gap + QFontMetrics(Theme::font(ThemeMetrics::fontSmall, QFont::DemiBold)).horizontalAdvance(countText()) + 12;
    // The focus ring width is reserved on both sides, horizontally and vertically.
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    return {width + ring, ThemeMetrics::chipHeight + ring};
}

void Chip::paintEvent(QPaintEvent *)
{
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    ThemePainter::prepare(p, this);

    const QRectF r = ThemePainter::controlRect(this);
    const qreal radius = r.height() / 2;
    // A toned chip keeps normal weight even when checked; the semi-bold measure in sizeHint still
    // covers it.
    const bool strong = isChecked() && !_tone.isValid();
    QColor fill, border, ink;
    if (_tone.isValid()) {
        // The tone is tinted more strongly on dark palettes (22 % against 12 %), and its ink is
        // lightened on dark palettes or darkened on light ones to stay readable.
        fill = ThemeColors::withAlpha(_tone, c.isDark ? 0.22 : 0.12);
        ink = c.isDark ? _tone.lighter(125) : _tone.darker(115);
    } else if (isChecked()) {
        fill = c.accent;
        ink = c.onAccent;
    } else {
        fill = c.surface;
        border = c.border;
        ink = c.text;
    }
    ThemePainter::roundedFill(p, r, radius, fill, border);
    // The hover or pressed overlay is drawn over the fill only for an enabled, checkable chip.
    if (isEnabled() && (isDown() || underMouse()) && isCheckable())
        ThemePainter::roundedFill(p, r, radius, isDown() ? c.pressedOverlay : c.hoverOverlay, {});
    if (hasFocus())
        ThemePainter::focusRing(p, r, radius, c);

    const QFont font = labelFont(strong);
    const QFontMetrics fm(font);
    const QString count = countText();
    const QFont countFont = Theme::font(ThemeMetrics::fontSmall, QFont::DemiBold);
    const int countWidth = count.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(count) + 12;
    int contentWidth = fm.horizontalAdvance(text());
    if (!_iconName.isEmpty())
        contentWidth += ThemeMetrics::iconSmall + (text().isEmpty() ? 0 : gap);
    if (countWidth > 0)
        contentWidth += gap + countWidth;
    // The content is centred, e.g. 60 px of content in a rect centred at x = 50 starts at x = 20.
    qreal x = r.center().x() - contentWidth / 2.0;

    if (!_iconName.isEmpty()) {
        const int s = ThemeMetrics::iconSmall;
        p.drawPixmap(QPointF(x, r.center().y() - s / 2.0), Icons::pixmap(_iconName, s, ink, devicePixelRatioF()));
        x += s + (text().isEmpty() ? 0 : gap);
    }
    p.setFont(font);
    p.setPen(ink);
    const qreal textWidth = fm.horizontalAdvance(text());
    p.drawText(QRectF(x, r.top(), textWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += textWidth;
    if (countWidth > 0) {
        x += gap;
        // The badge is 18 px tall and vertically centred, with radius 9 so its ends are fully
        // round.
        const QRectF badge(x, r.center().y() - 9, countWidth, 18);
        // On a checked chip the badge and digits use onAccent, so they contrast with the accent
        // fill.
        ThemePainter::roundedFill(p, badge, 9, isChecked() ? ThemeColors::withAlpha(c.onAccent, 0.25) : c.accentFaint, {});
        p.setFont(countFont);
        p.setPen(isChecked() ? c.onAccent : c.accent);
        p.drawText(badge, Qt::AlignCenter, count);
    }
}
