/*
 * Paints each download task row and turns clicks on it into cancel or open requests. sizeHint and
 * paint both use textsOf and textWidth, so the wrapped title and error lines counted for a row's
 * height are the same lines that get drawn. A row has a status mark on the left, a text column,
 * and a 24 px action button at its top right. actionOf maps the status string to cancel, open or
 * nothing; paint uses it, and so does the page's keyboard handling, while editorEvent applies the
 * same status tests directly.
 */
#include "pages/download/DownloadTaskDelegate.h"

#include "core/ProgressText.h"
#include "providers/DownloadTaskListModel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace {
// kPad pads every edge of a row, kIcon is the status mark's size and kButton is the action
// button's size.
constexpr int kPad = ThemeMetrics::spacingM;
constexpr int kIcon = 20;
constexpr int kButton = 24;

// Running downloads, and waiting ones, which would otherwise only leave with "모두 취소".
bool isCancellable(const QString &status)
{
    // Fetching and pending tasks can be cancelled but draw no progress bar; see showsProgress.
    return status == QLatin1String("downloading") || status == QLatin1String("processing")
        || status == QLatin1String("fetching") || status == QLatin1String("pending");
}

// sizeHint and paint both ask this, so the row height includes the bar and its numbers line
// exactly when they are drawn.
bool showsProgress(const QString &status)
{
    return status == QLatin1String("downloading") || status == QLatin1String("processing");
}

QFont smallFont(const QFont &base)
{
    QFont font = base;
    // A pixel size keeps the small lines a fixed height, whatever the base font's point size.
    font.setPixelSize(ThemeMetrics::fontSmall);
    return font;
}

// `text` wrapped into at most `maxLines` lines of `width`, the last cut with an ellipsis.
QStringList wrapped(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QFontMetrics metrics(font);
    // Each line gets the full width. When the line being created is the last one allowed, all the
    // remaining text from its start is elided onto it instead of wrapping further. With maxLines
    // 2, the first line is wrapped normally and the second holds the rest, ending in an ellipsis
    // if it does not fit.
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() + 1 == maxLines) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        // trimmed drops the space left at the wrap point, so a line does not start or end with a
        // blank.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

int textWidth(const QRect &rowRect)
{
    // The text column is what is left of the row after the padding on both sides, the mark, the
    // button and two gaps. A 300 px row leaves 256 px minus twice kPad and twice spacingS. Only
    // the width is used, which is why sizeHint can pass a rectangle at the origin.
    return rowRect.width() - 2 * kPad - kIcon - ThemeMetrics::spacingS - kButton - ThemeMetrics::spacingS;
}

struct Texts {
    QStringList title;
    QStringList error;
};

Texts textsOf(const QModelIndex &index, const QFont &font, int width)
{
    Texts texts;
    QFont titleFont = font;
    // The title is limited to two lines.
    texts.title = wrapped(index.data(TaskListModel::FileNameRole).toString(), titleFont, width, 2);
    const QString status = index.data(TaskListModel::StatusRole).toString();
    const QString error = index.data(TaskListModel::ErrorMessageRole).toString();
    // Error lines appear only for failed tasks with a message; otherwise the list stays empty and
    // adds no height.
    if (status == QLatin1String("failed") && !error.isEmpty())
        texts.error = wrapped(error, smallFont(font), width, 2);
    return texts;
}
} // namespace

DownloadTaskDelegate::DownloadTaskDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

// A pending task is prefixed with its status text. Then come the request and the delivered file
// name, falling back to the host while there is no name, all joined with " · ". A non-pending task
// without a name reads "request · host".
QString DownloadTaskDelegate::detailText(const QModelIndex &index)
{
    QStringList parts;
    if (index.data(TaskListModel::StatusRole).toString() == QLatin1String("pending"))
        parts << index.data(TaskListModel::StatusTextRole).toString();
    parts << index.data(DownloadTaskListModel::RequestRole).toString();
    const QString delivered = index.data(DownloadTaskListModel::DeliveredNameRole).toString();
    parts << (delivered.isEmpty() ? index.data(DownloadTaskListModel::HostRole).toString() : delivered);
    return parts.join(QStringLiteral(" · "));
}

// Speed and remaining time are each added only when present, so the result is empty when neither
// is known.
QString DownloadTaskDelegate::rateText(const QModelIndex &index)
{
    QStringList parts;
    const QString speed = index.data(DownloadTaskListModel::SpeedTextRole).toString();
    if (!speed.isEmpty())
        parts << speed;
    const QVariant eta = index.data(TaskListModel::EtaRole);
    if (eta.isValid())
        parts << ProgressText::remainingTime(std::chrono::seconds(eta.toLongLong()));
    return parts.join(QStringLiteral(" · "));
}

