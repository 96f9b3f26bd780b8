/*
 * Tests PluginManager against a local TestHttpServer inside a fresh TestHome for each case:
 * loading the registry and its built-in fall-back list, installing with a checksum, dependency
 * order, archive and executable checks, download failures, cancellation, update, uninstall and the
 * sweep of leftovers. init() builds the home, the server and a manager pointed at the server, and
 * routes the manager's progress and change signals into _progress and _changes, which cases
 * compare with exact expectations. Archives come either from the `zip` tool over real files or
 * from a Python zipfile script that writes names and links `zip` would not. cleanup() destroys all
 * three in reverse order.
 */
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include "core/StagingFolder.h"
#include "core/plugin/PluginException.h"
#include "core/plugin/PluginManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtEndian>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>
#include <memory>

using Json = nlohmann::ordered_json;

namespace {

// One entry of an archive made with Python's zipfile, which writes names as given (also
// climbing and absolute ones) and symbolic links as links.
struct RawEntry {
    // Kept exactly as given, so it may climb with "..", use backslashes or start at "/".
    QString name;
    // The contents of a plain entry; a link entry's data is not written.
    QByteArray data;
    // Set: the entry is a symbolic link to this target.
    std::optional<QString> link;
};

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// real content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Lower-case hexadecimal, as QByteArray::toHex writes it; the upper-case row of digestRefused
// relies on this.
QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

} // namespace

// Each private slot is one Qt Test case; init and cleanup run around every case, so no case sees
// another's home, server, manager or recorded events.
class TestPluginManager : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Each _data slot supplies the rows of the case with the same name, read there with QFETCH.
    void compareVersions_data();
    void compareVersions();

    void registryServed();
    void registryFallsBack_data();
    void registryFallsBack();
    void registryStopsAtABadEntry();
    void registryKeepsWhatItHas();
    void registryLeavesOutBadIds();
    void initializeDoesNotWaitForTheRegistry();

    void installsWithDigest();
    void installsThroughALinkInside();
    void digestRefused_data();
    void digestRefused();
    void dependenciesFirst();
    void dependencyFailureNamesTheDependency();
    void dependencyCycleRefused_data();
    void dependencyCycleRefused();
    void unsafeArchiveRefused_data();
    void unsafeArchiveRefused();
    void archiveDeclaringTooMuchRefused();
    void executableChecked_data();
    void executableChecked();
    void installFailures_data();
    void installFailures();
    void refusedBeforeDownload_data();
    void refusedBeforeDownload();
    void idsNeverReachTheManagersOwnFiles();
    void cancelLeavesNothingStaged_data();
    void cancelLeavesNothingStaged();
    void installNeedsInitialize();
    void alreadyInstalledRunsNothing();
    void updateThenUninstall();
    void failedUpdateKeepsTheInstalledVersion();
    void hasUpdateNeedsTheRegistryEntry();
    void uninstallKeepsFoldersOutsideThePluginDirectory();
    void damagedInstalledFile_data();
    void damagedInstalledFile();
    void sweepRemovesOnlyLeftovers();

private:
    // The manager's progress events as "progress message" texts, its change events counted.
    void watch(PluginManager &manager);
    // Publishes the manifests, in order, as the server's /plugins.json, replacing whatever was
    // served there before.
    void serveRegistry(const QList<PluginManifest> &manifests);
    // An installable manifest whose archive is served at /{id}.zip.
    PluginManifest servedPlugin(const QString &id, const QByteArray &archive, bool withDigest = true);
    // Runs the manager's initialize and then waits until the available plugins have been loaded.
    void initialize(PluginManager &manager);
    // The message of the PluginException the task throws, or "(no failure)" when it completes.
    QString failureOf(QCoro::Task<InstalledPlugin> &&task);
    // Where the manager is expected to keep plugins below the TestHome's data home; cases compare
    // the manager's own answer and its files against this path.
    QString pluginsDirectory() const { return _home->dataHome() + QStringLiteral("/Virelta/plugins"); }
    // Everything in the plugin directory, hidden names too.
    QStringList pluginDirectoryEntries() const
    {
        return QDir(pluginsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Writes an installed-plugins file with a record per identifier, each with a folder holding one file.
    void writeInstalled(const QStringList &ids);

    // A zip made by the real `zip` from files below a fresh folder; `links` maps names to targets.
    QByteArray zipOf(const QMap<QString, QByteArray> &files, const QMap<QString, QString> &links = {});
    // Builds a zip with Python's zipfile from entries written exactly as given.
    QByteArray rawZipOf(const QList<RawEntry> &entries);

    // Created first and destroyed last, so the server and the manager never outlive the home they
    // write into.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<PluginManager> _manager;
    // One "id progress message" text per progress event, in the order the manager sends them.
    QStringList _progress;
    // Counts the manager's changed signals; several cases reset it to count only what follows.
    int _changes = 0;
};

void TestPluginManager::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    _manager = std::make_unique<PluginManager>();
    // An empty path gives the server's root, the base from which the manager fetches plugins.json
    // and default archive addresses.
    _manager->setRegistryBaseUrl(_server->url(QString()));
    _progress.clear();
    _changes = 0;
    // Connected after the manager is made and the counters are cleared, so every event of the case
    // is recorded.
    watch(*_manager);
}

void TestPluginManager::cleanup()
{
    // Reverse of init: the manager goes before the server it talks to, and the home last.
    _manager.reset();
    _server.reset();
    _home.reset();
}

void TestPluginManager::watch(PluginManager &manager)
{
    connect(&manager, &PluginManager::progressed, this, [this](const PluginProgress &p) {
        // QString::arg on a double writes the shortest form, so 0, 0.5 and 1.0 appear as "0",
        // "0.5" and "1" in the expected lists.
        _progress << QStringLiteral("%1 %2 %3").arg(p.pluginId).arg(p.progress).arg(p.message);
    });
    connect(&manager, &PluginManager::changed, this, [this] { ++_changes; });
}

void TestPluginManager::serveRegistry(const QList<PluginManifest> &manifests)
{
    // Each manifest goes through its own toJson; ordered_json keeps the keys in the order they are
    // written.
    Json plugins = Json::array();
    for (const PluginManifest &manifest : manifests)
        plugins.push_back(manifest.toJson());
    Json document = Json::object();
    document["plugins"] = plugins;
    // The document is {"plugins":[...]} served with a JSON content type.
    _server->setFile(QStringLiteral("/plugins.json"), QByteArray::fromStdString(document.dump()), "application/json");
}

// Every served manifest runs bin/tool and supports linux and macos; the archive is served at
// /{id}.zip, and calling this again with the same id serves the new archive there.
PluginManifest TestPluginManager::servedPlugin(const QString &id, const QByteArray &archive, bool withDigest)
{
    PluginManifest manifest;
    manifest.id = id;
    manifest.name = id;
    manifest.executable = QStringLiteral("bin/tool");
    manifest.supportedPlatforms << QStringLiteral("linux") << QStringLiteral("macos");
    manifest.downloadUrl = _server->url(QStringLiteral("/%1.zip").arg(id));
    // Without a digest the manifest's sha256 stays unset, which the no-checksum rows of
    // refusedBeforeDownload need.
    if (withDigest)
        manifest.sha256 = sha256(archive);
    _server->setFile(QStringLiteral("/%1.zip").arg(id), archive);
    return manifest;
}

void TestPluginManager::initialize(PluginManager &manager)
{
    // The spy exists before initialize starts, so a load that finishes during it is still counted.
    QSignalSpy loaded(&manager, &PluginManager::availablePluginsLoaded);
    TestSupport::await(manager.initialize());
    // count() first: the signal may already have fired while initialize was awaited, and wait()
    // would then wait for a second one that never comes.
    QVERIFY(loaded.count() > 0 || loaded.wait(120000));
}

QString TestPluginManager::failureOf(QCoro::Task<InstalledPlugin> &&task)
{
    // Only PluginException is caught; any other exception leaves the case.
    try {
        TestSupport::await(std::move(task));
    } catch (const PluginException &error) {
        return error.message();
    }
    // A distinct text that no expected message equals, so an installation that succeeds fails the
    // comparison.
    return QStringLiteral("(no failure)");
}

