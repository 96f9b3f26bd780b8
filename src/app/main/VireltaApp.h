#pragma once

#include <QWidget>

class AppContext;
class AppTranslator;
class CompletionActions;
class DesktopNotifier;
class MainWindow;
class Theme;

// The root view the host places in its window: titled "Virelta Pro", showing MainWindow, in the
// light or dark look the settings ask for (or the desktop's, in "system" mode), switched live
// when that setting changes. It also carries out the completion settings (notification, sound,
// folder) for the window's tasks. The interface speaks the language of the "locale" setting and
// follows it live.
class VireltaApp : public QWidget {
    Q_OBJECT
public:
    explicit VireltaApp(AppContext &context, QWidget *parent = nullptr);
    ~VireltaApp() override;

    MainWindow *home() const { return _home; }
    Theme *theme() const { return _theme; }

private:
    void applyTheme();

    AppContext &_context;
    AppTranslator *_translator;
    Theme *_theme;
    DesktopNotifier *_notifier;
    CompletionActions *_completionActions;
    MainWindow *_home;
};
