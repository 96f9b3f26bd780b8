/*
 * Drives the plugin screen offscreen against the real plugin manager, with a local HTTP server
 * that serves a JSON registry and zip archives whose SHA-256 digests are written into the
 * manifests. init starts the server, points the registry variable at it and serves four plugins,
 * one limited to Windows; each test then calls openPage, which starts the application and waits
 * until every registry entry has a visible card. Tests change the served routes or the registry,
 * before or after opening, to cause updates, cancellations and failures. They then read the card
 * widgets by object name. cleanup destroys the page before the context, and the server and home
 * last.
 */
#include "core/plugin/PluginManager.h"
#include "main/AppContext.h"
#include "main/AppStartup.h"
#include "main/AppTranslator.h"
#include "models/PluginManifest.h"
#include "pages/plugins/PluginCard.h"
#include "pages/plugins/PluginPage.h"
#include "providers/PluginProvider.h"
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"
#include "widgets/common/Spinner.h"
#include "widgets/common/ToolBarButton.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

using TestSupport::await;

// The Plugin screen offscreen over the real plugin manager, with the registry and the archives
// served on 127.0.0.1.
class TestPluginPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchFindsNameAndDescription_data();
    void searchFindsNameAndDescription();
    void categoryFilterKeepsTheCounts();
    void unsupportedPluginCannotBeInstalled();
    void installationShowsItsStepsThenRemove();
    void higherRegistryVersionOffersUpdate();
    void cancelStopsTheInstallation();
    void failureShowsItsReasonAndRetries_data();
    void failureShowsItsReasonAndRetries();
    void refreshClearsAFailedCard();
    void failureFollowsALanguageSwitch();
    void failedUpdateKeepsThePluginAndRetries();
    void failedRemovalCanBeFinished();

private:
    PluginManifest servedPlugin(const QString &id, const QString &name, PluginCategory category,
                                const QString &description, const QString &version = QStringLiteral("1.0.0"));
    void serveRegistry();
    // Starts the application over the served registry and shows the screen until its cards are there.
    void openPage();
    QStringList cardIds() const;
    QPushButton *action(const QString &id) const;
    QLabel *failureMessage(const QString &id) const;
    // Everything in the plugin directory, hidden names too.
    QStringList pluginDirectoryEntries() const;

    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<AppContext> _context;
    std::unique_ptr<PluginPage> _page;
    // The manifests serveRegistry publishes, in order; tests edit an entry and call serveRegistry
    // again for the change to reach the server, and cardIds walks this list for its order.
    QList<PluginManifest> _registry;
    // The archives served, by path, as their digests were taken.
    QHash<QString, QByteArray> _archives;
};

// Order matters here: the server must run before its address goes into the registry variable, and
// before servedPlugin, which calls the server's setFile and url.
void TestPluginPage::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    // The variable has to be in place before openPage starts the application, which is why it is
    // set here and not in openPage.
    _home->setEnv(PluginManager::kRegistryUrlVariable, _server->url(QString()));
    // QtTest reuses one test object for every test function, so entries from the previous test
    // would otherwise remain.
    _registry.clear();
    _registry << servedPlugin(QStringLiteral("whisper"), QStringLiteral("Whisper"), PluginCategory::speechToText,
                              QStringLiteral("Speech recognition that turns audio into subtitles"))
              << servedPlugin(QStringLiteral("demucs"), QStringLiteral("Demucs"), PluginCategory::audioSeparation,
                              QStringLiteral("Separates vocals from the accompaniment"))
              << servedPlugin(QStringLiteral("spleeter"), QStringLiteral("Spleeter"), PluginCategory::audioSeparation,
                              QStringLiteral("Stems in seconds"));
    // Upscaler is built like the others, but it then has its default platform list replaced.
    PluginManifest windowsOnly = servedPlugin(QStringLiteral("upscaler"), QStringLiteral("Upscaler"),
                                              PluginCategory::imageProcessing, QStringLiteral("Sharper images"));
    // Replaces the linux and macos entries servedPlugin added, so on those hosts the card shows
    // the unsupported label and a disabled button.
    windowsOnly.supportedPlatforms = QStringList(QStringLiteral("windows"));
    _registry << windowsOnly;
    serveRegistry();
}