QByteArray TestPluginManager::zipOf(const QMap<QString, QByteArray> &files, const QMap<QString, QString> &links)
{
    // A fresh folder for each archive, removed when this function returns.
    QTemporaryDir staging;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        TestSupport::writeFile(staging.filePath(it.key()), it.value());
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        // A link may sit in a folder that holds no file, so its parent is made here.
        QDir().mkpath(QFileInfo(staging.filePath(it.key())).absolutePath());
        // The target is stored as written, so a relative target stays relative inside the archive.
        QFile::link(it.value(), staging.filePath(it.key()));
    }
    // The archive is written next to the staging folder, not inside it, so "." does not pack the
    // archive into itself.
    const QString out = staging.filePath(QStringLiteral("../%1.zip").arg(QFileInfo(staging.path()).fileName()));
    QProcess zip;
    zip.setWorkingDirectory(staging.path());
    // -y keeps links as links.
    zip.start(QStringLiteral("zip"), QStringList{"-q", "-r", "-y", "-X", out, "."});
    // qFatal ends the whole test program: no case can run without its archive.
    if (!zip.waitForFinished() || zip.exitCode() != 0)
        qFatal("zip failed: %s", zip.readAllStandardError().constData());
    // The archive file is read into memory and deleted; only the bytes are served.
    const QByteArray bytes = readFile(out);
    QFile::remove(out);
    return bytes;
}

// Entries travel to the script as a JSON list on standard input; the archive is written to a file
// named on the command line.
QByteArray TestPluginManager::rawZipOf(const QList<RawEntry> &entries)
{
    Json list = Json::array();
    for (const RawEntry &entry : entries) {
        Json item = Json::object();
        item["name"] = entry.name.toStdString();
        item["data"] = entry.data.toStdString();
        if (entry.link)
            item["link"] = entry.link->toStdString();
        list.push_back(item);
    }
    // create_system 3 marks each entry as made on Unix, so the upper 16 bits of external_attr hold
    // its Unix mode: 0o120777 makes a symbolic link whose stored content is the target, 0o100644 a
    // plain file.
    const char *script = R"(
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as archive:
    for entry in json.load(sys.stdin):
        info = zipfile.ZipInfo(entry['name'])
        info.create_system = 3
        if 'link' in entry:
            info.external_attr = 0o120777 << 16
            archive.writestr(info, entry['link'])
        else:
            info.external_attr = 0o100644 << 16
            archive.writestr(info, entry['data'])
)";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("raw.zip"));
    QProcess python;
    python.start(QStringLiteral("python3"), QStringList{"-c", script, out});
    python.write(QByteArray::fromStdString(list.dump()));
    // Closing standard input lets json.load see the end of the list.
    python.closeWriteChannel();
    // qFatal ends the whole test program when python3 is missing or fails.
    if (!python.waitForFinished() || python.exitCode() != 0)
        qFatal("python3 failed: %s", python.readAllStandardError().constData());
    return readFile(out);
}

void TestPluginManager::compareVersions_data()
{
    // Each row is checked both ways round, so result must be -1, 0 or 1 with the opposite sign for
    // the swapped pair.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");
    // "1.2" against "1.2.0": the absent third piece counts as 0, so the two are equal.
    QTest::newRow("missing piece counts as 0") << "1.2" << "1.2.0" << 0;
    // Compared as numbers, 10 is above 9; compared as texts "1.10.0" would sort below "1.9.9".
    QTest::newRow("numbers, not texts") << "1.10.0" << "1.9.9" << 1;
    QTest::newRow("fourth piece ignored") << "1.2.3.9" << "1.2.3.1" << 0;
    // "x" reads as 0, so "1.x.0" equals "1.0.0".
    QTest::newRow("unparsable piece is 0") << "1.x.0" << "1.0.0" << 0;
    QTest::newRow("smaller") << "1.0.0" << "2.0.0" << -1;
    QTest::newRow("patch") << "1.0.1" << "1.0.0" << 1;
    // The empty text has three absent pieces, all 0, so it equals "0.0.0".
    QTest::newRow("empty against zero") << "" << "0.0.0" << 0;
    // The third piece "0-beta" does not parse and counts as 0, so the pre-release equals 2.0.0.
    QTest::newRow("suffix makes a piece unparsable") << "2.0.0-beta" << "2.0.0" << 0;
}

void TestPluginManager::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    // The comparison is a static member, tested without any manager or server.
    QCOMPARE(PluginManager::_compareVersions(a, b), result);
    QCOMPARE(PluginManager::_compareVersions(b, a), -result);
}

// A served registry replaces the list: both entries in served order, one change event, one loaded
// signal and exactly one request.
void TestPluginManager::registryServed()
{
    // a keeps the manifest's default version; only b sets one.
    PluginManifest a;
    a.id = QStringLiteral("a");
    PluginManifest b;
    b.id = QStringLiteral("b");
    b.version = QStringLiteral("3.0.0");
    serveRegistry({a, b});
    QSignalSpy loaded(_manager.get(), &PluginManager::availablePluginsLoaded);

    const QList<PluginManifest> available = TestSupport::await(_manager->refreshAvailablePlugins());
    QCOMPARE(available.size(), 2);
    QCOMPARE(available.at(0).id, QStringLiteral("a"));
    QCOMPARE(available.at(1).version, QStringLiteral("3.0.0"));
    QCOMPARE(_changes, 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(_server->hits(QStringLiteral("/plugins.json")), 1);
}

// Every row makes the registry unusable in a different way; each must end in the built-in list of
// whisper and demucs, with no change event.
void TestPluginManager::registryFallsBack_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("unreachable");
    QTest::newRow("http error") << 500 << QByteArray(R"({"plugins": []})") << false;
    QTest::newRow("not json") << 200 << QByteArray("<html>maintenance</html>") << false;
    QTest::newRow("a list, not an object") << 200 << QByteArray("[]") << false;
    QTest::newRow("plugins not a list") << 200 << QByteArray(R"({"plugins": {"a": {}}})") << false;
    QTest::newRow("an element not an object") << 200 << QByteArray(R"({"plugins": ["a"]})") << false;
    // The body is never sent: the manager is pointed at a port where nothing listens.
    QTest::newRow("nobody listening") << 200 << QByteArray() << true;
}

void TestPluginManager::registryFallsBack()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, unreachable);
    TestHttpServer::Route route;
    route.status = status;
    route.body = body;
    _server->setRoute(QStringLiteral("/plugins.json"), route);
    if (unreachable) {
        // A port that was free a moment ago: connecting is refused.
        TestHttpServer closed;
        closed.start();
        _manager->setRegistryBaseUrl(closed.url(QString()));
    }

    // The fall-back is returned as the result, not thrown.
    const QList<PluginManifest> available = TestSupport::await(_manager->refreshAvailablePlugins());
    QCOMPARE(available.size(), 2);
    QCOMPARE(available.at(0).id, QStringLiteral("whisper"));
    QCOMPARE(available.at(1).id, QStringLiteral("demucs"));
    // Falling back to the built-in list is not counted as a change.
    QCOMPARE(_changes, 0);
}

// An entry of the wrong shape ends the reading: the expected list keeps "first", drops "second"
// and "third", and adds the built-in entries, with no change event.
void TestPluginManager::registryStopsAtABadEntry()
{
    // Registered first and then overwritten by hand-written text, so the bad entry is exactly as
    // written.
    serveRegistry({});
    _server->setFile(QStringLiteral("/plugins.json"), R"({"plugins": [
        {"id": "first"}, {"id": "second", "download_size": "big"}, {"id": "third"}]})");
    const QList<PluginManifest> available = TestSupport::await(_manager->refreshAvailablePlugins());
    QStringList ids;
    for (const PluginManifest &manifest : available)
        ids << manifest.id;
    QCOMPARE(ids, (QStringList{"first", "whisper", "demucs"}));
    QCOMPARE(_changes, 0);
}

// Three refreshes: a served list, a failed fetch, and a list with a newer whisper.
void TestPluginManager::registryKeepsWhatItHas()
{
    PluginManifest a;
    a.id = QStringLiteral("a");
    serveRegistry({a});
    TestSupport::await(_manager->refreshAvailablePlugins());
    // With the route gone, the second fetch fails and the manager falls back.
    _server->removeRoute(QStringLiteral("/plugins.json"));
    TestSupport::await(_manager->refreshAvailablePlugins());
    PluginManifest newer;
    newer.id = QStringLiteral("whisper");
    newer.version = QStringLiteral("9.0.0");
    serveRegistry({newer});
    const QList<PluginManifest> available = TestSupport::await(_manager->refreshAvailablePlugins());

    QStringList listed;
    for (const PluginManifest &manifest : available)
        listed << manifest.id + QLatin1Char(' ') + manifest.version;
    // Never loses an entry; a newer manifest replaces the older in place.
    QCOMPARE(listed, (QStringList{"a 1.0.0", "whisper 9.0.0", "demucs 1.0.0"}));
    // Only the two successful fetches count as changes; the failed one does not.
    QCOMPARE(_changes, 2);
}

