#pragma once

#include <QHash>
#include <QWidget>

class EmptyState;
class FileDropZone;
class FileListItem;
class FileListModel;
class FileListProvider;
class IconButton;
class NativeFileDialog;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class Spinner;

// The file list of the Convert screen: a tool row (select all, sort, invert, remove selected,
// remove all), a search over the file names, one FileListItem per shown file (the drop zone when
// the list is empty, "검색 결과가 없습니다" when the search matches nothing) and a status line with
// the counts, or the total size and length once nothing is being probed. It only reads the
// provider and calls its operations.
class FileListWidget : public QWidget {
    Q_OBJECT
public:
    FileListWidget(FileListProvider &provider, NativeFileDialog *dialog, QWidget *parent = nullptr);

    FileDropZone *dropZone() const { return _dropZone; }
    QLineEdit *searchField() const { return _search; }
    IconButton *selectAllButton() const { return _selectAll; }
    QMenu *sortMenu() const { return _sortMenu; }
    // The rows shown, top to bottom.
    QList<FileListItem *> items() const;
    // The left and right texts of the status line.
    QString statusText() const;
    QString totalsText() const;

public slots:
    // Asks for confirmation, then empties the list.
    void confirmClear();

protected:
    void changeEvent(QEvent *event) override;

private:
    void tintIcons();
    void refresh();
    void syncRows();
    void fillSortMenu();

    FileListProvider &_provider;
    FileListModel *_model;
    IconButton *_selectAll;
    IconButton *_sort;
    QMenu *_sortMenu;
    IconButton *_invert;
    IconButton *_removeSelected;
    IconButton *_clearAll;
    QLineEdit *_search;
    QStackedWidget *_body;
    FileDropZone *_dropZone;
    EmptyState *_noMatch;
    QScrollArea *_scroll;
    QVBoxLayout *_rows;
    QHash<QString, FileListItem *> _rowById;
    QWidget *_statusBar;
    QLabel *_status;
    Spinner *_loadingSpinner;
    QLabel *_selectedCount;
    QLabel *_totals;
    QAction *_searchIcon;
    bool _syncQueued = false;
};