void TestPluginPage::cleanup()
{
    // The page holds a reference to a provider reached through the context, so it goes first; the
    // context goes before the server and home it was started over.
    _page.reset();
    _context.reset();
    _server.reset();
    _home.reset();
}

// Builds a one-entry zip whose script echoes the version, so each version's archive has different
// bytes and a different digest. It serves the zip at /<id>-<version>.zip, for example
// /whisper-1.2.0.zip, and keeps a copy in _archives so a test can put it back after breaking the
// route. It returns a manifest that points at the archive.
PluginManifest TestPluginPage::servedPlugin(const QString &id, const QString &name, PluginCategory category,
                                            const QString &description, const QString &version)
{
    const QByteArray archive = TestArchive::zip({TestArchive::Entry{QStringLiteral("bin/tool"), "#!/bin/sh\necho " + version.toUtf8() + "\n"}});
    const QString path = QStringLiteral("/%1-%2.zip").arg(id, version);
    _server->setFile(path, archive);
    _archives.insert(path, archive);
    PluginManifest manifest;
    manifest.id = id;
    manifest.name = name;
    manifest.version = version;
    manifest.category = category;
    manifest.description = description;
    manifest.executable = QStringLiteral("bin/tool");
    manifest.supportedPlatforms << QStringLiteral("linux") << QStringLiteral("macos");
    manifest.downloadUrl = _server->url(path);
    // The digest covers exactly the bytes served at this moment; serving anything else at the same
    // path later gives the checksum failure tested below.
    manifest.sha256 = QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    manifest.features << QStringLiteral("GPU") << QStringLiteral("offline");
    // 2048 bytes is expected on the card as "2 KB" and 3 × 1024 × 1024 as "3.0 MB".
    manifest.downloadSize = 2048;
    manifest.installedSize = 3 * 1024 * 1024;
    return manifest;
}

// Serializes _registry into {"plugins": [...]} and serves it at /plugins.json; the server keeps
// the bytes from the last call, so every change to _registry needs a new call.
void TestPluginPage::serveRegistry()
{
    nlohmann::ordered_json plugins = nlohmann::ordered_json::array();
    for (const PluginManifest &manifest : std::as_const(_registry))
        plugins.push_back(manifest.toJson());
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["plugins"] = plugins;
    _server->setFile(QStringLiteral("/plugins.json"), QByteArray::fromStdString(document.dump()), "application/json");
}

void TestPluginPage::openPage()
{
    // Startup runs only here and not in init, so a test can change routes or the registry first
    // and the application loads the altered registry.
    _context = await(AppStartup::run(AppStartup::Options::buildOnly()));
    PluginProvider &plugins = _context->provider<PluginProvider>();
    _page = std::make_unique<PluginPage>(plugins);
    // Before the first load only the spinner shows.
    QVERIFY(_page->findChild<Spinner *>(QStringLiteral("pluginsSpinner"))->isVisibleTo(_page.get()));
    _page->resize(900, 700);
    _page->show();
    // Counts the unsupported plugin too, so all four cards must appear, with up to a minute for
    // the registry fetch.
    QTRY_COMPARE_WITH_TIMEOUT(cardIds().size(), _registry.size(), 60000);
    QVERIFY(plugins.isInitialized());
}

// Lists ids in registry order, not in screen order, and leaves out a card that exists but is
// hidden by a filter; tests compare against lists written in that order.
QStringList TestPluginPage::cardIds() const
{
    QStringList ids;
    for (const PluginManifest &manifest : std::as_const(_registry)) {
        if (PluginCard *card = _page->card(manifest.id); card && card->isVisibleTo(_page.get()))
            ids << manifest.id;
    }
    return ids;
}

// Returns null when the page has no card for the id; callers dereference the result without a
// check.
QPushButton *TestPluginPage::action(const QString &id) const
{
    PluginCard *card = _page->card(id);
    return card ? card->findChild<QPushButton *>(QStringLiteral("pluginAction")) : nullptr;
}

// Same lookup as action, for the label that carries a failure reason.
QLabel *TestPluginPage::failureMessage(const QString &id) const
{
    PluginCard *card = _page->card(id);
    return card ? card->findChild<QLabel *>(QStringLiteral("pluginFailureMessage")) : nullptr;
}

