#include "widgets/common/SegmentedControl.h"

#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <numeric>

namespace {

constexpr int inset = 3;           // the selected segment floats this far inside the track
constexpr int segmentPadding = 14;
constexpr int tightPadding = 6;    // the least room beside a label before it is elided

QFont segmentFont(bool strong)
{
    return Theme::font(ThemeMetrics::fontBody, strong ? QFont::DemiBold : QFont::Normal);
}

// Taken in `order`, each segment whose wanted width `keepsOwn` against an equal share of what
// is still free keeps that width; the first that does not stops the round, and it and the rest
// share what remains equally.
template <typename Order, typename KeepsOwn>
QList<qreal> keepThenShare(const QList<qreal> &wanted, qreal available, Order order, KeepsOwn keepsOwn)
{
    const qsizetype count = wanted.size();
    QList<qsizetype> byOrder(count);
    std::iota(byOrder.begin(), byOrder.end(), 0);
    std::sort(byOrder.begin(), byOrder.end(), [&](qsizetype a, qsizetype b) { return order(wanted[a], wanted[b]); });
    QList<qreal> widths(count);
    QList<bool> kept(count, false);
    qreal remaining = available;
    qsizetype sharing = count;
    for (const qsizetype i : byOrder) {
        if (!keepsOwn(wanted[i], remaining / sharing))
            break;
        widths[i] = wanted[i];
        kept[i] = true;
        remaining -= wanted[i];
        --sharing;
    }
    for (qsizetype i = 0; i < count; ++i)
        if (!kept[i])
            widths[i] = qMax(0.0, remaining / sharing);
    return widths;
}

} // namespace

SegmentedControl::SegmentedControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int SegmentedControl::addSegment(const QString &text, const QVariant &value, const QString &toolTip)
{
    _segments.append({text, value, toolTip});
    describe();
    updateGeometry();
    update();
    return int(_segments.size()) - 1;
}

void SegmentedControl::removeSegment(int index)
{
    if (index < 0 || index >= _segments.size())
        return;
    _segments.removeAt(index);
    if (index < _focused || _focused >= _segments.size())
        --_focused;
    _hovered = _pressed = -1;
    // The chosen index follows before anything reads it: the removed segment may have been the last.
    const int current = _current;
    if (index <= _current)
        _current = index == _current ? -1 : _current - 1;
    describe();
    updateGeometry();
    update();
    if (_current != current)
        emit currentIndexChanged(_current);
}

QString SegmentedControl::segmentText(int index) const
{
    return index >= 0 && index < _segments.size() ? _segments[index].text : QString();
}

QVariant SegmentedControl::segmentValue(int index) const
{
    return index >= 0 && index < _segments.size() ? _segments[index].value : QVariant();
}

void SegmentedControl::setCurrentIndex(int index)
{
    if (index < -1 || index >= _segments.size())
        index = -1;
    if (index == _current)
        return;
    _current = index;
    describe();
    update();
    emit currentIndexChanged(index);
}

void SegmentedControl::describe()
{
    // The control is painted, so a screen reader learns its choices and the chosen one from its
    // name and description; a name the owner gave is kept.
    QStringList texts;
    for (const Segment &segment : std::as_const(_segments))
        texts << segment.text;
    const QString name = texts.join(QStringLiteral(" / "));
    if (accessibleName().isEmpty() || accessibleName() == _ownName)
        setAccessibleName(name);
    _ownName = name;
    const QString chosen = segmentText(_current);
    const QString tip = _current >= 0 && _current < _segments.size() ? _segments[_current].toolTip : QString();
    QString description = chosen.isEmpty() ? tr("선택 없음") : tip.isEmpty() ? tr("선택: %1").arg(chosen)
                                                                            : tr("선택: %1 · %2").arg(chosen, tip);
    // The arrow keys move without choosing, so the reader also hears where they are.
    if (hasFocus() && _focused >= 0 && _focused != _current)
        description += QStringLiteral(" · ") + tr("키보드 위치: %1 (Space 또는 Enter로 선택)").arg(segmentText(_focused));
    setAccessibleDescription(description);
}

