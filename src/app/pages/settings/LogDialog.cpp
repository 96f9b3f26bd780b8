/*
 * A log viewer. LogListModel holds the service's records up to kMaxRecords. LogFilterModel sits
 * above it and applies the search text, level and category, and the list shows its rows through
 * LogEntryDelegate. Any insert, removal, reset or layout change in the filtered model runs
 * _refreshView, which picks the list or the empty state and updates the count and the clear
 * button. Clearing asks for confirmation before calling the service.
 */
#include "pages/settings/LogDialog.h"

#include "models/LogCategory.h"
#include "models/LogLevel.h"
#include "pages/settings/LogEntryDelegate.h"
#include "providers/LogFilterModel.h"
#include "providers/LogListModel.h"
#include "services/LogService.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/FocusReturn.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The list and the empty state start without a parent; adding them to the stacked widget reparents
// them.
LogDialog::LogDialog(LogService *logs, QWidget *parent)
    : QDialog(parent), _logs(logs), _records(new LogListModel(logs, LogService::kMaxRecords, this)),
      _shown(new LogFilterModel(this)), _search(new QLineEdit(this)), _level(new QComboBox(this)),
      _category(new QComboBox(this)), _clear(new QPushButton(tr("모두 지우기"), this)), _count(new PlainLabel(this)),
      _views(new QStackedWidget(this)), _list(new QListView), _empty(new EmptyState(QStringLiteral("history"), tr("기록이 없습니다")))
{
    setObjectName(QStringLiteral("logDialog"));
    setWindowTitle(tr("로그"));
    resize(760, 560);
    _shown->setSourceModel(_records);

    _search->setObjectName(QStringLiteral("logSearch"));
    _search->setPlaceholderText(tr("로그 검색..."));
    _search->setAccessibleName(tr("로그 검색"));
    _search->setClearButtonEnabled(true);
    _level->setObjectName(QStringLiteral("logLevelFilter"));
    // Entry 0 means all levels, and later entries follow enumValues. The lambdas below cast index
    // - 1 back, so entry i stands for the enum value numbered i - 1.
    _level->addItem(tr("모든 수준"));
    for (LogLevel level : enumValues<LogLevel>())
        _level->addItem(LogEntryDelegate::levelText(enumName(level)));
    _category->setObjectName(QStringLiteral("logCategoryFilter"));
    _category->addItem(tr("모든 분류"));
    for (LogCategory category : enumValues<LogCategory>())
        _category->addItem(LogEntryDelegate::categoryText(enumName(category)));
    _clear->setObjectName(QStringLiteral("clearLogsButton"));
    _count->setObjectName(QStringLiteral("logCount"));
    _count->setProperty("role", QStringLiteral("small"));

    auto *filters = new QHBoxLayout;
    filters->setSpacing(ThemeMetrics::spacingS);
    filters->addWidget(_search, 1);
    filters->addWidget(_level);
    filters->addWidget(_category);
    filters->addWidget(_clear);

    _list->setObjectName(QStringLiteral("logList"));
    _list->setModel(_shown);
    _list->setItemDelegate(new LogEntryDelegate(_list));
    // Rows differ in height, because a record with a file path gets an extra line.
    _list->setUniformItemSizes(false);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse tracking gives the delegate the hover state it highlights.
    _list->setMouseTracking(true);
    _empty->setObjectName(QStringLiteral("logEmpty"));
    _views->addWidget(_list);
    _views->addWidget(_empty);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addLayout(filters);
    layout->addWidget(_views, 1);
    layout->addWidget(_count);

    connect(_search, &QLineEdit::textChanged, _shown, &LogFilterModel::setQuery);
    connect(_level, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index 0, or -1 when the box has no current item, removes the filter; index 3 selects the
        // value numbered 2.
        _shown->setLevel(index <= 0 ? std::nullopt : std::optional(static_cast<LogLevel>(index - 1)));
    });
    connect(_category, &QComboBox::currentIndexChanged, this, [this](int index) {
        _shown->setCategory(index <= 0 ? std::nullopt : std::optional(static_cast<LogCategory>(index - 1)));
    });
    connect(_clear, &QPushButton::clicked, this, &LogDialog::_confirmClear);
    // Inserts and removals in the filtered model keep the empty state and the count current.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_shown, signal, this, &LogDialog::_refreshView);
    connect(_shown, &QAbstractItemModel::modelReset, this, &LogDialog::_refreshView);
    connect(_shown, &QAbstractItemModel::layoutChanged, this, &LogDialog::_refreshView);
    _refreshView();
}

void LogDialog::_confirmClear()
{
    auto *question = new QMessageBox(QMessageBox::Warning, tr("로그 지우기"), tr("모든 기록을 지울까요? 되돌릴 수 없습니다."),
                                     QMessageBox::NoButton, this);
    question->setObjectName(QStringLiteral("clearLogsQuestion"));
    question->setTextFormat(Qt::PlainText);
    QPushButton *clear = question->addButton(tr("지우기"), QMessageBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("confirmClearLogs"));
    question->addButton(tr("취소"), QMessageBox::RejectRole)->setObjectName(QStringLiteral("cancelClearLogs"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Only the destructive button clears the log. The box deletes itself when closed either way.
    connect(clear, &QPushButton::clicked, this, [this] { _logs->clearLogs(); });
    FocusReturn::after(question);
    question->open();
}

void LogDialog::_refreshView()
{
    const int shown = _shown->rowCount();
    // The empty state replaces the list whenever nothing is shown, whether the store is empty or
    // the filters exclude everything.
    _views->setCurrentWidget(shown == 0 ? static_cast<QWidget *>(_empty) : _list);
    // %n is the shown count, which also picks the plural form, and %1 is the total; for example, 3
    // of 120 records.
    _count->setText(tr("%n개 기록 (전체 %1개)", nullptr, shown).arg(_records->rowCount()));
    // Clearing stays enabled while the store has any records, even when the filter hides them all.
    _clear->setEnabled(_records->rowCount() > 0);
}
