/*
 * Builds the plugin screen and keeps it in step with a PluginProvider. Each changed signal from
 * the provider runs _refresh, which updates the refresh button and the category menu, then shows
 * either the spinner view or the card list. User input goes the other way: search text, the chosen
 * category and card button clicks go to the provider, and the operations it returns as coroutines
 * are handed to TaskWatcher. The provider's initial load starts on the first show rather than at
 * construction. Cards are kept in a hash by plugin id, so a refresh creates cards only for new
 * ids, deletes those for ids that are gone and redraws the rest.
 */
#include "pages/plugins/PluginPage.h"

#include "core/TaskWatcher.h"
#include "pages/plugins/PluginCard.h"
#include "providers/PluginProvider.h"
#include "widgets/common/EmptyState.h"
#include "widgets/common/Icons.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/ToolBarButton.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

// The refresh button, spinner, empty state and list start without a parent. The stack, scroll area
// and layouts adopt all but the button, which stays parentless until a tool bar takes it.
PluginPage::PluginPage(PluginProvider &plugins, QWidget *parent)
    : QWidget(parent), _plugins(plugins), _refreshButton(new ToolBarButton(QStringLiteral("refresh"), tr("새로고침"))),
      _search(new QLineEdit(this)), _categories(new QComboBox(this)), _views(new QStackedWidget(this)),
      _spinner(new Spinner(32)), _empty(new EmptyState(QStringLiteral("inventory_2"), tr("사용 가능한 플러그인이 없습니다"))),
      _list(new QWidget), _listLayout(new QVBoxLayout(_list))
{
    setObjectName(QStringLiteral("pluginsScreen"));
    _refreshButton->setObjectName(QStringLiteral("refreshPluginsButton"));

    _search->setObjectName(QStringLiteral("pluginSearch"));
    _search->setPlaceholderText(tr("플러그인 검색..."));
    _search->setClearButtonEnabled(true);
    _search->setAccessibleName(tr("플러그인 검색"));
    // An icon-less leading action reserves the search glyph's slot; _tintSearchIcon gives it a
    // pixmap in the palette's muted colour.
    _searchIcon = _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    _searchIcon->setObjectName(QStringLiteral("pluginSearchIcon"));
    _categories->setObjectName(QStringLiteral("pluginCategories"));
    _categories->setAccessibleName(tr("카테고리"));
    _categories->setMinimumWidth(200);
    auto *header = new QHBoxLayout;
    header->setSpacing(ThemeMetrics::spacingM);
    header->addWidget(_search, 1);
    header->addWidget(_categories);

    // Loading: a spinner in the centre.
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    _spinner->setObjectName(QStringLiteral("pluginsSpinner"));
    loadingLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    _empty->setObjectName(QStringLiteral("pluginsEmpty"));

    _list->setObjectName(QStringLiteral("pluginList"));
    _listLayout->setContentsMargins(0, 0, ThemeMetrics::spacingXs, 0);
    _listLayout->setSpacing(ThemeMetrics::spacingM);
    // The stretch stays last: cards are inserted at indexes 0 to n-1 ahead of it, so they pack at
    // the top.
    _listLayout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("pluginScroll"));
    // The list follows the viewport's width, and with horizontal scrolling off, wrapped
    // descriptions and feature tags fit the visible width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(_list);

    // Inserting at the View values keeps the stack's indexes equal to loadingView, emptyView and
    // listView, which _refresh passes to setCurrentIndex.
    _views->insertWidget(loadingView, loading);
    _views->insertWidget(emptyView, _empty);
    _views->insertWidget(listView, scroll);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ThemeMetrics::spacingXl, ThemeMetrics::spacingL, ThemeMetrics::spacingXl, 0);
    layout->setSpacing(ThemeMetrics::spacingL);
    layout->addLayout(header);
    layout->addWidget(_views, 1);

    // The list is not filtered here; the provider applies the query and the result comes back
    // through changed.
    connect(_search, &QLineEdit::textChanged, &_plugins, &PluginProvider::setSearchQuery);
    // activated fires only on user choices. With the categories in order, index 2 selects
    // kPluginCategories[1].
    connect(_categories, &QComboBox::activated, this, [this](int index) {
        // Entry 0 is "모든 카테고리"; the others follow the categories' order.
        _plugins.setSelectedCategory(index <= 0 ? std::nullopt : std::optional(kPluginCategories[index - 1]));
    });
    connect(_refreshButton, &ToolBarButton::clicked, this,
            [this] { TaskWatcher::start(this, _plugins.refreshAvailablePlugins()); });
    connect(&_plugins, &PluginProvider::changed, this, &PluginPage::_refresh);
    _tintSearchIcon();
    // Runs once before any provider signal. Until the provider reports it is initialized, this
    // shows the loading view.
    _refresh();
}

// The QPointer reads null if the tool bar already deleted the button; a button that still has no
// parent was never handed over.
PluginPage::~PluginPage()
{
    // The window's tool bar takes the button over; a page shown on its own still owns it.
    if (_refreshButton && !_refreshButton->parent())
        delete _refreshButton;
}

// The provider's initialize task starts only on the first show, so a page that is built but never
// shown does not start it.
void PluginPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (_firstShowDone)
        return;
    _firstShowDone = true;
    TaskWatcher::start(this, _plugins.initialize());
}

void PluginPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The search pixmap is drawn in one fixed colour, so it is redrawn when the palette or style
    // changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        _tintSearchIcon();
}

void PluginPage::_tintSearchIcon()
{
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    _searchIcon->setIcon(QIcon(Icons::pixmap(QStringLiteral("search"), ThemeMetrics::iconSmall, colors.muted)));
}

void PluginPage::_refresh()
{
    const bool loading = _plugins.isLoading();
    // While a load runs, the button is disabled and shows an hourglass, so a second fetch cannot
    // be started from it.
    _refreshButton->setEnabled(!loading);
    _refreshButton->setIconName(loading ? QStringLiteral("hourglass_empty") : QStringLiteral("refresh"));
    // Categories are rewritten even before initialization, so the menu exists while the spinner
    // shows.
    _refreshCategories();
    if (!_plugins.isInitialized()) {
        _views->setCurrentIndex(loadingView);
        return;
    }
    _refreshCards();
    // Decided after _refreshCards, which has just updated _shownIds for the current list.
    _views->setCurrentIndex(_shownIds.isEmpty() ? emptyView : listView);
}

void PluginPage::_refreshCategories()
{
    // Blocks the combo box's signals while items and the current index are rewritten, so none of
    // its signals fire from this refresh.
    const QSignalBlocker block(_categories);
    const QMap<PluginCategory, int> counts = _plugins.pluginCountByCategory();
    QStringList entries{tr("모든 카테고리")};
    for (PluginCategory category : kPluginCategories)
        entries << tr("%1 (%2)").arg(pluginCategoryDisplayName(category)).arg(counts.value(category, 0));
    // Existing items are renamed and missing ones appended; with four categories, the first call
    // builds five entries and later calls only change their counts.
    for (int i = 0; i < entries.size(); ++i) {
        if (i < _categories->count())
            _categories->setItemText(i, entries[i]);
        else
            _categories->addItem(entries[i]);
    }
    const std::optional<PluginCategory> selected = _plugins.selectedCategory();
    int current = 0;
    // Finds the selected category's entry, shifted by one for "모든 카테고리"; no selection, or a
    // category not listed, leaves index 0.
    for (int i = 0; selected && i < int(kPluginCategories.size()); ++i) {
        if (kPluginCategories[i] == *selected)
            current = i + 1;
    }
    _categories->setCurrentIndex(current);
}

void PluginPage::_refreshCards()
{
    const QList<PluginManifest> plugins = _plugins.availablePlugins();
    QStringList ids;
    for (const PluginManifest &manifest : plugins)
        ids << manifest.id;
    // Layout work happens only when the ids differ in content or order; a progress step leaves
    // them equal and only reaches the setState loop below.
    if (ids != _shownIds) {
        // Cards of plugins still listed are kept (with their place in the scroll), the rest go.
        for (auto it = _cards.begin(); it != _cards.end();) {
            if (!ids.contains(it.key())) {
                delete it.value();
                it = _cards.erase(it);
            } else {
                // A kept card leaves the layout but survives, so the next loop can reinsert it at
                // its new position.
                _listLayout->removeWidget(it.value());
                ++it;
            }
        }
        for (int i = 0; i < plugins.size(); ++i) {
            PluginCard *card = _cards.value(plugins[i].id);
            if (!card) {
                // Connections are made once, when a card is created; each request carries the
                // plugin id, so the lambdas need no captured card.
                card = new PluginCard(plugins[i], _list);
                const QString id = plugins[i].id;
                connect(card, &PluginCard::installRequested, this, [this](const QString &pluginId) {
                    _start(_plugins.installPlugin(pluginId));
                });
                connect(card, &PluginCard::uninstallRequested, this, [this](const QString &pluginId) {
                    _start(_plugins.uninstallPlugin(pluginId));
                });
                connect(card, &PluginCard::updateRequested, this, [this](const QString &pluginId) {
                    _start(_plugins.updatePlugin(pluginId));
                });
                connect(card, &PluginCard::retryRequested, this,
                        [this](const QString &pluginId) { _start(_plugins.retry(pluginId)); });
                // Cancel goes straight to the provider without a watched task.
                connect(card, &PluginCard::cancelRequested, &_plugins, &PluginProvider::cancelInstall);
                _cards.insert(id, card);
            }
            // Inserting at i puts the cards in the provider's order, ahead of the trailing
            // stretch.
            _listLayout->insertWidget(i, card);
            // At once, not on the layout's next turn: the list is complete when this returns.
            card->setVisible(true);
        }
        _shownIds = ids;
    }
    // Every listed plugin has a card here, made either in this call or in the one that set
    // _shownIds, so value() finds one for each.
    for (const PluginManifest &manifest : plugins)
        _cards.value(manifest.id)->setState(manifest, _plugins.cardState(manifest.id));
}

namespace {

// Awaits the operation and drops its bool, so only completion or an exception reaches the watcher.
QCoro::Task<> withoutResult(QCoro::Task<bool> task)
{
    co_await std::move(task);
}

} // namespace

void PluginPage::_start(QCoro::Task<bool> task)
{
    // The outcome shows through the holder's notices (the card's state); a failure is not worded.
    TaskWatcher::start(this, withoutResult(std::move(task)));
}
