#pragma once

#include "widgets/common/TaskRowItem.h"

#include <QWidget>

class Chip;
class EmptyState;
class QLabel;
class QListView;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QAbstractItemModel;

// The Convert screen's list of tasks with their progress: the summary row ("작업 현황" and a chip
// per count above 0: "{n} 진행 중", "{n} 대기", "{n} 완료", "{n} 실패"), the overall progress
// ("전체 진행률", "{completed} / {count} 완료" and a bar), then one painted card per task
// (ConvertTaskItem); "진행 중인 작업이 없습니다" when the list is empty. It follows a task list
// model row by row and reports the cards' buttons; it changes nothing itself.
class TaskListProgress : public QWidget {
    Q_OBJECT
public:
    // `model` answers TaskListModel's roles (a list of tasks, or a proxy over one).
    explicit TaskListProgress(QAbstractItemModel *model, QWidget *parent = nullptr);

    QListView *listView() const { return _list; }
    TaskRowItem *itemDelegate() const { return _delegate; }
    // The summary chips shown, left to right ("2 진행 중", …).
    QStringList summaryTexts() const;
    QString overallText() const;

signals:
    void actionTriggered(const QString &taskId, TaskRowItem::Action action);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QAbstractItemModel *_model;
    QStackedWidget *_body;
    EmptyState *_empty;
    QListView *_list;
    TaskRowItem *_delegate;
    QList<Chip *> _chips;
    QLabel *_overall;
    QProgressBar *_bar;
    QTimer *_spinTimer;
};
