/*
 * Turns mouse input into a row drag. A left press on a row, away from its buttons, is remembered.
 * Moving past the platform's drag distance starts the drag and tracks the row under the pointer.
 * Releasing emits dragEnded when the row changed. While the drag lasts, painting adds an accent
 * line where the row would land.
 */
#include "pages/queue/QueueTaskList.h"

#include "widgets/common/TaskRowItem.h"
#include "widgets/common/ThemeColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

QueueTaskList::QueueTaskList(QWidget *parent) : QListView(parent)
{
    setObjectName(QStringLiteral("queueTaskRows"));
}

int QueueTaskList::rowAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    if (index.isValid())
        return index.row();
    // Below the last row (or in the gap under it): the end of the list.
    const int rows = model() ? model()->rowCount() : 0;
    // Outside any row, a point above the viewport maps to row 0 and any other point maps to the
    // last row.
    return position.y() < 0 ? 0 : rows - 1;
}

void QueueTaskList::mousePressEvent(QMouseEvent *event)
{
    // The base handling runs first, so selection and the current index update as for any click;
    // drag state is reset after it.
    QListView::mousePressEvent(event);
    _dragging = false;
    _pressed = QPersistentModelIndex();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    auto *rows = qobject_cast<TaskRowItem *>(itemDelegate());
    // A press on one of a row's buttons belongs to the delegate, so no drag is armed.
    if (!index.isValid() || (rows && rows->actionAt(index, visualRect(index), event->position().toPoint()) !=
                                         TaskRowItem::Action::none))
        return;
    _pressed = index;
    _pressPosition = event->position().toPoint();
}

void QueueTaskList::mouseMoveEvent(QMouseEvent *event)
{
    if (!_pressed.isValid() || !(event->buttons() & Qt::LeftButton)) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    // Short moves are swallowed rather than passed to the list view, so a small jitter neither
    // drags nor changes the selection.
    if (!_dragging && (position - _pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    _dragging = true;
    _dropRow = rowAt(position);
    viewport()->setCursor(Qt::ClosedHandCursor);
    viewport()->update();
}

void QueueTaskList::mouseReleaseEvent(QMouseEvent *event)
{
    const bool dragged = _dragging && _pressed.isValid();
    // Read before _pressed is cleared; the persistent index follows its row if the model changes
    // during the drag.
    const int from = _pressed.row();
    const int to = dragged ? rowAt(event->position().toPoint()) : -1;
    _dragging = false;
    _pressed = QPersistentModelIndex();
    viewport()->unsetCursor();
    viewport()->update();
    if (dragged) {
        // Dropping a row back where it started emits nothing.
        if (from != to)
            emit dragEnded(from, to);
        return;
    }
    // Only a release without a drag reaches the base class, so a finished drag fires no click.
    QListView::mouseReleaseEvent(event);
}

void QueueTaskList::paintEvent(QPaintEvent *event)
{
    QListView::paintEvent(event);
    if (!_dragging || !_pressed.isValid() || _dropRow < 0 || _dropRow == _pressed.row())
        return;
    // A line where the row would land: above the target row when moving up, below it when down.
    const QRect target = visualRect(model()->index(_dropRow, 0));
    // Moving up draws the line just above the target row, and moving down draws it near its bottom
    // edge.
    const int y = _dropRow < _pressed.row() ? target.top() - 1 : target.bottom() - 2;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ThemeColors::forPalette(palette()).accent);
    painter.drawRoundedRect(QRectF(target.left(), y - 1, target.width() - 4, 3), 1.5, 1.5);
}
