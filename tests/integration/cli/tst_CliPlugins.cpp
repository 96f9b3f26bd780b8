/*
 * Runs the command line's plugins subcommand as a child process against a registry served on
 * 127.0.0.1. Before every test, init makes a fresh TestHome and server and points the registry
 * variable at the server. serveRegistry publishes a zip holding one shell script plus a
 * plugins.json manifest that carries the archive's SHA-256; calling it again replaces both files.
 * Each test runs the child several times in order, and later runs depend on what earlier runs left
 * in the home's data folder.
 */
#include "CliProcess.h"

#include "core/plugin/PluginManager.h"
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Installed entries keep their id under "manifest" while available ones hold it at the top level,
// so the flag picks the path; for example [{"id":"echo"}] with false gives ("echo").
QStringList ids(const nlohmann::ordered_json &list, bool installed)
{
    QStringList result;
    for (const auto &entry : list)
        result << CliProcess::text(installed ? entry["manifest"]["id"] : entry["id"]);
    return result;
}

} // namespace

// Plugin listing, installation, update and removal against a registry on 127.0.0.1.
class TestCliPlugins : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listShowsTheRegistry();
    void installUpdateUninstall();
    void failuresAreReported();

private:
    // Prepends the subcommand, so {"list","--json"} runs "plugins list --json".
    CliProcess::Result plugins(const QStringList &arguments) const
    {
        return CliProcess::run(QStringList() << QStringLiteral("plugins") << arguments);
    }
    // Installs land here, under the per-test home's data folder, and install output and uninstall
    // checks compare against it.
    QString pluginsDirectory() const { return _home->dataHome() + QStringLiteral("/Virelta/plugins"); }
    // Serves the registry with one plugin "echo" of this version (its archive at /echo.zip).
    void serveRegistry(const QString &version);

    // Recreated by init for every test, so each test starts with no plugins installed and no files
    // served.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
};

void TestCliPlugins::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    // Every child started afterwards reads its registry from this server's root address.
    _home->setEnv(PluginManager::kRegistryUrlVariable, _server->url(QString()));
}

void TestCliPlugins::cleanup()
{
    _server.reset();
    _home.reset();
}

void TestCliPlugins::serveRegistry(const QString &version)
{
    // The script echoes the version, so after an update the installed file's contents show which
    // archive was unpacked.
    const QByteArray archive = TestArchive::zip(QList<TestArchive::Entry>()
                                                << TestArchive::Entry{QStringLiteral("bin/echo.sh"), "#!/bin/sh\necho " + version.toUtf8() + "\n"});
    // A failed QVERIFY returns only from this helper; the calling test keeps running.
    QVERIFY(!archive.isEmpty());
    _server->setFile(QStringLiteral("/echo.zip"), archive);
    nlohmann::ordered_json manifest = {
        {"id", "echo"},
        {"name", "Echo"},
        {"version", version.toStdString()},
        {"executable", "bin/echo.sh"},
        {"supported_platforms", nlohmann::ordered_json::array({"linux", "macos"})},
        {"download_url", _server->url(QStringLiteral("/echo.zip")).toStdString()},
        {"sha256", QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex().toStdString()}};
    nlohmann::ordered_json registry = {{"plugins", nlohmann::ordered_json::array({manifest})}};
    _server->setFile(QStringLiteral("/plugins.json"), QByteArray::fromStdString(registry.dump()), "application/json");
}

void TestCliPlugins::listShowsTheRegistry()
{
    serveRegistry(QStringLiteral("1.0.0"));
    const CliProcess::Result result = plugins(QStringList() << QStringLiteral("list") << QStringLiteral("--json"));
    QCOMPARE(result.exitCode, 0);
    const nlohmann::ordered_json json = result.json();
    // The served plugin, then the built-in list the manager always adds.
    QCOMPARE(ids(json["available"], false).value(0), QStringLiteral("echo"));
    QCOMPARE(json["installed"].size(), std::size_t(0));

    const CliProcess::Result shown = plugins(QStringList() << QStringLiteral("list"));
    QCOMPARE(shown.exitCode, 0);
    // A text row with id, name, version and "-" separated by runs of spaces, bounded by newlines
    // so it matches one whole row.
    QVERIFY2(shown.out.contains(QRegularExpression(QStringLiteral("\\necho +Echo +1\\.0\\.0 +-\\n"))), qPrintable(shown.out));
}

