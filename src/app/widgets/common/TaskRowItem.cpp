/*
 * Paints each task as a card (drag handle, status icon, file name, a progress or status detail,
 * action buttons) and turns mouse, tool-tip and key input on those cards into actions. Painting
 * and hit testing both take button positions from actionRect over the same actions() list, so they
 * agree on where each button is. A press records its row and action in _pressIndex and
 * _pressAction until the release. A matching release emits actionTriggered with the task's id, and
 * RowKeys reports keyboard choices through the same signal.
 */
#include "widgets/common/TaskRowItem.h"

#include "models/TaskStatus.h"
#include "providers/TaskListModel.h"
#include "widgets/common/ElidedLabel.h"
#include "widgets/common/PlainToolTip.h"
#include "widgets/common/RowKeys.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ThemePainter.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

namespace {

// Cards have a fixed height whatever their content; sizeHint adds kGap below each so neighbouring
// cards do not touch.
constexpr int kCardHeight = 76;
constexpr int kGap = ThemeMetrics::spacingS;
constexpr int kStatusIcon = 24;
constexpr int kButton = 28;
constexpr int kHandleWidth = 16;
constexpr int kNameHeight = 20;
constexpr int kTextHeight = 18;

// The card is the top kCardHeight of the row, less spacingXs on the right; the rest of the row's
// height is the gap.
QRect cardRect(const QRect &rowRect)
{
    return QRect(rowRect.left(), rowRect.top(), rowRect.width() - ThemeMetrics::spacingXs, kCardHeight);
}

QString statusOf(const QModelIndex &index)
{
    return index.data(TaskListModel::StatusRole).toString();
}

// Status arrives as text under StatusRole and is compared with the enum's name, so a status string
// the enum does not name matches none of these checks.
bool isStatus(const QModelIndex &index, TaskStatus status)
{
    return statusOf(index) == enumName(status);
}

// Lines of `text` in `font` within `rect`, at most `maxLines`, the last cut with an ellipsis.
void drawWrapped(QPainter &painter, const QRect &rect, const QString &text, const QFont &font, int maxLines)
{
    // Every line but the last allowed one is the layout's own line, trimmed. The last allowed line
    // takes all the remaining text, with whitespace and newlines collapsed and an ellipsis at the
    // right where it is cut, so an overlong message ends in "…" instead of losing its tail. A
    // maxLines of 0 draws nothing.
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rect.width());
        const bool last = lines.size() == maxLines - 1;
        const QString rest = text.mid(line.textStart());
        lines << (last ? metrics.elidedText(rest.simplified(), Qt::ElideRight, rect.width())
                       : text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    painter.setFont(font);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(rect.left(), rect.top() + i * metrics.height(), rect.width(), metrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
}

QString iconOf(TaskRowItem::Action action)
{
    switch (action) {
    case TaskRowItem::Action::cancel: return QStringLiteral("close");
    case TaskRowItem::Action::retry: return QStringLiteral("replay");
    case TaskRowItem::Action::remove: return QStringLiteral("delete");
    case TaskRowItem::Action::pause: return QStringLiteral("pause");
    case TaskRowItem::Action::resume: return QStringLiteral("play_arrow");
    case TaskRowItem::Action::showInFolder: return QStringLiteral("folder_open");
    case TaskRowItem::Action::open: return QStringLiteral("open_in_new");
    case TaskRowItem::Action::none: break;
    }
    return {};
}

} // namespace

TaskRowItem::TaskRowItem(QObject *parent) : PaintedRowDelegate(parent) {}

// Translated labels, used as button tool tips and handed to RowKeys as the keyboard's action
// names; none gives an empty string.
QString TaskRowItem::actionText(Action action)
{
    switch (action) {
    case Action::cancel: return tr("취소");
    case Action::retry: return tr("재시도");
    case Action::remove: return tr("제거");
    case Action::pause: return tr("일시정지");
    case Action::resume: return tr("재개");
    case Action::showInFolder: return tr("폴더에서 보기");
    case Action::open: return tr("열기");
    case Action::none: break;
    }
    return {};
}

// Creates a RowKeys on the view that asks this delegate for each row's actions, from the same list
// the buttons are painted from. Remove and cancel are registered for Delete, and open for Enter.
// Its triggered signal carries the action as an int, which is cast back to Action and emitted with
// the row's task id, just as a click would be.
RowKeys *TaskRowItem::attachKeys(QAbstractItemView *view)
{
    auto *keys = new RowKeys(view, [this](const QModelIndex &index) {
        QList<RowKeys::Action> offered;
        for (Action action : actions(index))
            offered.append(RowKeys::Action{int(action), actionText(action)});
        return offered;
    });
    keys->setDeleteActions({int(Action::remove), int(Action::cancel)});
    keys->setEnterActions({int(Action::open)});
    connect(keys, &RowKeys::triggered, this, [this](const QModelIndex &index, int action) {
        emit actionTriggered(index.data(TaskListModel::IdRole).toString(), Action(action));
    });
    return keys;
}

// Buttons sit right-aligned with spacingXs between them, the last one ending spacingS inside the
// card's right edge; position 0 is the leftmost. With count 3 and spacing s, position 0 starts at
// right − 84 − 2s and position 2 at right − 28, so it ends at right. Each 28 px box is centred in
// the 76 px card, 24 px below its top.
QRect TaskRowItem::actionRect(int position, int count, const QRect &rowRect)
{
    const QRect card = cardRect(rowRect);
    const int right = card.right() + 1 - ThemeMetrics::spacingS;
    const int left = right - count * kButton - (count - 1) * ThemeMetrics::spacingXs + position * (kButton + ThemeMetrics::spacingXs);
    return QRect(left, card.top() + (card.height() - kButton) / 2, kButton, kButton);
}

// Returns none when the point is on no button.
TaskRowItem::Action TaskRowItem::actionAt(const QModelIndex &index, const QRect &rowRect, const QPoint &position) const
{
    const QList<Action> shown = actions(index);
    for (int i = 0; i < shown.size(); ++i) {
        if (actionRect(i, int(shown.size()), rowRect).contains(position))
            return shown[i];
    }
    return Action::none;
}

// The drag-handle column is 16 px wide, starts spacingXs inside the card's left edge and spans the
// full card height.
QRect TaskRowItem::handleRect(const QRect &rowRect)
{
    const QRect card = cardRect(rowRect);
    return QRect(card.left() + ThemeMetrics::spacingXs, card.top(), kHandleWidth, card.height());
}

QRect TaskRowItem::statusIconRect(const QRect &card) const
{
    // The icon shifts right by the handle width whenever hasHandleColumn() is true, a check that
    // takes no row. It is centred vertically, 26 px below the card top.
    const int left = card.left() + ThemeMetrics::spacingM + (hasHandleColumn() ? kHandleWidth : 0);
    return QRect(left, card.top() + (card.height() - kStatusIcon) / 2, kStatusIcon, kStatusIcon);
}

// Failed rows show their error message, or a generic unknown-error text when it is empty.
// Completed rows with a StageRole notice show "status · notice"; every other row shows the status
// text alone.
QString TaskRowItem::statusLine(const QModelIndex &index) const
{
    if (isStatus(index, TaskStatus::failed)) {
        const QString message = index.data(TaskListModel::ErrorMessageRole).toString();
        return message.isEmpty() ? tr("알 수 없는 오류") : message;
    }
    const QString notice = index.data(TaskListModel::StageRole).toString();
    if (isStatus(index, TaskStatus::completed) && !notice.isEmpty())
        return tr("%1 · %2").arg(index.data(TaskListModel::StatusTextRole).toString(), notice);
    return index.data(TaskListModel::StatusTextRole).toString();
}

QSize TaskRowItem::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kCardHeight + kGap);
}

