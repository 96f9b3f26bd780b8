/*
 * Accepts a log row only when it passes every filter that is set. Level and category are compared
 * by member name, the same strings the source's roles return. The trimmed query must then appear
 * in the message, file path or details. Each setter runs the filter again over all rows.
 */
#include "providers/LogFilterModel.h"

#include "providers/LogListModel.h"

LogFilterModel::LogFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void LogFilterModel::setLevel(std::optional<LogLevel> level)
{
    _level = level;
    invalidateRowsFilter();
}

void LogFilterModel::setCategory(std::optional<LogCategory> category)
{
    _category = category;
    invalidateRowsFilter();
}

void LogFilterModel::setQuery(const QString &query)
{
    _query = query.trimmed();
    invalidateRowsFilter();
}

bool LogFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (_level && index.data(LogListModel::LevelRole).toString() != enumName(*_level))
        return false;
    if (_category && index.data(LogListModel::CategoryRole).toString() != enumName(*_category))
        return false;
    if (_query.isEmpty())
        return true;
    // A role with no value reads as an empty string, so it never contains a non-empty query.
    for (int role : {int(LogListModel::MessageRole), int(LogListModel::FilePathRole), int(LogListModel::DetailsRole)}) {
        if (index.data(role).toString().contains(_query, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
