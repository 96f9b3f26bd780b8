/*
 * Shows a task model as a summary row, an overall progress bar and a list of painted cards, or an
 * empty-state page when the model has no rows. Every row insertion, removal, move, reset or data
 * change calls refresh, which recounts all rows by status and rewrites the chips, the overall text
 * and bar, and the shown page. A 40 ms timer turns the delegate's spin angle only while some task
 * is running. Palette and style changes recolour the delegate and chips, and the delegate's button
 * clicks pass on through actionTriggered.
 */
#include "pages/convert/TaskListProgress.h"

#include "models/TaskStatus.h"
#include "pages/convert/ConvertTaskItem.h"
#include "providers/TaskListModel.h"
#include "widgets/common/Chip.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/PaintedRows.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The counted states, in the summary's order, with their chip's words and colour.
struct Count {
    TaskStatus status;
    // Untranslated source text, marked for the TaskListProgress context and translated in refresh;
    // %1 takes the count.
    const char *text;
    ThemeColors::Role tone;
    const char *objectName;
};

// Chip order, left to right; refresh relies on _chips having the same indices. Statuses without an
// entry, such as cancelled, are counted but get no chip.
constexpr Count kCounts[] = {
    {TaskStatus::running, QT_TRANSLATE_NOOP("TaskListProgress", "%1 진행 중"), ThemeColors::Role::accent, "summaryRunning"},
    {TaskStatus::pending, QT_TRANSLATE_NOOP("TaskListProgress", "%1 대기"), ThemeColors::Role::neutral, "summaryPending"},
    {TaskStatus::completed, QT_TRANSLATE_NOOP("TaskListProgress", "%1 완료"), ThemeColors::Role::success, "summaryCompleted"},
    {TaskStatus::failed, QT_TRANSLATE_NOOP("TaskListProgress", "%1 실패"), ThemeColors::Role::error, "summaryFailed"},
};

// The bar counts in thousandths: 1 completed of 3 gives lround(333.3) = 333.
constexpr int kBarSteps = 1000;

} // namespace

TaskListProgress::TaskListProgress(QAbstractItemModel *model, QWidget *parent) : QWidget(parent), _model(model)
{
    setObjectName(QStringLiteral("taskListProgress"));

    auto *summaryTitle = new PlainLabel(tr("작업 현황"), this);
    summaryTitle->setProperty("role", QStringLiteral("section"));
    auto *summary = new QHBoxLayout;
    summary->setSpacing(ThemeMetrics::spacingXs);
    summary->addWidget(summaryTitle);
    summary->addStretch(1);
    // Chips are made once, in kCounts order, and are only hidden or shown later; without focus or
    // mouse input they act as read-only labels.
    for (const Count &count : kCounts) {
        auto *chip = new Chip(QString(), this);
        chip->setObjectName(QString::fromLatin1(count.objectName));
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        summary->addWidget(chip);
        _chips << chip;
    }

    auto *overallTitle = new PlainLabel(tr("전체 진행률"), this);
    overallTitle->setProperty("role", QStringLiteral("muted"));
    _overall = new PlainLabel(this);
    _overall->setObjectName(QStringLiteral("overallProgressText"));
    _overall->setProperty("role", QStringLiteral("muted"));
    auto *overallRow = new QHBoxLayout;
    overallRow->addWidget(overallTitle);
    overallRow->addStretch(1);
    overallRow->addWidget(_overall);
    _bar = new QProgressBar(this);
    _bar->setObjectName(QStringLiteral("overallProgressBar"));
    _bar->setRange(0, kBarSteps);
    _bar->setTextVisible(false);

    _list = new QListView(this);
    _list->setObjectName(QStringLiteral("taskProgressRows"));
    _list->setAccessibleName(tr("작업 목록"));
    _list->setModel(model);
    _delegate = new ConvertTaskItem(_list);
    _list->setItemDelegate(_delegate);
    _delegate->attachKeys(_list);
    PaintedRows::setUp(_list, this);
    _list->setProperty("transparent", true);
    // changeEvent repeats this when the palette or style changes.
    _delegate->setColors(ThemeColors::forPalette(palette()));

    _empty = new EmptyState(QStringLiteral("inbox"), tr("진행 중인 작업이 없습니다"), QString(), this);
    _empty->setObjectName(QStringLiteral("taskListEmpty"));

    auto *content = new QWidget(this);
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(ThemeMetrics::spacingS);
    contentLayout->addLayout(summary);
    contentLayout->addSpacing(ThemeMetrics::spacingXs);
    contentLayout->addLayout(overallRow);
    contentLayout->addWidget(_bar);
    contentLayout->addSpacing(ThemeMetrics::spacingS);
    contentLayout->addWidget(_list, 1);

    // Page 0 is the empty state and page 1 the content; refresh picks one by row count.
    _body = new QStackedWidget(this);
    _body->addWidget(_empty);
    _body->addWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);

    // The arcs of running tasks turn while any runs; only the visible rows are drawn again.
    _spinTimer = new QTimer(this);
    _spinTimer->setInterval(40);
    connect(_spinTimer, &QTimer::timeout, this, [this] {
        // 16 degrees per 40 ms tick makes a full turn in 22.5 ticks, about 0.9 s; fmod keeps the
        // angle below 360.
        _delegate->setSpinAngle(std::fmod(_delegate->spinAngle() + 16.0, 360.0));
        _list->viewport()->update();
    });
    connect(_delegate, &TaskRowItem::actionTriggered, this, &TaskListProgress::actionTriggered);
    // Only the card at the index the signal carries is repainted.
    connect(_delegate, &TaskRowItem::hoverChanged, _list, qOverload<const QModelIndex &>(&QListView::update));
    // Both signals have the same parameters, so one loop connects them; refresh ignores the
    // arguments.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TaskListProgress::refresh);
    connect(model, &QAbstractItemModel::dataChanged, this, &TaskListProgress::refresh);
    connect(model, &QAbstractItemModel::rowsMoved, this, &TaskListProgress::refresh);
    connect(model, &QAbstractItemModel::modelReset, this, &TaskListProgress::refresh);
    // Counts a model that already has rows before any signal arrives.
    refresh();
}