void TaskRowItem::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ThemeColors &c = colors();
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QColor borderStrong = ThemeColors::over(c.border, ThemeColors::withAlpha(c.text, 0.18));
    // The half-pixel inset puts the 1 px antialiased outline on whole pixels. Hovering strengthens
    // the border.
    ThemePainter::roundedFill(*painter, QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), ThemeMetrics::radiusCard, c.surface,
                              hovered ? borderStrong : c.border);
    if (option.state.testFlag(QStyle::State_HasFocus))
        ThemePainter::focusRing(*painter, QRectF(card), ThemeMetrics::radiusCard, c);

    if (showsHandle(index))
        ThemePainter::icon(*painter, QStringLiteral("drag_indicator"), handleRect(option.rect), ThemeMetrics::iconSmall,
                           hovered ? c.text : c.muted);

    const QRect icon = statusIconRect(card);
    paintStatusIcon(*painter, icon, index);

    const QList<Action> shown = actions(index);
    // Text stops spacingM before the first button, or before the card edge when the row has no
    // actions. qMax keeps a narrow row's text width from going negative.
    const int textRight =
        shown.isEmpty() ? card.right() - ThemeMetrics::spacingM : actionRect(0, int(shown.size()), option.rect).left() - ThemeMetrics::spacingM;
    const int textLeft = icon.right() + 1 + ThemeMetrics::spacingM;
    const int textWidth = qMax(0, textRight - textLeft);

    const QFont nameFont = Theme::font(ThemeMetrics::fontBody, QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(c.text);
    // The name and what is under it sit in the middle of the card, however many lines that is.
    const int detailHeight = this->detailHeight(index);
    // The block is centred but never starts nearer than spacingS to the card top. A block 40 px
    // high starts (76 − 40) / 2 = 18 px down; one 70 px high would get 3, so spacingS is used if
    // larger.
    const int blockHeight = kNameHeight + ThemeMetrics::spacingXs + detailHeight;
    const QRect nameRect(textLeft, card.top() + qMax(ThemeMetrics::spacingS, (card.height() - blockHeight) / 2), textWidth,
                         kNameHeight);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      ElidedLabel::elide(index.data(TaskListModel::FileNameRole).toString(), QFontMetrics(nameFont),
                                         nameRect.width()));
    paintDetail(*painter, QRect(textLeft, nameRect.bottom() + 1 + ThemeMetrics::spacingXs, textWidth, detailHeight), index);

    for (int i = 0; i < shown.size(); ++i) {
        const QRect box = actionRect(i, int(shown.size()), option.rect);
        // The pressed overlay shows only while a press that began on this same row and button is
        // held. A hovered cancel icon turns to the error colour.
        if (hovers(index, shown[i])) {
            const bool pressed = _pressIndex == index && _pressAction == shown[i];
            ThemePainter::roundedFill(*painter, box, ThemeMetrics::radiusControl,
                                      pressed ? c.pressedOverlay : c.hoverOverlay, QColor());
        }
        ThemePainter::icon(*painter, iconOf(shown[i]), box, ThemeMetrics::iconSmall,
                           shown[i] == Action::cancel && hovers(index, shown[i]) ? c.error : c.muted);
    }
    painter->restore();
}

