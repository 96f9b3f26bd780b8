/*
 * Exercises the main window offscreen over a context built by AppStartup: sidebar navigation by
 * mouse and keyboard, screens kept across section changes, toolbar buttons per section, Ctrl+O
 * through the native file dialog channel, the rule that decides the missing-tools banner and
 * sidebar install button, the first tool check after the window shows, and live theme switching.
 * Two sweeps walk every screen state, one for accessible names and one for widgets cut off at the
 * least window size. Both sweeps use startWithClip to build a context with downloads on and a clip
 * listed, then visitEveryState to walk sections, Edit panels and Download format tabs and run a
 * check in each. cleanup resets context, site and home in that order.
 */
#include "support/TestHome.h"
#include "integration/download/LoopbackSite.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/platform/MethodChannel.h"
#include "core/platform/NativeFileDialog.h"
#include "core/process/ToolLocator.h"
#include "main/VireltaApp.h"
#include "models/ThemeMode.h"
#include "pages/edit/EditPage.h"
#include "pages/window/MainToolBar.h"
#include "pages/window/MainWindow.h"
#include "pages/window/SidebarBottom.h"
#include "providers/DownloadProvider.h"
#include "providers/EditProvider.h"
#include "providers/FileListModel.h"
#include "providers/FileListProvider.h"
#include "providers/SettingsProvider.h"
#include "services/SettingsStore.h"
#include "widgets/common/Banner.h"
#include "widgets/common/FileListWidget.h"
#include "widgets/common/SegmentedControl.h"
#include "widgets/common/Theme.h"
#include "widgets/common/ThemeColors.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

using TestSupport::await;

// The window frame offscreen: navigation, the tools' status and banner, the theme.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void queueSectionShowsItsOwnTitle();
    void keyboardMovesThroughTheSections();
    void screensKeepTheirPlace();
    void toolBarButtonsFollowTheSection();
    void ctrlOAddsFilesFromAnySection();

    void toolRules_data();
    void toolRules();
    void beforeTheFirstCheckOnlyTheSidebarOffersInstall();
    void firstCheckRunsAfterTheFirstFrame();
    void missingToolsShowTheBanner();

    void themeSwitchesLive();
    void everyFocusableWidgetHasAName();
    void everySectionFitsTheLeastSize_data();
    void everySectionFitsTheLeastSize();

private:
    // A context that downloads from `_site`, with `clip` made and in the Convert list.
    void startWithClip(const QString &clip);
    // Shows every section, then Edit with `clip` open (each panel) and Download with the site's
    // clip's information (each format list, the further options open), calling `visit` in each.
    void visitEveryState(MainWindow &window, const QString &clip, const std::function<void(const QString &)> &visit);

    std::unique_ptr<TestHome> _home;
    // The video site the download state is loaded from (with a home of its own, made before the
    // context and gone after it).
    std::unique_ptr<LoopbackSite> _site;
    // Built by each test; destroyed first in cleanup because it depends on the site and the home.
    std::unique_ptr<AppContext> _context;
};

void TestMainWindow::init()
{
    _home = std::make_unique<TestHome>();
}

void TestMainWindow::cleanup()
{
    _context.reset();
    _site.reset();
    _home.reset();
}

void TestMainWindow::queueSectionShowsItsOwnTitle()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    // Convert is the section current before any change.
    QCOMPARE(window.toolBar()->title(), QStringLiteral("변환"));

    QListWidget *sidebar = window.sidebar();
    QStringList labels;
    for (int i = 0; i < sidebar->count(); ++i)
        labels << sidebar->item(i)->text();
    QCOMPARE(labels, (QStringList{QStringLiteral("변환"), QStringLiteral("편집"), QStringLiteral("다운로드"),
                                  QStringLiteral("작업 목록"), QStringLiteral("플러그인"), QStringLiteral("설정")}));

    // A fixed size keeps the queue row's rectangle on screen, so the click lands on it.
    window.resize(1100, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect queueRow = sidebar->visualItemRect(sidebar->item(MainWindow::queue));
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, queueRow.center());
    QCOMPARE(window.currentSection(), int(MainWindow::queue));
    // The queue's sidebar label and its toolbar title are different strings, and this test checks
    // that the title is its own.
    QCOMPARE(window.toolBar()->title(), QStringLiteral("작업 큐"));
}

