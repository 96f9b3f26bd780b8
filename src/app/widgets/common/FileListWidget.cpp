/*
 * Builds the file list from one provider: a tool row, a search field, a stacked body (drop zone,
 * no-match state or painted list view) and a status line. The provider's changed signal runs
 * refresh, which restyles the tool row and status line, starts or stops the spin timer and picks
 * the body page. Row and order changes in the model only pick the page again, through updateBody.
 * Clicks, search typing, the row delegate's signals and the Space and Delete shortcuts all go
 * straight to provider operations. Adding files and probing one again return tasks that are handed
 * to self-deleting TaskWatchers.
 */
#include "widgets/common/FileListWidget.h"

#include "core/TaskWatcher.h"
#include "providers/FileListModel.h"
#include "providers/FileListProvider.h"
#include "providers/FileListTexts.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/FileListItem.h"
#include "widgets/common/FocusReturn.h"
#include "widgets/common/IconButton.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PaintedRows.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QActionGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QListView>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The values must follow the order in which the pages are added to _body below, because updateBody
// passes them straight to setCurrentIndex.
enum BodyPage { dropPage, noMatchPage, listPage };

// The model's signals that can change which rows exist, or their order.
template<typename Slot>
void onAnyModelChange(FileListModel *model, QObject *receiver, Slot slot)
{
    // Every kind of change is connected, dataChanged and layoutChanged included, so the slot runs
    // after a sort or a new search filter as well as after inserts and removals.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::dataChanged, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::modelReset, receiver, slot);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, receiver, slot);
}

} // namespace

