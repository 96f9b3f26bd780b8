#pragma once

#include "models/PluginManifest.h"
#include "models/PluginProgress.h"
#include "providers/PluginCardState.h"

#include "widgets/common/Card.h"

#include <optional>

class FlowLayout;
class IconLabel;
class QLabel;
class QProgressBar;
class QPushButton;

// One plugin of the Plugin screen: its category tile, name, version badge and installed mark, the
// category, the description, the features as small labels and the two sizes. At the right end
// exactly one action, by precedence: the running operation's progress (with "취소" while it can be
// stopped), "다시 시도" after a failure (whose sentence shows in the error colour under the name),
// "업데이트", "제거", "설치", or the disabled "미지원" for a plugin this platform cannot run.
class PluginCard : public Card {
    Q_OBJECT
public:
    explicit PluginCard(const PluginManifest &manifest, QWidget *parent = nullptr);

    const PluginManifest &manifest() const { return _manifest; }
    // Redraws for the manifest (the registry may have a new version) and the plugin's state.
    void setState(const PluginManifest &manifest, const PluginCardState &state);

    // The icon of a category's tile.
    static QString categoryIcon(PluginCategory category);

signals:
    void installRequested(const QString &pluginId);
    void uninstallRequested(const QString &pluginId);
    void updateRequested(const QString &pluginId);
    void cancelRequested(const QString &pluginId);
    void retryRequested(const QString &pluginId);

private:
    enum class Action { install, uninstall, update, retry, none };

    PluginManifest _manifest;
    Action _action = Action::none;
    IconLabel *_tileIcon;
    QLabel *_name;
    QLabel *_version;
    IconLabel *_installedMark;
    QLabel *_category;
    QWidget *_failure;
    QLabel *_failureMessage;
    QLabel *_description;
    QWidget *_features;
    FlowLayout *_featureLayout;
    QLabel *_downloadSize;
    QLabel *_installedSize;
    QWidget *_progressBox;
    QProgressBar *_progressBar;
    QLabel *_progressMessage;
    QPushButton *_cancel;
    QPushButton *_button;
};