// Shows which identifiers the registry keeps: the expected list accepts lower-case letters,
// digits, dash and underscore, not a leading dot or dash, and up to 64 characters.
void TestPluginManager::registryLeavesOutBadIds()
{
    serveRegistry({});
    // Among the refused: names with a dot ("installed.json", "echo.previous"), an upper-case
    // letter, a climb, a leading dot or dash, the empty name and a trailing line break.
    _server->setFile(QStringLiteral("/plugins.json"), R"({"plugins": [
        {"id": "installed.json"}, {"id": "good"}, {"id": "echo.previous"}, {"id": "Upper"}, {"id": "../escape"},
        {"id": ".hidden"}, {"id": ""}, {"id": "-dash"}, {"id": "line\n"}, {"id": "ok-1_2"},
        {"id": "a234567890123456789012345678901234567890123456789012345678901234"},
        {"id": "a2345678901234567890123456789012345678901234567890123456789012345"}]})");
    // The last two ids differ by one character: the first is 64 long ("a", then 2 to 9, then five
    // runs of 1 to 0, then 1 to 4: 1 + 8 + 50 + 4 = ... 64 counting the a and 9 digits), the
    // second 65, and only the first is kept.
    const QList<PluginManifest> available = TestSupport::await(_manager->refreshAvailablePlugins());
    QStringList ids;
    for (const PluginManifest &manifest : available)
        ids << manifest.id;
    // The rest of the registry shows; no fall-back to the built-in list.
    QCOMPARE(ids, (QStringList{"good", "ok-1_2", "a234567890123456789012345678901234567890123456789012345678901234"}));
    // Something valid remained, so the list counts as a change and no fall-back happens.
    QCOMPARE(_changes, 1);
}

void TestPluginManager::initializeDoesNotWaitForTheRegistry()
{
    // The registry route never answers.
    TestHttpServer::Route hang;
    hang.hang = true;
    _server->setRoute(QStringLiteral("/plugins.json"), hang);
    // A one-second stall limit, so the hanging fetch gives up within the case's wait.
    _manager->setStallTimeout(std::chrono::seconds(1));
    QSignalSpy loaded(_manager.get(), &PluginManager::availablePluginsLoaded);

    // initialize returns while the fetch still hangs.
    TestSupport::await(_manager->initialize());
    // The plugin directory is already set and made on disk before any registry answer.
    QCOMPARE(_manager->pluginDirectory().value_or(QString()), pluginsDirectory());
    QVERIFY(QFileInfo(pluginsDirectory()).isDir());
    QCOMPARE(loaded.count(), 0);
    // Nothing is listed yet: neither the registry nor the fall-back has been applied.
    QVERIFY(_manager->availablePlugins().isEmpty());

    // The stalled fetch ends by itself and falls back to the built-in list.
    QVERIFY(loaded.wait(120000));
    // The two built-in entries arrive after the stall, still with no change event.
    QCOMPARE(_manager->availablePlugins().size(), 2);
    QCOMPARE(_changes, 0);
}

void TestPluginManager::installsWithDigest()
{
    // A script that prints Korean text, plus a 4096-byte data file, so both text and binary
    // contents go through.
    const QByteArray archive =
        zipOf({{"bin/tool", "#!/bin/sh\necho 안녕\n"}, {"share/model.bin", QByteArray(4096, 'm')}});
    serveRegistry({servedPlugin(QStringLiteral("tool"), archive)});
    initialize(*_manager);

    // Awaits the whole installation: download, check, unpacking, record.
    const InstalledPlugin record = TestSupport::await(_manager->install(QStringLiteral("tool")));
    const QString installDirectory = pluginsDirectory() + QStringLiteral("/tool");
    QCOMPARE(record.installPath, installDirectory);
    QCOMPARE(toString(record.status), toString(PluginStatus::installed));
    // A fresh installation has no last-use time.
    QVERIFY(!record.lastUsedAt);
    QVERIFY(_manager->isInstalled(QStringLiteral("tool")));
    // The exact progress sequence: download starts at 0, finishes at 0.5, unpacking starts at 0.5,
    // installation ends at 1.
    QCOMPARE(_progress, (QStringList{"tool 0 다운로드 중...", "tool 0.5 다운로드 완료", "tool 0.5 압축 해제 중...",
                                     "tool 1 설치 완료"}));
    // One change when the registry loads during initialize, one when the installation ends.
    QCOMPARE(_changes, 2); // the registry, then the installation

    // The archive is gone, the program runs.
    QVERIFY(!QFile::exists(installDirectory + QStringLiteral("/download.zip")));
    QProcess tool;
    // Started directly, so the installed bin/tool must be executable.
    tool.start(installDirectory + QStringLiteral("/bin/tool"), QStringList());
    QVERIFY(tool.waitForFinished());
    QCOMPARE(QString::fromUtf8(tool.readAllStandardOutput()), QStringLiteral("안녕\n"));

    // Written compactly, and read back by the next start.
    const QByteArray written = readFile(pluginsDirectory() + QStringLiteral("/installed.json"));
    // No line break anywhere in the records file.
    QVERIFY(!written.contains('\n'));
    // The first record's manifest keeps the plugin's id.
    QVERIFY(Json::parse(written.toStdString())["plugins"][0]["manifest"]["id"] == Json("tool"));
    // A second manager over the same home stands for the next start of the program.
    PluginManager again;
    again.setRegistryBaseUrl(_server->url(QString()));
    initialize(again);
    const QList<InstalledPlugin> reloaded = again.installedPlugins();
    QCOMPARE(reloaded.size(), 1);
    // The install time survives writing and reading back unchanged.
    QCOMPARE(reloaded.at(0).installedAt, record.installedAt);
    // Compared as optionals, so an unset digest on either side fails.
    QVERIFY(reloaded.at(0).manifest.sha256 == record.manifest.sha256);
}

void TestPluginManager::installsThroughALinkInside()
{
    // "run" is a link to a file of the plugin's own: allowed, and made executable through it.
    const QByteArray archive = zipOf({{"libexec/real", "#!/bin/sh\necho real\n"}}, {{"run", "libexec/real"}});
    // The archive is made with `zip -y`, so "run" arrives as a link to libexec/real.
    PluginManifest manifest = servedPlugin(QStringLiteral("linked"), archive);
    manifest.executable = QStringLiteral("run");
    manifest.downloadUrl.reset(); // the default archive address: {base}/{id}/{platform}/{id}.zip
    // Only this address serves the archive the manifest is installed from, since the manifest has
    // no download address of its own.
    _server->setFile(QStringLiteral("/linked/%1/linked.zip").arg(PluginManifest::currentPlatform()), archive);
    serveRegistry({manifest});
    initialize(*_manager);

    const InstalledPlugin record = TestSupport::await(_manager->install(QStringLiteral("linked")));
    // The link stays a link in the installed folder.
    QVERIFY(QFileInfo(record.installPath + QStringLiteral("/run")).isSymLink());
    // Making "run" executable went through the link to the real file.
    QVERIFY(QFileInfo(record.installPath + QStringLiteral("/libexec/real")).isExecutable());
}

// Four ways the declared digest differs from the archive's; each must refuse the installation.
void TestPluginManager::digestRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("wrong") << "wrong";
    QTest::newRow("upper-case") << "upper";
    QTest::newRow("empty") << "empty";
    QTest::newRow("shortened") << "short";
}

void TestPluginManager::digestRefused()
{
    QFETCH(QString, kind);
    const QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}});
    PluginManifest manifest = servedPlugin(QStringLiteral("tool"), archive);
    // The real digest of the served archive, lower-case hexadecimal.
    const QString actual = *manifest.sha256;
    // All 64 characters "0"; the same digest in upper case, so the comparison is case-sensitive;
    // an empty text; or the first 16 characters only.
    const QString expected = kind == QLatin1String("wrong")   ? QString(64, QLatin1Char('0'))
                             : kind == QLatin1String("upper") ? actual.toUpper()
                             : kind == QLatin1String("empty") ? QString()
                                                              : actual.left(16);
    manifest.sha256 = expected;
    serveRegistry({manifest});
    initialize(*_manager);

    QString sentence;
    try {
        TestSupport::await(_manager->install(QStringLiteral("tool")));
        QFAIL("installed against the digest");
    } catch (const PluginException &error) {
        // The message names both digests, declared first and computed second.
        QCOMPARE(error.message(), QStringLiteral("Security: Checksum mismatch. Expected: %1, Got: %2").arg(expected, actual));
        // The reason is the separate sentence meant for the plugin's card.
        sentence = error.reason();
    }
    QCOMPARE(sentence, QStringLiteral("내려받은 파일의 체크섬이 맞지 않습니다"));
    // No folder is left for the refused plugin.
    QVERIFY(!QFileInfo::exists(pluginsDirectory() + QStringLiteral("/tool")));
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    // Progress stops after the download: the digest is checked before unpacking begins.
    QCOMPARE(_progress, (QStringList{"tool 0 다운로드 중...", "tool 0.5 다운로드 완료"}));
}