// Dereferences the directory value without a check, so it is only called after openPage has
// started the plugin manager.
QStringList TestPluginPage::pluginDirectoryEntries() const
{
    const QString plugins = *_context->pluginManager->pluginDirectory();
    // Hidden names are included so that a leftover whose name starts with a dot still makes the
    // empty-directory checks fail.
    return QDir(plugins).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Rows cover a capitalized name, a word found only in a description, mixed case inside a
// description, and a query that matches no plugin.
void TestPluginPage::searchFindsNameAndDescription_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("name in capitals") << "WHISPER" << QStringList{QStringLiteral("whisper")};
    QTest::newRow("word only in a description") << "subtitles" << QStringList{QStringLiteral("whisper")};
    QTest::newRow("description, mixed case") << "VoCaLs" << QStringList{QStringLiteral("demucs")};
    QTest::newRow("nothing") << "karaoke" << QStringList();
}

void TestPluginPage::searchFindsNameAndDescription()
{
    QFETCH(QString, query);
    QFETCH(QStringList, shown);
    openPage();
    auto *search = _page->findChild<QLineEdit *>(QStringLiteral("pluginSearch"));
    // The placeholder is expected in Korean although this test sets no language.
    QCOMPARE(search->placeholderText(), QStringLiteral("플러그인 검색..."));
    QTest::keyClicks(search, query);
    QCOMPARE(cardIds(), shown);
    // The empty-state widget shows exactly when no card matches.
    QCOMPARE(_page->findChild<QWidget *>(QStringLiteral("pluginsEmpty"))->isVisible(), shown.isEmpty());
    if (shown.isEmpty())
        QCOMPARE(_page->findChild<QLabel *>(QStringLiteral("emptyStateText"))->text(),
                 QStringLiteral("사용 가능한 플러그인이 없습니다"));
    // Clearing the field must bring back every card, including the unsupported one.
    search->clear();
    QCOMPARE(cardIds().size(), _registry.size());
}

// The counts in the category menu come from the whole registry and stay fixed while the list is
// narrowed: one speech, two audio separation, none for video, one image and none for the rest.
void TestPluginPage::categoryFilterKeepsTheCounts()
{
    openPage();
    auto *menu = _page->findChild<QComboBox *>(QStringLiteral("pluginCategories"));
    const auto entries = [menu] {
        QStringList texts;
        for (int i = 0; i < menu->count(); ++i)
            texts << menu->itemText(i);
        return texts;
    };
    const QStringList expected{QStringLiteral("모든 카테고리"), QStringLiteral("음성 인식 (1)"), QStringLiteral("음원 분리 (2)"),
                               QStringLiteral("영상 처리 (0)"), QStringLiteral("이미지 처리 (1)"), QStringLiteral("기타 (0)")};
    QCOMPARE(entries(), expected);

    // Emitting activated stands in for a user pick; index 2 is the audio-separation entry, which
    // holds Demucs and Spleeter.
    emit menu->activated(2);
    QCOMPARE(cardIds(), (QStringList{QStringLiteral("demucs"), QStringLiteral("spleeter")}));
    QCOMPARE(entries(), expected);
    QCOMPARE(menu->currentIndex(), 2);

    // Both filters together.
    QTest::keyClicks(_page->findChild<QLineEdit *>(QStringLiteral("pluginSearch")), QStringLiteral("stems"));
    QCOMPARE(cardIds(), QStringList{QStringLiteral("spleeter")});
    QCOMPARE(entries(), expected);

    _page->findChild<QLineEdit *>(QStringLiteral("pluginSearch"))->clear();
    // Index 0 is the all-categories entry, which leaves the provider with no selected category at
    // all rather than a category value.
    emit menu->activated(0);
    QCOMPARE(cardIds().size(), _registry.size());
    QVERIFY(!_context->provider<PluginProvider>().selectedCategory().has_value());
}

