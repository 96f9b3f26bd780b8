#include "pages/window/MainWindow.h"

#include "core/Diagnostics.h"
#include "core/TaskWatcher.h"
#include "core/platform/NativeFileDialog.h"
#include "main/AppContext.h"
#include "pages/convert/ConvertPage.h"
#include "pages/download/DownloadPage.h"
#include "pages/edit/EditPage.h"
#include "pages/plugins/PluginPage.h"
#include "pages/queue/QueuePage.h"
#include "pages/settings/LogDialog.h"
#include "pages/settings/SettingsPage.h"
#include "pages/window/InstallationDialog.h"
#include "pages/window/MainToolBar.h"
#include "pages/window/QueueActivityLine.h"
#include "pages/window/SidebarBottom.h"
#include "providers/ConvertProvider.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "providers/FileListProvider.h"
#include "providers/PluginProvider.h"
#include "providers/QueueProvider.h"
#include "providers/SettingsProvider.h"
#include "widgets/common/Banner.h"
#include "widgets/common/EnterKeyClicks.h"
#include "widgets/common/FileListWidget.h"
#include "widgets/common/FileDropZone.h"
#include "widgets/common/FocusReturn.h"
#include "widgets/common/Icons.h"
#include "widgets/common/PlainLabel.h"
#include "widgets/common/ToolBarButton.h"
#include "widgets/common/ThemeColors.h"
#include "widgets/common/ThemeMetrics.h"
#include "widgets/common/WheelGuard.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each section's sidebar label, tool-bar title and icon name. The strings are translated later
// through tr in the "MainWindow" context; QT_TRANSLATE_NOOP only marks them for extraction.
struct SectionRow {
    const char *label;
    const char *title;
    const char *icon;
};