void TestMainWindow::keyboardMovesThroughTheSections()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.sidebar()->setFocus();
    // Two Down presses from Convert pass Edit and land on Download, so the rows follow the section
    // order.
    QTest::keyClick(window.sidebar(), Qt::Key_Down);
    QTest::keyClick(window.sidebar(), Qt::Key_Down);
    QCOMPARE(window.currentSection(), int(MainWindow::download));
    QCOMPARE(window.toolBar()->title(), QStringLiteral("다운로드"));
    // The sidebar also takes Tab focus, so a keyboard alone can reach it.
    QVERIFY(window.sidebar()->focusPolicy() & Qt::TabFocus);
}

void TestMainWindow::screensKeepTheirPlace()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    // screen() hands back existing instances; the same pointers after moving away and back show
    // that the screens were kept, not rebuilt.
    QWidget *convert = window.screen(MainWindow::convert);
    QWidget *settings = window.screen(MainWindow::settings);
    QVERIFY(convert && settings);
    window.setCurrentSection(MainWindow::settings);
    window.setCurrentSection(MainWindow::convert);
    QCOMPARE(window.screen(MainWindow::convert), convert);
    QCOMPARE(window.screen(MainWindow::settings), settings);
    // The shared file list lives under the Convert screen.
    QVERIFY(convert->isAncestorOf(window.fileList()));
}

void TestMainWindow::toolBarButtonsFollowTheSection()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    auto *start = new QPushButton(QStringLiteral("a"));
    auto *stop = new QPushButton(QStringLiteral("b"));
    // Registered for Queue only; the nullptr between the buttons is the spacer that the check
    // below relies on.
    window.setToolBarButtons(MainWindow::queue, {start, nullptr, stop});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Convert is current after show, so the Queue buttons are hidden.
    QVERIFY(!start->isVisible());
    window.setCurrentSection(MainWindow::queue);
    QVERIFY(start->isVisible());
    // The spacer pushes the second button to the right end of the row.
    QVERIFY(stop->mapTo(&window, QPoint()).x() - start->mapTo(&window, QPoint()).x() > 200);
}

