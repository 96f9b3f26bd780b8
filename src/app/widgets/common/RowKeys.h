#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAbstractItemView;
class QMenu;
class QModelIndex;

// The keyboard's way to the buttons painted on a list's rows (task rows have no widgets to
// focus). The list takes focus with Tab, its current row shows the focus ring and the arrows move
// it; Delete and Enter run the first of their actions the current row offers; the context-menu
// key, Shift+F10 or a right click lists the row's actions in a menu. Ctrl+Up and Ctrl+Down ask
// the owner to move the row (`moveRequested`), which decides whether it may. The owner says which
// actions a row offers, in words, and does them (`triggered`).
class RowKeys : public QObject {
    Q_OBJECT
public:
    struct Action {
        int id;
        QString text;
    };
    using ActionsOf = std::function<QList<Action>(const QModelIndex &)>;

    RowKeys(QAbstractItemView *view, ActionsOf actionsOf);

    void setDeleteActions(const QList<int> &actions) { _deleteActions = actions; }
    void setEnterActions(const QList<int> &actions) { _enterActions = actions; }

    // The row's menu while it is open.
    QMenu *menu() const;

signals:
    void triggered(const QModelIndex &index, int action);
    // Ctrl+Up (-1) or Ctrl+Down (+1) on the row.
    void moveRequested(int row, int by);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the first of `wanted` the current row offers; false when it offers none.
    bool runFirst(const QList<int> &wanted);
    void showMenu(const QModelIndex &index, const QPoint &viewportPosition);
    void keepCurrent(int row);

    QAbstractItemView *_view;
    QObject *_viewport;
    ActionsOf _actionsOf;
    QList<int> _deleteActions;
    QList<int> _enterActions;
    QPointer<QMenu> _menu;
};