// The model is built over the same provider the tool row reads, so the rows and the counts come
// from one source; it is parented to this widget.
FileListWidget::FileListWidget(FileListProvider &provider, NativeFileDialog *dialog, QWidget *parent)
    : QWidget(parent), _provider(provider), _model(new FileListModel(provider, this))
{
    setObjectName(QStringLiteral("fileListWidget"));

    // Tool row.
    _selectAll = new IconButton(QStringLiteral("check_box_outline_blank"), tr("전체 선택"), this);
    // Each control gets an object name so it can be found by name with findChild, as confirmClear
    // does with the drop zone's browse button.
    _selectAll->setObjectName(QStringLiteral("fileListSelectAll"));
    _sort = new IconButton(QStringLiteral("sort"), tr("정렬"), this);
    _sort->setObjectName(QStringLiteral("fileListSort"));
    // The menu opens on the first click because of InstantPopup, and fillSortMenu fills it again
    // on every refresh.
    _sortMenu = new QMenu(_sort);
    _sort->setMenu(_sortMenu);
    _sort->setPopupMode(QToolButton::InstantPopup);
    _invert = new IconButton(QStringLiteral("select_all"), tr("선택 반전"), this);
    _invert->setObjectName(QStringLiteral("fileListInvert"));
    // This button starts with no tool tip; refresh sets one that carries the current selection
    // count, and IconButton copies it into the accessible name.
    _removeSelected = new IconButton(QStringLiteral("delete"), QString(), this);
    _removeSelected->setObjectName(QStringLiteral("fileListRemoveSelected"));
    _clearAll = new IconButton(QStringLiteral("delete_sweep"), tr("모두 제거"), this);
    _clearAll->setObjectName(QStringLiteral("fileListClearAll"));
    _clearAll->setRole(ThemeColors::Role::error);
    auto *toolRow = new QHBoxLayout;
    toolRow->setSpacing(ThemeMetrics::spacingXs);
    toolRow->addWidget(_selectAll);
    toolRow->addWidget(_sort);
    toolRow->addStretch(1);
    toolRow->addWidget(_invert);
    toolRow->addWidget(_removeSelected);
    toolRow->addWidget(_clearAll);

    // Search.
    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("fileListSearch"));
    _search->setPlaceholderText(tr("파일 검색..."));
    _search->setAccessibleName(tr("파일 검색"));
    _search->setClearButtonEnabled(true);
    // The leading search action starts with an empty icon; tintIcons gives it the themed glyph,
    // both now and on every palette or style change.
    _searchIcon = _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    // _delegate is still null at this point, so this call tints only the search icon; the null
    // default on the member keeps that check in tintIcons valid.
    tintIcons();

    // Body: drop zone, no match, or the rows.
    _dropZone = new FileDropZone(dialog, this);
    _noMatch = new EmptyState(QStringLiteral("search_off"), tr("검색 결과가 없습니다"), QString(), this);
    _noMatch->setObjectName(QStringLiteral("fileListNoMatch"));
    _list = new QListView(this);
    _list->setObjectName(QStringLiteral("fileListRows"));
    _list->setAccessibleName(tr("파일 목록"));
    _list->setModel(_model);
    // The delegate is parented to the list view, so it lives exactly as long as the view that
    // paints with it.
    _delegate = new FileListItem(_list);
    _list->setItemDelegate(_delegate);
    // The second call now reaches the delegate and gives it the theme colours before anything is
    // painted.
    tintIcons();
    PaintedRows::setUp(_list, this);
    // A row whose probe failed is taller (its reason has a line of its own), so rows differ in
    // height and a row's height follows its data.
    _list->setUniformItemSizes(false);
    // Each row in the changed range announces a new size hint, so a row whose probe just failed
    // grows to its taller height. For example, a change over rows 3 to 5 emits three times.
    connect(_model, &QAbstractItemModel::dataChanged, _delegate, [this](const QModelIndex &first, const QModelIndex &last) {
        for (int row = first.row(); row <= last.row(); ++row)
            emit _delegate->sizeHintChanged(_model->index(row));
    });
    // The pages are added in the order of the BodyPage values.
    _body = new QStackedWidget(this);
    _body->addWidget(_dropZone);
    _body->addWidget(_noMatch);
    _body->addWidget(_list);
    // The busy arcs of rows being probed turn while any is; only the visible rows are drawn again.
    _spinTimer = new QTimer(this);
    // At 16 degrees per 40 ms tick, an arc makes one turn in 22.5 ticks, which is about 0.9 s.
    _spinTimer->setInterval(40);

    // Status line.
    _statusBar = new QWidget(this);
    _status = new PlainLabel(_statusBar);
    _status->setObjectName(QStringLiteral("fileListStatus"));
    _status->setProperty("role", QStringLiteral("small"));
    _loadingSpinner = new Spinner(12, _statusBar);
    _selectedCount = new PlainLabel(_statusBar);
    _selectedCount->setObjectName(QStringLiteral("fileListSelectedCount"));
    _selectedCount->setProperty("role", QStringLiteral("small"));
    _totals = new PlainLabel(_statusBar);
    _totals->setObjectName(QStringLiteral("fileListTotals"));
    _totals->setProperty("role", QStringLiteral("small"));
    // The file count and the selected count sit on the left; the stretch pushes the loading
    // spinner and the totals to the right.
    auto *statusLayout = new QHBoxLayout(_statusBar);
    statusLayout->setContentsMargins(ThemeMetrics::spacingXs, 0, ThemeMetrics::spacingXs, 0);
    statusLayout->setSpacing(ThemeMetrics::spacingS);
    statusLayout->addWidget(_status);
    statusLayout->addWidget(_selectedCount);
    statusLayout->addStretch(1);
    statusLayout->addWidget(_loadingSpinner);
    statusLayout->addWidget(_totals);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ThemeMetrics::spacingS);
    layout->addLayout(toolRow);
    layout->addWidget(_search);
    // With a stretch of 1, the body takes all the height that the tool row, the search field and
    // the status line leave.
    layout->addWidget(_body, 1);
    layout->addWidget(_statusBar);

    // A partial selection counts as not all selected, so a click selects everything. Only a full
    // selection is cleared.
    connect(_selectAll, &QToolButton::clicked, this, [this] {
        if (_provider.isAllSelected())
            _provider.deselectAll();
        else
            _provider.selectAll();
    });
    connect(_invert, &QToolButton::clicked, this, [this] { _provider.invertSelection(); });
    connect(_removeSelected, &QToolButton::clicked, this, [this] { _provider.removeSelectedFiles(); });
    connect(_clearAll, &QToolButton::clicked, this, &FileListWidget::confirmClear);
    // Every keystroke goes to the provider. refresh writes the query back only when it differs, so
    // the text does not bounce back into the field and the cursor is not reset.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString &text) { _provider.setSearchQuery(text); });
    connect(_dropZone, &FileDropZone::filesChosen, this, &FileListWidget::addFiles);
    connect(&_provider, &FileListProvider::changed, this, &FileListWidget::refresh);
    // Only the page is picked again here, because a search filter can empty the shown rows while
    // the provider still has files.
    onAnyModelChange(_model, this, [this] { updateBody(); });
    connect(_delegate, &FileListItem::selectToggled, this, [this](const QString &id) { _provider.toggleSelection(id); });
    connect(_delegate, &FileListItem::removeRequested, this, [this](const QString &id) { _provider.removeFile(id); });
    connect(_delegate, &FileListItem::refreshRequested, this, &FileListWidget::refreshMediaInfo);
    // Only the row whose hover state changed is repainted.
    connect(_delegate, &FileListItem::hoverChanged, _list, qOverload<const QModelIndex &>(&QListView::update));
    connect(_spinTimer, &QTimer::timeout, this, [this] {
        // The shared angle moves 16 degrees and wraps with fmod: 352 + 16 = 368 becomes 8. One
        // viewport update then redraws every visible row with the new angle.
        _delegate->setSpinAngle(std::fmod(_delegate->spinAngle() + 16.0, 360.0));
        _list->viewport()->update();
    });

    // Keyboard: the current row's check box and removal.
    const auto currentId = [this] { return _list->currentIndex().data(FileListModel::IdRole).toString(); };
    // With WidgetShortcut, Space and Delete act only while the list itself has focus, so typing in
    // the search field is never taken.
    auto *toggle = new QShortcut(QKeySequence(Qt::Key_Space), _list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(toggle, &QShortcut::activated, this, [this, currentId] {
        if (const QString id = currentId(); !id.isEmpty())
            _provider.toggleSelection(id);
    });
    auto *remove = new QShortcut(QKeySequence::Delete, _list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this, currentId] {
        if (const QString id = currentId(); !id.isEmpty())
            _provider.removeFile(id);
    });
    refresh();
}

