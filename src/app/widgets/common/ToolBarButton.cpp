/*
 * A custom-painted toolbar button with an optional icon and label and three independent states:
 * primary (accent fill), active (faint accent fill) and compact (icon only, unless there is no
 * icon). The setters change the state and then call `updateGeometry` when the size can change and
 * `update` to repaint. `sizeHint` uses `showsLabel` to choose between the icon-only size and
 * `fullSizeHint`. `paintEvent` draws the fill, the hover or pressed layer, the focus ring and then
 * the centred icon and label. `event` gives a compact button a tool tip that names the hidden
 * label.
 */
#include "widgets/common/ToolBarButton.h"

#include "widgets/common/Icons.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Horizontal padding on each side of the content, and the gap between icon and label.
constexpr int padding = 10;
constexpr int gap = 6;

QFont labelFont(bool strong)
{
    return Theme::font(ThemeMetrics::fontBody, strong ? QFont::DemiBold : QFont::Normal);
}

} // namespace

ToolBarButton::ToolBarButton(const QString &iconName, const QString &text, QWidget *parent)
    : QAbstractButton(parent), _iconName(iconName)
{
    setText(text);
    // Tab focus only: a click does not take focus, so the focus ring appears only through the
    // keyboard.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Needed so that entering and leaving the button repaints it, which the underMouse hover layer
    // in paintEvent relies on.
    setAttribute(Qt::WA_Hover);
}

void ToolBarButton::setIconName(const QString &name)
{
    _iconName = name;
    // The icon counts towards the width, so the layout must ask for the size again.
    updateGeometry();
    update();
}

void ToolBarButton::setActive(bool active)
{
    // Only a repaint: fullSizeHint measures the bold font in every state, so being active never
    // changes the size.
    _active = active;
    update();
}

void ToolBarButton::setPrimary(bool primary)
{
    if (primary == _primary)
        return;
    _primary = primary;
    // A main action is never compact: the row fits its buttons again.
    updateGeometry();
    update();
}

void ToolBarButton::setCompact(bool compact)
{
    if (compact == _compact)
        return;
    _compact = compact;
    updateGeometry();
    update();
}

bool ToolBarButton::showsLabel() const
{
    // A button without an icon keeps its label even when compact; otherwise it would be empty.
    return !_compact || _iconName.isEmpty();
}

QSize ToolBarButton::sizeHint() const
{
    if (showsLabel())
        return fullSizeHint();
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    // Icon-only size: 2 × 10 + 16 + 4 = 40 wide and 32 + 4 = 36 high.
    return {2 * padding + ThemeMetrics::iconSmall + ring, ThemeMetrics::controlHeight + ring};
}

QSize ToolBarButton::fullSizeHint() const
{
    // Always measured in the bold font, so the width does not jump when the button becomes primary
    // or active; a 60 px label with an icon gives 20 + 60 + 16 + 6 + 4 = 106.
    int width = 2 * padding + QFontMetrics(labelFont(true)).horizontalAdvance(text());
    if (!_iconName.isEmpty())
        width += ThemeMetrics::iconSmall + (text().isEmpty() ? 0 : gap);
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    return {width + ring, ThemeMetrics::controlHeight + ring};
}

void ToolBarButton::paintEvent(QPaintEvent *)
{
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF r = ThemePainter::controlRect(this);
    const qreal radius = ThemeMetrics::radiusControl;
    const bool enabled = isEnabled();
    // A disabled primary button loses its accent fill and is drawn like a plain one with faded
    // ink.
    const bool primary = _primary && enabled;
    QColor ink = c.text;
    if (primary) {
        ThemePainter::roundedFill(p, r, radius, c.accent, {});
        ink = c.onAccent;
    } else if (_active && enabled) {
        ThemePainter::roundedFill(p, r, radius, c.accentFaint, {});
        ink = c.accent;
    }
    if (!enabled)
        ink = ThemeColors::withAlpha(c.muted, 0.6);
    if (enabled && (isDown() || underMouse())) {
        // Over the accent fill the layer is white in dark and black in light, 16 % while pressed
        // and 8 % on hover; other buttons use the theme's overlays.
        const QColor layer = primary ? ThemeColors::withAlpha(c.isDark ? Qt::white : Qt::black, isDown() ? 0.16 : 0.08)
                                     : (isDown() ? c.pressedOverlay : c.hoverOverlay);
        ThemePainter::roundedFill(p, r, radius, layer, {});
    }
    if (hasFocus())
        ThemePainter::focusRing(p, r, radius, c);

    const bool strong = primary || (_active && enabled);
    const QFontMetrics fm(labelFont(strong));
    const int s = ThemeMetrics::iconSmall;
    const QString label = showsLabel() ? text() : QString();
    const int textWidth = fm.horizontalAdvance(label);
    const int contentWidth = textWidth + (_iconName.isEmpty() ? 0 : s + (label.isEmpty() ? 0 : gap));
    // Icon and label are centred together as one block; for a compact button the label is empty,
    // so only the icon is centred.
    qreal x = r.center().x() - contentWidth / 2.0;
    if (!_iconName.isEmpty()) {
        p.drawPixmap(QPointF(x, r.center().y() - s / 2.0), Icons::pixmap(_iconName, s, ink, devicePixelRatioF()));
        x += s + gap;
    }
    p.setFont(labelFont(strong));
    p.setPen(ink);
    p.drawText(QRectF(x, r.top(), textWidth + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

bool ToolBarButton::event(QEvent *event)
{
    // Compact, the label the button no longer shows comes first in its tool tip.
    if (event->type() == QEvent::ToolTip && !showsLabel()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString own = toolTip();
        QString tip = text();
        // A tool tip that already begins with the label is used as it is, so the label is not
        // shown twice.
        if (own.startsWith(text()))
            tip = own;
        else if (!own.isEmpty())
            tip += QLatin1Char('\n') + own;
        QToolTip::showText(help->globalPos(), tip, this);
        // Handled here, so the base class does not show the plain tool tip as well.
        return true;
    }
    return QAbstractButton::event(event);
}
