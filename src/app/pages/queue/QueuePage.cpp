/*
 * Builds the queue screen over a QueueProvider: a banner for restored work, a header card with
 * status, progress bar and four counters, a row of filter chips and the task list, or an empty
 * state when the queue is empty. The list reads a QueueTaskListModel through a
 * QSortFilterProxyModel filtered on the status role, so rows reported by drags and key moves are
 * rows of that proxy. Each changed signal from the provider runs refresh, which rewrites the
 * header, tool bar buttons, chips and list page, while changes to the proxy's rows only switch
 * between the list and the no-match page. Task actions from the delegate become provider calls,
 * and cancel tasks are watched until they end.
 */
#include "pages/queue/QueuePage.h"

#include "core/TaskWatcher.h"
#include "pages/queue/QueueTaskItem.h"
#include "pages/queue/QueueTaskList.h"
#include "pages/window/MainToolBar.h"
#include "providers/QueueProvider.h"
#include "services/TaskQueueService.h"
#include "widgets/common/Banner.h"
#include "providers/QueueTaskListModel.h"
#include "widgets/common/Card.h"
#include "widgets/common/Chip.h"
#include "widgets/common/DesktopLinks.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PaintedRows.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/RowKeys.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QPushButton>

namespace {

// Overall progress, a fraction, is scaled to this many bar steps.
constexpr int kBarSteps = 1000;
constexpr int kBadgeSize = 40;

// One filter chip; a status of nullopt stands for all tasks. The text is marked for translation
// here and translated with tr when the chip is built.
struct Filter {
    std::optional<TaskStatus> status;
    const char *text;
    const char *objectName;
};

// The order is the chips' order, and refreshChips relies on it by pairing _filterChips[i] with
// kFilters[i].
const Filter kFilters[] = {
    {std::nullopt, QT_TRANSLATE_NOOP("QueuePage", "전체"), "queueFilterAll"},
    {TaskStatus::queued, QT_TRANSLATE_NOOP("QueuePage", "대기"), "queueFilterQueued"},
    {TaskStatus::running, QT_TRANSLATE_NOOP("QueuePage", "진행"), "queueFilterRunning"},
    {TaskStatus::completed, QT_TRANSLATE_NOOP("QueuePage", "완료"), "queueFilterCompleted"},
    {TaskStatus::failed, QT_TRANSLATE_NOOP("QueuePage", "실패"), "queueFilterFailed"},
};

struct Counter {
    const char *icon;
    const char *label;
    const char *objectName;
};

// The order must match the counts array in refresh: pending, running, completed, failed.
constexpr Counter kCounters[] = {
    {"schedule", QT_TRANSLATE_NOOP("QueuePage", "대기"), "queueCountPending"},
    {"play_arrow", QT_TRANSLATE_NOOP("QueuePage", "진행"), "queueCountRunning"},
    {"check", QT_TRANSLATE_NOOP("QueuePage", "완료"), "queueCountCompleted"},
    {"error", QT_TRANSLATE_NOOP("QueuePage", "실패"), "queueCountFailed"},
};


} // namespace