// Each watcher deletes itself on either outcome. Because it is parented to this widget, it also
// goes away if the widget is destroyed first.
void FileListWidget::addFiles(const QStringList &paths)
{
    // The list shows each probe's outcome on its row; nothing is left to report here.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch(_provider.addFiles(paths));
}

QString FileListWidget::statusText() const
{
    // The selected count is added after a space only when its label would be shown. isVisibleTo
    // gives the right answer even while this widget itself is hidden.
    return _selectedCount->isVisibleTo(this) ? _status->text() + QLatin1Char(' ') + _selectedCount->text() : _status->text();
}

bool FileListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Once the pointer leaves the viewport, no row receives another move, so the delegate's hover
    // is cleared here. The event still passes on unchanged.
    if (event->type() == QEvent::Leave && watched == _list->viewport())
        _delegate->clearHover();
    return QWidget::eventFilter(watched, event);
}

void FileListWidget::changeEvent(QEvent *event)
{
    // The base class handles the event first, and then the icons pick up the new palette.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        tintIcons();
}

void FileListWidget::tintIcons()
{
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    _searchIcon->setIcon(Icons::icon(QStringLiteral("search"), colors.muted));
    // The painted rows do not notice new colours by themselves, so the viewport is repainted after
    // the delegate gets them.
    if (_delegate) {
        _delegate->setColors(colors);
        _list->viewport()->update();
    }
}

QString FileListWidget::totalsText() const
{
    return _totals->text();
}

void FileListWidget::confirmClear()
{
    const int count = _provider.files().size();
    // An empty list needs no confirmation.
    if (count == 0)
        return;
    // %n picks the plural form for count.
    auto *box = new QMessageBox(QMessageBox::NoIcon, tr("모든 파일 제거"),
                                tr("%n개의 파일을 목록에서 제거하시겠습니까?", nullptr, count), QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("clearAllConfirmation"));
    box->setTextFormat(Qt::PlainText);
    // open() is window-modal and returns at once, so the clearing runs in the button's clicked
    // slot. The box deletes itself when it closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->addButton(tr("취소"), QMessageBox::RejectRole);
    QPushButton *remove = box->addButton(tr("제거"), QMessageBox::AcceptRole);
    remove->setProperty("tone", QStringLiteral("danger"));
    remove->setObjectName(QStringLiteral("clearAllConfirm"));
    // Only the accept button clears the list; Cancel or closing the box leaves it as it was.
    connect(remove, &QPushButton::clicked, this, [this] { _provider.clearFiles(); });
    // Emptied, the list hides the button that asked: the drop zone's button takes the focus.
    FocusReturn::after(box, _dropZone->findChild<QPushButton *>(QStringLiteral("dropZoneBrowse")));
    box->open();
}

