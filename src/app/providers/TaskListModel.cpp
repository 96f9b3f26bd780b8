/*
 * Implements the id-keyed task list. `_entries` holds the rows in order, and `_rows` maps each
 * task id to its row; after every structural change `reindexFrom` rewrites that map, so `rowOf` is
 * a hash look-up. Structural edits are wrapped in Qt's begin/end notifications, and
 * `changeEntries` folds changed ids into `dataChanged` ranges. `data` routes roles: the id comes
 * from the entry, the failure roles are derived from the subclass's error text through
 * FailureReason, and the accessibility roles are composed from other roles.
 */
#include "providers/TaskListModel.h"

#include "core/FailureReason.h"

#include <algorithm>

TaskListModel::TaskListModel(QObject *parent) : QAbstractListModel(parent) {}

int TaskListModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant TaskListModel::data(const QModelIndex &index, int role) const
{
    // Indexes that are invalid or have a parent are rejected before any row is read.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == IdRole)
        return _entries.at(index.row()).taskId;
    if (role == ErrorMessageRole || role == ErrorDetailRole || role == ErrorToolTipRole)
        return failureData(index.row(), role);
    if (role == Qt::AccessibleTextRole)
        return taskData(index.row(), FileNameRole);
    if (role == Qt::AccessibleDescriptionRole)
        return accessibleDescription(index.row());
    // Display text is the file name; every other role goes to the subclass unchanged.
    return taskData(index.row(), role == Qt::DisplayRole ? FileNameRole : role);
}

QVariant TaskListModel::failureData(int row, int role) const
{
    const QVariant text = taskData(row, ErrorMessageRole);
    // With no error text, all three failure roles are invalid. The detail role is the raw text
    // itself.
    if (!text.isValid() || role == ErrorDetailRole)
        return text;
    const FailureReason::Explanation explanation = FailureReason::explain(
        text.toString(),
        FailureReason::contextOf(taskData(row, InputPathRole).toString(), taskData(row, OutputPathRole).toString()));
    // The message role gets only the reason. The tool tip is built from the whole explanation,
    // which includes the input and output paths as context.
    return role == ErrorMessageRole ? explanation.reason : FailureReason::toolTip(explanation);
}

QString TaskListModel::accessibleDescription(int row) const
{
    // What the painted row shows beside the name, for a screen reader.
    QStringList parts{taskData(row, StatusTextRole).toString()};
    const QString status = taskData(row, StatusRole).toString();
    // A progress of 0.5 reads as "50%".
    if (status == QLatin1String("running") || status == QLatin1String("downloading"))
        parts << QStringLiteral("%1%").arg(qRound(taskData(row, ProgressRole).toDouble() * 100.0));
    const QString stage = taskData(row, StageRole).toString();
    if (!stage.isEmpty())
        parts << stage;
    if (status == QLatin1String("failed"))
        parts << failureData(row, ErrorMessageRole).toString();
    // Empty parts are dropped, so a missing status text, stage or reason leaves no stray
    // separator.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(" · "));
}

QHash<int, QByteArray> TaskListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "taskId");
    names.insert(StatusRole, "status");
    names.insert(StatusTextRole, "statusText");
    names.insert(ProgressRole, "progress");
    names.insert(EtaRole, "eta");
    names.insert(ErrorMessageRole, "errorMessage");
    names.insert(FileNameRole, "fileName");
    names.insert(InputPathRole, "inputPath");
    names.insert(OutputPathRole, "outputPath");
    names.insert(ErrorDetailRole, "errorDetail");
    names.insert(ErrorToolTipRole, "errorToolTip");
    // A subclass name for a role already named replaces the base one, because QHash::insert
    // overwrites common keys.
    names.insert(customRoleNames());
    return names;
}

int TaskListModel::rowOf(const QString &taskId) const
{
    return _rows.value(taskId, -1);
}

QString TaskListModel::taskIdAt(int row) const
{
    // A row out of range gives an empty id instead of failing.
    return row >= 0 && row < _entries.size() ? _entries.at(row).taskId : QString();
}

void TaskListModel::resetEntries(const QList<QPair<QString, std::shared_ptr<void>>> &entries)
{
    beginResetModel();
    _entries.clear();
    for (const auto &[taskId, task] : entries)
        _entries.append(Entry{taskId, task});
    // The map is rebuilt from scratch. If `entries` holds an id twice, the later row wins in
    // `_rows`.
    _rows.clear();
    reindexFrom(0);
    endResetModel();
}

void TaskListModel::appendEntry(const QString &taskId, std::shared_ptr<void> task)
{
    const int existing = rowOf(taskId);
    // A known id gets its task pointer replaced and its row reported changed; no row is added.
    if (existing >= 0) {
        _entries[existing].task = std::move(task);
        changeEntries(QStringList(taskId));
        return;
    }
    const int row = static_cast<int>(_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    _entries.append(Entry{taskId, std::move(task)});
    // Appending at the end shifts no other row, so only the new id needs indexing.
    _rows.insert(taskId, row);
    endInsertRows();
}

void TaskListModel::removeEntry(const QString &taskId)
{
    const int row = rowOf(taskId);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    _entries.removeAt(row);
    _rows.remove(taskId);
    // Rows after the removed one move up by one, so they are reindexed from the removed position.
    reindexFrom(row);
    endRemoveRows();
}

void TaskListModel::moveEntry(int from, int to)
{
    const int n = static_cast<int>(_entries.size());
    if (from < 0 || from >= n || to < 0 || to >= n || from == to)
        return;
    // Qt names the destination as the row the moved one is placed before.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to))
        return;
    _entries.move(from, to);
    // Only rows from the lower position on can have changed index.
    reindexFrom(std::min(from, to));
    endMoveRows();
}

void TaskListModel::changeEntries(const QStringList &taskIds)
{
    QList<int> rows;
    for (const QString &taskId : taskIds) {
        const int row = rowOf(taskId);
        if (row >= 0)
            rows << row;
    }
    // Sorting and removing duplicates make runs of adjacent rows contiguous in the list.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Example: ids at rows 5, 2, 3, 3 and 9 become 2, 3, 5, 9, which gives three emissions: rows
    // 2–3, row 5 and row 9.
    for (qsizetype i = 0; i < rows.size();) {
        qsizetype j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        emit dataChanged(index(rows[i]), index(rows[j]));
        i = j + 1;
    }
}

void TaskListModel::reindexFrom(int row)
{
    // This overwrites the id's row for each row from `row` to the end; earlier rows keep their
    // index.
    for (int i = row; i < _entries.size(); ++i)
        _rows.insert(_entries.at(i).taskId, i);
}
