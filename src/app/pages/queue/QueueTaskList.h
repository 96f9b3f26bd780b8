#pragma once

#include <QListView>
#include <QPersistentModelIndex>

// The Queue screen's list of task rows, which can be reordered by dragging a row with the mouse:
// when a drag ends, `dragEnded` reports the row's old position and the position it was dropped
// at (both in the rows shown). Whether the move is allowed is the receiver's decision. A press on
// one of a row's buttons starts no drag.
class QueueTaskList : public QListView {
    Q_OBJECT
public:
    explicit QueueTaskList(QWidget *parent = nullptr);

    // The row a drag is over now (-1 while nothing is dragged).
    int dropRow() const { return _dragging ? _dropRow : -1; }

signals:
    void dragEnded(int from, int to);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int rowAt(const QPoint &position) const;

    QPersistentModelIndex _pressed;
    QPoint _pressPosition;
    bool _dragging = false;
    int _dropRow = -1;
};
