/*
 * Builds and redraws one plugin card. The constructor creates every child widget once and lays
 * them out, then hands over to setState, which rewrites texts and visibility from a manifest and a
 * PluginCardState on that first call and on every later one. setState also picks the single
 * right-hand action and stores it in _action; the one button's click handler reads _action to
 * choose which request signal to emit with the manifest's id. Feature tags live in a FlowLayout
 * and are rebuilt only when the list of feature texts differs from what is shown.
 */
#include "pages/plugins/PluginCard.h"

#include "widgets/common/FlowLayout.h"
#include "widgets/common/IconLabel.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ThemeMetrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Creates a PlainLabel owned by parent and tags it with a "role" dynamic property, "small" unless
// the caller passes another such as "badge", "error" or "tag".
QLabel *smallLabel(QWidget *parent, const char *role = "small")
{
    auto *label = new PlainLabel(parent);
    label->setProperty("role", QString::fromLatin1(role));
    return label;
}

} // namespace

// Most children are created in the initializer list so every pointer is set before layout work
// starts; the tile icon and the installed mark start without a parent and are given one below.
PluginCard::PluginCard(const PluginManifest &manifest, QWidget *parent)
    : Card(parent), _manifest(manifest),
      _tileIcon(new IconLabel(categoryIcon(manifest.category), 24, ThemeColors::Role::accent)),
      _name(new PlainLabel(this)), _version(smallLabel(this, "badge")),
      _installedMark(new IconLabel(QStringLiteral("check_circle"), ThemeMetrics::iconSmall, ThemeColors::Role::success)),
      _category(smallLabel(this)), _failure(new QWidget(this)), _failureMessage(smallLabel(_failure, "error")),
      _description(new PlainLabel(this)), _features(new QWidget(this)),
      _featureLayout(new FlowLayout(_features, ThemeMetrics::spacingXs + 2, ThemeMetrics::spacingXs + 2)),
      _downloadSize(smallLabel(this)), _installedSize(smallLabel(this)), _progressBox(new QWidget(this)),
      _progressBar(new QProgressBar(_progressBox)), _progressMessage(smallLabel(_progressBox)),
      _cancel(new QPushButton(tr("취소"), _progressBox)), _button(new QPushButton(this))
{
    // The object name carries the plugin id, so each card is findable by name; an id "abc" gives
    // "pluginCard_abc".
    setObjectName(QStringLiteral("pluginCard_") + manifest.id);

    auto *tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("pluginTile"));
    tile->setFixedSize(ThemeMetrics::pluginTileSize, ThemeMetrics::pluginTileSize);
    // Lets the style paint the tile's own background behind the centred icon.
    tile->setAttribute(Qt::WA_StyledBackground);
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    // The icon belongs to the tile, and the margin-free layout keeps it centred in the fixed
    // square.
    _tileIcon->setParent(tile);
    tileLayout->addWidget(_tileIcon, 0, Qt::AlignCenter);

    _name->setObjectName(QStringLiteral("pluginName"));
    _name->setProperty("role", QStringLiteral("section"));
    _version->setObjectName(QStringLiteral("pluginVersion"));
    _installedMark->setParent(this);
    _installedMark->setObjectName(QStringLiteral("pluginInstalledMark"));
    _installedMark->setToolTip(tr("설치됨"));
    _category->setObjectName(QStringLiteral("pluginCategory"));
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(ThemeMetrics::spacingS);
    nameLine->addWidget(_name);
    nameLine->addWidget(_version);
    nameLine->addWidget(_installedMark);
    nameLine->addStretch(1);
    auto *heading = new QVBoxLayout;
    heading->setSpacing(2);
    heading->addLayout(nameLine);
    heading->addWidget(_category);

    _progressBox->setObjectName(QStringLiteral("pluginProgress"));
    _progressBar->setObjectName(QStringLiteral("pluginProgressBar"));
    // A range of 0 to 1000 gives the fractional progress three decimals of resolution; setState
    // maps 0.0 to 1.0 onto it.
    _progressBar->setRange(0, 1000);
    _progressBar->setTextVisible(false);
    _progressBar->setFixedWidth(ThemeMetrics::pluginProgressWidth);
    _progressMessage->setObjectName(QStringLiteral("pluginProgressMessage"));
    _progressMessage->setAlignment(Qt::AlignCenter);
    auto *progressLayout = new QVBoxLayout(_progressBox);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(ThemeMetrics::spacingXs);
    progressLayout->addWidget(_progressBar);
    progressLayout->addWidget(_progressMessage);
    _cancel->setObjectName(QStringLiteral("pluginCancel"));
    _cancel->setAccessibleName(tr("설치 취소"));
    progressLayout->addWidget(_cancel, 0, Qt::AlignCenter);
    // The id is read from _manifest at click time, so it follows the manifest of the latest
    // setState.
    connect(_cancel, &QPushButton::clicked, this, [this] { emit cancelRequested(_manifest.id); });
    _button->setObjectName(QStringLiteral("pluginAction"));
    _button->setMinimumWidth(84);

    auto *top = new QHBoxLayout;
    top->setSpacing(ThemeMetrics::spacingM);
    top->addWidget(tile, 0, Qt::AlignTop);
    top->addLayout(heading, 1);
    // The progress box and the action button share the right end; setState shows exactly one of
    // them.
    top->addWidget(_progressBox, 0, Qt::AlignVCenter);
    top->addWidget(_button, 0, Qt::AlignVCenter);

    // Why the last operation failed: one line under the heading, in the error colour; the text may
    // carry a server's or a plugin's name, so it is plain text.
    _failure->setObjectName(QStringLiteral("pluginFailure"));
    _failureMessage->setObjectName(QStringLiteral("pluginFailureMessage"));
    _failureMessage->setWordWrap(true);
    auto *failureIcon = new IconLabel(QStringLiteral("error"), ThemeMetrics::iconSmall, ThemeColors::Role::error, _failure);
    failureIcon->setObjectName(QStringLiteral("pluginFailureIcon"));
    auto *failureLayout = new QHBoxLayout(_failure);
    failureLayout->setContentsMargins(0, 0, 0, 0);
    failureLayout->setSpacing(ThemeMetrics::spacingS);
    failureLayout->addWidget(failureIcon, 0, Qt::AlignTop);
    failureLayout->addWidget(_failureMessage, 1);

    _description->setObjectName(QStringLiteral("pluginDescription"));
    _description->setWordWrap(true);
    _features->setObjectName(QStringLiteral("pluginFeatures"));

    auto *sizes = new QHBoxLayout;
    sizes->setSpacing(ThemeMetrics::spacingXs);
    sizes->addWidget(new IconLabel(QStringLiteral("file_download"), 14, ThemeColors::Role::muted, this));
    sizes->addWidget(_downloadSize);
    sizes->addSpacing(ThemeMetrics::spacingM);
    sizes->addWidget(new IconLabel(QStringLiteral("inbox"), 14, ThemeColors::Role::muted, this));
    sizes->addWidget(_installedSize);
    sizes->addStretch(1);
    _downloadSize->setObjectName(QStringLiteral("pluginDownloadSize"));
    _downloadSize->setToolTip(tr("다운로드 크기"));
    _installedSize->setObjectName(QStringLiteral("pluginInstalledSize"));
    _installedSize->setToolTip(tr("설치 크기"));

    QVBoxLayout *layout = contentLayout();
    layout->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingL, ThemeMetrics::spacingL,
                               ThemeMetrics::spacingL);
    layout->setSpacing(ThemeMetrics::spacingM);
    layout->addLayout(top);
    layout->addWidget(_failure);
    layout->addWidget(_description);
    layout->addWidget(_features);
    layout->addLayout(sizes);

    // One button serves every action. The lambda reads _action as left by the latest setState, so
    // Action::none, set while an operation runs or for an unsupported plugin, emits nothing even
    // if a click gets through.
    connect(_button, &QPushButton::clicked, this, [this] {
        switch (_action) {
        case Action::install: emit installRequested(_manifest.id); break;
        case Action::uninstall: emit uninstallRequested(_manifest.id); break;
        case Action::update: emit updateRequested(_manifest.id); break;
        case Action::retry: emit retryRequested(_manifest.id); break;
        case Action::none: break;
        }
    });
    // Fills every widget through the same path as later updates, using a default-constructed
    // PluginCardState.
    setState(manifest, PluginCardState());
}

