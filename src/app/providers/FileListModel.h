#pragma once

#include "models/FileItem.h"
#include "models/SortOption.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class FileListProvider;

// The rows the file list shows (the provider's `filteredFiles`), as a Qt list model. Rows follow
// the provider: an item that changes is changed in place, added items are inserted where the
// sort puts them, removed ones removed, and an item whose sort key changed is moved; a new sort
// option or search query resets the model.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole, // the file name (also Qt::DisplayRole)
        PathRole, // the path as added
        HasMediaInfoRole,
        MediaLineRole, // "" without media information
        LoadingRole,
        ErrorRole, // the failure's text as the probe gave it, or an invalid value
        FailureRole, // the failure in the user's words ("미디어 파일이 아닙니다"), or an invalid value
        FailureToolTipRole, // the failure naming the file, then the probe's own text
        SelectedRole, // also Qt::CheckStateRole
        IsVideoRole,
        IsAudioOnlyRole,
        // The line under the name: "분석 중..." while probing, a failure in the user's words, or
        // the media line ("" when there is none).
        DetailRole,
    };
    // Qt::ToolTipRole: the whole name, the line under it and the path, one a line (rows cut the
    // name). Qt::AccessibleTextRole: the name; Qt::AccessibleDescriptionRole: whether it is
    // selected, then the line under the name.
    Q_ENUM(Role)

    explicit FileListModel(FileListProvider &provider, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The item of a row (an empty item outside the rows).
    FileItem item(int row) const;
    // The row of an item, or -1 when it is not shown.
    int rowOf(const QString &id) const;

private:
    void follow();
    static QString detailOf(const FileItem &item);

    QPointer<FileListProvider> _provider;
    QList<FileItem> _rows;
    SortOption _sortOption;
    QString _searchQuery;
};
