/*
 * Draws one line of text cut in the middle to the widget's contents width, working the cut out
 * again on every paint from the stored full text. setText keeps the full text, makes it the tool
 * tip and asks the layout for new geometry, so the size hints follow it. elide is static, so text
 * can be cut the same way without a widget.
 */
#include "widgets/common/ElidedLabel.h"

#include "widgets/common/PlainToolTip.h"

#include <QFileInfo>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    _text = text;
    setToolTip(PlainToolTip::of(text));
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    _alignment = alignment;
    update();
}

QString ElidedLabel::displayedText() const
{
    return elide(_text, fontMetrics(), contentsRect().width());
}

QString ElidedLabel::elide(const QString &text, const QFontMetrics &metrics, int width)
{
    // Fitting compares pixel advance with the width, so a width of zero or less fits only text
    // that has no advance at all.
    const auto fits = [&](const QString &candidate) { return metrics.horizontalAdvance(candidate) <= width; };
    if (fits(text))
        return text;
    // A short extension after the last dot (".mp4", ".flac") is what tells files apart by kind.
    const QString suffix = QFileInfo(text).suffix();
    // The extension is kept only when it has at most six characters and something stands before
    // its dot: for ".bashrc" the suffix is "bashrc", and 6 + 1 < 7 is false, so nothing is kept.
    const bool keepSuffix = !suffix.isEmpty() && suffix.size() <= 6 && suffix.size() + 1 < text.size();
    const QString tail = keepSuffix ? QLatin1Char('.') + suffix : QString();

    // Qt's own middle cut is tried first and used whenever it fits and still ends with the kept
    // extension.
    const QString middle = metrics.elidedText(text, Qt::ElideMiddle, width);
    if (fits(middle) && middle.endsWith(tail))
        return middle;

    // Qt's cut lost the extension or, with fallback fonts, overflows: cut by hand, taking
    // characters alternately from both sides of the middle until the whole fits.
    const QString ellipsis(QChar(0x2026));
    const QString body = text.left(text.size() - tail.size());
    // The front takes the larger half, so a body of five characters splits into three in front and
    // two behind.
    QString front = body.left((body.size() + 1) / 2);
    QString back = body.mid(front.size());
    bool fromFront = true;
    while (!(front.isEmpty() && back.isEmpty()) && !fits(front + ellipsis + back + tail)) {
        // When one side runs out, the other side keeps losing characters, and the loop ends once
        // both sides are empty.
        if ((fromFront && !front.isEmpty()) || back.isEmpty())
            front.chop(1);
        else
            back.remove(0, 1);
        fromFront = !fromFront;
    }
    const QString cut = front + ellipsis + back + tail;
    if (fits(cut))
        return cut;
    // When not even the ellipsis with the extension fits, a lone ellipsis is returned if it fits,
    // and otherwise nothing.
    return fits(ellipsis) ? ellipsis : QString();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    // The hint is the whole uncut text, so a layout with room to spare shows the text in full.
    return {fontMetrics().horizontalAdvance(_text) + m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    // The width of three ellipses is the least the label asks for, so it can always show at least
    // a cut.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A disabled label takes its text colour from the Disabled palette group.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(contentsRect(), int(_alignment), displayedText());
}