void TestMainWindow::ctrlOAddsFilesFromAnySection()
{
    QTemporaryDir media;
    const QString clip = media.filePath(QStringLiteral("clip.mp4"));
    TestMedia::make(clip, TestMedia::Clip{.seconds = 0.5});
    // The host's side of the dialog channel: answers as a user choosing one file would.
    MethodChannel channel(QString::fromLatin1(NativeFileDialog::kChannelName));
    QStringList methods;
    channel.setMethodCallHandler([&](const MethodCall &call, const MethodReply &reply) {
        methods << call.method;
        reply.success(QVariantList() << clip);
    });
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // The context uses this channel, so Ctrl+O opens no real dialog.
    _context->fileDialogChannel = &channel;
    MainWindow window(*_context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The shortcut is pressed from Settings, to show it works away from Convert and then switches
    // there.
    window.setCurrentSection(MainWindow::settings);

    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    auto &files = _context->provider<FileListProvider>();
    // Files are added asynchronously after the reply, hence QTRY.
    QTRY_COMPARE(files.files().size(), qsizetype(1));
    // Exactly one call, to pickFiles.
    QCOMPARE(methods, QStringList{QStringLiteral("pickFiles")});
    QCOMPARE(files.files().first().path, clip);
    QCOMPARE(window.currentSection(), int(MainWindow::convert));
}

void TestMainWindow::toolRules_data()
{
    QTest::addColumn<bool>("ffmpeg");
    QTest::addColumn<bool>("ffprobe");
    QTest::addColumn<bool>("ytDlp");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<QString>("ffmpegRow");
    QTest::addColumn<QString>("ytDlpRow");

    const QString found = QStringLiteral("설치됨");
    const QString missing = QStringLiteral("미설치");
    // The banner depends on ffmpeg and yt-dlp only; the second row shows that ffprobe missing on
    // its own raises nothing.
    QTest::newRow("all found") << true << true << true << false << found << found;
    QTest::newRow("ffprobe alone missing") << true << false << true << false << found << found;
    QTest::newRow("ffmpeg missing") << false << true << true << true << missing << found;
    QTest::newRow("yt-dlp missing") << true << true << false << true << found << missing;
    QTest::newRow("nothing") << false << false << false << true << missing << missing;
}

void TestMainWindow::toolRules()
{
    QFETCH(bool, ffmpeg);
    QFETCH(bool, ffprobe);
    QFETCH(bool, ytDlp);
    QFETCH(bool, banner);
    QFETCH(QString, ffmpegRow);
    QFETCH(QString, ytDlpRow);

    const auto path = [](bool present, const char *name) {
        return present ? std::optional<QString>(QStringLiteral("/usr/bin/") + QLatin1String(name)) : std::nullopt;
    };
    // A set optional means the tool was found and nullopt means it is missing; these rows only use
    // whether each one is set.
    const BinaryAvailability availability{path(ffmpeg, "ffmpeg"), path(ffprobe, "ffprobe"), path(ytDlp, "yt-dlp")};
    QCOMPARE(MainWindow::showsBanner(availability), banner);

    SidebarBottom foot;
    foot.setAvailability(availability);
    // Shown, because isVisible can only be true for a widget whose window is shown.
    foot.show();
    QCOMPARE(foot.ffmpegStatus(), ffmpegRow);
    QCOMPARE(foot.ytDlpStatus(), ytDlpRow);
    // The sidebar offers the installation exactly when the banner asks for it.
    QCOMPARE(foot.installButton()->isVisible(), banner);
}

void TestMainWindow::beforeTheFirstCheckOnlyTheSidebarOffersInstall()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    MainWindow window(*_context);
    // Not shown yet: no check has run.
    QVERIFY(!_context->provider<SettingsProvider>().binaryAvailability());
    // With no result yet, both rows read as not installed.
    QCOMPARE(window.sidebarBottom()->ffmpegStatus(), QStringLiteral("미설치"));
    QCOMPARE(window.sidebarBottom()->ytDlpStatus(), QStringLiteral("미설치"));
    // isHidden rather than isVisible, since the window was never shown; it reads the button's own
    // visibility flag.
    QVERIFY(!window.sidebarBottom()->installButton()->isHidden());
    QVERIFY(window.banner()->isHidden());
}