void TestPluginPage::unsupportedPluginCannotBeInstalled()
{
    openPage();
    // Upscaler lists only windows, so on linux and macos hosts its button shows the unsupported
    // label and stays disabled.
    QPushButton *button = action(QStringLiteral("upscaler"));
    QCOMPARE(button->text(), QStringLiteral("미지원"));
    QVERIFY(!button->isEnabled());
    QCOMPARE(action(QStringLiteral("whisper"))->text(), QStringLiteral("설치"));
    QVERIFY(action(QStringLiteral("whisper"))->isEnabled());

    // The card shows what the manifest says.
    PluginCard *card = _page->card(QStringLiteral("whisper"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("pluginVersion"))->text(), QStringLiteral("v1.0.0"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("pluginCategory"))->text(), QStringLiteral("음성 인식"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("pluginDownloadSize"))->text(), QStringLiteral("2 KB"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("pluginInstalledSize"))->text(), QStringLiteral("3.0 MB"));
    QVERIFY(!card->findChild<QWidget *>(QStringLiteral("pluginInstalledMark"))->isVisible());
}

// Installs Whisper through its card and checks the sequence of states shown, then removes it again
// through the same button.
void TestPluginPage::installationShowsItsStepsThenRemove()
{
    openPage();
    PluginCard *card = _page->card(QStringLiteral("whisper"));
    auto *message = card->findChild<QLabel *>(QStringLiteral("pluginProgressMessage"));
    auto *bar = card->findChild<QProgressBar *>(QStringLiteral("pluginProgressBar"));
    QPushButton *button = action(QStringLiteral("whisper"));
    // What the card shows after each notice of the state holder (the page redraws first).
    QStringList seen;
    // Records one entry per change notice, skipping repeats. While the action button is visible it
    // records the button's label; while it is hidden it records the progress message with the
    // bar's value, for example "다운로드 중... 0".
    connect(&_context->provider<PluginProvider>(), &PluginProvider::changed, this, [&] {
        const QString state = button->isVisible() ? button->text() : QStringLiteral("%1 %2").arg(message->text()).arg(bar->value());
        if (seen.isEmpty() || seen.last() != state)
            seen << state;
    });

    button->click();
    // The label can change before the button is shown again, so its visibility is awaited on its
    // own.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("제거"), 60000);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(seen, (QStringList{QStringLiteral("다운로드 중... 0"), QStringLiteral("다운로드 완료 500"),
                                QStringLiteral("압축 해제 중... 500"), QStringLiteral("제거")}));
    QVERIFY(card->findChild<QWidget *>(QStringLiteral("pluginInstalledMark"))->isVisible());

    seen.clear();
    button->click();
    // Removal passes through its own progress state before the button comes back with the install
    // label.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("제거 중... 500")), 60000);
    QTRY_VERIFY(button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("설치"));
    QVERIFY(!_context->pluginManager->isInstalled(QStringLiteral("whisper")));
}

void TestPluginPage::higherRegistryVersionOffersUpdate()
{
    openPage();
    PluginProvider &plugins = _context->provider<PluginProvider>();
    // Installs 1.0.0 through the provider directly, so only the update is driven through the card.
    QVERIFY(await(plugins.installPlugin(QStringLiteral("whisper"))));
    QTRY_COMPARE(action(QStringLiteral("whisper"))->text(), QStringLiteral("제거"));

    // A new 1.2.0 manifest with a new archive at /whisper-1.2.0.zip replaces entry 0; the
    // installed 1.0.0 stays untouched.
    _registry[0] = servedPlugin(QStringLiteral("whisper"), QStringLiteral("Whisper"), PluginCategory::speechToText,
                                _registry[0].description, QStringLiteral("1.2.0"));
    serveRegistry();
    auto *refresh = _page->refreshButton();
    QCOMPARE(refresh->text(), QStringLiteral("새로고침"));
    refresh->click();
    // While the registry is fetched the button waits with an hourglass.
    QVERIFY(!refresh->isEnabled());
    QCOMPARE(refresh->iconName(), QStringLiteral("hourglass_empty"));
    QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 60000);
    QCOMPARE(refresh->iconName(), QStringLiteral("refresh"));

    QPushButton *button = action(QStringLiteral("whisper"));
    // Installed 1.0.0 against 1.2.0 in the registry turns the action into an update.
    QCOMPARE(button->text(), QStringLiteral("업데이트"));
    QCOMPARE(_page->card(QStringLiteral("whisper"))->findChild<QLabel *>(QStringLiteral("pluginVersion"))->text(),
             QStringLiteral("v1.2.0"));
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("제거"), 60000);
    // first() is Whisper because it is the only installed plugin.
    QCOMPARE(_context->pluginManager->installedPlugins().first().manifest.version, QStringLiteral("1.2.0"));
}

