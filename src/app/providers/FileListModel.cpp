/*
 * Mirrors the provider's filtered and sorted items as a flat Qt list model. The constructor copies
 * the rows together with the sort option and query they were made under, and follow() runs on each
 * changed() of the provider. A new sort option or query resets the model; otherwise follow()
 * removes, moves, inserts and updates single rows, so views get row signals instead of a reset.
 * data() derives every role from the stored FileItem, and detailOf gives the line shown under the
 * name.
 */
#include "providers/FileListModel.h"

#include "core/FailureReason.h"
#include "providers/FileListProvider.h"
#include "providers/FileListTexts.h"

#include <QSet>

// The provider is held in a QPointer, so follow() does nothing once it is destroyed.
FileListModel::FileListModel(FileListProvider &provider, QObject *parent)
    : QAbstractListModel(parent),
      _provider(&provider),
      _rows(provider.filteredFiles()),
      _sortOption(provider.sortOption()),
      _searchQuery(provider.searchQuery())
{
    connect(&provider, &FileListProvider::changed, this, &FileListModel::follow);
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : _rows.size();
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // Rejects an invalid index, one with a parent, or one whose row is out of range, so _rows is
    // only read within bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const FileItem &item = _rows[index.row()];
    switch (role) {
    case IdRole:
        return item.id;
    case Qt::DisplayRole:
    case NameRole:
        return item.fileName();
    case PathRole:
        return item.path;
    // The name, then the detail when it is not empty, then the path, e.g. "clip.mp4\n분석
    // 중...\n/videos/clip.mp4".
    case Qt::ToolTipRole: {
        QStringList lines{item.fileName()};
        if (const QString detail = detailOf(item); !detail.isEmpty())
            lines << detail;
        lines << item.path;
        return lines.join(QLatin1Char('\n'));
    }
    case DetailRole:
        return detailOf(item);
    case Qt::AccessibleTextRole:
        return item.fileName();
    case Qt::AccessibleDescriptionRole: {
        // The state alone when there is no detail, else e.g. "선택됨 · 분석 중...".
        const QString state = item.isSelected ? tr("선택됨") : tr("선택 안 됨");
        const QString detail = detailOf(item);
        return detail.isEmpty() ? state : tr("%1 · %2").arg(state, detail);
    }
    case HasMediaInfoRole:
        return item.mediaInfo.has_value();
    case MediaLineRole:
        return item.mediaInfo ? FileListTexts::mediaLine(*item.mediaInfo) : QString();
    case LoadingRole:
        return item.isLoading;
    case ErrorRole:
        return item.error ? QVariant(*item.error) : QVariant();
    case FailureRole:
        // FailureRole gives only the reason of the explanation; FailureToolTipRole turns the whole
        // explanation into a tooltip.
        return item.error ? QVariant(FailureReason::explain(*item.error, {.file = item.path}).reason) : QVariant();
    case FailureToolTipRole:
        return item.error ? QVariant(FailureReason::toolTip(FailureReason::explain(*item.error, {.file = item.path})))
                          : QVariant();
    case Qt::CheckStateRole:
        return item.isSelected ? Qt::Checked : Qt::Unchecked;
    case SelectedRole:
        return item.isSelected;
    case IsVideoRole:
        return item.isVideo();
    case IsAudioOnlyRole:
        return item.isAudioOnly();
    default:
        return QVariant();
    }
}

// Loading takes precedence over an error, and an error over media information; an item with none
// of them gives "".
QString FileListModel::detailOf(const FileItem &item)
{
    if (item.isLoading)
        return tr("분석 중...");
    if (item.error)
        return FailureReason::explain(*item.error, {.file = item.path}).reason;
    return item.mediaInfo ? FileListTexts::mediaLine(*item.mediaInfo) : QString();
}

QHash<int, QByteArray> FileListModel::roleNames() const
{
    // Starts from the base names so the standard Qt roles stay reachable by name next to the
    // custom ones.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(NameRole, "name");
    names.insert(PathRole, "path");
    names.insert(HasMediaInfoRole, "hasMediaInfo");
    names.insert(MediaLineRole, "mediaLine");
    names.insert(LoadingRole, "loading");
    names.insert(ErrorRole, "error");
    names.insert(FailureRole, "failure");
    names.insert(FailureToolTipRole, "failureToolTip");
    names.insert(SelectedRole, "selected");
    names.insert(IsVideoRole, "isVideo");
    names.insert(IsAudioOnlyRole, "isAudioOnly");
    names.insert(DetailRole, "detail");
    return names;
}

FileItem FileListModel::item(int row) const
{
    // Outside the rows, e.g. -1 or 3 with three rows, a default FileItem is given instead of an
    // out-of-range read.
    return row >= 0 && row < _rows.size() ? _rows[row] : FileItem();
}

int FileListModel::rowOf(const QString &id) const
{
    for (int row = 0; row < _rows.size(); ++row) {
        if (_rows[row].id == id)
            return row;
    }
    return -1;
}

void FileListModel::follow()
{
    if (!_provider)
        return;
    const QList<FileItem> next = _provider->filteredFiles();
    // A new sort or query can reorder or filter nearly every row, so the model is reset; the
    // stored option and query change inside the reset so the next call compares against them.
    if (_provider->sortOption() != _sortOption || _provider->searchQuery() != _searchQuery) {
        beginResetModel();
        _rows = next;
        _sortOption = _provider->sortOption();
        _searchQuery = _provider->searchQuery();
        endResetModel();
        return;
    }

    // Rows that are gone, bottom up in blocks.
    QSet<QString> nextIds;
    for (const FileItem &item : next)
        nextIds.insert(item.id);
    // Works bottom up so removing a block does not shift the rows still to be checked above it.
    // With rows A B C D E and B, C, E gone: E is removed as [4,4], D is kept, then C extends to B
    // and [1,2] is removed.
    for (int last = _rows.size() - 1; last >= 0;) {
        if (nextIds.contains(_rows[last].id)) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !nextIds.contains(_rows[first - 1].id))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        _rows.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    // Then walk the new order: a row already in place is updated, one further down is moved up,
    // a new one inserted. Usually every row is already in place.
    for (int row = 0; row < next.size(); ++row) {
        const FileItem &wanted = next[row];
        if (row >= _rows.size() || _rows[row].id != wanted.id) {
            int from = -1;
            for (int other = row + 1; other < _rows.size(); ++other) {
                if (_rows[other].id == wanted.id) {
                    from = other;
                    break;
                }
            }
            if (from < 0) {
                beginInsertRows(QModelIndex(), row, row);
                _rows.insert(row, wanted);
                endInsertRows();
                continue;
            }
            // The row only ever moves up (from > row), so the destination `row` is where it lands,
            // as with QList::move.
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), row);
            _rows.move(from, row);
            endMoveRows();
        }
        // Items are compared whole, so only a row whose item changed, such as one whose probe
        // finished, emits dataChanged.
        if (!(_rows[row] == wanted)) {
            _rows[row] = wanted;
            emit dataChanged(index(row), index(row));
        }
    }
}