void TestMainWindow::firstCheckRunsAfterTheFirstFrame()
{
    // As the application starts: the start-up's tool steps are left to the window.
    AppStartup::Options options = _home->startupOptions();
    // Plugin manager and downloads stay off; the background steps are the part under test.
    options.initializePluginManager = false;
    options.initializeDownloads = false;
    options.guardedStepsInBackground = true;
    _context = await(AppStartup::run(options));
    MainWindow window(*_context);
    // The spy exists before show, so an emission triggered by showing cannot be missed.
    QSignalSpy checked(&window, &MainWindow::availabilityChecked);
    window.show();
    // The frame is there before any tool was looked up, and before any hardware test encode.
    QVERIFY(!_context->provider<SettingsProvider>().binaryAvailability());
    // No ffmpeg path has been resolved yet either.
    QVERIFY(!_context->ffmpeg->ffmpegPath());
    HardwareEncoderCheck &hardware = _context->ffmpeg->hardwareCheck();
    // Made before the background check can finish, so its single emission is counted.
    QSignalSpy hardwareChecked(&_context->provider<SettingsProvider>(), &SettingsProvider::hardwareFamiliesChanged);
    QVERIFY(!hardware.result());
    // Up to a minute for the lookup that follows the first frame.
    QVERIFY(checked.wait(60000));
    // The ffprobe path can arrive after availabilityChecked, hence QTRY.
    QTRY_VERIFY_WITH_TIMEOUT(_context->ffprobe->ffprobePath().has_value(), 30000);
    QVERIFY(_context->ffmpeg->ffmpegPath());
    // The check runs once, not again on later events.
    QCOMPARE(checked.count(), 1);
    // The hardware check follows ffmpeg's start, in the background, and keeps its result.
    QTRY_VERIFY_WITH_TIMEOUT(hardware.result().has_value(), 30000);
    // One change notice for the one hardware result.
    QCOMPARE(hardwareChecked.count(), 1);
    // The provider publishes the families the check verified.
    QVERIFY(_context->provider<SettingsProvider>().verifiedHardwareFamilies() == hardware.verified());
    // The result is also written to the check's cache file.
    QVERIFY(QFile::exists(HardwareEncoderCheck::cacheFilePath()));
    // This machine has all three tools.
    QCOMPARE(window.sidebarBottom()->ffmpegStatus(), QStringLiteral("설치됨"));
    // With every tool found, both rows read installed and neither the install button nor the
    // banner shows.
    QCOMPARE(window.sidebarBottom()->ytDlpStatus(), QStringLiteral("설치됨"));
    QVERIFY(window.sidebarBottom()->installButton()->isHidden());
    QVERIFY(window.banner()->isHidden());
}

void TestMainWindow::missingToolsShowTheBanner()
{
    // The home hides the system tools, and the start-up's locator also loses its search
    // directories below, so no tool on the machine can be found.
    _home->hideSystemTools();
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    _context->toolLocator->setSystemSearchDirectories(QStringList());
    MainWindow window(*_context);
    QSignalSpy checked(&window, &MainWindow::availabilityChecked);
    window.show();
    // The banner follows the first check, so the test waits for that check.
    QVERIFY(checked.wait(60000));
    QVERIFY(window.banner()->isVisible());
    QCOMPARE(window.banner()->text(),
             QStringLiteral("필수 도구(FFmpeg, yt-dlp)가 설치되지 않았습니다. 앱 기능이 제한될 수 있습니다."));
    QCOMPARE(window.banner()->actionButton()->text(), QStringLiteral("지금 설치 (One-Click)"));
    QVERIFY(window.sidebarBottom()->installButton()->isVisible());
    QCOMPARE(window.sidebarBottom()->ffmpegStatus(), QStringLiteral("미설치"));
}

void TestMainWindow::themeSwitchesLive()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // Light is set before VireltaApp is made, so the app starts in light mode.
    await(_context->settings->setThemeMode(ThemeMode::light));
    VireltaApp app(*_context);
    QCOMPARE(app.windowTitle(), QStringLiteral("Virelta Pro"));
    QVERIFY(app.home());
    app.show();
    // The palette is applied to the whole application and to the window itself.
    QCOMPARE(qApp->palette().color(QPalette::Window), ThemeColors::light().window);
    QCOMPARE(app.home()->palette().color(QPalette::Window), ThemeColors::light().window);

    await(_context->settings->setThemeMode(ThemeMode::dark));
    QVERIFY(app.theme()->isDark());
    QCOMPARE(qApp->palette().color(QPalette::Window), ThemeColors::dark().window);
    // The application palette changes as soon as the await ends; the window's own palette follows
    // on a later event, hence QTRY.
    QTRY_COMPARE(app.home()->palette().color(QPalette::Window), ThemeColors::dark().window);

    await(_context->settings->setThemeMode(ThemeMode::light));
    QVERIFY(!app.theme()->isDark());
    QTRY_COMPARE(app.home()->palette().color(QPalette::Window), ThemeColors::light().window);
}