// The entries must follow the order of the Section enum, because sidebarLabel, toolBarTitle and
// tintSidebarIcons index this array by section number.
constexpr SectionRow kSections[] = {
    {QT_TRANSLATE_NOOP("MainWindow", "변환"), QT_TRANSLATE_NOOP("MainWindow", "변환"), "sync"},
    {QT_TRANSLATE_NOOP("MainWindow", "편집"), QT_TRANSLATE_NOOP("MainWindow", "편집"), "content_cut"},
    {QT_TRANSLATE_NOOP("MainWindow", "다운로드"), QT_TRANSLATE_NOOP("MainWindow", "다운로드"), "cloud_download"},
    {QT_TRANSLATE_NOOP("MainWindow", "작업 목록"), QT_TRANSLATE_NOOP("MainWindow", "작업 큐"), "format_list_bulleted"},
    {QT_TRANSLATE_NOOP("MainWindow", "플러그인"), QT_TRANSLATE_NOOP("MainWindow", "플러그인"), "inventory_2"},
    {QT_TRANSLATE_NOOP("MainWindow", "설정"), QT_TRANSLATE_NOOP("MainWindow", "설정"), "settings"},
};

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : QWidget(parent), _context(context), _settings(context.provider<SettingsProvider>())
{
    setObjectName(QStringLiteral("mainWindow"));
    // For every widget of the application, dialogs included; they go with the window.
    qApp->installEventFilter(new WheelGuard(this));
    qApp->installEventFilter(new EnterKeyClicks(this));
    // When the context has no file dialog channel, _fileDialog stays null and the pages receive a
    // null pointer.
    if (context.fileDialogChannel)
        _fileDialog = std::make_unique<NativeFileDialog>(*context.fileDialogChannel);

    // Sidebar.
    auto *sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setProperty("surface", QStringLiteral("sidebar"));
    sidebar->setAttribute(Qt::WA_StyledBackground);
    sidebar->setFixedWidth(ThemeMetrics::sidebarWidth);
    auto *appName = new PlainLabel(QStringLiteral("Virelta Pro"), sidebar);
    appName->setObjectName(QStringLiteral("sidebarAppName"));
    appName->setProperty("role", QStringLiteral("title"));
    _sidebar = new QListWidget(sidebar);
    _sidebar->setObjectName(QStringLiteral("sidebarSections"));
    _sidebar->setIconSize(QSize(ThemeMetrics::iconSidebar, ThemeMetrics::iconSidebar));
    _sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _sidebar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The items start without text or icon. _applyTexts sets their labels, and tintSidebarIcons
    // sets their icons.
    for (int i = 0; i < sectionCount; ++i) {
        auto *item = new QListWidgetItem(_sidebar);
        item->setSizeHint(QSize(0, 40));
    }
    // The icons are tinted only after the items exist, because tintSidebarIcons loops over the
    // list's item count.
    tintSidebarIcons();
    _sidebarBottom = new SidebarBottom(sidebar);
    auto *sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(ThemeMetrics::spacingXl, 0, ThemeMetrics::spacingL, 0);
    nameRow->addWidget(appName);
    auto *nameBox = new QWidget(sidebar);
    // The name box is given the tool bar's height, so the sidebar's top band lines up with the
    // tool bar.
    nameBox->setFixedHeight(ThemeMetrics::toolBarHeight);
    nameBox->setLayout(nameRow);
    sidebarLayout->addWidget(nameBox);
    sidebarLayout->addWidget(_sidebar, 1);
    sidebarLayout->addWidget(_sidebarBottom);
    auto *sidebarEdge = new QFrame(this);
    sidebarEdge->setProperty("divider", true);
    sidebarEdge->setFixedWidth(1);

    // Main area.
    _toolBar = new MainToolBar(sectionCount, this);
    // The banner starts with empty texts, which _applyTexts fills in the current language.
    _banner = new Banner(QString(), QString(), this);
    _banner->setObjectName(QStringLiteral("missingToolsBanner"));
    _banner->actionButton()->setProperty("tone", QStringLiteral("danger"));
    _screens = new QStackedWidget(this);
    _screens->setObjectName(QStringLiteral("sectionScreens"));

    // A stand-in per section keeps each screen at its section's index until it is made.
    for (int i = 0; i < sectionCount; ++i)
        _screens->addWidget(new QWidget);
    // The Convert screen is made now, after _toolBar exists, because making it sets the tool bar's
    // buttons and also sets _fileList, which addFiles and openFiles use.
    ensureScreen(convert);
    _sidebarBottom->setQueueActivity(new QueueActivityLine(_context.provider<QueueProvider>()));

    auto *main = new QWidget(this);
    main->setProperty("surface", QStringLiteral("window"));
    main->setAttribute(Qt::WA_StyledBackground);
    // The banner's margins go away with it, so the screen moves up when nothing is missing.
    _bannerBox = new QWidget(main);
    auto *bannerBox = new QVBoxLayout(_bannerBox);
    bannerBox->setContentsMargins(ThemeMetrics::spacingL, ThemeMetrics::spacingM, ThemeMetrics::spacingL, 0);
    _banner->setParent(_bannerBox);
    bannerBox->addWidget(_banner);
    auto *mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(_toolBar);
    auto *toolBarEdge = new QFrame(main);
    toolBarEdge->setProperty("divider", true);
    toolBarEdge->setFixedHeight(1);
    mainLayout->addWidget(toolBarEdge);
    mainLayout->addWidget(_bannerBox);
    mainLayout->addWidget(_screens, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sidebar);
    layout->addWidget(sidebarEdge);
    layout->addWidget(main, 1);

    // Choosing a row switches the section. setCurrentSection changes the row only when it differs,
    // so this signal does not loop back.
    connect(_sidebar, &QListWidget::currentRowChanged, this, &MainWindow::setCurrentSection);
    connect(_banner, &Banner::actionTriggered, this, &MainWindow::openInstallationDialog);
    connect(_sidebarBottom, &SidebarBottom::installRequested, this, &MainWindow::openInstallationDialog);
    connect(&_settings, &SettingsProvider::changed, this, &MainWindow::showAvailability);
    auto *addFilesShortcut = new QShortcut(QKeySequence::Open, this);
    // With WindowShortcut, the Open key sequence triggers addFiles whenever this window is active,
    // whichever widget has focus.
    addFilesShortcut->setContext(Qt::WindowShortcut);
    connect(addFilesShortcut, &QShortcut::activated, this, &MainWindow::addFiles);

    // The labels and the tool-bar title are filled before the first section is shown. At this
    // point the stack's current index is that of its first widget.
    _applyTexts();
    _sidebar->setCurrentRow(convert);
    // This explicit call covers the case where the row was already current and setCurrentRow
    // emitted no signal.
    setCurrentSection(convert);
    // Before the first check, the availability is usually not known yet, and showsBanner then
    // keeps the banner hidden.
    showAvailability();
    setMinimumSize(900, 600);
}

MainWindow::~MainWindow() = default;

int MainWindow::currentSection() const
{
    return _screens->currentIndex();
}

void MainWindow::setCurrentSection(int section)
{
    // Out-of-range values are ignored, including the -1 that currentRowChanged sends when the list
    // has no current row.
    if (section < 0 || section >= sectionCount)
        return;
    if (_sidebar->currentRow() != section)
        _sidebar->setCurrentRow(section);
    ensureScreen(section);
    _screens->setCurrentIndex(section);
    _toolBar->showSection(section, toolBarTitle(section));
}

QString MainWindow::sidebarLabel(int section)
{
    return tr(kSections[section].label);
}