void TestPluginPage::cancelStopsTheInstallation()
{
    // The archive comes slowly enough to be stopped on the way, never so slowly that it stalls.
    TestHttpServer::Route slow;
    // 1 MiB in 1 KiB chunks 20 ms apart takes about 1024 × 20 ms, roughly 20 s, leaving time to
    // press cancel partway through.
    slow.body = QByteArray(1024 * 1024, 's');
    slow.chunkSize = 1024;
    slow.chunkDelay = std::chrono::milliseconds(20);
    _server->setRoute(QStringLiteral("/whisper-1.0.0.zip"), slow);
    openPage();
    PluginCard *card = _page->card(QStringLiteral("whisper"));
    QPushButton *button = action(QStringLiteral("whisper"));
    auto *cancel = card->findChild<QPushButton *>(QStringLiteral("pluginCancel"));
    QVERIFY(cancel);
    QVERIFY(!cancel->isVisible());

    button->click();
    // The cancel button shows only once the installation is under way.
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible(), 60000);
    QCOMPARE(cancel->text(), QStringLiteral("취소"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("pluginProgressMessage"))->text(),
             QStringLiteral("다운로드 중..."));
    cancel->click();

    // The card offers the installation again, and nothing of the attempt is on the disk.
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 60000);
    QCOMPARE(button->text(), QStringLiteral("설치"));
    QVERIFY(!cancel->isVisible());
    // A stop the user asked for is not shown as a failure.
    QVERIFY(!card->findChild<QWidget *>(QStringLiteral("pluginFailure"))->isVisible());
    QVERIFY(!_context->pluginManager->isInstalled(QStringLiteral("whisper")));
    QTRY_VERIFY(!_context->pluginManager->isInstalling(QStringLiteral("whisper")));
    // Nothing from the cancelled attempt may remain in the plugin directory, hidden entries
    // included.
    QCOMPARE(pluginDirectoryEntries(), QStringList());
}

// For each fault, the reason text the card must show and whether the server can be repaired for a
// second attempt.
void TestPluginPage::failureShowsItsReasonAndRetries_data()
{
    // How the archive fails; whether the server can then be put right for a second attempt.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("canBeFixed");
    QTest::newRow("not on the server") << "missing" << "서버에 플러그인 파일이 없습니다" << true;
    QTest::newRow("refused checksum") << "checksum" << "내려받은 파일의 체크섬이 맞지 않습니다" << true;
    QTest::newRow("server goes silent") << "silent" << "응답이 없습니다" << true;
    // This one cannot be repaired, since the manifest itself points at a closed port and serving
    // the archive again changes nothing.
    QTest::newRow("no server") << "nowhere" << "사이트에 연결할 수 없습니다" << false;
}

void TestPluginPage::failureShowsItsReasonAndRetries()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, canBeFixed);
    const QString archivePath = QStringLiteral("/whisper-1.0.0.zip");
    const QByteArray goodArchive = _archives.value(archivePath);
    if (fault == QLatin1String("missing")) {
        // Without the route the server has no file at this path.
        _server->removeRoute(archivePath);
    } else if (fault == QLatin1String("checksum")) {
        // Bytes that differ from the served digest, at the same address.
        _server->setFile(archivePath, goodArchive + "tampered");
    } else if (fault == QLatin1String("silent")) {
        TestHttpServer::Route silent;
        silent.hang = true;
        // A hanging route accepts the request and never answers.
        _server->setRoute(archivePath, silent);
    } else {
        // As offline: the address answers nothing at all.
        QTcpServer closed;
        // Listening then closing picks a free local port that afterwards refuses connections; the
        // registry is served again with that address before openPage loads it.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        _registry[0].downloadUrl = QStringLiteral("http://127.0.0.1:%1/whisper.zip").arg(closed.serverPort());
        closed.close();
        serveRegistry();
    }
    openPage();
    // Only the silent server may meet the short limit: a slow start of curl on a loaded machine
    // must not turn the other faults into "no answer".
    if (fault == QLatin1String("silent"))
        _context->pluginManager->setStallTimeout(std::chrono::milliseconds(500));
    PluginCard *card = _page->card(QStringLiteral("whisper"));
    QPushButton *button = action(QStringLiteral("whisper"));
    QLabel *message = failureMessage(QStringLiteral("whisper"));
    QVERIFY(message);
    QVERIFY(!message->isVisible());

    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 60000);
    QCOMPARE(message->text(), reason);
    // The reason must be shown as plain text and carry the error role.
    QCOMPARE(message->textFormat(), Qt::PlainText);
    QCOMPARE(message->property("role").toString(), QStringLiteral("error"));
    // The card has left its progress for good and offers the operation again.
    QTRY_VERIFY(!card->findChild<QWidget *>(QStringLiteral("pluginProgress"))->isVisible());
    QVERIFY(message->isVisible());
    QVERIFY(button->isVisible());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("다시 시도"));
    QVERIFY(!_context->pluginManager->isInstalled(QStringLiteral("whisper")));
    QTRY_VERIFY(!_context->pluginManager->isInstalling(QStringLiteral("whisper")));
    // A failed attempt leaves the plugin directory empty, hidden entries included.
    QCOMPARE(pluginDirectoryEntries(), QStringList());
    if (!canBeFixed)
        return;

    // Serving the good archive also replaces the hanging route of the silent row; the stall limit
    // goes back to 30 s so the retry is not cut off by the 500 ms limit.
    _server->setFile(archivePath, goodArchive);
    _context->pluginManager->setStallTimeout(std::chrono::seconds(30));
    // The retry label's button starts a fresh installation that now succeeds and hides the reason.
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("제거"), 60000);
    QTRY_VERIFY(button->isVisible());
    QVERIFY(!message->isVisible());
    QVERIFY(_context->pluginManager->isInstalled(QStringLiteral("whisper")));
}