void TestMainWindow::startWithClip(const QString &clip)
{
    // The site is created before the context is started.
    _site = std::make_unique<LoopbackSite>();
    AppStartup::Options options = AppStartup::Options::buildOnly();
    // Downloads are turned on because visitEveryState fetches the site's video information.
    options.initializeDownloads = true;
    _context = await(AppStartup::run(options));
    TestMedia::make(clip, TestMedia::Clip{.seconds = 0.5});
    FileListProvider &files = _context->provider<FileListProvider>();
    await(files.addFiles({clip}));
    // The await resolves before the clip is probed; a loadingCount of 0 means its details are in.
    QTRY_COMPARE_WITH_TIMEOUT(files.loadingCount(), 0, 60000);
}

void TestMainWindow::visitEveryState(MainWindow &window, const QString &clip, const std::function<void(const QString &)> &visit)
{
    // One round of processEvents lets layout and any retranslation land before each check runs.
    const auto settled = [&](const QString &where) {
        QCoreApplication::processEvents();
        visit(where);
    };
    for (int section = 0; section < MainWindow::sectionCount; ++section) {
        window.setCurrentSection(section);
        // The section's sidebar label names the state in failure reports.
        settled(MainWindow::sidebarLabel(section));
    }

    EditProvider &edit = _context->provider<EditProvider>();
    window.setCurrentSection(MainWindow::edit);
    // openFile resolves first, and the media details arrive later, hence the QTRY that follows.
    QVERIFY(await(edit.openFile(clip)));
    QTRY_VERIFY_WITH_TIMEOUT(edit.currentMedia().has_value(), 60000);
    // A failing QVERIFY here returns only from this helper, which is why callers test
    // currentTestFailed after it.
    auto *editPage = qobject_cast<EditPage *>(window.screen(MainWindow::edit));
    QVERIFY(editPage);
    for (int panel = 0; panel < EditPage::panelCount; ++panel) {
        editPage->setPanelIndex(panel);
        settled(QStringLiteral("edit %1").arg(panel));
    }

    DownloadProvider &downloads = _context->provider<DownloadProvider>();
    window.setCurrentSection(MainWindow::download);
    downloads.setUrl(_site->url(QStringLiteral("/clip.mp4")));
    await(downloads.fetchVideoInfo());
    // The provider's error message, if any, becomes the failure text.
    QVERIFY2(downloads.videoInfo(), qPrintable(downloads.errorMessage().value_or(QString())));
    QWidget *downloadPage = window.screen(MainWindow::download);
    // The further options are opened once, before the tabs are walked.
    QTest::mouseClick(downloadPage->findChild<QAbstractButton *>(QStringLiteral("downloadMoreOptions")), Qt::LeftButton);
    auto *formatTabs = downloadPage->findChild<SegmentedControl *>(QStringLiteral("formatTabs"));
    QVERIFY(formatTabs);
    for (int tab = 0; tab < formatTabs->count(); ++tab) {
        formatTabs->setCurrentIndex(tab);
        settled(QStringLiteral("download %1").arg(tab));
    }
}

// A screen reader can name whatever Tab reaches, in every section, and every painted row of the
// lists shown: on the screens as they open, then on Edit with a file open (each of its panels) and
// on Download with a video's information loaded (each format list, the further options open).
void TestMainWindow::everyFocusableWidgetHasAName()
{
    QTemporaryDir media;
    const QString clip = media.filePath(QStringLiteral("clip.mp4"));
    startWithClip(clip);
    MainWindow window(*_context);
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Problems are collected instead of failing at the first one, so a single run lists them all.
    QStringList nameless;
    visitEveryState(window, clip, [&](const QString &where) {
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            // Only widgets that are visible, enabled and reachable by Tab have to carry a name.
            if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            // Trimmed, so a name made only of whitespace counts as missing.
            const QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : QString();
            if (name.isEmpty())
                nameless << QStringLiteral("%1 %2 (%3)")
                                .arg(where, QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
            auto *list = qobject_cast<QListView *>(widget);
            // Only list views with a model and at least one row are also checked for row names.
            if (!list || !list->model() || list->model()->rowCount() == 0 || !accessible)
                continue;
            // The first accessible child is taken as the first painted row.
            QAccessibleInterface *row = accessible->child(0);
            if (!row || row->text(QAccessible::Name).trimmed().isEmpty())
                nameless << QStringLiteral("%1 row of %2").arg(where, list->objectName());
        }
    });
    // Stops if a check inside visitEveryState failed, since the states after it were never
    // visited.
    if (QTest::currentTestFailed())
        return;

    // The same widget can be nameless in several states; it is reported once.
    nameless.removeDuplicates();
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("\n"))));
    // The file row says what it is, and in what state.
    const QModelIndex row = window.fileList()->model()->index(0, 0);
    // Row 0 is the clip that startWithClip added.
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("clip.mp4"));
    // The description begins with the selection state and a middle dot.
    QVERIFY2(row.data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("선택됨 · ")),
             qPrintable(row.data(Qt::AccessibleDescriptionRole).toString()));
}