QStringList TaskListProgress::summaryTexts() const
{
    QStringList texts;
    for (Chip *chip : _chips) {
        // isHidden reads the flag refresh set, so the texts are right even before this widget is
        // shown.
        if (!chip->isHidden())
            texts << chip->text();
    }
    return texts;
}

QString TaskListProgress::overallText() const
{
    return _overall->text();
}

void TaskListProgress::refresh()
{
    const int rows = _model->rowCount();
    QHash<QString, int> counts;
    for (int row = 0; row < rows; ++row) {
        // Statuses are compared as enum name strings, read from column 0 of each top-level row.
        QString status = _model->index(row, 0).data(TaskListModel::StatusRole).toString();
        // Waiting for its turn in the list of conversions is waiting, as is not started yet.
        if (status == enumName(TaskStatus::queued))
            status = enumName(TaskStatus::pending);
        ++counts[status];
    }

    const ThemeColors &colors = ThemeColors::forPalette(palette());
    for (int i = 0; i < _chips.size(); ++i) {
        const int n = counts.value(enumName(kCounts[i].status));
        _chips[i]->setText(tr(kCounts[i].text).arg(n));
        _chips[i]->setTone(colors.color(kCounts[i].tone));
        // A count of 0 hides its chip, so with no failures the 실패 chip disappears.
        _chips[i]->setHidden(n == 0);
    }
    const int completed = counts.value(enumName(TaskStatus::completed));
    // Only completed rows count as done; failed and cancelled ones stay in the total, so 2
    // completed and 1 failed of 5 read "2 / 5 완료" with the bar at 400. The rows == 0 check avoids
    // dividing by zero.
    _overall->setText(tr("%1 / %2 완료").arg(completed).arg(rows));
    _bar->setValue(rows == 0 ? 0 : int(std::lround(double(completed) / rows * kBarSteps)));
    _body->setCurrentIndex(rows == 0 ? 0 : 1);

    const bool running = counts.value(enumName(TaskStatus::running)) > 0;
    // QTimer::start restarts a running timer, so calling it on every refresh would keep postponing
    // the next tick while progress updates arrive faster than every 40 ms.
    if (running && !_spinTimer->isActive())
        _spinTimer->start();
    else if (!running)
        _spinTimer->stop();
}

void TaskListProgress::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Chip tones come from the palette, so refresh runs again to reapply them.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        _delegate->setColors(ThemeColors::forPalette(palette()));
        refresh();
    }
}

bool TaskListProgress::eventFilter(QObject *watched, QEvent *event)
{
    // Clears the last card's hover look once the pointer leaves the list; the event still goes on
    // to the base filter.
    if (event->type() == QEvent::Leave && watched == _list->viewport())
        _delegate->clearHover();
    return QWidget::eventFilter(watched, event);
}
