/*
 * A painted item delegate for the file list. Each row is a card holding a check box, a type tile,
 * a name line, a detail line and remove and refresh buttons. All their places come from the static
 * partRect, tileRect and textRect geometry, so painting and hit testing share one layout.
 * editorEvent remembers which part a left press landed on and sends selectToggled, removeRequested
 * or refreshRequested with the row's id only when the release lands on the same part of the same
 * row. Rows whose probe failed and has finished grow by one line, and sizeHint and paint both use
 * hasFailure so they agree on the row's height.
 */
#include "widgets/common/FileListItem.h"

#include "providers/FileListModel.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr int kTileWidth = 64;
constexpr int kTileHeight = 48;
// Cards narrower than 360 px get a square 48 px tile, and cards narrower than 300 px get no tile
// at all.
constexpr int kNarrowCard = 360;
constexpr int kCompactCard = 300;
constexpr int kCheckSize = 20;
constexpr int kTileIcon = 24;
constexpr int kDetailIcon = 14;
constexpr int kSpinnerSize = 12;
constexpr int kNameHeight = 18;
constexpr int kDetailHeight = 18;
// The gap under each card, inside the row, so that the view needs no spacing of its own.
constexpr int kGap = ThemeMetrics::spacingS;
// The card's height is the tile plus spacingS above and below, plus two pixels.
constexpr int kCardHeight = kTileHeight + 2 * ThemeMetrics::spacingS + 2;
// A failed probe gets a line of its own under the tile and the buttons: beside the tile, a
// narrow list (the Convert screen's file panel) leaves room for a few letters only.
constexpr int kFailureLine = kDetailHeight + ThemeMetrics::spacingS;

// A row that is probing again while it still holds an old error counts as loading, not failed, so
// it shows the spinner and keeps its normal height.
bool hasFailure(const QModelIndex &index)
{
    return index.data(FileListModel::ErrorRole).isValid() && !index.data(FileListModel::LoadingRole).toBool();
}

QRect cardRect(const QRect &rowRect)
{
    // The card is spacingXs narrower than the row and has a fixed height; the gap and any failure
    // line take up the rest of the row below it.
    return QRect(rowRect.left(), rowRect.top(), rowRect.width() - ThemeMetrics::spacingXs, kCardHeight);
}

// Centres a box of the given height vertically in `box`, with its left edge placed at `left`.
QRect centredIn(const QRect &box, int left, int width, int height)
{
    return QRect(left, box.top() + (box.height() - height) / 2, width, height);
}

QRect tileRect(const QRect &card)
{
    const QRect check = FileListItem::partRect(FileListItem::Part::checkBox, card);
    // In a narrow list (the Convert screen's file panel) the tile gives its width to the name; in
    // a very narrow one (the least window) it gives way altogether: the name matters more, and
    // the line under it tells a video from a sound.
    const int width = card.width() < kCompactCard ? 0 : card.width() < kNarrowCard ? kTileHeight : kTileWidth;
    return centredIn(card, check.right() + 1 + ThemeMetrics::spacingM, width, kTileHeight);
}

// The name and detail lines, between the tile and the buttons.
QRect textRect(const QRect &card, bool refreshShown)
{
    const QRect tile = tileRect(card);
    const QRect end = FileListItem::partRect(refreshShown ? FileListItem::Part::refresh : FileListItem::Part::remove, card);
    // With no tile, the text starts where the tile would have started, without the extra gap.
    const int left = tile.isEmpty() ? tile.left() : tile.right() + 1 + ThemeMetrics::spacingM;
    const int height = kNameHeight + ThemeMetrics::spacingXs + kDetailHeight;
    // In a very narrow card the text width stops at zero instead of going negative.
    return centredIn(card, left, qMax(0, end.left() - ThemeMetrics::spacingM - left), height);
}

QString tileIconName(const QModelIndex &index)
{
    // An error is checked before the type flags, so a failed video still shows the error icon.
    if (index.data(FileListModel::ErrorRole).isValid())
        return QStringLiteral("error");
    if (index.data(FileListModel::IsAudioOnlyRole).toBool())
        return QStringLiteral("music_note");
    if (index.data(FileListModel::IsVideoRole).toBool())
        return QStringLiteral("movie");
    return QStringLiteral("description");
}

QColor tileIconColor(const QModelIndex &index, const ThemeColors &colors)
{
    if (index.data(FileListModel::ErrorRole).isValid())
        return colors.error;
    const bool media = index.data(FileListModel::IsAudioOnlyRole).toBool() || index.data(FileListModel::IsVideoRole).toBool();
    return media ? colors.accent : colors.muted;
}