void TestPluginManager::dependencyFailureNamesTheDependency()
{
    // Both plugins share one archive; only their served addresses differ.
    const QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}});
    PluginManifest base = servedPlugin(QStringLiteral("base"), archive);
    base.name = QStringLiteral("Base Models");
    PluginManifest app = servedPlugin(QStringLiteral("app"), archive);
    app.dependencies << QStringLiteral("base");
    // base's archive is taken off the server, so its download ends in a 404.
    _server->removeRoute(QStringLiteral("/base.zip"));
    serveRegistry({app, base});
    initialize(*_manager);

    try {
        TestSupport::await(_manager->install(QStringLiteral("app")));
        QFAIL("installed without its dependency");
    } catch (const PluginException &error) {
        // The log keeps curl's words; the card says which plugin could not be had, and why.
        QVERIFY2(error.message().startsWith(QStringLiteral("Download failed: ")), qPrintable(error.message()));
        // The reason names the dependency by its display name, not its id, followed by the 404
        // sentence.
        QCOMPARE(error.reason(), QStringLiteral("필요한 플러그인 Base Models: 서버에 플러그인 파일이 없습니다"));
    }
    QVERIFY(!_manager->isInstalled(QStringLiteral("app")));
    // app's own archive is never requested: the dependency's failure stops the installation before
    // it.
    QCOMPARE(_server->hits(QStringLiteral("/app.zip")), 0);
    // Not even a records file is written.
    QCOMPARE(pluginDirectoryEntries(), QStringList());
}

void TestPluginManager::dependenciesFirst()
{
    const QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}});
    PluginManifest base = servedPlugin(QStringLiteral("base"), archive);
    // base is needed twice: by codec and directly by app.
    PluginManifest codec = servedPlugin(QStringLiteral("codec"), archive);
    codec.dependencies << QStringLiteral("base");
    PluginManifest app = servedPlugin(QStringLiteral("app"), archive);
    app.dependencies << QStringLiteral("codec") << QStringLiteral("base");
    serveRegistry({app, codec, base});
    initialize(*_manager);

    // One call installs the whole tree.
    TestSupport::await(_manager->install(QStringLiteral("app")));
    QStringList order;
    for (const InstalledPlugin &record : _manager->installedPlugins())
        order << record.manifest.id;
    // The installed list follows installation order: base before codec, codec before app.
    QCOMPARE(order, (QStringList{"base", "codec", "app"}));
    // The first progress event is base's download, so nothing of app ran before its dependencies.
    QCOMPARE(_progress.first(), QStringLiteral("base 0 다운로드 중..."));
    QCOMPARE(_progress.last(), QStringLiteral("app 1 설치 완료"));
    // base is downloaded once, although two plugins need it.
    QCOMPARE(_server->hits(QStringLiteral("/base.zip")), 1);
}

void TestPluginManager::dependencyCycleRefused_data()
{
    // Each edge "from>to" makes from depend on to.
    QTest::addColumn<QStringList>("edges"); // "from>to"
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("message");
    QTest::newRow("two plugins") << QStringList{"a>b", "b>a"} << "a" << "Plugin dependency cycle: a -> b -> a";
    QTest::newRow("itself") << QStringList{"a>a"} << "a" << "Plugin dependency cycle: a -> a";
    // x is outside the cycle, so the reported path begins where the cycle does, at a.
    QTest::newRow("below the requested plugin")
        << QStringList{"x>a", "a>b", "b>c", "c>a"} << "x" << "Plugin dependency cycle: a -> b -> c -> a";
}

void TestPluginManager::dependencyCycleRefused()
{
    QFETCH(QStringList, edges);
    QFETCH(QString, start);
    QFETCH(QString, message);
    const QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}});
    // A QMap keeps ids sorted; each id gets its served manifest the first time it appears in any
    // edge.
    QMap<QString, PluginManifest> manifests;
    for (const QString &edge : edges) {
        const QString from = edge.section(QLatin1Char('>'), 0, 0);
        const QString to = edge.section(QLatin1Char('>'), 1, 1);
        if (!manifests.contains(from))
            manifests.insert(from, servedPlugin(from, archive));
        if (!manifests.contains(to))
            manifests.insert(to, servedPlugin(to, archive));
        // Dependencies are appended in the order the edges are listed.
        manifests[from].dependencies << to;
    }
    serveRegistry(manifests.values());
    initialize(*_manager);

    // The cycle is found before anything happens: no record, no progress, no request for any
    // archive.
    QCOMPARE(failureOf(_manager->install(start)), message);
    QVERIFY(_manager->installedPlugins().isEmpty());
    QVERIFY(_progress.isEmpty());
    for (const QString &id : manifests.keys())
        QCOMPARE(_server->hits(QStringLiteral("/%1.zip").arg(id)), 0);
}

void TestPluginManager::unsafeArchiveRefused_data()
{
    // The archive's entries, each written exactly as given.
    QTest::addColumn<QList<RawEntry>>("entries");
    QTest::addColumn<QString>("message");
    // Checked only when not empty: the place the entry would reach outside the install folder,
    // relative to the home.
    QTest::addColumn<QString>("mustNotExist"); // relative to the home folder

    // A valid executable, so each row fails on its one bad entry and nothing else.
    const RawEntry tool{QStringLiteral("bin/tool"), "#!/bin/sh\n", std::nullopt};
    const QString entryOutside = QStringLiteral("Security: Archive entry outside install directory: ");
    const QString linkOutside = QStringLiteral("Security: Archive link points outside install directory: ");
    // With the install folder at data/Virelta/plugins/tool below the home, "../../evil.txt" would
    // reach data/Virelta/evil.txt.
    QTest::newRow("climbing entry")
        << QList<RawEntry>{tool, {"../../evil.txt", "x", std::nullopt}} << entryOutside + "../../evil.txt"
        << "data/Virelta/evil.txt";
    // A climb hidden inside a path: bin, back to tool, back to plugins, landing at
    // data/Virelta/plugins/escape.txt.
    QTest::newRow("climbing inside a path")
        << QList<RawEntry>{tool, {"bin/../../escape.txt", "x", std::nullopt}} << entryOutside + "bin/../../escape.txt"
        << "data/Virelta/plugins/escape.txt";
    // Backslashes are refused the same way, and the place they would reach must not exist either.
    QTest::newRow("climbing with backslashes")
        << QList<RawEntry>{tool, {"..\\..\\evil.txt", "x", std::nullopt}} << entryOutside + "..\\..\\evil.txt"
        << "data/Virelta/evil.txt";
    // An absolute entry; the case checks its path directly, so no home-relative path is given.
    QTest::newRow("absolute entry") << QList<RawEntry>{tool, {"/tmp/virelta-planted.txt", "x", std::nullopt}}
                                    << entryOutside + "/tmp/virelta-planted.txt" << "";
    // Three levels up from the install folder.
    QTest::newRow("link climbing out")
        << QList<RawEntry>{tool, {"lib", "", QStringLiteral("../../..")}} << linkOutside + "lib" << "";
    QTest::newRow("absolute link") << QList<RawEntry>{tool, {"etc", "", QStringLiteral("/etc")}} << linkOutside + "etc"
                                   << "";
    // The sibling folder tool-data exists, made by the case; its path starts with the install
    // folder's path, so a plain prefix check would take it for inside.
    QTest::newRow("link to a sibling whose name starts with the id")
        << QList<RawEntry>{tool, {"shared", "", QStringLiteral("../tool-data")}} << linkOutside + "shared" << "";
    // The link is first and the file written through it second; the refusal names the link, and
    // the file must not appear two levels up.
    QTest::newRow("write through a link")
        << QList<RawEntry>{tool, {"out", "", QStringLiteral("../..")}, {"out/planted.txt", "x", std::nullopt}}
        << linkOutside + "out" << "data/Virelta/planted.txt";
}