// Running rows reserve 2 px, the progress bar, spacingXs and one text line, the same stack
// paintDetail draws. Failed rows reserve errorLines() lines of the small font and other rows one
// line, never less than kTextHeight.
int TaskRowItem::detailHeight(const QModelIndex &index) const
{
    if (isStatus(index, TaskStatus::running))
        return 2 + ThemeMetrics::progressBarHeight + ThemeMetrics::spacingXs + kTextHeight;
    const int lines = isStatus(index, TaskStatus::failed) ? errorLines() : 1;
    return qMax(kTextHeight, lines * QFontMetrics(Theme::font(ThemeMetrics::fontSmall)).height());
}

void TaskRowItem::paintDetail(QPainter &painter, const QRect &area, const QModelIndex &index) const
{
    const ThemeColors &c = colors();
    const QFont small = Theme::font(ThemeMetrics::fontSmall);
    painter.setFont(small);
    // The bar starts 2 px below the area's top, matching detailHeight. The line under it shows the
    // percentage, followed by " · stage" when StageRole has text.
    if (isStatus(index, TaskStatus::running)) {
        const double progress = index.data(TaskListModel::ProgressRole).toDouble();
        const QRectF bar(area.left(), area.top() + 2, area.width(), ThemeMetrics::progressBarHeight);
        ThemePainter::progressBar(painter, bar, progress, c.accent, c);
        const QRect line(area.left(), int(bar.bottom()) + ThemeMetrics::spacingXs, area.width(), kTextHeight);
        painter.setPen(c.muted);
        const QString stage = index.data(TaskListModel::StageRole).toString();
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         stage.isEmpty() ? percentText(progress) : percentText(progress) + QStringLiteral(" · ") + stage);
        // EtaRole holds seconds. When it is set, the remaining time is drawn right-aligned on the
        // same line as the percentage.
        const QVariant eta = index.data(TaskListModel::EtaRole);
        if (eta.isValid())
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                             remainingText(std::chrono::seconds(eta.toLongLong())));
        return;
    }
    const bool failed = isStatus(index, TaskStatus::failed);
    painter.setPen(failed ? c.error : c.muted);
    // Failed rows draw statusLine in the error colour over up to errorLines() lines; the rest draw
    // it muted on one line.
    drawWrapped(painter, area, statusLine(index), small, failed ? errorLines() : 1);
}