void SegmentedControl::setCurrentValue(const QVariant &value)
{
    int found = -1;
    for (int i = 0; i < _segments.size() && value.isValid(); ++i)
        if (_segments[i].value == value) {
            found = i;
            break;
        }
    setCurrentIndex(found);
}

void SegmentedControl::choose(int index)
{
    if (index < 0 || index >= _segments.size())
        return;
    _focused = index;
    if (index == _current) {
        describe();
        update();
        return;
    }
    setCurrentIndex(index);
    emit activated(index, _segments[index].value);
}

void SegmentedControl::moveFocusTo(int index)
{
    if (index < 0 || index >= _segments.size() || index == _focused)
        return;
    _focused = index;
    describe();
    update();
}

QSize SegmentedControl::sizeHint() const
{
    // Equal segments, each as wide as the widest label in the selected (semi-bold) face.
    const QFontMetrics fm(segmentFont(true));
    int widest = 0;
    for (const Segment &s : _segments)
        widest = qMax(widest, fm.horizontalAdvance(s.text));
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    return {int(_segments.size()) * (widest + 2 * segmentPadding) + 2 * inset + ring, ThemeMetrics::controlHeight + ring};
}

QSize SegmentedControl::minimumSizeHint() const
{
    // Narrower, each segment is as wide as its own label and a tight margin, so a long label
    // (a translation) keeps its letters and a short one gives up its share.
    const QFontMetrics fm(segmentFont(true));
    int width = 0;
    for (const Segment &s : _segments)
        width += fm.horizontalAdvance(s.text) + 2 * tightPadding;
    const int ring = 2 * ThemeMetrics::focusRingWidth;
    return {width + 2 * inset + ring, ThemeMetrics::controlHeight + ring};
}

QList<qreal> SegmentedControl::segmentWidths(qreal available) const
{
    // Each label wants its width and a comfortable margin on either side; it keeps its letters
    // down to a tight margin.
    const QFontMetrics fm(segmentFont(true));
    const qsizetype count = _segments.size();
    QList<qreal> comfortable(count);
    qreal comfortableSum = 0;
    for (qsizetype i = 0; i < count; ++i)
        comfortableSum += comfortable[i] = fm.horizontalAdvance(_segments[i].text) + 2 * segmentPadding;
    const qreal give = 2 * (segmentPadding - tightPadding);
    const qreal tightSum = comfortableSum - count * give;
    if (available >= comfortableSum)
        // Equal segments where the room allows; a label that needs more than an equal share
        // keeps what it needs and the others share the rest equally.
        return keepThenShare(comfortable, available, std::greater<qreal>(),
                             [](qreal own, qreal share) { return own > share; });
    if (available >= tightSum) {
        // The margins give way, all alike.
        const qreal less = (comfortableSum - available) / count;
        QList<qreal> widths(count);
        for (qsizetype i = 0; i < count; ++i)
            widths[i] = comfortable[i] - less;
        return widths;
    }
    // Less than the labels need: the short ones stay whole and the longest are cut to a common
    // width, their labels elided.
    QList<qreal> tight(count);
    for (qsizetype i = 0; i < count; ++i)
        tight[i] = comfortable[i] - give;
    return keepThenShare(tight, available, std::less<qreal>(), [](qreal own, qreal share) { return own <= share; });
}

QRectF SegmentedControl::segmentRect(int index) const
{
    const QRectF track = ThemePainter::controlRect(this).adjusted(inset, inset, -inset, -inset);
    const QList<qreal> widths = segmentWidths(track.width());
    qreal left = track.left();
    for (int i = 0; i < index && i < widths.size(); ++i)
        left += widths[i];
    return QRectF(left, track.top(), index >= 0 && index < widths.size() ? widths[index] : 0, track.height());
}

QString SegmentedControl::displayedText(int index) const
{
    return index >= 0 && index < _segments.size() ? labelIn(index, segmentRect(index).width(), index == _current) : QString();
}

