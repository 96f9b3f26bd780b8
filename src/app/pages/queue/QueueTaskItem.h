#pragma once

#include "widgets/common/TaskRowItem.h"

// A row of the Queue screen: a ring filled to the progress while the task runs, the percentage as
// a whole number, times remaining as everywhere ("남은 시간: 2분 5초"), the status's name under other tasks, a
// drag handle on waiting (queued) rows, and the buttons: pause (running), resume (paused), retry
// (failed, cancelled), cancel (pending, queued, running, paused); a completed task offers its
// output ("폴더에서 보기", "열기").
class QueueTaskItem : public TaskRowItem {
    Q_OBJECT
public:
    using TaskRowItem::TaskRowItem;

    QList<Action> actions(const QModelIndex &index) const override;
    QString percentText(double progress) const override;
    QString remainingText(std::chrono::seconds eta) const override;
    bool showsHandle(const QModelIndex &index) const override;

protected:
    void paintRunningIcon(QPainter &painter, const QRectF &box, const QModelIndex &index) const override;
    bool hasHandleColumn() const override { return true; }
};