QString MainWindow::toolBarTitle(int section)
{
    return tr(kSections[section].title);
}

bool MainWindow::showsBanner(const std::optional<BinaryAvailability> &availability)
{
    // Examples: nullopt gives false; FFmpeg present and yt-dlp missing gives true; both present
    // gives false, whatever ffprobe's state.
    return availability && (!availability->hasFFmpeg() || !availability->hasYtDlp());
}

void MainWindow::setToolBarButtons(int section, const QList<QWidget *> &buttons)
{
    // The screen is made first, so that its own buttons do not replace these later.
    ensureScreen(section);
    _toolBar->setButtons(section, buttons);
}

QWidget *MainWindow::screen(int section)
{
    ensureScreen(section);
    return _screens->widget(section);
}

void MainWindow::setScreen(int section, QWidget *screen)
{
    // The bit is set first, so a screen passed in from outside is never replaced later by
    // ensureScreen.
    _screenMade.set(section);
    QWidget *old = _screens->widget(section);
    const bool current = _screens->currentIndex() == section;
    // Inserting at the section's index moves the old widget to the next index, and the stack's
    // current index moves with it when it was at or after this position.
    _screens->insertWidget(section, screen);
    if (old) {
        _screens->removeWidget(old);
        old->deleteLater();
    }
    // Removing the current widget makes the stack choose another page, so the section is made
    // current again.
    if (current)
        _screens->setCurrentIndex(section);
}

void MainWindow::ensureScreen(int section)
{
    // Only indexes within 0..sectionCount-1 reach createScreen, so the null that its default
    // branch returns is never installed.
    if (section >= 0 && section < sectionCount && !_screenMade.test(section))
        setScreen(section, createScreen(section));
}

// Each section's screen, made once; a screen also hands the tool bar its buttons.
QWidget *MainWindow::createScreen(int section)
{
    switch (section) {
    case convert: {
        auto *page = new ConvertPage(_context.provider<ConvertProvider>(), _context.provider<FileListProvider>(), _settings,
                                     _fileDialog.get());
        // The pointer is taken again each time the Convert screen is made, so after a language
        // rebuild it refers to the new page's list.
        _fileList = page->fileList();
        // setButtons deletes the row's previous widgets, so the old page's buttons go when the new
        // page's buttons arrive.
        _toolBar->setButtons(convert, page->toolBarButtons());
        return page;
    }

    case edit: {
        auto *page = new EditPage(_context.provider<EditProvider>(), _fileDialog.get());
        _toolBar->setButtons(edit, page->toolBarButtons());
        return page;
    }

    case download: {
        auto *page = new DownloadPage(_context.provider<DownloadProvider>(), _fileDialog.get());
        _toolBar->setButtons(download, page->toolBarButtons());
        return page;
    }

    case queue: {
        auto *page = new QueuePage(_context.provider<QueueProvider>());
        _toolBar->setButtons(queue, page->toolBarButtons());
        return page;
    }

    case plugins: {
        auto *page = new PluginPage(_context.provider<PluginProvider>());
        // The trailing null is a stretch that keeps the refresh button at the left, so setButtons
        // adds no second stretch.
        _toolBar->setButtons(plugins, {page->refreshButton(), nullptr});
        return page;
    }

    // The Settings screen never calls setButtons, so its row keeps the stretch that MainToolBar
    // put there.
    case settings: {
        auto *page = new SettingsPage(_settings, _context.dependencyManager, _fileDialog.get());
        connect(page, &SettingsPage::logsRequested, this, [this] {
            // Each request creates a new log dialog, which is deleted when it closes.
            auto *logs = new LogDialog(_context.logService, this);
            logs->setAttribute(Qt::WA_DeleteOnClose);
            FocusReturn::after(logs);
            logs->open();
        });
        return page;
    }

    default:
        return nullptr;
    }
}

void MainWindow::checkAvailability()
{
    // The watcher is parented to the window and deleted in both outcomes. availabilityChecked is
    // emitted only on success.
    auto *watcher = new TaskWatcher(this);
    connect(watcher, &TaskWatcher::succeeded, this, [this, watcher] {
        watcher->deleteLater();
        emit availabilityChecked();
    });
    connect(watcher, &TaskWatcher::failed, watcher, &QObject::deleteLater);
    watcher->watch(_settings.checkAvailability());
}

void MainWindow::openInstallationDialog()
{
    // The callback runs after the dialog has closed through finish, and it starts a fresh
    // availability check.
    auto *dialog = new InstallationDialog(_context.dependencyManager, [this] { checkAvailability(); }, this);
    dialog->setObjectName(QStringLiteral("installationDialog"));
    // With WA_DeleteOnClose, the dialog is destroyed after the accept call in finish, which is why
    // finish copies the callback first.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FocusReturn::after(dialog);
    dialog->open();
}

