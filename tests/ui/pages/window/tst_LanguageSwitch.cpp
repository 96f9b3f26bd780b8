/*
 * Checks that changing the locale setting retranslates the running window in place: sidebar
 * labels, toolbar title, the default QLocale, screens rebuilt with their section and typed input
 * kept, Qt's own button texts, and activity-log entries that are stored in the source language and
 * translated only when shown. Each test gets a fresh TestHome with the plugin registry pointed at
 * a loopback address, and cleanup resets the context before that home. Tests where Qt's own
 * catalogs decide the wording match script ranges instead of exact words.
 */
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "main/AppTranslator.h"
#include "main/VireltaApp.h"
#include "pages/window/MainToolBar.h"
#include "pages/window/MainWindow.h"
#include "widgets/common/FileListWidget.h"
#include "providers/LogListModel.h"
#include "services/LogMessageText.h"
#include "services/LogService.h"
#include "services/SettingsStore.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using TestSupport::await;

// The window switches its language with the "locale" setting, at once and without a restart:
// its own texts, the screens (made again), Qt's own texts and the activity log's stored
// sentences. The few texts read here are translated in every language.
class TestLanguageSwitch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void windowFollowsTheSetting();
    void storedLanguageWinsAtTheNextStart();
    void qtsOwnTextsFollowTheLanguage();
    void logSentencesAreStoredInTheSourceAndShownTranslated();

private:
    std::unique_ptr<TestHome> _home;
    // Built by each test that needs it; cleanup resets it before the home.
    std::unique_ptr<AppContext> _context;
};

namespace {

// Hangul syllables block; one match is enough to show Korean text.
const QRegularExpression kHangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
// Hiragana and Katakana blocks together.
const QRegularExpression kKana(QStringLiteral("[\\x{3040}-\\x{30FF}]"));

QString sidebarText(MainWindow *window, int section)
{
    // Sidebar rows are indexed by section, so a section number is also its row.
    return window->sidebar()->item(section)->text();
}

} // namespace

void TestLanguageSwitch::init()
{
    _home = std::make_unique<TestHome>();
    // A loopback address, so no test reaches a real registry.
    _home->setEnv("VIRELTA_PLUGIN_REGISTRY_URL", QStringLiteral("http://127.0.0.1:9"));
}

void TestLanguageSwitch::cleanup()
{
    _context.reset();
    _home.reset();
}

void TestLanguageSwitch::windowFollowsTheSetting()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    VireltaApp app(*_context);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    MainWindow *window = app.home();
    window->setCurrentSection(MainWindow::settings);
    // Each QPointer becomes null when its screen is destroyed, which is how a rebuild is detected
    // without holding a dangling pointer.
    QPointer<QWidget> settingsScreen = window->screen(MainWindow::settings);
    QPointer<QWidget> convertScreen = window->screen(MainWindow::convert);
    QCOMPARE(sidebarText(window, MainWindow::settings), QStringLiteral("설정"));
    // A sentence a screen shows from its state holder: worded again in the new language.
    window->setCurrentSection(MainWindow::download);
    // Return on the empty URL field yields the validation sentence, which the download screen
    // shows from its state holder.
    QTest::keyClick(window->screen(MainWindow::download)->findChild<QLineEdit *>(QStringLiteral("downloadUrl")), Qt::Key_Return);
    const auto downloadError = [window] {
        return window->screen(MainWindow::download)->findChild<QLabel *>(QStringLiteral("downloadErrorText"))->text();
    };
    // The error arrives after the key event is handled, hence QTRY.
    QTRY_COMPARE(downloadError(), QStringLiteral("URL을 입력하세요"));
    window->setCurrentSection(MainWindow::settings);

    // The await finishes when the setting is stored; the window catches up on later events, hence
    // QTRY on the next check.
    await(_context->settings->setLocale(QStringLiteral("en")));
    QTRY_COMPARE(sidebarText(window, MainWindow::settings), QStringLiteral("Settings"));
    QCOMPARE(sidebarText(window, MainWindow::queue), QStringLiteral("Tasks"));
    QCOMPARE(window->toolBar()->title(), QStringLiteral("Settings"));
    // The process-wide default QLocale follows the setting as well.
    QCOMPARE(QLocale().language(), QLocale::English);
    // The screens that were made are made again, in the new language, and the section stays.
    QTRY_VERIFY(settingsScreen.isNull() && convertScreen.isNull());
    // The rebuilt Settings screen is shown at once, because the current section did not change.
    QVERIFY(window->screen(MainWindow::settings)->isVisible());
    QCOMPARE(window->currentSection(), int(MainWindow::settings));
    // The shared file list lives inside the new Convert screen, so fileList() stays valid across
    // the rebuild.
    QVERIFY(window->fileList() && window->screen(MainWindow::convert)->isAncestorOf(window->fileList()));
    window->setCurrentSection(MainWindow::download);
    QTRY_COMPARE(downloadError(), QStringLiteral("Enter a URL"));
    // An address typed before the switch is still there after it.
    auto *url = window->screen(MainWindow::download)->findChild<QLineEdit *>(QStringLiteral("downloadUrl"));
    // Typed by hand before the switch; after the rebuild it must be found in the new screen.
    url->setText(QStringLiteral("http://127.0.0.1:9/clip.mp4"));
    // Taken after the first switch, because the earlier download screen was already destroyed.
    QPointer<QWidget> downloadScreen = window->screen(MainWindow::download);
    await(_context->settings->setLocale(QStringLiteral("ko")));
    QTRY_VERIFY(downloadScreen.isNull());
    QCOMPARE(window->screen(MainWindow::download)->findChild<QLineEdit *>(QStringLiteral("downloadUrl"))->text(),
             QStringLiteral("http://127.0.0.1:9/clip.mp4"));
    window->setCurrentSection(MainWindow::settings);

    // Moving on to Japanese and back to Korean shows that switching works in every direction, not
    // only away from the start language.
    await(_context->settings->setLocale(QStringLiteral("ja")));
    QTRY_COMPARE(sidebarText(window, MainWindow::settings), QStringLiteral("設定"));
    QCOMPARE(window->toolBar()->title(), QStringLiteral("設定"));

    await(_context->settings->setLocale(QStringLiteral("ko")));
    QTRY_COMPARE(sidebarText(window, MainWindow::settings), QStringLiteral("설정"));
    QCOMPARE(window->toolBar()->title(), QStringLiteral("설정"));
}