void TestPluginManager::unsafeArchiveRefused()
{
    QFETCH(QList<RawEntry>, entries);
    QFETCH(QString, message);
    QFETCH(QString, mustNotExist);
    // Made so the sibling-link row points at a real folder.
    QDir().mkpath(pluginsDirectory() + QStringLiteral("/tool-data"));
    serveRegistry({servedPlugin(QStringLiteral("tool"), rawZipOf(entries))});
    initialize(*_manager);

    // Compares the whole message, so each row's refusal names its own entry.
    QCOMPARE(failureOf(_manager->install(QStringLiteral("tool"))), message);
    // Refused archives leave nothing behind, not even the links.
    QVERIFY(!QFileInfo::exists(pluginsDirectory() + QStringLiteral("/tool")));
    // Checked in every row, not only the absolute one.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/virelta-planted.txt")));
    if (!mustNotExist.isEmpty())
        QVERIFY(!QFileInfo::exists(_home->path() + QLatin1Char('/') + mustNotExist));
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    // The last event is the start of unpacking: the entries are refused while extracting, after a
    // download that passed its checksum.
    QCOMPARE(_progress.last(), QStringLiteral("tool 0.5 압축 해제 중..."));
}

void TestPluginManager::archiveDeclaringTooMuchRefused()
{
    // Small entries, four of which the central directory says are 2.5 GiB: 10 GiB declared in all.
    QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}, {"a.bin", "a"}, {"b.bin", "b"}, {"c.bin", "c"}});
    // The zip central directory header signature; the uncompressed size sits 24 bytes into each
    // such header.
    const QByteArray centralHeader("PK\x01\x02", 4);
    qsizetype at = archive.indexOf(centralHeader);
    // Patches the first four headers in the order they appear; any further header keeps its real
    // size.
    for (int patched = 0; patched < 4; ++patched, at = archive.indexOf(centralHeader, at + 4)) {
        QVERIFY(at >= 0);
        // 2684354560 is 2.5 × 1073741824; four of them make 10737418240 bytes, 10 GiB.
        qToLittleEndian<quint32>(2684354560U, archive.data() + at + 24);
    }
    // The digest is taken of the patched archive, so the checksum passes and the size check is
    // what refuses it.
    serveRegistry({servedPlugin(QStringLiteral("tool"), archive)});
    initialize(*_manager);

    // 10 GiB declared, plus the few bytes of the one entry left as it was.
    const QString message = failureOf(_manager->install(QStringLiteral("tool")));
    // The limit in the message is 4294967296 bytes, 4 GiB; the captured number is the declared
    // total.
    const QRegularExpression refusal(QStringLiteral("^Security: Archive unpacks to too much: (\\d+) bytes \\(at most 4294967296\\)$"));
    const QRegularExpressionMatch match = refusal.match(message);
    QVERIFY2(match.hasMatch(), qPrintable(message));
    // At least 10 GiB: the four patched sizes plus whatever the untouched entries declare.
    QVERIFY(match.captured(1).toULongLong() >= 10ULL * 1024 * 1024 * 1024);
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    // Nothing was unpacked and no folder is left, neither the plugin's nor a staging one.
    QCOMPARE(QDir(pluginsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

void TestPluginManager::executableChecked_data()
{
    // An empty message marks the row that must install.
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("message");
    const QString outside = QStringLiteral("Security: Executable path outside install directory");
    QTest::newRow("climbs out") << "../../../bin/sh" << outside;
    // The sibling tool-evil starts with the id, so a plain prefix check would accept it.
    QTest::newRow("sibling whose name starts with the id") << "../tool-evil/run" << outside;
    QTest::newRow("absolute") << "/bin/sh" << outside;
    // An empty executable is reported as not found with nothing after the colon.
    QTest::newRow("empty") << "" << "Executable not found: ";
    QTest::newRow("missing") << "bin/nope" << "Executable not found: bin/nope";
    // A folder is not an executable.
    QTest::newRow("a folder") << "bin" << "Executable not found: bin";
    // Climbs out of bin and back in: it stays inside the install folder, so the installation
    // succeeds.
    QTest::newRow("climbs and comes back") << "bin/../bin/tool" << "";
}

void TestPluginManager::executableChecked()
{
    QFETCH(QString, executable);
    QFETCH(QString, message);
    // A script outside the plugin's folder, written without the executable bit.
    TestSupport::writeFile(pluginsDirectory() + QStringLiteral("/tool-evil/run"), "#!/bin/sh\n");
    PluginManifest manifest = servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\n"}}));
    manifest.executable = executable;
    serveRegistry({manifest});
    initialize(*_manager);

    if (message.isEmpty()) {
        TestSupport::await(_manager->install(QStringLiteral("tool")));
        QVERIFY(_manager->isInstalled(QStringLiteral("tool")));
        return;
    }
    QCOMPARE(failureOf(_manager->install(QStringLiteral("tool"))), message);
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    // The failed installation's folder is gone; nothing else was touched.
    QCOMPARE(QDir(pluginsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"tool-evil"});
    // The refused path was never made executable.
    QVERIFY(!QFileInfo(pluginsDirectory() + QStringLiteral("/tool-evil/run")).isExecutable());
}

void TestPluginManager::installFailures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // -1 in every row except "cut short", whose 100000-byte body stops after 100 bytes.
    QTest::addColumn<int>("truncateAt");
    // The server accepts the request and never answers it.
    QTest::addColumn<bool>("hang");
    QTest::addColumn<QString>("messageStart");
    // How many progress events the case records: 1 is the download start alone, 3 reaches the
    // start of unpacking.
    QTest::addColumn<int>("progressSteps");
    // How the body is sent: "" as it is, "trickle" a byte at a time, "endless" over and over
    // without a length, "nowhere" from a port nobody listens on; and the manifest's
    // "download_size" (0: none).
    QTest::addColumn<QString>("sending");
    QTest::addColumn<qint64>("declaredSize");
    // The sentence a card shows.
    QTest::addColumn<QString>("reason");
    // A 404 from the server.
    QTest::newRow("http error") << 404 << QByteArray("gone") << -1 << false
                                << "Download failed: curl: (22) The requested URL returned error: 404" << 1 << ""
                                << 0LL << "서버에 플러그인 파일이 없습니다";
    QTest::newRow("server error") << 503 << QByteArray("busy") << -1 << false
                                  << "Download failed: curl: (22) The requested URL returned error: 503" << 1 << ""
                                  << 0LL << "서버가 요청을 거절했습니다 (HTTP 503)";
    // Only "curl: (" is checked, since the exact code for a cut-off body may vary.
    QTest::newRow("cut short") << 200 << QByteArray(100000, 'z') << 100 << false << "Download failed: curl: (" << 1
                               << "" << 0LL << "다운로드가 중간에 끊겼습니다";
    // Nothing listens at the manifest's address.
    QTest::newRow("no server") << 200 << QByteArray("z") << -1 << false << "Download failed: curl: (7)" << 1
                               << "nowhere" << 0LL << "사이트에 연결할 수 없습니다";
    // With the stall limit set to one second by the case.
    QTest::newRow("server stalls") << 200 << QByteArray("z") << -1 << true << "다운로드가 1초 동안 멈춰 있습니다" << 1
                                   << "" << 0LL << "응답이 없습니다";
    // One byte every 100 ms over a 100000-byte body: the expected failure is still the one-second
    // stall.
    QTest::newRow("a byte now and then") << 200 << QByteArray(100000, 'z') << -1 << false
                                         << "다운로드가 1초 동안 멈춰 있습니다" << 1 << "trickle" << 0LL
                                         << "응답이 없습니다";
    // A 64 KiB body repeated endlessly, against a declared size of 65536 bytes, shown as 64.0 KB.
    QTest::newRow("endless archive") << 200 << QByteArray(64 * 1024, 'z') << -1 << false
                                     << "다운로드 크기가 선언된 크기(64.0 KB)를 넘었습니다" << 1 << "endless"
                                     << 65536LL << "다운로드 크기가 선언된 크기(64.0 KB)를 넘었습니다";
    // A 3 MiB body against a declared 102400 bytes, shown as 100.0 KB.
    QTest::newRow("announced larger than declared")
        << 200 << QByteArray(3 * 1024 * 1024, 'z') << -1 << false
        << "다운로드 크기가 선언된 크기(100.0 KB)를 넘었습니다" << 1 << "" << 102400LL
        << "다운로드 크기가 선언된 크기(100.0 KB)를 넘었습니다";
    // The download succeeds and the checksum of the body matches, so the failure comes at
    // extraction, after three progress events.
    QTest::newRow("not a zip") << 200 << QByteArray("this is no archive") << -1 << false << "Extraction failed: " << 3
                               << "" << 0LL << "내려받은 파일의 압축을 풀 수 없습니다";
}

void TestPluginManager::installFailures()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, truncateAt);
    QFETCH(bool, hang);
    QFETCH(QString, messageStart);
    QFETCH(int, progressSteps);
    QFETCH(QString, sending);
    QFETCH(qint64, declaredSize);
    QFETCH(QString, reason);
    // The body itself is the archive, so its digest matches and each row fails for its own reason
    // only.
    PluginManifest manifest = servedPlugin(QStringLiteral("tool"), body);
    // 0 leaves the manifest with no declared size.
    manifest.downloadSize = declaredSize;
    if (sending == QLatin1String("nowhere")) {
        // A port that was free a moment ago: the connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        manifest.downloadUrl = QStringLiteral("http://127.0.0.1:%1/tool.zip").arg(closed.serverPort());
        closed.close();
    }
    TestHttpServer::Route route;
    route.status = status;
    route.body = body;
    route.truncateAt = truncateAt;
    route.hang = hang;
    route.endless = sending == QLatin1String("endless");
    if (sending == QLatin1String("trickle")) {
        route.chunkSize = 1;
        route.chunkDelay = std::chrono::milliseconds(100);
    }
    // Replaces the plain file servedPlugin registered under the same path.
    _server->setRoute(QStringLiteral("/tool.zip"), route);
    serveRegistry({manifest});
    // The short limit only where a stall is the fault: elsewhere a slow start of curl on a
    // loaded machine would read as "no answer".
    if (hang || sending == QLatin1String("trickle"))
        _manager->setStallTimeout(std::chrono::seconds(1));
    // initialize is called after the registry and routes are in place.
    initialize(*_manager);

    QString message = QStringLiteral("(no failure)");
    QString sentence;
    try {
        TestSupport::await(_manager->install(QStringLiteral("tool")));
    } catch (const PluginException &error) {
        message = error.message();
        sentence = error.reason();
    }
    // Prefix comparison, since the tails of curl's messages vary.
    QVERIFY2(message.startsWith(messageStart), qPrintable(message));
    QCOMPARE(sentence, reason);
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    QCOMPARE(_progress.size(), progressSteps);
    // Nothing of the attempt is left: no record, no folder, no partial archive.
    QCOMPARE(pluginDirectoryEntries(), QStringList());
}

