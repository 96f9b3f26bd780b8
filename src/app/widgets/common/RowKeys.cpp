/*
 * Watches both the view and its viewport: keys on the view run or list the current row's actions,
 * and right clicks on the viewport list the clicked row's. Which actions a row offers is asked of
 * actionsOf afresh each time. A chosen action goes out through triggered, after which keepCurrent
 * restores a current row if the action removed it.
 */
#include "widgets/common/RowKeys.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPersistentModelIndex>

RowKeys::RowKeys(QAbstractItemView *view, ActionsOf actionsOf)
    : QObject(view), _view(view), _viewport(view->viewport()), _actionsOf(std::move(actionsOf))
{
    view->setFocusPolicy(Qt::StrongFocus);
    view->installEventFilter(this);
    _viewport->installEventFilter(this);
}

QMenu *RowKeys::menu() const
{
    return _menu;
}

bool RowKeys::runFirst(const QList<int> &wanted)
{
    const QModelIndex current = _view->currentIndex();
    if (!current.isValid())
        return false;
    const QList<Action> offered = _actionsOf(current);
    // The order of wanted decides, not the row's: with wanted {2, 1} and offered {1, 2}, action 2
    // runs.
    for (int id : wanted) {
        for (const Action &action : offered) {
            if (action.id == id) {
                // Read before emitting, since the slot may remove the row.
                const int row = current.row();
                emit triggered(current, id);
                keepCurrent(row);
                return true;
            }
        }
    }
    return false;
}

void RowKeys::keepCurrent(int row)
{
    // An action that took the row away (removed) leaves the ring on the row now in its place.
    const QAbstractItemModel *model = _view->model();
    if (_view->currentIndex().isValid() || !model || model->rowCount() == 0)
        return;
    // Clamped to the new last row: removing row 4 of five leaves row 3 current.
    _view->setCurrentIndex(model->index(qMin(row, model->rowCount() - 1), 0));
}

void RowKeys::showMenu(const QModelIndex &index, const QPoint &viewportPosition)
{
    const QList<Action> offered = _actionsOf(index);
    if (offered.isEmpty())
        return;
    // One menu at a time: closing the open one deletes it, through WA_DeleteOnClose.
    if (_menu)
        _menu->close();
    _menu = new QMenu(_view);
    _menu->setObjectName(QStringLiteral("rowActions"));
    _menu->setAttribute(Qt::WA_DeleteOnClose);
    // Persistent, so a choice made after the model changed acts on the same row, or on none once
    // it is gone.
    const QPersistentModelIndex row(index);
    for (const Action &action : offered) {
        const int id = action.id;
        connect(_menu->addAction(action.text), &QAction::triggered, this, [this, row, id] {
            if (!row.isValid())
                return;
            const int number = row.row();
            emit triggered(row, id);
            keepCurrent(number);
        });
    }
    _menu->popup(_view->viewport()->mapToGlobal(viewportPosition));
}

bool RowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _view && event->type() == QEvent::FocusIn && !_view->currentIndex().isValid() && _view->model() &&
        _view->model()->rowCount() > 0) {
        // Focus always lands on a row, so the ring shows where the keys act.
        _view->setCurrentIndex(_view->model()->index(0, 0));
    }
    // The viewport is compared by the pointer kept at the start: while the view is being torn
    // down, its children still send events here and the view can no longer be asked for it.
    if (watched == _viewport && event->type() == QEvent::ContextMenu) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        const QModelIndex index = _view->indexAt(menuEvent->pos());
        if (index.isValid()) {
            _view->setCurrentIndex(index);
            showMenu(index, menuEvent->pos());
        }
        // Consumed even off the rows, so the event goes no further.
        return true;
    }
    if (watched != _view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);

    const auto *key = static_cast<QKeyEvent *>(event);
    // Without the keypad flag, the keypad's Enter and arrows count as unmodified.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = _view->currentIndex();
    switch (key->key()) {
    case Qt::Key_Delete:
        return modifiers == Qt::NoModifier && runFirst(_deleteActions);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return modifiers == Qt::NoModifier && runFirst(_enterActions);
    case Qt::Key_Menu:
    case Qt::Key_F10:
        // The menu key takes any modifiers; F10 needs Shift and nothing else.
        if (!current.isValid() || (key->key() == Qt::Key_F10 && modifiers != Qt::ShiftModifier))
            return false;
        // Scrolled into view first, so the menu opens on the row's centre.
        _view->scrollTo(current);
        showMenu(current, _view->visualRect(current).center());
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (modifiers != Qt::ControlModifier || !current.isValid())
            return false;
        emit moveRequested(current.row(), key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    default:
        return false;
    }
}