void drawIcon(QPainter *painter, const QString &name, const QRect &box, int size, const QColor &color)
{
    // The pixmap is made at the device's pixel ratio so it stays sharp, then centred in the box at
    // its logical size.
    const QPixmap pixmap = Icons::pixmap(name, size, color, painter->device()->devicePixelRatioF());
    painter->drawPixmap(QRect(box.left() + (box.width() - size) / 2, box.top() + (box.height() - size) / 2, size, size),
                        pixmap);
}

} // namespace

FileListItem::FileListItem(QObject *parent) : PaintedRowDelegate(parent) {}

QRect FileListItem::partRect(Part part, const QRect &rowRect)
{
    const QRect card = cardRect(rowRect);
    const int button = ThemeMetrics::controlHeight;
    // The remove button is a square as tall as a control, spacingS from the card's right edge. The
    // refresh button sits one button width plus spacingXs to its left.
    const QRect remove = centredIn(card, card.right() + 1 - ThemeMetrics::spacingS - button, button, button);
    switch (part) {
    case Part::checkBox: return centredIn(card, card.left() + ThemeMetrics::spacingM, kCheckSize, kCheckSize);
    case Part::remove: return remove;
    case Part::refresh: return remove.translated(-(button + ThemeMetrics::spacingXs), 0);
    case Part::none: break;
    }
    return {};
}

QRect FileListItem::failureTextRect(const QRect &rowRect)
{
    const QRect card = cardRect(rowRect);
    const QRect tile = tileRect(card);
    // Room is left before the text for the error icon that paint draws there. The tile's left edge
    // is used even when the tile has no width.
    const int left = tile.left() + kDetailIcon + ThemeMetrics::spacingXs + 2;
    // The line starts just above the card's bottom edge, inside the extra height that sizeHint
    // gives a failed row.
    return QRect(left, card.bottom() + 1 - ThemeMetrics::spacingXs, card.right() - ThemeMetrics::spacingM - left, kDetailHeight);
}

FileListItem::Part FileListItem::partAt(const QModelIndex &index, const QRect &rowRect, const QPoint &position)
{
    // The check box answers a little around itself, as a check box with its margin would.
    if (partRect(Part::checkBox, rowRect).adjusted(-6, -6, 6, 6).contains(position))
        return Part::checkBox;
    if (partRect(Part::remove, rowRect).contains(position))
        return Part::remove;
    // When refresh is not drawn, its area counts as part of no button.
    if (showsRefresh(index) && partRect(Part::refresh, rowRect).contains(position))
        return Part::refresh;
    return Part::none;
}

QString FileListItem::detailText(const QModelIndex &index)
{
    return index.data(FileListModel::DetailRole).toString();
}

bool FileListItem::showsRefresh(const QModelIndex &index)
{
    // Refresh is offered after a failure, and also while the row still has no media info.
    return index.data(FileListModel::ErrorRole).isValid() || !index.data(FileListModel::HasMediaInfoRole).toBool();
}

QSize FileListItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A row is one card plus the gap, plus one more line when its probe failed.
    return QSize(option.rect.width(), kCardHeight + kGap + (hasFailure(index) ? kFailureLine : 0));
}

void FileListItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ThemeColors &colors = this->colors();
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    const bool refreshShown = showsRefresh(index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // The hover border is the text colour at 18% opacity laid over the normal border colour, which
    // makes it a little stronger.
    const QColor borderStrong = ThemeColors::over(colors.border, ThemeColors::withAlpha(colors.text, 0.18));
    const bool failed = hasFailure(index);
    // The frame also covers the failure line, so the error reads as part of the card.
    const QRect wholeCard = card.adjusted(0, 0, 0, failed ? kFailureLine : 0);
    // A half-pixel inset puts a one-pixel stroke on pixel centres, keeping it crisp.
    ThemePainter::roundedFill(*painter, QRectF(wholeCard).adjusted(0.5, 0.5, -0.5, -0.5), ThemeMetrics::radiusCard,
                              colors.surface, hovered ? borderStrong : colors.border);
    if (option.state.testFlag(QStyle::State_HasFocus))
        ThemePainter::focusRing(*painter, QRectF(wholeCard), ThemeMetrics::radiusCard, colors);

    const bool selected = index.data(FileListModel::SelectedRole).toBool();
    drawIcon(painter, selected ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"),
             partRect(Part::checkBox, option.rect), kCheckSize, selected ? colors.accent : colors.muted);

    const QRect tile = tileRect(card);
    if (!tile.isEmpty()) {
        ThemePainter::roundedFill(*painter, tile, ThemeMetrics::radiusControl, colors.accentFaint, QColor());
        drawIcon(painter, tileIconName(index), tile, kTileIcon, tileIconColor(index, colors));
    }

    // Name, cut in the middle so both the start and the extension stay readable.
    const QRect text = textRect(card, refreshShown);
    const QFont nameFont = Theme::font(ThemeMetrics::fontBody, QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(colors.text);
    // A failed row's name stands alone beside the tile; its failure has the line below.
    const QRect nameRect(text.left(), failed ? card.top() + (card.height() - kNameHeight) / 2 : text.top(), text.width(),
                         kNameHeight);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont).elidedText(index.data(FileListModel::NameRole).toString(), Qt::ElideMiddle,
                                                        nameRect.width()));

    QRect detail(text.left(), nameRect.bottom() + 1 + ThemeMetrics::spacingXs, text.width(), kDetailHeight);
    const QFont smallFont = Theme::font(ThemeMetrics::fontSmall);
    painter->setFont(smallFont);
    QColor detailColor = colors.muted;
    if (index.data(FileListModel::LoadingRole).toBool()) {
        // The spinner sits at the start of the detail line, and the text is moved right by the
        // spinner, spacingXs and two more pixels.
        Spinner::paintArc(*painter, QRectF(centredIn(detail, detail.left(), kSpinnerSize, kSpinnerSize)), spinAngle(),
                          colors.accent);
        detail.setLeft(detail.left() + kSpinnerSize + ThemeMetrics::spacingXs + 2);
    } else if (failed) {
        // A failure moves the detail line into the extra line below the card. The error icon is
        // drawn to its left at the same offset that failureTextRect leaves free.
        detail = failureTextRect(option.rect);
        drawIcon(painter, QStringLiteral("error"),
                 centredIn(detail, detail.left() - kDetailIcon - ThemeMetrics::spacingXs - 2, kDetailIcon, kDetailIcon),
                 kDetailIcon, colors.error);
        detailColor = colors.error;
    }
    painter->setPen(detailColor);
    painter->drawText(detail, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(smallFont).elidedText(detailText(index), Qt::ElideRight, detail.width()));

    const auto drawButton = [&](Part part, const QString &icon) {
        const QRect box = partRect(part, option.rect);
        // Only the part under the mouse gets a background, and it shows the pressed overlay while
        // this row and part are the ones pressed.
        if (hovers(index, part))
            ThemePainter::roundedFill(*painter, box,
                                      ThemeMetrics::radiusControl,
                                      _pressIndex == index && _pressPart == part ? colors.pressedOverlay : colors.hoverOverlay,
                                      QColor());
        drawIcon(painter, icon, box, ThemeMetrics::iconSmall, colors.muted);
    };
    // Refresh is drawn under the same condition partAt uses, so what is drawn and what can be hit
    // stay the same.
    if (refreshShown)
        drawButton(Part::refresh, QStringLiteral("refresh"));
    drawButton(Part::remove, QStringLiteral("close"));
    painter->restore();
}

bool FileListItem::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Returning false lets the view go on handling the move, for example to track hover.
        setHover(index, int(partAt(index, option.rect, mouse->position().toPoint())));
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        _pressIndex = index;
        _pressPart = partAt(index, option.rect, mouse->position().toPoint());
        emit hoverChanged(index);
        // The press is taken only when it lands on a part, so a press anywhere else still reaches
        // the view and selects or focuses the row. A double-click counts as a press, so a quick
        // second click also works.
        return _pressPart != Part::none;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const Part part = partAt(index, option.rect, mouse->position().toPoint());
        // Moving off the button, or onto another row, before releasing cancels the click.
        const bool click = mouse->button() == Qt::LeftButton && _pressIndex == index && _pressPart == part;
        _pressIndex = QPersistentModelIndex();
        _pressPart = Part::none;
        // The pressed state is cleared before anything is sent, and hoverChanged lets the row be
        // repainted without the pressed overlay.
        emit hoverChanged(index);
        if (!click || part == Part::none)
            return false;
        const QString id = index.data(FileListModel::IdRole).toString();
        if (part == Part::checkBox)
            emit selectToggled(id);
        else if (part == Part::remove)
            emit removeRequested(id);
        else
            emit refreshRequested(id);
        return true;
    }
    default:
        return false;
    }
}

bool FileListItem::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                             const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip;
    // The part under the pointer decides the tip, with the buttons naming their action.
    switch (partAt(index, option.rect, event->pos())) {
    case Part::checkBox: tip = tr("선택"); break;
    case Part::refresh: tip = tr("다시 분석"); break;
    case Part::remove: tip = tr("제거"); break;
    case Part::none:
        // A failed row tells why, in full, with what the probe said; others their whole name and
        // media line, which the row may have had to cut.
        tip = index.data(hasFailure(index) ? int(FileListModel::FailureToolTipRole) : int(Qt::ToolTipRole)).toString();
        break;
    }
    QToolTip::showText(event->globalPos(), PlainToolTip::of(tip), view);
    // Returning true means the delegate has handled the tool tip, even when the tip text is empty.
    return true;
}