QString SegmentedControl::labelIn(int index, qreal width, bool strong) const
{
    return QFontMetrics(segmentFont(strong)).elidedText(_segments[index].text, Qt::ElideRight, qRound(width) - 2 * tightPadding);
}

int SegmentedControl::segmentAt(const QPointF &pos) const
{
    for (int i = 0; i < _segments.size(); ++i)
        if (segmentRect(i).contains(pos))
            return i;
    return -1;
}

bool SegmentedControl::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = segmentAt(help->pos());
        // A label cut short is shown whole above the segment's own tip.
        const QRectF r = segmentRect(index);
        const QString cut = index >= 0 && labelIn(index, r.width(), true) != _segments[index].text ? _segments[index].text : QString();
        const QString own = index >= 0 ? _segments[index].toolTip : QString();
        const QString tip = cut.isEmpty() ? own : own.isEmpty() ? cut : cut + QLatin1Char('\n') + own;
        if (!tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, this, r.toRect());
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position());
    if (index != _hovered) {
        _hovered = index;
        update();
    }
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    _pressed = segmentAt(event->position());
    update();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    const int index = segmentAt(event->position());
    const int pressed = _pressed;
    _pressed = -1;
    update();
    if (index == pressed)
        choose(index);
}

void SegmentedControl::leaveEvent(QEvent *event)
{
    _hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier || _segments.isEmpty())
        return QWidget::keyPressEvent(event);
    const int last = int(_segments.size()) - 1;
    const int from = _focused >= 0 ? _focused : _current;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: moveFocusTo(from < 0 ? 0 : qMax(0, from - 1)); break;
    case Qt::Key_Right:
    case Qt::Key_Down: moveFocusTo(from < 0 ? 0 : qMin(last, from + 1)); break;
    case Qt::Key_Home: moveFocusTo(0); break;
    case Qt::Key_End: moveFocusTo(last); break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            choose(from < 0 ? 0 : from);
        break;
    default: return QWidget::keyPressEvent(event);
    }
    event->accept();
}

void SegmentedControl::focusInEvent(QFocusEvent *event)
{
    // The keys start on the chosen segment (the first when none is).
    _focused = _current >= 0 ? _current : (_segments.isEmpty() ? -1 : 0);
    describe();
    QWidget::focusInEvent(event);
}

void SegmentedControl::focusOutEvent(QFocusEvent *event)
{
    describe();
    QWidget::focusOutEvent(event);
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    const ThemeColors &c = ThemeColors::forPalette(palette());
    QPainter p(this);
    ThemePainter::prepare(p, this);

    const QRectF track = ThemePainter::controlRect(this);
    const qreal radius = ThemeMetrics::radiusControl;
    ThemePainter::roundedFill(p, track, radius, c.isDark ? c.window : c.sidebar, c.border);
    if (hasFocus())
        ThemePainter::focusRing(p, track, radius, c);

    for (int i = 0; i < _segments.size(); ++i) {
        const QRectF r = segmentRect(i);
        const bool selected = i == _current;
        if (selected)
            ThemePainter::roundedFill(p, r, radius - 2, c.accent, {});
        else if (isEnabled() && (i == _pressed || (i == _hovered && _pressed < 0)))
            ThemePainter::roundedFill(p, r, radius - 2, i == _pressed ? c.pressedOverlay : c.hoverOverlay, {});
        // The segment the keys are on, when it is not the chosen one: outlined in the accent.
        if (hasFocus() && i == _focused && !selected)
            ThemePainter::roundedFill(p, r.adjusted(1, 1, -1, -1), radius - 2, c.hoverOverlay, c.accent);
        // A hairline between two unselected neighbours.
        if (i > 0 && !selected && i - 1 != _current) {
            p.setPen(QPen(c.border, 1));
            p.drawLine(QPointF(r.left(), r.top() + 7), QPointF(r.left(), r.bottom() - 7));
        }
        p.setFont(segmentFont(selected));
        p.setPen(selected ? c.onAccent : c.text);
        p.drawText(r, Qt::AlignCenter, labelIn(i, r.width(), selected));
    }
}