void TestPluginManager::refusedBeforeDownload_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("message");
    // Unknown to the registry.
    QTest::newRow("unknown") << "nope" << "Plugin not found: nope";
    // The manifest lists only "amiga".
    QTest::newRow("other platform") << "elsewhere" << "Plugin not supported on this platform";
    // Identifiers that could name a folder outside the plugin directory, or one of the manager's
    // own files, are refused by the id check.
    QTest::newRow("climbing id") << ".."
                                 << "플러그인 ID가 올바르지 않습니다: ..";
    QTest::newRow("id with a folder") << "../../escape"
                                      << "플러그인 ID가 올바르지 않습니다: ../../escape";
    QTest::newRow("id ending in a line break") << "broken\n"
                                               << "플러그인 ID가 올바르지 않습니다: broken\n";
    QTest::newRow("the records file's name") << "installed.json"
                                             << "플러그인 ID가 올바르지 않습니다: installed.json";
    QTest::newRow("upper case") << "Tool"
                                << "플러그인 ID가 올바르지 않습니다: Tool";
    // needy itself is known, but the dependency ghost is not.
    QTest::newRow("dependency unknown") << "needy" << "Plugin not found: ghost";
    QTest::newRow("no checksum") << "unverified"
                                 << "체크섬(sha256)이 없는 플러그인은 설치할 수 없습니다";
    // trusting has a digest; its dependency unverified has none, and the installation is still
    // refused.
    QTest::newRow("dependency without a checksum") << "trusting"
                                                   << "체크섬(sha256)이 없는 플러그인은 설치할 수 없습니다";
}