void TestCliPlugins::installUpdateUninstall()
{
    serveRegistry(QStringLiteral("1.0.0"));
    const CliProcess::Result installed = plugins(QStringList() << QStringLiteral("install") << QStringLiteral("echo") << QStringLiteral("--json"));
    QCOMPARE(installed.exitCode, 0);
    const QString directory = pluginsDirectory() + QStringLiteral("/echo");
    QCOMPARE(CliProcess::text(installed.json()["results"][0]["output"]), directory);
    // The install must leave the unpacked script executable.
    QVERIFY(QFileInfo(directory + QStringLiteral("/bin/echo.sh")).isExecutable());

    // A later run reads what the earlier one recorded; the registry now offers a newer version.
    serveRegistry(QStringLiteral("1.1.0"));
    const CliProcess::Result listed = plugins(QStringList() << QStringLiteral("list"));
    QVERIFY2(listed.out.contains(QStringLiteral("설치됨 (1.0.0), 업데이트 있음")), qPrintable(listed.out));

    const CliProcess::Result updated = plugins(QStringList() << QStringLiteral("update") << QStringLiteral("echo"));
    QCOMPARE(updated.exitCode, 0);
    QFile program(directory + QStringLiteral("/bin/echo.sh"));
    QVERIFY(program.open(QIODevice::ReadOnly));
    // The file now comes from the 1.1.0 archive.
    QVERIFY(program.readAll().contains("echo 1.1.0"));
    program.close();

    const CliProcess::Result removed = plugins(QStringList() << QStringLiteral("uninstall") << QStringLiteral("echo"));
    QCOMPARE(removed.exitCode, 0);
    QVERIFY(!QFileInfo::exists(directory));
    const CliProcess::Result after = plugins(QStringList() << QStringLiteral("list") << QStringLiteral("--json"));
    QCOMPARE(after.json()["installed"].size(), std::size_t(0));
}

void TestCliPlugins::failuresAreReported()
{
    serveRegistry(QStringLiteral("1.0.0"));
    // The registry still names the digest of the real archive, so installing echo fails the
    // checksum.
    _server->setFile(QStringLiteral("/echo.zip"), "not the archive the digest names");
    // One id the registry lacks and one whose download fails: both are attempted, giving two
    // failures and exit code 1.
    const CliProcess::Result result = plugins(QStringList() << QStringLiteral("install") << QStringLiteral("nope")
                                                            << QStringLiteral("echo") << QStringLiteral("--json"));
    QCOMPARE(result.exitCode, 1);
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json["failed"].get<int>(), 2);
    // One standard-error line per failed id, in argument order, each prefixed with the program
    // name and the id.
    QCOMPARE(result.errLines(),
             QStringList() << QStringLiteral("virelta: nope: 플러그인 목록에 없습니다")
                           << QStringLiteral("virelta: echo: ") + CliProcess::text(json["results"][1]["error"]));
    // The manager's own sentences; the log keeps its English detail.
    QCOMPARE(CliProcess::text(json["results"][1]["error"]), QStringLiteral("내려받은 파일의 체크섬이 맞지 않습니다"));
    // The failed install leaves no plugin folder behind.
    QVERIFY(!QFileInfo::exists(pluginsDirectory() + QStringLiteral("/echo")));

    const CliProcess::Result removed = plugins(QStringList() << QStringLiteral("uninstall") << QStringLiteral("echo"));
    QCOMPARE(removed.exitCode, 1);
    // This message comes through in English, unlike the install errors above.
    QCOMPARE(removed.errLines(), QStringList() << QStringLiteral("virelta: echo: Plugin not installed: echo"));
}

QTEST_GUILESS_MAIN(TestCliPlugins)
#include "tst_CliPlugins.moc"
