/*
 * Starts the application in a temporary test home and opens its main window to check the Plugins
 * and Settings sections. The first test walks to each section and checks the tool-bar refresh
 * button, the Korean titles and the log screen opened from Settings. The second test hides the
 * system tools and chooses ffmpeg and yt-dlp through the settings screen's file dialog, which is
 * answered through a method channel. The banner has to stay visible until both tools are chosen.
 * Each test builds its own context, and cleanup() drops that context before the test home.
 */
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "core/process/ToolLocator.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "pages/plugins/PluginPage.h"
#include "pages/settings/LogDialog.h"
#include "pages/settings/SettingsPage.h"
#include "pages/window/MainToolBar.h"
#include "pages/window/MainWindow.h"
#include "providers/SettingsProvider.h"
#include "services/SettingsStore.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"
#include "widgets/common/Banner.h"
#include "widgets/common/ToolBarButton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

// The Plugins and Settings sections inside the window: their tool-bar button, the log screen,
// and the banner following the tool paths chosen in the settings.
class TestPluginsAndSettingsInWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sectionsShowTheirScreens();
    void chosenToolPathsHideTheBanner();

private:
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<AppContext> _context;
};

void TestPluginsAndSettingsInWindow::init()
{
    _home = std::make_unique<TestHome>();
    // No registry answers: the plugin screen falls back to the built-in list at once.
    _home->setEnv("VIRELTA_PLUGIN_REGISTRY_URL", QStringLiteral("http://127.0.0.1:9"));
}

void TestPluginsAndSettingsInWindow::cleanup()
{
    // The context goes first, while the test home it was started in still exists.
    _context.reset();
    _home.reset();
}

void TestPluginsAndSettingsInWindow::sectionsShowTheirScreens()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    window.show();
    QVERIFY(qobject_cast<PluginPage *>(window.screen(MainWindow::plugins)));
    auto *settings = qobject_cast<SettingsPage *>(window.screen(MainWindow::settings));
    QVERIFY(settings);

    window.setCurrentSection(MainWindow::plugins);
    auto *refresh = window.toolBar()->buttonRow(MainWindow::plugins)->findChild<ToolBarButton *>(
        QStringLiteral("refreshPluginsButton"));
    QVERIFY(refresh && refresh->isVisible());
    // The title follows the current section and is in Korean, the language the window starts in.
    QCOMPARE(window.toolBar()->title(), QStringLiteral("플러그인"));

    window.setCurrentSection(MainWindow::settings);
    // The log screen opens from a button on the Settings screen and is looked up as a child of the
    // window.
    settings->findChild<QPushButton *>(QStringLiteral("showLogsButton"))->click();
    auto *logs = window.findChild<LogDialog *>(QStringLiteral("logDialog"));
    QVERIFY(logs && logs->isVisible());
    QCOMPARE(logs->windowTitle(), QStringLiteral("로그"));
}

void TestPluginsAndSettingsInWindow::chosenToolPathsHideTheBanner()
{
    // With the system tools hidden, neither ffmpeg nor yt-dlp is found at start, so the banner
    // shows.
    _home->hideSystemTools();
    const QString ffmpeg = _home->path() + QStringLiteral("/own/ffmpeg");
    const QString ytDlp = _home->path() + QStringLiteral("/own/yt-dlp");
    // Each chosen tool is a shell script that exits 0 at once.
    TestSupport::writeFile(ffmpeg, "#!/bin/sh\nexit 0\n", true);
    TestSupport::writeFile(ytDlp, "#!/bin/sh\nexit 0\n", true);
    // The settings screen's file dialog asks through this channel, so its handler picks the file
    // instead of a user.
    MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // With the search directories emptied after startup, a tool can be found only through a chosen
    // path.
    _context->toolLocator->setSystemSearchDirectories(QStringList());
    _context->fileDialogChannel = &channel;
    MainWindow window(*_context);
    // The spy is attached before show() so the first availability check cannot be missed, and the
    // banner is judged only after that check.
    QSignalSpy checked(&window, &MainWindow::availabilityChecked);
    window.show();
    QVERIFY(checked.wait(60000));
    QVERIFY(window.banner()->isVisible());

    window.setCurrentSection(MainWindow::settings);
    QWidget *settings = window.screen(MainWindow::settings);
    const auto choose = [&](const char *button, const QString &path) {
        // The handler answers the next dialog call with a list holding one path, as a dialog does
        // for one chosen file.
        channel.setMethodCallHandler([path](const MethodCall &, const MethodReply &reply) { reply.success(QVariantList{path}); });
        settings->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    };
    choose("ffmpegPathChoose", ffmpeg);
    QTRY_COMPARE(_context->settings->customFFmpegPath(), std::optional(ffmpeg));
    // yt-dlp is still missing.
    QTRY_COMPARE(_context->provider<SettingsProvider>().binaryAvailability()->ffmpeg, std::optional(ffmpeg));
    QVERIFY(window.banner()->isVisible());
    choose("ytDlpPathChoose", ytDlp);
    QTRY_COMPARE(_context->settings->customYtDlpPath(), std::optional(ytDlp));
    // Once both paths are chosen, the banner hides without the window being rebuilt.
    QTRY_VERIFY(!window.banner()->isVisible());
}

QTEST_MAIN(TestPluginsAndSettingsInWindow)
#include "tst_PluginsAndSettingsInWindow.moc"
