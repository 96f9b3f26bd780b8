#pragma once

#include <QStringList>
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
class QListView;
class QTimer;
class QStackedWidget;
class Spinner;

// The file list of the Convert screen: a tool row (select all, sort, invert, remove selected,
// remove all), a search over the file names, the shown files as a list view whose rows
// FileListItem paints (the drop zone when the list is empty, "검색 결과가 없습니다" when the search
// matches nothing) and a status line with the counts, or the total size and length once nothing
// is being probed. Space toggles the current row's check box, Delete removes it. It only reads
// the provider and calls its operations.
class FileListWidget : public QWidget {
    Q_OBJECT
public:
    FileListWidget(FileListProvider &provider, NativeFileDialog *dialog, QWidget *parent = nullptr);

    FileDropZone *dropZone() const { return _dropZone; }
    QLineEdit *searchField() const { return _search; }
    IconButton *selectAllButton() const { return _selectAll; }
    QMenu *sortMenu() const { return _sortMenu; }
    // The rows shown, top to bottom, and how each is drawn and clicked.
    QListView *listView() const { return _list; }
    FileListModel *model() const { return _model; }
    FileListItem *itemDelegate() const { return _delegate; }
    // The left and right texts of the status line.
    QString statusText() const;
    QString totalsText() const;

public slots:
    // Asks for confirmation, then empties the list.
    void confirmClear();
    // Adds files to the list as a drop on the zone does; each row shows its probe's outcome.
    void addFiles(const QStringList &paths);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tintIcons();
    void refresh();
    void updateBody();
    void refreshMediaInfo(const QString &id);
    void updateSpinning();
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
    QListView *_list;
    FileListItem *_delegate = nullptr;
    QTimer *_spinTimer;
    QWidget *_statusBar;
    QLabel *_status;
    Spinner *_loadingSpinner;
    QLabel *_selectedCount;
    QLabel *_totals;
    QAction *_searchIcon;
};