QueuePage::QueuePage(QueueProvider &queue, QWidget *parent) : QWidget(parent), _queue(queue)
{
    setObjectName(QStringLiteral("queueScreen"));

    _empty = new EmptyState(QStringLiteral("inbox"), tr("작업 큐가 비어 있습니다"), QString(), this);
    _empty->setObjectName(QStringLiteral("queueEmpty"));
    _empty->setDetailText(tr("변환 페이지에서 파일을 추가하세요"));

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL, 0);
    layout->setSpacing(ThemeMetrics::spacingM);
    // Work of an earlier run came back waiting, with the queue paused: the user decides.
    _restored = new Banner(QString(), tr("재개"), content);
    _restored->setObjectName(QStringLiteral("queueRestoredBanner"));
    auto *discard = new QPushButton(tr("버리기"), _restored);
    discard->setObjectName(QStringLiteral("queueRestoredDiscard"));
    discard->setProperty("flat", true);
    _restored->layout()->addWidget(discard);
    connect(_restored, &ActionMessage::actionTriggered, this, [this] { _queue.queue().start(); });
    connect(discard, &QPushButton::clicked, this, [this] { _queue.queue().discardWaiting(); });
    layout->addWidget(_restored);
    layout->addWidget(buildHeader());
    layout->addLayout(buildFilterRow());

    _model = new QueueTaskListModel(&_queue.queue(), this);
    _filtered = new QSortFilterProxyModel(this);
    _filtered->setSourceModel(_model);
    // The filter regular expression from applyFilter is matched against each row's status role
    // text.
    _filtered->setFilterRole(TaskListModel::StatusRole);
    _list = new QueueTaskList(content);
    _list->setAccessibleName(tr("작업 목록"));
    _list->setModel(_filtered);
    _delegate = new QueueTaskItem(_list);
    _delegate->setColors(ThemeColors::forPalette(palette()));
    _list->setItemDelegate(_delegate);
    // attachKeys returns the key handler whose row moves go to moveTask.
    connect(_delegate->attachKeys(_list), &RowKeys::moveRequested, this, &QueuePage::moveTask);
    _list->setProperty("transparent", true);
    PaintedRows::setUp(_list, this);
    // In _listBody, index 0 is the no-match page and index 1 the list; refreshList relies on this
    // order.
    _noMatch = new EmptyState(QStringLiteral("inbox"), tr("해당 상태의 작업이 없습니다"), QString(), content);
    _noMatch->setObjectName(QStringLiteral("queueNoMatch"));
    _listBody = new QStackedWidget(content);
    _listBody->addWidget(_noMatch);
    _listBody->addWidget(_list);
    layout->addWidget(_listBody, 1);

    // In _body, index 0 is the empty state and index 1 the content; refresh relies on this order.
    _body = new QStackedWidget(this);
    _body->addWidget(_empty);
    _body->addWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_body);

    buildToolBarButtons();

    connect(&_queue, &QueueProvider::changed, this, &QueuePage::refresh);
    connect(_delegate, &TaskRowItem::actionTriggered, this, &QueuePage::onTaskAction);
    // Repaints only the row whose hover state changed.
    connect(_delegate, &TaskRowItem::hoverChanged, _list, qOverload<const QModelIndex &>(&QListView::update));
    connect(_list, &QueueTaskList::dragEnded, this, &QueuePage::dragEnded);
    // Inserted, removed or reset rows can change whether the filtered list is empty, so each
    // re-picks the no-match page or the list.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_filtered, signal, this, &QueuePage::refreshList);
    connect(_filtered, &QAbstractItemModel::modelReset, this, &QueuePage::refreshList);
    // The list's filter is the state holder's, which outlives this screen.
    applyFilter(_queue.statusFilter());
    refresh();
}

QWidget *QueuePage::buildHeader()
{
    auto *card = new Card(this);
    card->setObjectName(QStringLiteral("queueHeader"));

    // The badge holds both the icon and the spinner; refresh shows exactly one of them.
    auto *badge = new QFrame(card);
    badge->setProperty("badge", true);
    badge->setFixedSize(kBadgeSize, kBadgeSize);
    _statusIcon = new IconLabel(QStringLiteral("hourglass_empty"), 22, ThemeColors::Role::muted, badge);
    _statusIcon->setObjectName(QStringLiteral("queueStatusIcon"));
    _statusSpinner = new Spinner(20, badge);
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(_statusIcon, 0, Qt::AlignCenter);
    badgeLayout->addWidget(_statusSpinner, 0, Qt::AlignCenter);

    _statusText = new PlainLabel(card);
    _statusText->setObjectName(QStringLiteral("queueStatusText"));
    _statusText->setProperty("role", QStringLiteral("title"));
    _countsText = new PlainLabel(card);
    _countsText->setObjectName(QStringLiteral("queueCountsText"));
    _countsText->setProperty("role", QStringLiteral("small"));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(_statusText);
    texts->addWidget(_countsText);
    _percent = new PlainLabel(card);
    _percent->setObjectName(QStringLiteral("queuePercent"));
    _percent->setProperty("role", QStringLiteral("number"));
    auto *top = new QHBoxLayout;
    top->setSpacing(ThemeMetrics::spacingM);
    top->addWidget(badge);
    top->addLayout(texts, 1);
    top->addWidget(_percent);

    _bar = new QProgressBar(card);
    _bar->setObjectName(QStringLiteral("queueProgressBar"));
    _bar->setRange(0, kBarSteps);
    _bar->setTextVisible(false);

    auto *counters = new QHBoxLayout;
    counters->setSpacing(0);
    for (const Counter &counter : kCounters) {
        auto *number = new PlainLabel(card);
        number->setObjectName(QString::fromLatin1(counter.objectName));
        number->setProperty("role", QStringLiteral("section"));
        auto *label = new PlainLabel(tr(counter.label), card);
        label->setProperty("role", QStringLiteral("small"));
        auto *one = new QHBoxLayout;
        one->setSpacing(ThemeMetrics::spacingXs + 2);
        one->addWidget(new IconLabel(QString::fromLatin1(counter.icon), ThemeMetrics::iconSmall, ThemeColors::Role::muted, card));
        one->addWidget(number);
        one->addWidget(label);
        // A stretch before each counter and one after the last spread the four counters evenly.
        counters->addStretch(1);
        counters->addLayout(one);
        _counters << number;
    }
    counters->addStretch(1);

    card->contentLayout()->setSpacing(ThemeMetrics::spacingM);
    card->contentLayout()->addLayout(top);
    card->contentLayout()->addWidget(_bar);
    card->contentLayout()->addLayout(counters);
    return card;
}