void MainWindow::addFiles()
{
    setCurrentSection(convert);
    // setCurrentSection(convert) ensures the Convert screen exists, so _fileList is set before it
    // is used here.
    _fileList->dropZone()->browseFiles();
}

void MainWindow::openFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    setCurrentSection(convert);
    // The paths are filtered by the same rule the drop zone applies to dropped files.
    const QStringList accepted = FileDropZone::acceptedPaths(paths);
    // With three paths of which two are accepted, the message reads "Adding 2 of 3 file(s): a, b".
    Diagnostics::print("MainWindow.openFiles", [&] {
        return QStringLiteral("Adding %1 of %2 file(s): %3")
            .arg(accepted.size())
            .arg(paths.size())
            .arg(accepted.join(QStringLiteral(", ")));
    });
    if (!accepted.isEmpty())
        _fileList->addFiles(accepted);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent also fires on later shows, such as a restore from minimized, and the flag limits
    // the deferred start to the first one.
    if (_firstShowDone)
        return;
    _firstShowDone = true;
    // After the first frame: the look-up and the start-up's tool steps start child programs, which
    // the frame must neither wait for nor share the processor with.
    QTimer::singleShot(0, this, [this] {
        _context.startDeferredSteps();
        checkAvailability();
    });
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The sidebar icon colours are taken from the palette, so they are regenerated whenever the
    // palette or the style changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        tintSidebarIcons();
    if (event->type() == QEvent::LanguageChange)
        _changeLanguage();
}

void MainWindow::_applyTexts()
{
    for (int i = 0; i < sectionCount; ++i)
        _sidebar->item(i)->setText(sidebarLabel(i));
    _sidebar->setAccessibleName(tr("섹션"));
    _banner->setText(tr("필수 도구(FFmpeg, yt-dlp)가 설치되지 않았습니다. 앱 기능이 제한될 수 있습니다."));
    _banner->setActionText(tr("지금 설치 (One-Click)"));
    // currentSection is -1 while the stack is empty, and in that case no title is set.
    if (const int section = currentSection(); section >= 0)
        _toolBar->showSection(section, toolBarTitle(section));
}

void MainWindow::_changeLanguage()
{
    _applyTexts();
    // Every widget hears of a switch more than once (each translator installed or removed tells
    // them); the screens are made again only once per language.
    const QString language = QLocale().name();
    if (language == _language)
        return;
    _language = language;
    // Later, because the switch may come from inside a screen's own handler (the settings' "언어"
    // row); from the event loop no screen's code is running.
    QTimer::singleShot(0, this, &MainWindow::_remakeScreens);
}

// The screens set their texts as they are made and keep what the user chose in their state
// holders: made again, they show the same state in the new language. An old screen goes at once,
// with the tool-bar buttons the new one replaced, so that it never hears of another change.
void MainWindow::_remakeScreens()
{
    // The index is saved first, because each insert and remove below can shift the current index.
    const int current = _screens->currentIndex();
    for (int section = 0; section < sectionCount; ++section) {
        if (!_screenMade.test(section))
            continue;
        QWidget *old = _screens->widget(section);
        // createScreen also replaces the section's tool-bar buttons, and the old screen is deleted
        // at once, so it cannot react to a later change.
        _screens->insertWidget(section, createScreen(section));
        _screens->removeWidget(old);
        delete old;
    }
    // This restores the section that was showing before the rebuild.
    _screens->setCurrentIndex(current);
}

void MainWindow::showAvailability()
{
    const std::optional<BinaryAvailability> &availability = _settings.binaryAvailability();
    _sidebarBottom->setAvailability(availability);
    const bool banner = showsBanner(availability);
    _banner->setVisible(banner);
    // The box is hidden as well, so its margins disappear with the banner.
    _bannerBox->setVisible(banner);
}

void MainWindow::tintSidebarIcons()
{
    // The colours come from the current palette: muted for unselected items and accent for the
    // selected item.
    const ThemeColors &colors = ThemeColors::forPalette(palette());
    for (int i = 0; i < _sidebar->count(); ++i) {
        // The row index is used directly as the kSections index, which relies on the list holding
        // exactly sectionCount items.
        const QString name = QString::fromLatin1(kSections[i].icon);
        QIcon icon;
        icon.addPixmap(Icons::pixmap(name, ThemeMetrics::iconSidebar, colors.muted), QIcon::Normal);
        icon.addPixmap(Icons::pixmap(name, ThemeMetrics::iconSidebar, colors.accent), QIcon::Selected);
        _sidebar->item(i)->setIcon(icon);
    }
}