void TaskRowItem::paintStatusIcon(QPainter &painter, const QRect &box, const QModelIndex &index) const
{
    const ThemeColors &c = colors();
    const QString status = statusOf(index);
    const auto draw = [&](const char *name, const QColor &color) {
        ThemePainter::icon(painter, QString::fromLatin1(name), box, kStatusIcon - 2, color);
    };
    // A running row draws the spinner arc 2 px inside the box. Any status not named here falls
    // back to a muted schedule icon.
    if (status == enumName(TaskStatus::running))
        paintRunningIcon(painter, QRectF(box).adjusted(2, 2, -2, -2), index);
    else if (status == enumName(TaskStatus::paused))
        draw("pause", c.warning);
    else if (status == enumName(TaskStatus::completed))
        draw("check_circle", c.success);
    else if (status == enumName(TaskStatus::failed))
        draw("error", c.error);
    else if (status == enumName(TaskStatus::cancelled))
        draw("cancel", c.neutral);
    else
        draw("schedule", c.muted);
}

void TaskRowItem::paintRunningIcon(QPainter &painter, const QRectF &box, const QModelIndex &) const
{
    // Uses Spinner's static drawing at the delegate's spinAngle(), so a running row turns like the
    // Spinner widget without one being created.
    Spinner::paintArc(painter, box, spinAngle(), colors().accent);
}

bool TaskRowItem::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    // mouse is read only in the mouse cases below.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseMove:
        // Records which button, if any, is under the pointer; returning false leaves the move to
        // the view.
        setHover(index, int(actionAt(index, option.rect, mouse->position().toPoint())));
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            return false;
        _pressIndex = index;
        _pressAction = actionAt(index, option.rect, mouse->position().toPoint());
        emit hoverChanged(index);
        // Only a press on a button is consumed; anywhere else on the card the view handles the
        // press as usual.
        return _pressAction != Action::none;
    case QEvent::MouseButtonRelease: {
        const Action action = actionAt(index, option.rect, mouse->position().toPoint());
        // A click needs the left button released over the same row and the same action it was
        // pressed on. Pressing retry and releasing over remove, or off the buttons, triggers
        // nothing.
        const bool click = mouse->button() == Qt::LeftButton && _pressIndex == index && _pressAction == action;
        _pressIndex = QPersistentModelIndex();
        _pressAction = Action::none;
        emit hoverChanged(index);
        if (!click || action == Action::none)
            return false;
        emit actionTriggered(index.data(TaskListModel::IdRole).toString(), action);
        return true;
    }
    default:
        return false;
    }
}

bool TaskRowItem::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                            const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Action action = actionAt(index, option.rect, event->pos());
    // A failed row tells why in full, with the tool's own words; others name their input.
    QString tip = action != Action::none ? actionText(action) : QString();
    if (action == Action::none && isStatus(index, TaskStatus::failed))
        tip = index.data(TaskListModel::ErrorToolTipRole).toString();
    if (action == Action::none && tip.isEmpty())
        tip = index.data(TaskListModel::InputPathRole).toString();
    // Returning true without calling the base means the model's own tool-tip role is not used for
    // these rows.
    QToolTip::showText(event->globalPos(), PlainToolTip::of(tip), view);
    return true;
}