namespace {

// The widgets a user reads or presses that the window's edge, or the side of the scrolling view
// they are in (none scrolls sideways), cuts off.
QStringList cutOff(QWidget *window, const QString &where)
{
    // Collects descriptions of offending widgets, each tagged with the state name.
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Only kinds a user reads or presses are checked: buttons, labels, line edits, combo boxes
        // and segmented controls.
        if (!widget->isVisible() || !(qobject_cast<QAbstractButton *>(widget) || qobject_cast<QLabel *>(widget) ||
                                      qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget) ||
                                      qobject_cast<SegmentedControl *>(widget)))
            continue;
        // The room starts as the whole window and is narrowed to the viewport of the nearest
        // scroll area.
        QRect bounds = window->rect();
        for (QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(parent)) {
                bounds &= QRect(area->viewport()->mapTo(window, QPoint()), area->viewport()->size());
                // Only the nearest scroll area counts; outer ones are not intersected.
                break;
            }
        const QRect shown(widget->mapTo(window, QPoint()), widget->size());
        // Only horizontal overflow is checked, since vertical overflow scrolls. Example: a widget
        // 70 wide at x 880 in a 900-wide window spans 880..949 against room 0..899 and is
        // reported.
        if (shown.left() < bounds.left() || shown.right() > bounds.right())
            cut << QStringLiteral("%1: %2 (%3) at %4..%5, room %6..%7")
                       .arg(where, QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                       .arg(shown.left())
                       .arg(shown.right())
                       .arg(bounds.left())
                       .arg(bounds.right());
    }
    return cut;
}

} // namespace

void TestMainWindow::everySectionFitsTheLeastSize_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ko") << QStringLiteral("ko");
    QTest::newRow("en") << QStringLiteral("en");
    QTest::newRow("ja") << QStringLiteral("ja");
}

// At the window's least size, in every language, every section shows its names and buttons whole:
// with a file listed, open in Edit (each panel), and a video's information on Download.
void TestMainWindow::everySectionFitsTheLeastSize()
{
    QFETCH(QString, language);
    QTemporaryDir media;
    // A long file name stresses every place the name is laid out.
    const QString clip = media.filePath(QStringLiteral("Sunset timelapse over the harbour, first take.mp4"));
    startWithClip(clip);
    VireltaApp app(*_context);
    MainWindow &window = *app.home();
    // 900×600 is the least size, and the test lays out at exactly that.
    QCOMPARE(window.minimumSize(), QSize(900, 600));
    app.resize(900, 600);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    // Confirms the window really has that size after being shown.
    QCOMPARE(app.size(), QSize(900, 600));
    // The screens made in Korean first, then switched as a user would: they are made again.
    for (int section = 0; section < MainWindow::sectionCount; ++section)
        window.setCurrentSection(section);
    // Every section was made in Korean just above; this switch rebuilds them, including ko, which
    // rewrites the same value.
    await(_context->settings->setLocale(language));

    QStringList cut;
    // Checks against the app window, whose edge is the one the user sees.
    visitEveryState(window, clip, [&](const QString &where) { cut << cutOff(&app, where); });
    if (QTest::currentTestFailed())
        return;
    cut.removeDuplicates();
    // Lists every cut-off widget, once each, as the failure message.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
