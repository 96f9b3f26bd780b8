#pragma once

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class EmptyState;
class PluginCard;
class PluginProvider;
class QAction;
class QComboBox;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class Spinner;
class ToolBarButton;

// The Plugin screen: a search field and the category menu ("{name} ({count})") over the list of
// plugin cards; a spinner until the first load has succeeded, and an empty state when nothing
// matches. The tool bar's "새로고침" fetches the registry again. Cards are kept by plugin and
// updated in place, so a progress step redraws one card and the list keeps its scroll position.
class PluginPage : public QWidget {
    Q_OBJECT
public:
    explicit PluginPage(PluginProvider &plugins, QWidget *parent = nullptr);
    ~PluginPage() override;

    // The tool bar's button; the caller hands it to the tool bar, which owns it.
    ToolBarButton *refreshButton() const { return _refreshButton; }
    PluginCard *card(const QString &pluginId) const { return _cards.value(pluginId); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum View { loadingView, emptyView, listView };

    void _refresh();
    void _tintSearchIcon();
    void _refreshCategories();
    void _refreshCards();
    // Starts a state holder operation whose result the screen learns from the holder's notices.
    void _start(QCoro::Task<bool> task);

    PluginProvider &_plugins;
    QPointer<ToolBarButton> _refreshButton;
    QLineEdit *_search;
    QAction *_searchIcon;
    QComboBox *_categories;
    QStackedWidget *_views;
    Spinner *_spinner;
    EmptyState *_empty;
    QWidget *_list;
    QVBoxLayout *_listLayout;
    QStringList _shownIds;
    QHash<QString, PluginCard *> _cards;
    bool _firstShowDone = false;
};