// Maps a category to its tile icon name; other, and any value the switch does not list, falls
// through to the generic icon.
QString PluginCard::categoryIcon(PluginCategory category)
{
    switch (category) {
    case PluginCategory::speechToText: return QStringLiteral("graphic_eq");
    case PluginCategory::audioSeparation: return QStringLiteral("music_note");
    case PluginCategory::videoProcessing: return QStringLiteral("movie");
    case PluginCategory::imageProcessing: return QStringLiteral("image");
    case PluginCategory::other: break;
    }
    return QStringLiteral("inventory_2");
}

void PluginCard::setState(const PluginManifest &manifest, const PluginCardState &state)
{
    const std::optional<PluginProgress> &progress = state.progress;
    const bool installed = state.installed;
    // Replaced first, so click handlers that fire afterwards emit the new manifest's id.
    _manifest = manifest;
    _tileIcon->setIconName(categoryIcon(manifest.category));
    _name->setText(manifest.name);
    _version->setText(QStringLiteral("v") + manifest.version);
    _installedMark->setVisible(installed);
    _category->setText(pluginCategoryDisplayName(manifest.category));
    _description->setText(manifest.description);
    // An empty description is hidden, so it takes no row and no spacing in the card's layout.
    _description->setVisible(!manifest.description.isEmpty());

    // Feature labels are made again only when they changed.
    QStringList shown;
    // Collects the current tag texts in layout order; only QLabel items count, and every item this
    // method adds is one.
    for (int i = 0; i < _featureLayout->count(); ++i) {
        if (auto *label = qobject_cast<QLabel *>(_featureLayout->itemAt(i)->widget()))
            shown << label->text();
    }
    // The comparison is ordered and exact, so a reordered feature list also rebuilds the tags,
    // while an equal list, as on a progress step, leaves the tag widgets untouched.
    if (shown != manifest.features) {
        // takeAt(0) until it returns null empties the layout; both the widget and the layout item
        // are deleted, since takeAt hands the item to the caller.
        while (QLayoutItem *item = _featureLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString &feature : manifest.features) {
            QLabel *tag = smallLabel(_features, "tag");
            tag->setText(feature);
            _featureLayout->addWidget(tag);
        }
    }
    _features->setVisible(!manifest.features.isEmpty());
    _downloadSize->setText(manifest.downloadSizeString());
    _installedSize->setText(manifest.installedSizeString());

    // An operation counts as running only while its progress is below 1.0: 0.999 shows the bar,
    // while 1.0 counts as finished and falls through to the button.
    const bool running = progress && progress->progress < 1.0;
    // A failure shows only when nothing runs, so a retry that has started hides the old error even
    // while state.failure is still set.
    const bool failed = !running && state.failure.has_value();
    _failure->setVisible(failed);
    _failureMessage->setText(failed ? *state.failure : QString());
    _progressBox->setVisible(running);
    _button->setVisible(!running);
    // Cleared on every call so that only the retry case below carries the failure text for screen
    // readers.
    _button->setAccessibleName(QString());
    if (running) {
        // Clamped before scaling so the value stays within 0 to 1000; 0.4567 becomes 456.7 and
        // rounds to 457.
        _progressBar->setValue(static_cast<int>(std::lround(std::clamp(progress->progress, 0.0, 1.0) * 1000)));
        _progressMessage->setText(progress->message);
        _cancel->setVisible(state.cancellable);
        // The button is hidden while running; Action::none also makes any click that still arrives
        // emit nothing.
        _action = Action::none;
        return;
    }
    // Precedence: failure, then update, then uninstall, then install, then unsupported. Uninstall
    // and unsupported get the non-primary look.
    bool primary = true;
    if (failed) {
        _action = Action::retry;
        _button->setText(tr("다시 시도"));
        _button->setAccessibleName(tr("다시 시도: %1").arg(*state.failure));
    } else if (state.hasUpdate) {
        _action = Action::update;
        _button->setText(tr("업데이트"));
    } else if (installed) {
        _action = Action::uninstall;
        _button->setText(tr("제거"));
        primary = false;
    } else if (manifest.isCurrentPlatformSupported()) {
        _action = Action::install;
        _button->setText(tr("설치"));
    } else {
        _action = Action::none;
        _button->setText(tr("미지원"));
        primary = false;
    }
    // Only the unsupported case reaches here with Action::none, so only it disables the button;
    // the running case returned earlier with the button hidden.
    _button->setEnabled(_action != Action::none);
    // Changing a dynamic property does not restyle a widget by itself; unpolish and polish make
    // the style sheet re-evaluate it. The comparison skips that work when the look stays the same.
    if (_button->property("primary").toBool() != primary) {
        _button->setProperty("primary", primary);
        _button->style()->unpolish(_button);
        _button->style()->polish(_button);
    }
}