void TestPluginManager::refusedBeforeDownload()
{
    QFETCH(QString, id);
    QFETCH(QString, message);
    const QByteArray archive = zipOf({{"bin/tool", "#!/bin/sh\n"}});
    PluginManifest elsewhere = servedPlugin(QStringLiteral("elsewhere"), archive);
    elsewhere.supportedPlatforms = QStringList{QStringLiteral("amiga")};
    PluginManifest climbing = servedPlugin(QStringLiteral("climbing"), archive);
    // The id is changed after the archive is served, so the archive stays at /climbing.zip while
    // the registry lists "..".
    climbing.id = QStringLiteral("..");
    PluginManifest escape = servedPlugin(QStringLiteral("escape"), archive);
    escape.id = QStringLiteral("../../escape");
    PluginManifest needy = servedPlugin(QStringLiteral("needy"), archive);
    needy.dependencies << QStringLiteral("ghost");
    PluginManifest broken = servedPlugin(QStringLiteral("broken"), archive);
    broken.id = QStringLiteral("broken\n");
    PluginManifest unverified = servedPlugin(QStringLiteral("unverified"), archive, false);
    PluginManifest trusting = servedPlugin(QStringLiteral("trusting"), archive);
    trusting.dependencies << QStringLiteral("unverified");
    // One registry holding every faulty manifest; each row installs a different one.
    serveRegistry({elsewhere, climbing, escape, needy, broken, unverified, trusting});
    initialize(*_manager);

    QCOMPARE(failureOf(_manager->install(id)), message);
    // Every refusal happens before the first progress event.
    QVERIFY(_progress.isEmpty());
    // The archive whose dependency lacks a digest is never fetched.
    QCOMPARE(_server->hits(QStringLiteral("/trusting.zip")), 0);
    // Nothing appears where the climbing id "../../escape" would lead.
    QVERIFY(!QFileInfo::exists(_home->dataHome() + QStringLiteral("/escape")));
    // Without QDir::Hidden, hidden staging folders are not listed here; only visible entries must
    // be absent.
    QCOMPARE(QDir(pluginsDirectory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Writes the records file by hand, as an earlier run would have left it, with a folder per id
// holding data.txt whose content is the id.
void TestPluginManager::writeInstalled(const QStringList &ids)
{
    Json records = Json::array();
    for (const QString &id : ids) {
        PluginManifest manifest;
        manifest.id = id;
        InstalledPlugin record;
        record.manifest = manifest;
        record.installPath = pluginsDirectory() + QLatin1Char('/') + id;
        records.push_back(record.toJson());
        TestSupport::writeFile(record.installPath + QStringLiteral("/data.txt"), id.toUtf8());
    }
    Json document = Json::object();
    document["plugins"] = records;
    TestSupport::writeFile(pluginsDirectory() + QStringLiteral("/installed.json"),
                           QByteArray::fromStdString(document.dump()));
}

void TestPluginManager::idsNeverReachTheManagersOwnFiles()
{
    // Installed by an earlier version, which allowed dots: "echo.previous" was its update's backup name.
    writeInstalled({QStringLiteral("echo.previous")});
    PluginManifest echo = servedPlugin(QStringLiteral("echo"), zipOf({{"bin/tool", "#!/bin/sh\necho 1\n"}}));
    PluginManifest records = servedPlugin(QStringLiteral("records"), zipOf({{"bin/tool", "#!/bin/sh\n"}}));
    // The id changed after serving, so the registry lists a plugin named like the records file.
    records.id = QStringLiteral("installed.json");
    serveRegistry({echo, records});
    initialize(*_manager);

    QCOMPARE(failureOf(_manager->install(QStringLiteral("installed.json"))),
             QStringLiteral("플러그인 ID가 올바르지 않습니다: installed.json"));
    // echo installs at version 1.0.0 and then updates to 2.0.0; neither step may use the folder
    // echo.previous.
    TestSupport::await(_manager->install(QStringLiteral("echo")));
    PluginManifest newer = servedPlugin(QStringLiteral("echo"), zipOf({{"bin/tool", "#!/bin/sh\necho 2\n"}}));
    newer.version = QStringLiteral("2.0.0");
    serveRegistry({newer});
    TestSupport::await(_manager->refreshAvailablePlugins());
    TestSupport::await(_manager->update(QStringLiteral("echo")));

    // The other plugin's folder and the records file are as they were, and the next start reads both.
    QCOMPARE(readFile(pluginsDirectory() + QStringLiteral("/echo.previous/data.txt")), QByteArray("echo.previous"));
    QVERIFY(QFileInfo(pluginsDirectory() + QStringLiteral("/installed.json")).isFile());
    // The update left no backup or staging folder behind.
    QCOMPARE(pluginDirectoryEntries(), (QStringList{"echo", "echo.previous", "installed.json"}));
    PluginManager again;
    again.setRegistryBaseUrl(_server->url(QString()));
    initialize(again);
    QStringList ids;
    for (const InstalledPlugin &record : again.installedPlugins())
        ids << record.manifest.id + QLatin1Char(' ') + record.manifest.version;
    // The old record comes first, as read from the file; echo follows at its new version.
    QCOMPARE(ids, (QStringList{"echo.previous 1.0.0", "echo 2.0.0"}));
}

void TestPluginManager::cancelLeavesNothingStaged_data()
{
    // Never both true in any row: update replaces an installed tool, asDependency installs app,
    // which needs tool.
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("asDependency");
    QTest::newRow("installation") << false << false;
    QTest::newRow("update: the installed version stays") << true << false;
    QTest::newRow("the plugin whose dependency downloads") << false << true;
}

void TestPluginManager::cancelLeavesNothingStaged()
{
    QFETCH(bool, update);
    QFETCH(bool, asDependency);
    const QByteArray first = zipOf({{"bin/tool", "#!/bin/sh\necho 1\n"}});
    serveRegistry({servedPlugin(QStringLiteral("tool"), first)});
    initialize(*_manager);
    if (update)
        TestSupport::await(_manager->install(QStringLiteral("tool")));
    // Nothing runs yet, so there is nothing to cancel.
    QVERIFY(!_manager->cancelInstall(QStringLiteral("tool")));

    // An archive that arrives slowly enough to be stopped on the way (but never stalls).
    QByteArray slow(4 * 1024 * 1024, 's');
    PluginManifest newer = servedPlugin(QStringLiteral("tool"), slow);
    newer.version = QStringLiteral("2.0.0");
    TestHttpServer::Route trickle;
    trickle.body = slow;
    trickle.chunkSize = 4096;
    trickle.chunkDelay = std::chrono::milliseconds(50);
    _server->setRoute(QStringLiteral("/tool.zip"), trickle);
    // app uses the quick archive; only its dependency tool trickles.
    PluginManifest app = servedPlugin(QStringLiteral("app"), first);
    app.dependencies << QStringLiteral("tool");
    serveRegistry({newer, app});
    // Loads the trickling tool and app into the available list.
    TestSupport::await(_manager->refreshAvailablePlugins());
    // In the dependency row, app is the plugin installed and cancelled, while tool is the one
    // downloading.
    const QString target = asDependency ? QStringLiteral("app") : QStringLiteral("tool");

    _progress.clear();
    QCoro::Task<InstalledPlugin> running = update ? _manager->update(target) : _manager->install(target);
    // Waits for tool's download to begin, whichever plugin was asked for.
    QTRY_VERIFY_WITH_TIMEOUT(_progress.contains(QStringLiteral("tool 0 다운로드 중...")), 60000);
    // In the dependency row, app counts as installing while its dependency downloads.
    QVERIFY(_manager->isInstalling(target));
    // Part of the archive is on the disk when the stop comes.
    const auto downloaded = [this] {
        const QStringList staging = QDir(pluginsDirectory()).entryList({".staging-tool-*"}, QDir::Dirs | QDir::Hidden);
        return !staging.isEmpty() &&
               QFileInfo(pluginsDirectory() + QLatin1Char('/') + staging.first() + QStringLiteral("/download.zip"))
                       .size() > 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(downloaded(), 60000);
    // Cancelling the requested plugin stops its dependency's download too.
    QVERIFY(_manager->cancelInstall(target));

    // The awaited task throws with the cancellation message.
    QCOMPARE(failureOf(std::move(running)), QStringLiteral("설치가 취소되었습니다"));
    QVERIFY(!_manager->isInstalling(target));
    QVERIFY(!_manager->isInstalled(QStringLiteral("app")));
    if (update) {
        QCOMPARE(_manager->installedPlugins().value(0).manifest.version, QStringLiteral("1.0.0"));
        QCOMPARE(readFile(pluginsDirectory() + QStringLiteral("/tool/bin/tool")), QByteArray("#!/bin/sh\necho 1\n"));
        // The update row: the old folder and its record are untouched and nothing staged remains.
        QCOMPARE(pluginDirectoryEntries(), (QStringList{"installed.json", "tool"}));
    } else {
        QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
        // Without an earlier installation, not even a records file remains.
        QCOMPARE(pluginDirectoryEntries(), QStringList());
    }

    // The stop is forgotten: the next installation runs to its end.
    PluginManifest quick = servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\necho 2\n"}}));
    quick.version = QStringLiteral("2.0.0");
    serveRegistry({quick, app});
    TestSupport::await(_manager->refreshAvailablePlugins());
    // The same call that was cancelled now finishes: the cancellation did not stick.
    TestSupport::await(update ? _manager->update(target) : _manager->install(target));
    QVERIFY(_manager->isInstalled(target));
    QCOMPARE(readFile(pluginsDirectory() + QStringLiteral("/tool/bin/tool")), QByteArray("#!/bin/sh\necho 2\n"));
}

void TestPluginManager::installNeedsInitialize()
{
    serveRegistry({servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\n"}}))});
    // The registry is loaded, but initialize was never called.
    TestSupport::await(_manager->refreshAvailablePlugins());
    QCOMPARE(failureOf(_manager->install(QStringLiteral("tool"))), QStringLiteral("Plugin manager is not initialized"));
    // Refused before any download.
    QCOMPARE(_server->hits(QStringLiteral("/tool.zip")), 0);
}

void TestPluginManager::alreadyInstalledRunsNothing()
{
    serveRegistry({servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\n"}}))});
    initialize(*_manager);
    const InstalledPlugin first = TestSupport::await(_manager->install(QStringLiteral("tool")));
    _progress.clear();
    _changes = 0;

    // A second install of the same plugin returns the existing record.
    const InstalledPlugin second = TestSupport::await(_manager->install(QStringLiteral("tool")));
    QCOMPARE(second.installedAt, first.installedAt);
    QCOMPARE(second.installPath, first.installPath);
    // Still one request for the archive, from the first install.
    QCOMPARE(_server->hits(QStringLiteral("/tool.zip")), 1);
    // Nothing was published: no progress and no change event.
    QVERIFY(_progress.isEmpty());
    QCOMPARE(_changes, 0);
}

void TestPluginManager::updateThenUninstall()
{
    serveRegistry({servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\necho 1\n"}}))});
    initialize(*_manager);
    TestSupport::await(_manager->install(QStringLiteral("tool")));
    // Same version installed as listed: no update.
    QVERIFY(!_manager->hasUpdate(QStringLiteral("tool")));

    PluginManifest newer = servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\necho 2\n"}}));
    newer.version = QStringLiteral("1.1.0");
    serveRegistry({newer});
    TestSupport::await(_manager->refreshAvailablePlugins());
    // 1.1.0 is above the installed 1.0.0.
    QVERIFY(_manager->hasUpdate(QStringLiteral("tool")));
    _progress.clear();
    _changes = 0;

    const InstalledPlugin updated = TestSupport::await(_manager->update(QStringLiteral("tool")));
    QCOMPARE(updated.manifest.version, QStringLiteral("1.1.0"));
    QVERIFY(!_manager->hasUpdate(QStringLiteral("tool")));
    QCOMPARE(readFile(updated.installPath + QStringLiteral("/bin/tool")), QByteArray("#!/bin/sh\necho 2\n"));
    QCOMPARE(_progress, (QStringList{"tool 0 다운로드 중...", "tool 0.5 다운로드 완료", "tool 0.5 압축 해제 중...",
                                     "tool 1 설치 완료"}));
    // One change for the update; the registry refresh came before the counters were reset.
    QCOMPARE(_changes, 1);

    _progress.clear();
    _changes = 0;
    TestSupport::await(_manager->uninstall(QStringLiteral("tool")));
    QVERIFY(!_manager->isInstalled(QStringLiteral("tool")));
    QVERIFY(!QFileInfo::exists(updated.installPath));
    // The records file is rewritten compactly with an empty list.
    QCOMPARE(readFile(pluginsDirectory() + QStringLiteral("/installed.json")), QByteArray(R"({"plugins":[]})"));
    // Uninstall reports two steps, at 0.5 and 1.
    QCOMPARE(_progress, (QStringList{"tool 0.5 제거 중...", "tool 1 제거 완료"}));
    QCOMPARE(_changes, 1);

    // Removing what is not installed publishes nothing.
    TestSupport::await(_manager->uninstall(QStringLiteral("tool")));
    // A second uninstall adds no progress and no change event.
    QCOMPARE(_progress.size(), 2);
    QCOMPARE(_changes, 1);
}

void TestPluginManager::failedUpdateKeepsTheInstalledVersion()
{
    serveRegistry({servedPlugin(QStringLiteral("tool"), zipOf({{"bin/tool", "#!/bin/sh\necho 1\n"}}))});
    initialize(*_manager);
    const InstalledPlugin installed = TestSupport::await(_manager->install(QStringLiteral("tool")));

    // Served first to register the manifest's address, then the route is replaced by a 404.
    PluginManifest newer = servedPlugin(QStringLiteral("tool"), QByteArray());
    newer.version = QStringLiteral("1.1.0");
    TestHttpServer::Route gone;
    gone.status = 404;
    _server->setRoute(QStringLiteral("/tool.zip"), gone);
    serveRegistry({newer});
    TestSupport::await(_manager->refreshAvailablePlugins());

    const QString failure = failureOf(_manager->update(QStringLiteral("tool")));
    // Only the start is checked, since the rest is curl's text.
    QVERIFY2(failure.startsWith(QStringLiteral("Download failed: ")), qPrintable(failure));
    // Still installed, still the old version, and it still runs.
    QVERIFY(_manager->isInstalled(QStringLiteral("tool")));
    // The newer version is still offered.
    QVERIFY(_manager->hasUpdate(QStringLiteral("tool")));
    QCOMPARE(_manager->installedPlugins().value(0).manifest.version, installed.manifest.version);
    // The old program still runs after the failed update.
    QProcess tool;
    tool.start(installed.installPath + QStringLiteral("/bin/tool"), QStringList());
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("1\n"));
    // No staging or backup folder is left.
    QCOMPARE(QDir(pluginsDirectory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{"installed.json", "tool"}));
    // The record on disk is the old one too.
    PluginManager reread;
    reread.setRegistryBaseUrl(_server->url(QString()));
    initialize(reread);
    QCOMPARE(reread.installedPlugins().value(0).manifest.version, installed.manifest.version);
}

// The update check needs the installed plugin listed in the registry, and the listed one
// installed.
void TestPluginManager::hasUpdateNeedsTheRegistryEntry()
{
    PluginManifest gone;
    gone.id = QStringLiteral("gone");
    InstalledPlugin record;
    record.manifest = gone;
    record.installPath = pluginsDirectory() + QStringLiteral("/gone");
    Json document = Json::object();
    document["plugins"] = Json::array({record.toJson()});
    // A record written by hand for a plugin the registry does not list.
    TestSupport::writeFile(pluginsDirectory() + QStringLiteral("/installed.json"),
                           QByteArray::fromStdString(document.dump()));
    PluginManifest other;
    other.id = QStringLiteral("other");
    other.version = QStringLiteral("5.0.0");
    serveRegistry({other});
    initialize(*_manager);

    QVERIFY(_manager->isInstalled(QStringLiteral("gone")));
    // Not in the registry, so no update, whatever its version.
    QVERIFY(!_manager->hasUpdate(QStringLiteral("gone")));
    // Listed at 5.0.0 but not installed: no update either.
    QVERIFY(!_manager->hasUpdate(QStringLiteral("other")));
}

void TestPluginManager::uninstallKeepsFoldersOutsideThePluginDirectory()
{
    // A folder of the user's, outside the plugin directory.
    const QString keep = _home->path() + QStringLiteral("/Documents");
    TestSupport::writeFile(keep + QStringLiteral("/thesis.txt"), "precious");
    PluginManifest odd;
    odd.id = QStringLiteral("odd");
    InstalledPlugin record;
    record.manifest = odd;
    // A record that points at that folder.
    record.installPath = keep;
    Json document = Json::object();
    document["plugins"] = Json::array({record.toJson()});
    TestSupport::writeFile(pluginsDirectory() + QStringLiteral("/installed.json"),
                           QByteArray::fromStdString(document.dump()));
    serveRegistry({});
    initialize(*_manager);

    TestSupport::await(_manager->uninstall(QStringLiteral("odd")));
    // The record is removed even though its folder is left alone.
    QVERIFY(!_manager->isInstalled(QStringLiteral("odd")));
    // The user's file survives the uninstall.
    QCOMPARE(readFile(keep + QStringLiteral("/thesis.txt")), QByteArray("precious"));
}

void TestPluginManager::damagedInstalledFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("loaded");
    // Two valid records, a and b, used to build damaged files.
    const QByteArray a = R"({"manifest":{"id":"a"},"install_path":"/p/a"})";
    const QByteArray b = R"({"manifest":{"id":"b"},"install_path":"/p/b"})";
    // Every complete record before the break loads; the broken third is dropped.
    QTest::newRow("cut short in the third record")
        << QByteArray(R"({"plugins":[)" + a + "," + b + R"(,{"manifest":{"id":"c","na)") << QStringList{"a", "b"};
    QTest::newRow("cut short after a comma") << QByteArray(R"({"plugins":[)" + a + ",") << QStringList{"a"};
    // A size of 1.5 is the wrong kind for download_size: reading stops there, so b after it is
    // lost.
    QTest::newRow("a record of the wrong kind")
        << QByteArray(R"({"plugins":[)" + a + R"(,{"manifest":{"id":"x","download_size":1.5}},)" + b + "]}")
        << QStringList{"a"};
    // A number instead of a record also stops the reading after a.
    QTest::newRow("a record that is not an object") << QByteArray(R"({"plugins":[)" + a + R"(,7,)" + b + "]}")
                                                    << QStringList{"a"};
    // Nine bytes, two of them control bytes, that are not JSON at all.
    QTest::newRow("not json") << QByteArray("\x00\x01garbage", 9) << QStringList{};
    QTest::newRow("a list at the top") << QByteArray("[" + a + "]") << QStringList{};
    QTest::newRow("plugins not a list") << QByteArray(R"({"plugins":{"a":)" + a + "}}") << QStringList{};
    // An empty file loads nothing.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestPluginManager::damagedInstalledFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, loaded);
    const QString path = pluginsDirectory() + QStringLiteral("/installed.json");
    TestSupport::writeFile(path, text);
    serveRegistry({});
    // initialize reads the damaged records file.
    initialize(*_manager);

    QStringList ids;
    for (const InstalledPlugin &record : _manager->installedPlugins())
        ids << record.manifest.id;
    QCOMPARE(ids, loaded);
    // The damaged original is kept aside before anything rewrites it.
    QCOMPARE(readFile(path + QStringLiteral(".corrupt")), text);
}

void TestPluginManager::sweepRemovesOnlyLeftovers()
{
    // Three installed plugins with folders and records, echo.previous among them.
    writeInstalled({QStringLiteral("tool"), QStringLiteral("moved"), QStringLiteral("echo.previous")});
    const QString dir = pluginsDirectory();
    // An update that crashed between its two renames: "moved" stepped aside and nothing took its place.
    QVERIFY(QDir().rename(dir + QStringLiteral("/moved"), dir + QStringLiteral("/.previous-moved")));
    // A backup of tool, whose folder still exists.
    TestSupport::writeFile(dir + QStringLiteral("/.previous-tool/data.txt"), "old");
    TestSupport::writeFile(dir + QStringLiteral("/.staging-tool-a1B2c3/download.zip"), "part");
    // Staging under a name of the older form: id first, then "-staging-".
    TestSupport::writeFile(dir + QStringLiteral("/.tool-staging-Xy12Zq/download.zip"), "older version's part");
    TestSupport::writeFile(dir + QStringLiteral("/notes.txt"), "mine");
    // Hidden files of other names are not leftovers.
    TestSupport::writeFile(dir + QStringLiteral("/.hidden-notes"), "mine too");

    // The returned names are the removed ones; .previous-moved is not among them.
    QCOMPARE(PluginManager::sweepLeftovers(dir),
             (QStringList{".previous-tool", ".staging-tool-a1B2c3", ".tool-staging-Xy12Zq"}));
    // The backup of the missing plugin was renamed back to "moved", and the user's files and
    // echo.previous stayed.
    QCOMPARE(pluginDirectoryEntries(),
             (QStringList{".hidden-notes", "echo.previous", "installed.json", "moved", "notes.txt", "tool"}));
    // The restored folder keeps its own data.
    QCOMPARE(readFile(dir + QStringLiteral("/moved/data.txt")), QByteArray("moved"));
    QCOMPARE(readFile(dir + QStringLiteral("/tool/data.txt")), QByteArray("tool"));

    // Not while an installation of this process stages there.
    TestSupport::writeFile(dir + QStringLiteral("/.staging-tool-d4E5f6/download.zip"), "in flight");
    {
        // A hold on the plugin directory, as an installation in this process takes while it
        // stages.
        const StagingFolder::Hold hold = StagingFolder::hold(dir);
        // While the hold lasts, nothing is removed.
        QCOMPARE(PluginManager::sweepLeftovers(dir), QStringList());
    }
    // Once the hold is released at the end of the block, the same folder is swept.
    QCOMPARE(PluginManager::sweepLeftovers(dir), QStringList{".staging-tool-d4E5f6"});
}

QTEST_GUILESS_MAIN(TestPluginManager)
#include "tst_PluginManager.moc"
