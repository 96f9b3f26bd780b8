/*
 * Holds log records newest first, with a set of their ids kept in step with the list so that no id
 * is listed twice. New records go in at row 0, rows past the cap are cut from the bottom, and a
 * clear resets the whole model.
 */
#include "providers/LogListModel.h"

#include "services/LogMessageText.h"

#include <algorithm>

// A maxRows below 1 becomes 1, so at least the newest record is kept.
LogListModel::LogListModel(LogService *service, int maxRows, QObject *parent)
    : QAbstractListModel(parent), _maxRows(std::max(1, maxRows))
{
    // Queued: a record published while getAllLogs runs arrives after this load, and onLog's id
    // check then skips it.
    connect(service, &LogService::logStream, this, &LogListModel::onLog, Qt::QueuedConnection);
    connect(service, &LogService::logsCleared, this, &LogListModel::onCleared, Qt::QueuedConnection);
    const QList<LogEntry> stored = service->getAllLogs();
    // Stops at the cap, keeping the stored records that come first in getAllLogs' order.
    for (const LogEntry &entry : stored) {
        if (_entries.size() >= _maxRows)
            break;
        _entries.append(entry);
        _ids.insert(entry.id);
    }
}

int LogListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant LogListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LogEntry &entry = _entries.at(index.row());
    // An absent text gives an invalid QVariant, not an empty string, so a view can tell absent
    // from empty.
    const auto optional = [](const std::optional<QString> &text) { return text ? QVariant(*text) : QVariant(); };
    switch (role) {
    case IdRole: return entry.id;
    case TimestampRole: return entry.timestamp.toQDateTime();
    case LevelRole: return enumName(entry.level);
    case CategoryRole: return enumName(entry.category);
    case Qt::DisplayRole:
    case MessageRole: return LogMessageText::shown(entry.message);
    case DetailsRole: return optional(entry.details);
    case TaskIdRole: return optional(entry.taskId);
    case FilePathRole: return optional(entry.filePath);
    default: return {};
    }
}

QHash<int, QByteArray> LogListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(TimestampRole, "timestamp");
    names.insert(LevelRole, "level");
    names.insert(CategoryRole, "category");
    names.insert(MessageRole, "message");
    names.insert(DetailsRole, "details");
    names.insert(TaskIdRole, "taskId");
    names.insert(FilePathRole, "filePath");
    return names;
}

void LogListModel::onLog(const LogEntry &entry)
{
    if (_ids.contains(entry.id))
        return;
    beginInsertRows(QModelIndex(), 0, 0);
    _entries.prepend(entry);
    _ids.insert(entry.id);
    endInsertRows();
    dropBeyondCap();
}

void LogListModel::dropBeyondCap()
{
    const int count = static_cast<int>(_entries.size());
    if (count <= _maxRows)
        return;
    // With a cap of 500 and 501 rows, only row 500 goes. Its id leaves the set too, so the set
    // matches the rows that are left.
    beginRemoveRows(QModelIndex(), _maxRows, count - 1);
    for (int row = _maxRows; row < count; ++row)
        _ids.remove(_entries.at(row).id);
    _entries.resize(_maxRows);
    endRemoveRows();
}

void LogListModel::onCleared()
{
    beginResetModel();
    _entries.clear();
    _ids.clear();
    endResetModel();
}
