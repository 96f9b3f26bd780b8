/*
 * Builds the root widget. It ties language, theme and completion actions to the context's
 * settings, then places MainWindow in a margin-free layout. It applies the theme again whenever
 * the theme setting changes.
 */
#include "main/VireltaApp.h"

#include "main/AppContext.h"
#include "main/AppTranslator.h"
#include "main/DesktopNotifier.h"
#include "pages/window/MainWindow.h"
#include "services/CompletionActions.h"
#include "services/SettingsKey.h"
#include "services/SettingsStore.h"
#include "widgets/common/Theme.h"

#include <QVBoxLayout>

VireltaApp::VireltaApp(AppContext &context, QWidget *parent)
    : QWidget(parent), _context(context), _translator(new AppTranslator(this)), _theme(new Theme(this)), _notifier(new DesktopNotifier(this)),
      _completionActions(new CompletionActions(*context.settings, *_notifier, this))
{
    // Before any text is made: the screens read their texts as they are built.
    _translator->follow(*context.settings);
    // The completion actions watch all three task services: convert, edit and download.
    _completionActions->watch(context.convertService);
    _completionActions->watch(context.editService);
    _completionActions->watch(context.downloadService);
    setObjectName(QStringLiteral("vireltaApp"));
    setWindowTitle(QStringLiteral("Virelta Pro"));
    // Applied before MainWindow is built, so the theme is in place when its widgets are made.
    applyTheme();
    _home = new MainWindow(context, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_home);
    connect(context.settings, &SettingsStore::settingChanged, this, [this](const QString &key) {
        // Other keys are ignored here; the translator follows the locale through its own follow
        // call.
        if (key == SettingsKey::themeMode)
            applyTheme();
    });
}

VireltaApp::~VireltaApp() = default;

void VireltaApp::applyTheme()
{
    _theme->apply(_context.settings->themeMode());
}
