#pragma once

#include <QList>
#include "PaintedRowDelegate.h"

#include <QPersistentModelIndex>
#include <chrono>

class QAbstractItemView;
class RowKeys;
struct ThemeColors;

// How one row of a task list (TaskListModel's roles) is drawn and clicked: a card with a status
// icon, the file name (cut in the middle), below it a progress bar with the percentage and the
// time remaining while the task runs, or one line about the task otherwise, and at the right end
// the row's icon buttons. A failed task's line is its reason in the user's words (FailureReason,
// through the model's ErrorMessageRole); hovering the row shows it in full with the tool's own
// words (ErrorToolTipRole), other rows show their input's path. Rows are painted, not made of widgets, so a list of hundreds of tasks
// scrolls smoothly and a row changes in place when its task changes. The lists of the Convert and
// Queue screens differ in their buttons and texts, which subclasses give.
class TaskRowItem : public PaintedRowDelegate {
    Q_OBJECT
public:
    enum class Action { none, cancel, retry, remove, pause, resume, showInFolder, open };
    Q_ENUM(Action)

    explicit TaskRowItem(QObject *parent = nullptr);

    // The buttons the row offers, left to right.
    virtual QList<Action> actions(const QModelIndex &index) const = 0;
    // What a button does, in words (its tool tip).
    static QString actionText(Action action);
    // Where the button at `position` of `count` lies, for a row drawn in `rowRect`.
    static QRect actionRect(int position, int count, const QRect &rowRect);
    Action actionAt(const QModelIndex &index, const QRect &rowRect, const QPoint &position) const;
    // Where the drag handle lies (rows that can be dragged show it).
    static QRect handleRect(const QRect &rowRect);

    // The texts under the name: the percentage and time remaining of a running task, else the
    // line about it (empty when none).
    virtual QString percentText(double progress) const = 0;
    virtual QString remainingText(std::chrono::seconds eta) const = 0;
    virtual QString statusLine(const QModelIndex &index) const;
    // The keyboard's way to the rows' buttons in `view` (see RowKeys): Delete removes a finished
    // task or cancels one under way, Enter opens a finished task's output, the menu key lists the
    // row's buttons; each reaches `actionTriggered`.
    RowKeys *attachKeys(QAbstractItemView *view);

    // Whether the row shows a drag handle.
    virtual bool showsHandle(const QModelIndex &) const { return false; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void actionTriggered(const QString &taskId, TaskRowItem::Action action);

protected:
    // The icon of a running task (a turning arc by default).
    virtual void paintRunningIcon(QPainter &painter, const QRectF &box, const QModelIndex &index) const;
    // How many lines a failed task's message may take.
    virtual int errorLines() const { return 1; }
    // Whether the rows leave room for a drag handle at their left.
    virtual bool hasHandleColumn() const { return false; }

private:
    QRect statusIconRect(const QRect &card) const;
    void paintStatusIcon(QPainter &painter, const QRect &box, const QModelIndex &index) const;
    int detailHeight(const QModelIndex &index) const;
    void paintDetail(QPainter &painter, const QRect &area, const QModelIndex &index) const;
    QPersistentModelIndex _pressIndex;
    Action _pressAction = Action::none;
};