// A card that failed before a language switch reads in the new language on the screen made
// again after it, and back.
void TestPluginPage::failureFollowsALanguageSwitch()
{
    _server->removeRoute(QStringLiteral("/whisper-1.0.0.zip"));
    openPage();
    PluginProvider &plugins = _context->provider<PluginProvider>();
    // Fails because the archive route was removed before the page opened.
    QVERIFY(!await(plugins.installPlugin(QStringLiteral("whisper"))));
    QTRY_COMPARE(failureMessage(QStringLiteral("whisper"))->text(), QStringLiteral("서버에 플러그인 파일이 없습니다"));

    // A local translator switches the language for the rest of this test.
    AppTranslator translator;
    translator.setLanguage(QStringLiteral("en"));
    // Replacing the page destroys the old one; the failure kept by the provider must reach the new
    // page in English.
    _page = std::make_unique<PluginPage>(plugins);
    _page->resize(900, 700);
    _page->show();
    QTRY_COMPARE(failureMessage(QStringLiteral("whisper"))->text(), QStringLiteral("Plugin file not found on the server"));
    translator.setLanguage(QStringLiteral("ko"));
    // After switching back, the provider's failure text is expected in Korean again.
    QCOMPARE(plugins.failure(QStringLiteral("whisper")), std::optional<QString>(QStringLiteral("서버에 플러그인 파일이 없습니다")));
}

void TestPluginPage::refreshClearsAFailedCard()
{
    _server->removeRoute(QStringLiteral("/whisper-1.0.0.zip"));
    openPage();
    PluginProvider &plugins = _context->provider<PluginProvider>();
    // Demucs installs normally, while Whisper fails because its route is gone, so the refresh must
    // clear one card and leave the other.
    QVERIFY(await(plugins.installPlugin(QStringLiteral("demucs"))));
    QVERIFY(!await(plugins.installPlugin(QStringLiteral("whisper"))));
    QLabel *message = failureMessage(QStringLiteral("whisper"));
    QTRY_VERIFY(message->isVisible());
    QTRY_COMPARE(action(QStringLiteral("whisper"))->text(), QStringLiteral("다시 시도"));
    QTRY_COMPARE(action(QStringLiteral("demucs"))->text(), QStringLiteral("제거"));
    const QString demucsFolder = *_context->pluginManager->pluginDirectory() + QStringLiteral("/demucs");
    QVERIFY(QFileInfo(demucsFolder).isDir());

    _page->refreshButton()->click();
    // The failed card is idle at once; the installed plugin is left as it was.
    QVERIFY(!message->isVisible());
    QCOMPARE(action(QStringLiteral("whisper"))->text(), QStringLiteral("설치"));
    // After the registry fetch ends, the cleared card must stay idle and Demucs must still be
    // installed on disk.
    QTRY_VERIFY_WITH_TIMEOUT(_page->refreshButton()->isEnabled(), 60000);
    QVERIFY(!message->isVisible());
    QCOMPARE(action(QStringLiteral("whisper"))->text(), QStringLiteral("설치"));
    QCOMPARE(action(QStringLiteral("demucs"))->text(), QStringLiteral("제거"));
    QVERIFY(_context->pluginManager->isInstalled(QStringLiteral("demucs")));
    QVERIFY(QFileInfo(demucsFolder).isDir());
}

