#pragma once

#include "core/process/BinaryAvailability.h"

#include <QList>
#include <QStringList>
#include <QLocale>
#include <QWidget>
#include <bitset>
#include <memory>
#include <optional>

class AppContext;
class Banner;
class FileListWidget;
class MainToolBar;
class NativeFileDialog;
class QListWidget;
class QStackedWidget;
class SettingsProvider;
class SidebarBottom;

// The one window's content: the sidebar with the six sections and the tools' status at its foot;
// the tool bar with the section's title and buttons; the missing-tools banner; the section's
// screen. Only the Convert screen is made with the window (it is the first one shown); every other
// screen is made when its section is first shown or looked up, and from then on lives beside the
// others, so each keeps its state. The tools are looked up once the first frame is on screen, and
// again after the installation dialog closes; the context's deferred start-up steps start then too.
// When the interface's language changes, the window's own texts follow at once and the screens
// that were made are made again in the new language.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    enum Section { convert, edit, download, queue, plugins, settings, sectionCount };

    explicit MainWindow(AppContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    int currentSection() const;
    void setCurrentSection(int section);
    static QString sidebarLabel(int section);
    static QString toolBarTitle(int section);

    // Whether the missing-tools banner is shown for this availability: only once it is known,
    // and only for ffmpeg or yt-dlp (ffprobe alone does not show it).
    static bool showsBanner(const std::optional<BinaryAvailability> &availability);

    // A section's tool-bar buttons, left to right; a null entry is a spacer. They replace the
    // buttons of the section's screen, which is made first if it was not yet.
    void setToolBarButtons(int section, const QList<QWidget *> &buttons);
    // The screen of a section (the page in the stack), made now if it was not yet.
    QWidget *screen(int section);
    void setScreen(int section, QWidget *screen);

    MainToolBar *toolBar() const { return _toolBar; }
    Banner *banner() const { return _banner; }
    SidebarBottom *sidebarBottom() const { return _sidebarBottom; }
    QListWidget *sidebar() const { return _sidebar; }
    FileListWidget *fileList() const { return _fileList; }
    NativeFileDialog *fileDialog() const { return _fileDialog.get(); }

public slots:
    void checkAvailability();
    void openInstallationDialog();
    void addFiles();
    // Files handed in from outside (the command line, a file manager's "Open with", a later
    // launch): the Convert section is shown and those with a media ending join its list, as if
    // they had been dropped on it.
    void openFiles(const QStringList &paths);

signals:
    // After each availability check has been applied.
    void availabilityChecked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *createScreen(int section);
    void ensureScreen(int section);
    void showAvailability();
    void tintSidebarIcons();
    void _applyTexts();
    void _changeLanguage();
    void _remakeScreens();

    AppContext &_context;
    SettingsProvider &_settings;
    std::unique_ptr<NativeFileDialog> _fileDialog;
    QListWidget *_sidebar;
    SidebarBottom *_sidebarBottom;
    MainToolBar *_toolBar;
    Banner *_banner;
    QWidget *_bannerBox;
    QStackedWidget *_screens;
    FileListWidget *_fileList;
    std::bitset<sectionCount> _screenMade;
    bool _firstShowDone = false;
    // The language the screens were made in (the default locale's name).
    QString _language = QLocale().name();
};
