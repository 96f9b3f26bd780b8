#pragma once

#include "models/TaskStatus.h"
#include "widgets/common/TaskRowItem.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class Chip;
class EmptyState;
class IconLabel;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QSortFilterProxyModel;
class QStackedWidget;
class QueueProvider;
class QueueTaskItem;
class QueueTaskList;
class Banner;
class QueueTaskListModel;
class Spinner;
class ToolBarButton;

// The Queue section: the progress header (state, "완료: {completed} / 전체: {total}", the overall
// percentage and bar, four counters), the status filter chips, and one row per task of the queue
// (QueueTaskItem over the queue's list model, filtered), which waiting tasks can be dragged to
// reorder; "작업 큐가 비어 있습니다" while the queue holds nothing. The tool-bar buttons it makes
// are handed to the window's tool bar (`toolBarButtons`).
class QueuePage : public QWidget {
    Q_OBJECT
public:
    explicit QueuePage(QueueProvider &queue, QWidget *parent = nullptr);

    // Left to right; a null entry is a spacer. The tool bar owns them once given.
    QList<QWidget *> toolBarButtons() const { return _toolBarButtons; }
    // The labels of the tool-bar buttons shown now.
    QStringList toolBarTexts() const;

    const std::optional<TaskStatus> &selectedFilter() const { return _selectedFilter; }
    // The identifiers of the rows shown, top to bottom.
    QStringList shownTaskIds() const;
    QueueTaskList *listView() const { return _list; }

public slots:
    // A filter chip was pressed: the pressed chip again shows every task.
    void pressFilter(std::optional<TaskStatus> status);
    // A row was dragged from one shown position to another: only a waiting (queued) task moves.
    void dragEnded(int from, int to);
    // Ctrl+Up/Down on a row: a waiting task moves `by` places among the waiting ones.
    void moveTask(int row, int by);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QHBoxLayout *buildFilterRow();
    void buildToolBarButtons();
    void applyFilter(const std::optional<TaskStatus> &status);
    void refresh();
    void refreshChips();
    void refreshList();
    void onTaskAction(const QString &taskId, TaskRowItem::Action action);
    void watch(QCoro::Task<> task);

    QueueProvider &_queue;
    std::optional<TaskStatus> _selectedFilter;

    QStackedWidget *_body;
    EmptyState *_empty;
    IconLabel *_statusIcon;
    Spinner *_statusSpinner;
    QLabel *_statusText;
    QLabel *_countsText;
    QLabel *_percent;
    QProgressBar *_bar;
    QList<QLabel *> _counters;
    QList<Chip *> _filterChips;
    QueueTaskListModel *_model;
    QSortFilterProxyModel *_filtered;
    QStackedWidget *_listBody;
    EmptyState *_noMatch;
    Banner *_restored = nullptr;
    QueueTaskList *_list;
    QueueTaskItem *_delegate;

    QList<QWidget *> _toolBarButtons;
    QPointer<ToolBarButton> _toolPause;
    QPointer<ToolBarButton> _toolResume;
    QPointer<ToolBarButton> _toolCancelAll;
    QPointer<ToolBarButton> _toolClear;
};