void TestPluginPage::failedUpdateKeepsThePluginAndRetries()
{
    openPage();
    PluginProvider &plugins = _context->provider<PluginProvider>();
    QVERIFY(await(plugins.installPlugin(QStringLiteral("whisper"))));
    // servedPlugin publishes the 1.2.0 archive and records it in _archives; removing its route
    // afterwards leaves an update that cannot be downloaded.
    _registry[0] = servedPlugin(QStringLiteral("whisper"), QStringLiteral("Whisper"), PluginCategory::speechToText,
                                _registry[0].description, QStringLiteral("1.2.0"));
    const QString newArchive = QStringLiteral("/whisper-1.2.0.zip");
    _server->removeRoute(newArchive);
    serveRegistry();
    _page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(_page->refreshButton()->isEnabled(), 60000);
    QPushButton *button = action(QStringLiteral("whisper"));
    QCOMPARE(button->text(), QStringLiteral("업데이트"));

    button->click();
    QLabel *message = failureMessage(QStringLiteral("whisper"));
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 60000);
    QCOMPARE(message->text(), QStringLiteral("서버에 플러그인 파일이 없습니다"));
    QTRY_COMPARE(button->text(), QStringLiteral("다시 시도"));
    QVERIFY(button->isVisible());
    // The installed version stays, and the card still says so.
    QVERIFY(_page->card(QStringLiteral("whisper"))->findChild<QWidget *>(QStringLiteral("pluginInstalledMark"))->isVisible());
    // The failed update leaves the 1.0.0 installation in place.
    QCOMPARE(_context->pluginManager->installedPlugins().first().manifest.version, QStringLiteral("1.0.0"));

    // Running it again is the update again, not an installation.
    _server->setFile(newArchive, _archives.value(newArchive));
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("제거"), 60000);
    QVERIFY(!message->isVisible());
    QCOMPARE(_context->pluginManager->installedPlugins().first().manifest.version, QStringLiteral("1.2.0"));
}

void TestPluginPage::failedRemovalCanBeFinished()
{
    openPage();
    PluginProvider &plugins = _context->provider<PluginProvider>();
    QVERIFY(await(plugins.installPlugin(QStringLiteral("whisper"))));
    QPushButton *button = action(QStringLiteral("whisper"));
    QTRY_COMPARE(button->text(), QStringLiteral("제거"));
    // The installed-plugins file cannot be replaced (a folder holds its name), even for root.
    const QString record = *_context->pluginManager->pluginDirectory() + QStringLiteral("/installed.json");
    // A folder with a file inside now holds the record's name, so writing the record fails
    // whatever the permissions.
    QVERIFY(QFile::remove(record));
    QVERIFY(QDir().mkpath(record + QStringLiteral("/blocked")));

    button->click();
    QLabel *message = failureMessage(QStringLiteral("whisper"));
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 60000);
    QCOMPARE(message->text(), QStringLiteral("플러그인 폴더에 쓸 수 없습니다"));
    QTRY_COMPARE(button->text(), QStringLiteral("다시 시도"));
    QVERIFY(!_page->card(QStringLiteral("whisper"))->findChild<QWidget *>(QStringLiteral("pluginProgress"))->isVisible());

    // Running it again finishes the removal, the file included.
    QVERIFY(QDir(record).removeRecursively());
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("설치"), 60000);
    QVERIFY(!message->isVisible());
    QVERIFY(!_context->pluginManager->isInstalled(QStringLiteral("whisper")));
    // The record exists again after the retry and no longer names Whisper.
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("whisper"));
}

// The moc include is needed because the Q_OBJECT test class is declared in this file.
QTEST_MAIN(TestPluginPage)
#include "tst_PluginPage.moc"
