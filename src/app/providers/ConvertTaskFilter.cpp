/*
 * Narrows a task list model to the tasks the ConvertProvider holds and orders them by their place
 * in the provider's list. One position lookup does both jobs: whether a task is found decides the
 * filter, and its position is the sort key.
 */
#include "providers/ConvertTaskFilter.h"

#include "providers/ConvertProvider.h"
#include "providers/TaskListModel.h"

ConvertTaskFilter::ConvertTaskFilter(ConvertProvider &provider, QObject *parent)
    : QSortFilterProxyModel(parent), _provider(provider)
{
    setDynamicSortFilter(true);
    // Which tasks are the screen's changes with the screen's list, not with the queue's rows.
    connect(&provider, &ConvertProvider::taskAdded, this, [this] { invalidate(); });
    connect(&provider, &ConvertProvider::taskRemoved, this, [this] { invalidate(); });
    // Turns sorting on over column 0; with dynamic sorting on, rows are re-placed as the source
    // model changes.
    sort(0);
}

bool ConvertTaskFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    return _orderOf(sourceModel()->index(sourceRow, 0, sourceParent)) >= 0;
}

bool ConvertTaskFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return _orderOf(left) < _orderOf(right);
}

// A linear search by id that gives the task's position in the provider's list, or -1 when the
// provider does not hold it. Every filter test and every comparison repeats the search.
int ConvertTaskFilter::_orderOf(const QModelIndex &index) const
{
    const QString taskId = index.data(TaskListModel::IdRole).toString();
    const auto tasks = _provider.tasks();
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->id() == taskId)
            return static_cast<int>(i);
    }
    return -1;
}