QHBoxLayout *QueuePage::buildFilterRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(ThemeMetrics::spacingS);
    for (const Filter &filter : kFilters) {
        auto *chip = new Chip(tr(filter.text), this);
        chip->setObjectName(QString::fromLatin1(filter.objectName));
        const std::optional<TaskStatus> status = filter.status;
        // The chip's checked look follows the page's filter, not the button's own toggle.
        connect(chip, &QAbstractButton::clicked, this, [this, status] { pressFilter(status); });
        row->addWidget(chip);
        // Kept in kFilters order for refreshChips.
        _filterChips << chip;
    }
    row->addStretch(1);
    return row;
}

void QueuePage::buildToolBarButtons()
{
    _toolPause = MainToolBar::makeButton(QStringLiteral("pause"), tr("일시정지"), QStringLiteral("queueToolPause"));
    _toolResume = MainToolBar::makeButton(QStringLiteral("play_arrow"), tr("재개"), QStringLiteral("queueToolResume"));
    _toolCancelAll = MainToolBar::makeButton(QStringLiteral("cancel"), tr("모두 취소"), QStringLiteral("queueToolCancelAll"));
    _toolClear = MainToolBar::makeButton(QStringLiteral("delete_sweep"), tr("완료 삭제"), QStringLiteral("queueToolClear"));
    // Pause and resume both toggle; refresh shows only the one that fits the current state.
    connect(_toolPause, &QAbstractButton::clicked, this, [this] { _queue.togglePause(); });
    connect(_toolResume, &QAbstractButton::clicked, this, [this] { _queue.togglePause(); });
    connect(_toolCancelAll, &QAbstractButton::clicked, this, [this] { watch(_queue.cancelAll()); });
    connect(_toolClear, &QAbstractButton::clicked, this, [this] { _queue.clearCompleted(); });
    // toolBarTexts skips the null entry, since qobject_cast of null yields null.
    _toolBarButtons = {_toolPause, _toolResume, _toolCancelAll, nullptr, _toolClear};
}

// Texts of the buttons not hidden, in _toolBarButtons order.
QStringList QueuePage::toolBarTexts() const
{
    QStringList texts;
    for (QWidget *widget : _toolBarButtons) {
        auto *button = qobject_cast<ToolBarButton *>(widget);
        if (button && !button->isHidden())
            texts << button->text();
    }
    return texts;
}

void QueuePage::pressFilter(std::optional<TaskStatus> status)
{
    // Pressing the selected chip again clears the filter: "진행" pressed twice gives running, then
    // all. "전체" has nullopt, so it always leaves no filter.
    const std::optional<TaskStatus> next = status == _selectedFilter ? std::nullopt : status;
    _selectedFilter = next;
    _queue.setStatusFilter(next);
    // Applies the filter read back from the provider, which holds it, rather than the local value.
    applyFilter(_queue.statusFilter());
    refreshChips();
}

void QueuePage::applyFilter(const std::optional<TaskStatus> &status)
{
    // The anchors make a row match only when its whole status text equals the name, not just
    // contains it; an empty expression lets every row through.
    _filtered->setFilterRegularExpression(
        status ? QRegularExpression(QStringLiteral("^%1$").arg(enumName(*status))) : QRegularExpression());
    refreshList();
}

