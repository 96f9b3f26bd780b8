#include "widgets/common/ElidedLabel.h"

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
    setToolTip(text);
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
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString middle = metrics.elidedText(text, Qt::ElideMiddle, width);
    // A short extension after the last dot (".mp4", ".flac") is what tells files apart by kind.
    const QString suffix = QFileInfo(text).suffix();
    if (suffix.isEmpty() || suffix.size() > 6 || suffix.size() + 1 >= text.size() || middle.endsWith(QLatin1Char('.') + suffix))
        return middle;
    const QString ellipsis(QChar(0x2026));
    const QString tail = QLatin1Char('.') + suffix;
    const int room = width - metrics.horizontalAdvance(ellipsis + tail);
    if (room <= 0)
        return middle;
    const QString stem = text.left(text.size() - tail.size());
    QString head = metrics.elidedText(stem, Qt::ElideRight, room + metrics.horizontalAdvance(ellipsis));
    if (head.endsWith(ellipsis))
        head.chop(1);
    return head + ellipsis + tail;
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(_text) + m.left() + m.right(), fontMetrics().height() + m.top() + m.bottom()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(contentsRect(), int(_alignment), displayedText());
}