QRect DownloadTaskDelegate::partRect(const QRect &rowRect, Part part)
{
    // The rectangle is anchored kPad from the right edge and 2 px above the top padding. The +1 is
    // there because QRect::right() is inclusive. Cancel and open share this same rectangle, and
    // only none gets an empty one.
    const QRect button(rowRect.right() - kPad - kButton + 1, rowRect.top() + kPad - 2, kButton, kButton);
    return part == Part::none ? QRect() : button;
}

QSize DownloadTaskDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Lists ask before they lay a row out: the row is as wide as the list's viewport.
    int width = option.rect.width();
    // The parent is the list view, as the page constructs it; the viewport width stays correct
    // before option.rect has been laid out.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(parent()))
        width = view->viewport()->width();
    // Falls back to 300 px while the view has no width yet, so the text never wraps at zero or
    // negative width.
    if (width <= 0)
        width = 300;
    const Texts texts = textsOf(index, option.font, textWidth(QRect(0, 0, width, 0)));
    const QFontMetrics body(option.font);
    const QFontMetrics small(smallFont(option.font));
    // Mirrors paint's vertical steps: top padding, the title lines, a 2 px gap and one detail
    // line. The progress block and the error lines are added below, then the bottom padding and 1
    // px.
    int height = kPad + int(texts.title.size()) * body.lineSpacing() + 2 + small.lineSpacing();
    if (showsProgress(index.data(TaskListModel::StatusRole).toString()))
        height += ThemeMetrics::spacingS + ThemeMetrics::progressBarHeight + ThemeMetrics::spacingXs + small.lineSpacing();
    if (!texts.error.isEmpty())
        height += ThemeMetrics::spacingXs + int(texts.error.size()) * small.lineSpacing();
    return QSize(width, height + kPad + 1);
}

void DownloadTaskDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ThemeColors &colors = ThemeColors::forPalette(option.palette);
    const QRect rect = option.rect;
    const QString status = index.data(TaskListModel::StatusRole).toString();
    const double progress = index.data(TaskListModel::ProgressRole).toDouble();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Hover shading relies on the view reporting mouse-over, helped by the mouse tracking the page
    // turns on.
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(rect, colors.hoverOverlay);
    painter->setPen(colors.border);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (option.state.testFlag(QStyle::State_HasFocus))
        ThemePainter::focusRing(*painter, QRectF(rect).adjusted(3, 3, -3, -3), ThemeMetrics::radiusControl, colors);

    // Status mark.
    const QRect mark(rect.left() + kPad, rect.top() + kPad, kIcon, kIcon);
    // Downloading rows draw a grey ring and an accent arc starting at 12 o'clock. Qt angles are in
    // sixteenths of a degree and a negative span runs clockwise, so progress 0.25 gives -1440, a
    // quarter turn.
    if (status == QLatin1String("downloading")) {
        painter->setPen(QPen(colors.border, 2.5));
        painter->drawEllipse(QRectF(mark).adjusted(2, 2, -2, -2));
        painter->setPen(QPen(colors.accent, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter->drawArc(QRectF(mark).adjusted(2, 2, -2, -2), 90 * 16, -int(360 * 16 * progress));
    } else {
        // The default schedule icon and neutral tint cover pending, fetching and any unlisted
        // status; cancelled changes only the icon.
        QString icon = QStringLiteral("schedule");
        QColor tint = colors.neutral;
        if (status == QLatin1String("processing")) {
            icon = QStringLiteral("sync");
            tint = colors.accent;
        } else if (status == QLatin1String("completed")) {
            icon = QStringLiteral("check_circle");
            tint = colors.success;
        } else if (status == QLatin1String("failed")) {
            icon = QStringLiteral("error");
            tint = colors.error;
        } else if (status == QLatin1String("cancelled")) {
            icon = QStringLiteral("highlight_off");
        }
        painter->drawPixmap(mark, Icons::pixmap(icon, kIcon, tint));
    }

    // Texts.
    const int left = mark.right() + 1 + ThemeMetrics::spacingS;
    const int width = textWidth(rect);
    const Texts texts = textsOf(index, option.font, width);
    QFont titleFont = option.font;
    // Completed titles are drawn in medium weight.
    if (status == QLatin1String("completed"))
        titleFont.setWeight(QFont::Medium);
    const QFontMetrics body(titleFont);
    const QFont small = smallFont(option.font);
    const QFontMetrics smallMetrics(small);
    int y = rect.top() + kPad;
    painter->setFont(titleFont);
    painter->setPen(colors.text);
    for (const QString &line : texts.title) {
        painter->drawText(QRect(left, y, width, body.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += body.lineSpacing();
    }
    // The same 2 px gap that sizeHint adds after the title.
    y += 2;
    painter->setFont(small);
    painter->setPen(colors.muted);
    // Cut in the middle: the file name's end (its extension) and what was asked both stay.
    painter->drawText(QRect(left, y, width, smallMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                      smallMetrics.elidedText(detailText(index), Qt::ElideMiddle, width));
    y += smallMetrics.lineSpacing();

    if (showsProgress(status)) {
        y += ThemeMetrics::spacingS;
        // The bar runs to the right padding, wider than the text column, because the action button
        // sits beside the title, not beside the bar.
        const int barWidth = rect.right() - kPad - left;
        const QRectF bar(left, y, barWidth, ThemeMetrics::progressBarHeight);
        ThemePainter::roundedFill(*painter, bar, 3, colors.border, QColor());
        // Nothing is filled at zero progress; otherwise the fill is the bar's width times the
        // progress, so 0.5 fills half.
        if (progress > 0)
            ThemePainter::roundedFill(*painter, QRectF(bar.left(), bar.top(), bar.width() * progress, bar.height()), 3,
                                      colors.accent, QColor());
        y += ThemeMetrics::progressBarHeight + ThemeMetrics::spacingXs;
        const QRect numbers(left, y, barWidth, smallMetrics.lineSpacing());
        // The percentage and the rate share one rectangle, one aligned left and one aligned right.
        painter->drawText(numbers, Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("%1%").arg(index.data(DownloadTaskListModel::PercentRole).toInt()));
        painter->drawText(numbers, Qt::AlignRight | Qt::AlignVCenter, rateText(index));
        y += smallMetrics.lineSpacing();
    }
    if (!texts.error.isEmpty()) {
        y += ThemeMetrics::spacingXs;
        painter->setPen(colors.error);
        for (const QString &line : texts.error) {
            painter->drawText(QRect(left, y, width, smallMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += smallMetrics.lineSpacing();
        }
    }

    // The row's action.
    const QRect button = partRect(rect, Part::cancel);
    const Part action = actionOf(index);
    if (action == Part::cancel)
        painter->drawPixmap(button.adjusted(4, 4, -4, -4), Icons::pixmap(QStringLiteral("close"), 16, colors.muted));
    else if (action == Part::open)
        painter->drawPixmap(button.adjusted(4, 4, -4, -4), Icons::pixmap(QStringLiteral("open_in_new"), 16, colors.accent));
    // Matches the save() above, so the view gets its painter back unchanged.
    painter->restore();
}

DownloadTaskDelegate::Part DownloadTaskDelegate::actionOf(const QModelIndex &index)
{
    const QString status = index.data(TaskListModel::StatusRole).toString();
    // The cancellable test comes first; of the rest, only completed tasks offer open.
    if (isCancellable(status))
        return Part::cancel;
    return status == QLatin1String("completed") ? Part::open : Part::none;
}

bool DownloadTaskDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    // Completed rows show a pointing cursor anywhere on the row, cancellable ones only over the
    // button, and all other rows the arrow.
    if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QString status = index.data(TaskListModel::StatusRole).toString();
        const bool clickable = status == QLatin1String("completed")
                            || (isCancellable(status) && partRect(option.rect, Part::cancel).contains(mouse->position().toPoint()));
        if (auto *view = qobject_cast<QAbstractItemView *>(parent()))
            view->viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Only a button release can trigger an action; every other event goes to the base class.
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QString id = index.data(TaskListModel::IdRole).toString();
    const QString status = index.data(TaskListModel::StatusRole).toString();
    // A click on a cancellable row outside its button falls through and returns false, while a
    // completed row opens from a click anywhere on it. Returning true tells the view the event was
    // handled.
    if (isCancellable(status) && partRect(option.rect, Part::cancel).contains(mouse->position().toPoint())) {
        emit cancelRequested(id);
        return true;
    }
    if (status == QLatin1String("completed")) {
        emit openRequested(id);
        return true;
    }
    return false;
}