void QueuePage::refresh()
{
    const int restored = _queue.queue().restoredCount();
    _restored->setText(tr("이전 작업 %n개를 복원했습니다", nullptr, restored));
    _restored->setVisible(restored > 0);
    const QueueStatus &status = _queue.status();
    const bool paused = _queue.isPaused();
    // Shows the empty state when the queue has no tasks at all, regardless of the filter.
    _body->setCurrentIndex(_queue.isEmpty() ? 0 : 1);

    // The spinner turns only while at least one task runs and neither the provider nor the status
    // reports a pause.
    const bool spinning = !paused && status.running >= 1 && !status.isPaused;
    _statusSpinner->setVisible(spinning);
    _statusIcon->setVisible(!spinning);
    if (paused) {
        _statusIcon->setIconName(QStringLiteral("pause"));
        _statusIcon->setRole(ThemeColors::Role::warning);
        _statusText->setText(tr("일시정지됨"));
    } else if (_queue.isProcessing()) {
        _statusText->setText(tr("처리 중..."));
    } else if (_queue.isComplete()) {
        _statusIcon->setIconName(QStringLiteral("check_circle"));
        _statusIcon->setRole(ThemeColors::Role::success);
        _statusText->setText(tr("모든 작업 완료"));
    } else {
        _statusIcon->setIconName(QStringLiteral("hourglass_empty"));
        _statusIcon->setRole(ThemeColors::Role::muted);
        _statusText->setText(tr("대기 중"));
    }
    _countsText->setText(tr("완료: %1 / 전체: %2").arg(status.completed).arg(status.total));
    _percent->setText(QStringLiteral("%1%").arg(_queue.overallProgressPercent()));
    // Truncates, so 0.4567 becomes 456 of 1000 steps.
    _bar->setValue(int(_queue.overallProgress() * kBarSteps));
    const int counts[] = {status.pending, status.running, status.completed, status.failed};
    for (int i = 0; i < _counters.size(); ++i)
        _counters[i]->setText(QString::number(counts[i]));

    // Pause shows only while something runs unpaused, resume only while paused, and cancel-all
    // while anything runs or waits.
    MainToolBar::setButtonShown(_toolPause, status.running >= 1 && !paused);
    MainToolBar::setButtonShown(_toolResume, paused);
    MainToolBar::setButtonShown(_toolCancelAll, status.running >= 1 || status.pending >= 1);
    refreshChips();
    refreshList();
}

void QueuePage::refreshChips()
{
    for (int i = 0; i < _filterChips.size(); ++i)
        _filterChips[i]->setChecked(kFilters[i].status == _selectedFilter);
}

void QueuePage::refreshList()
{
    // Counts rows after filtering, so a non-empty queue with no matching task shows the no-match
    // page.
    _listBody->setCurrentIndex(_filtered->rowCount() == 0 ? 0 : 1);
}

// from and to are proxy rows. Only a waiting task may be moved; any other drag is ignored.
void QueuePage::dragEnded(int from, int to)
{
    const QModelIndex index = _filtered->index(from, 0);
    if (index.data(TaskListModel::StatusRole).toString() != enumName(TaskStatus::queued))
        return;
    _queue.reorderTask(from, to);
}

void QueuePage::moveTask(int row, int by)
{
    // Among the waiting tasks only, as a drag would: a waiting task never passes a running one.
    const int to = row + by;
    // Row 3 moved by -1 targets row 2. The move is refused past either end, or when the target row
    // is not a waiting task.
    if (to < 0 || to >= _filtered->rowCount() ||
        _filtered->index(to, 0).data(TaskListModel::StatusRole).toString() != enumName(TaskStatus::queued))
        return;
    dragEnded(row, to);
}

// Ids of the rows as shown, in filtered order.
QStringList QueuePage::shownTaskIds() const
{
    QStringList ids;
    for (int row = 0; row < _filtered->rowCount(); ++row)
        ids << _filtered->index(row, 0).data(TaskListModel::IdRole).toString();
    return ids;
}

void QueuePage::onTaskAction(const QString &taskId, TaskRowItem::Action action)
{
    switch (action) {
    case TaskRowItem::Action::pause: _queue.pauseTask(taskId); break;
    case TaskRowItem::Action::resume: _queue.resumeTask(taskId); break;
    case TaskRowItem::Action::retry: _queue.retryTask(taskId); break;
    case TaskRowItem::Action::cancel: watch(_queue.cancelTask(taskId)); break;
    case TaskRowItem::Action::showInFolder:
    case TaskRowItem::Action::open: {
        // Looked up by id in the source model, so the row is right whatever the filter hides.
        const int row = _model->rowOf(taskId);
        const QString output = _model->index(row, 0).data(TaskListModel::OutputPathRole).toString();
        if (action == TaskRowItem::Action::open)
            DesktopLinks::open(output);
        else
            DesktopLinks::showInFolder(output);
        break;
    }
    default: break;
    }
}

// The watcher deletes itself when the task succeeds or fails; as a child of the page it is also
// deleted with the page.
void QueuePage::watch(QCoro::Task<> task)
{
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, watcher, &QObject::deleteLater);
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch(std::move(task));
}

// The delegate holds its own colour copy, so a palette or style change refreshes it and repaints
// the viewport.
void QueuePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        _delegate->setColors(ThemeColors::forPalette(palette()));
        _list->viewport()->update();
    }
}

// A Leave from the list's viewport clears the delegate's hover row, which would otherwise stay
// highlighted after the pointer exits.
bool QueuePage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Leave && watched == _list->viewport())
        _delegate->clearHover();
    return QWidget::eventFilter(watched, event);
}