void TestLanguageSwitch::storedLanguageWinsAtTheNextStart()
{
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // The choice is stored, then the context is destroyed, so the second start must read it back
    // from the store.
    await(_context->settings->setLocale(QStringLiteral("ja")));
    _context.reset();

    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    QCOMPARE(_context->settings->locale(), QStringLiteral("ja"));
    // No show or wait follows: the texts are compared right after construction.
    VireltaApp app(*_context);
    // Made in Japanese from the start: nothing waits for a change event.
    QCOMPARE(sidebarText(app.home(), MainWindow::convert), QStringLiteral("変換"));
}

void TestLanguageSwitch::qtsOwnTextsFollowTheLanguage()
{
    // An AppTranslator alone, with no context or window, is enough to switch Qt's own texts.
    AppTranslator translator;
    translator.setLanguage(QStringLiteral("ko"));
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    QVERIFY2(buttons.button(QDialogButtonBox::Yes)->text().contains(kHangul),
             qPrintable(buttons.button(QDialogButtonBox::Yes)->text()));
    QVERIFY(buttons.button(QDialogButtonBox::No)->text().contains(kHangul));

    translator.setLanguage(QStringLiteral("ja"));
    // The button retranslates on a posted change event, hence QTRY.
    QTRY_VERIFY2(buttons.button(QDialogButtonBox::Yes)->text().contains(kKana),
                 qPrintable(buttons.button(QDialogButtonBox::Yes)->text()));

    translator.setLanguage(QStringLiteral("en"));
    // & marks a mnemonic in button text; removing it leaves the plain word.
    QTRY_COMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));

    // An unknown code shows the source texts, and Qt's in Korean with them.
    QCOMPARE(translator.setLanguage(QStringLiteral("de")), QStringLiteral("ko"));
    // setLanguage above returned ko, the language actually taken, and Qt's texts follow that
    // fallback.
    QTRY_VERIFY(buttons.button(QDialogButtonBox::Yes)->text().contains(kHangul));
}

void TestLanguageSwitch::logSentencesAreStoredInTheSourceAndShownTranslated()
{
    // A name that looks like a placeholder is taken as it is.
    const QString stored = LogMessageText::stored(LogMessageText::conversionStarted, QStringLiteral("clip %1: 변환 시작.mp4"));
    QCOMPARE(stored, QStringLiteral("변환 시작: clip %1: 변환 시작.mp4"));

    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    // One entry is composed through LogMessageText and one is a plain string; only the first can
    // be translated.
    _context->logService->add(LogLevel::info, LogCategory::ffmpeg, stored);
    _context->logService->add(LogLevel::warning, LogCategory::ffmpeg, QStringLiteral("원본 그대로인 알림"));
    LogListModel model(_context->logService, 100);
    QCOMPARE(model.rowCount(), 2);
    const auto shown = [&model] {
        QStringList messages;
        for (int row = 0; row < model.rowCount(); ++row)
            messages << model.index(row).data(LogListModel::MessageRole).toString();
        // Sorted, because the model's row order is not under test.
        messages.sort();
        return messages;
    };
    const QString notice = QStringLiteral("원본 그대로인 알림");

    AppTranslator translator;
    translator.setLanguage(QStringLiteral("en"));
    QCOMPARE(shown(), (QStringList{QStringLiteral("Conversion started: clip %1: 변환 시작.mp4"), notice}));
    translator.setLanguage(QStringLiteral("ja"));
    QCOMPARE(shown(), (QStringList{QStringLiteral("変換開始: clip %1: 변환 시작.mp4"), notice}));
    translator.setLanguage(QStringLiteral("ko"));
    // In Korean the stored text is shown as it is, since it is already the source.
    QCOMPARE(shown(), (QStringList{stored, notice}));
    // What the store keeps never changed.
    QStringList kept;
    // Read straight from the service, bypassing the model's translation.
    for (const LogEntry &entry : _context->logService->getAllLogs())
        kept << entry.message;
    kept.sort();
    QCOMPARE(kept, (QStringList{stored, notice}));
}

QTEST_MAIN(TestLanguageSwitch)
#include "tst_LanguageSwitch.moc"