void FileListWidget::refresh()
{
    // Everything below is taken from one snapshot of the provider. refresh runs on each provider
    // change and once at the end of the constructor.
    const QList<FileItem> files = _provider.files();
    const bool hasItems = !files.isEmpty();
    const bool allSelected = _provider.isAllSelected();
    const int selected = _provider.selectedCount();
    const int loading = _provider.loadingCount();

    _selectAll->setIconName(allSelected ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
    _selectAll->setRole(allSelected ? ThemeColors::Role::accent : ThemeColors::Role::muted);
    _selectAll->setToolTip(allSelected ? tr("전체 선택 해제") : tr("전체 선택"));
    // Invert, remove all and search appear only when there are files; remove selected appears only
    // when there is a selection.
    _invert->setVisible(hasItems);
    _removeSelected->setVisible(selected > 0);
    _removeSelected->setToolTip(tr("선택된 파일 제거 (%1)").arg(selected));
    _clearAll->setVisible(hasItems);
    _search->setVisible(hasItems);
    if (_search->text() != _provider.searchQuery())
        _search->setText(_provider.searchQuery());
    // The menu is rebuilt each time, so its check mark follows the provider's current sort option.
    fillSortMenu();

    _statusBar->setVisible(hasItems);
    _status->setText(tr("%n개 파일", nullptr, int(files.size())));
    _selectedCount->setVisible(selected > 0);
    _selectedCount->setText(tr("%n개 선택됨", nullptr, selected));
    _loadingSpinner->setVisible(loading > 0);
    // While any file is loading, the number of loading files replaces the total size and duration.
    // With 3 loading, it shows the loading text for 3 until all of them finish.
    _totals->setText(loading > 0 ? tr("%n개 로딩 중...", nullptr, loading)
                                 : tr("%1 · %2").arg(FileListTexts::size(_provider.totalFileSize()),
                                                     FileListTexts::duration(_provider.totalDuration())));
    updateSpinning();
    updateBody();
}

void FileListWidget::updateBody()
{
    const bool hasItems = !_provider.files().isEmpty();
    // No files gives the drop zone. Files with no shown row gives the no-match page; for example,
    // 5 files and a query that matches none. Otherwise the list is shown.
    _body->setCurrentIndex(!hasItems ? dropPage : _model->rowCount() == 0 ? noMatchPage : listPage);
}

void FileListWidget::refreshMediaInfo(const QString &id)
{
    // This follows the same self-deleting watcher pattern as addFiles, but for probing one file
    // again.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch(_provider.refreshMediaInfo(id));
}

void FileListWidget::updateSpinning()
{
    const bool spinning = _provider.loadingCount() > 0;
    // The timer is started only when it is idle, because start() on a running timer restarts its
    // interval and would put off the next tick. It stops as soon as nothing is loading.
    if (spinning && !_spinTimer->isActive())
        _spinTimer->start();
    else if (!spinning)
        _spinTimer->stop();
}

void FileListWidget::fillSortMenu()
{
    _sortMenu->clear();
    auto *group = new QActionGroup(_sortMenu);
    const SortOption current = _provider.sortOption();
    // The eight options are taken as enum values 0 to 7. A separator goes before 2, 4 and 6, so
    // the menu shows four pairs.
    for (int i = 0; i < 8; ++i) {
        const auto option = static_cast<SortOption>(i);
        if (i > 0 && i % 2 == 0)
            _sortMenu->addSeparator();
        QAction *action = _sortMenu->addAction(sortOptionText(option));
        action->setCheckable(true);
        action->setChecked(option == current);
        action->setData(i);
        group->addAction(action);
        // Picking an option sets it on the provider; the provider's change then rebuilds this menu
        // with the new check mark.
        connect(action, &QAction::triggered, this, [this, option] { _provider.setSortOption(option); });
    }
}
