/*
 * Integration tests of DependencyManager installing ffmpeg, ffprobe and yt-dlp with the system's
 * curl and archive tools against a TestHttpServer on 127.0.0.1. Each test gets a new home, server
 * and manager in init. writeSources writes a JSON sources file into the home and points
 * ToolSourceCatalog's override variable at it. Tests check the installed program's bytes and
 * executable bit, that the tools directory holds nothing but installed programs, whether
 * ToolLocator's cached lookup is emptied, and both the logged exception text and the user-facing
 * headline from FailureReason. Some rows put a wrapper curl first on PATH to imitate a full disk
 * or a stopped download.
 */
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"
#include "core/FailureReason.h"
#include "core/VireltaException.h"
#include "core/process/PlatformPaths.h"
#include "core/process/ToolLocator.h"
#include "services/DependencyManager.h"
#include "services/ToolSourceCatalog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using nlohmann::json;

// Real curl, unzip, tar, find, mv and chmod against an HTTP server on 127.0.0.1; the sources file
// and the data directory live in a temporary home.
class TestDependencyManager : public QObject {
    Q_OBJECT
private slots:
    // Builds home, server and manager in that order and sets short transfer limits, so failing
    // downloads end within seconds.
    void init();
    void cleanup();

    void installsFromArchive_data();
    void installsFromArchive();
    void installsYtDlpFromChecksumList();
    void oneRunFetchesASharedArchiveOnce();
    void failures_data();
    void failures();
    void curlExitingZeroWithoutAFile();
    void failedUpdateKeepsTheInstalledTool();

private:
    // Every test reads installed files from here, and most compare its full listing with the
    // expected tools.
    QString toolsDir() const { return PlatformPaths::getToolsDirectory(); }
    void writeSources(const json &sources);
    // Awaits the operation; the exception's text form, or "" on success.
    QString outcome(QCoro::Task<> task);

    // Cleanup resets these in the reverse of their creation order: manager, then server, then
    // home.
    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<DependencyManager> _manager;
};

namespace {

// A tiny shell script whose content and output name the tool. For example, script("ffmpeg") is
// "#!/bin/sh\necho installed-ffmpeg\n", which prints "installed-ffmpeg" when run.
QByteArray script(const QByteArray &name)
{
    return "#!/bin/sh\necho installed-" + name + "\n";
}

// Lowercase hex SHA-256, 64 characters, in the form used both for pinned digests and in checksum
// lists.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty array, so a comparison with the expected
    // program fails instead of erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestDependencyManager::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
    _manager = std::make_unique<DependencyManager>();
    DependencyManager::TransferLimits limits;
    // Ten seconds to connect; the stall limits below are what end the slow and hanging rows.
    limits.connectTimeout = std::chrono::seconds(10);
    // A server that stops sending is given up on after two seconds.
    limits.stallBytesPerSecond = 1;
    limits.stallTime = std::chrono::seconds(2);
    _manager->setTransferLimits(limits);
}

void TestDependencyManager::cleanup()
{
    _manager.reset();
    _server.reset();
    _home.reset();
}

void TestDependencyManager::writeSources(const json &sources)
{
    const QString file = _home->path() + QStringLiteral("/tool-sources.json");
    // Written with an indent of 2, then the override variable is set so the catalog reads this
    // file instead of its own sources.
    TestSupport::writeFile(file, QByteArray::fromStdString(sources.dump(2)));
    _home->setEnv(ToolSourceCatalog::kOverrideVariable, file);
}

QString TestDependencyManager::outcome(QCoro::Task<> task)
{
    return TestSupport::failureOf(std::move(task));
}

void TestDependencyManager::installsFromArchive_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("archive");
    // Where the program sits inside the archive, and the member path the source names ("" = the tool's name).
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("member");
    QTest::addColumn<bool>("checksumList");

    // Rows vary archive type, where the program sits, whether the source names the member, and
    // whether a checksum list or a pinned digest verifies the download.
    QTest::newRow("zip, member at the root") << "ffmpeg" << "zip" << "ffmpeg" << "" << false;
    QTest::newRow("zip, member in a subfolder: found and moved") << "ffmpeg" << "zip" << "ffmpeg-6.0/bin/ffmpeg" << "" << false;
    QTest::newRow("zip, member path named by the source") << "ffprobe" << "zip" << "pkg/bin/ffprobe" << "pkg/bin/ffprobe" << true;
    QTest::newRow("tar.xz, member path named by the source") << "ffmpeg" << "tar.xz" << "static/bin/ffmpeg"
                                                              << "static/bin/ffmpeg" << true;
    QTest::newRow("tar.xz, member in a subfolder: found and moved") << "ffprobe" << "tar.xz" << "static/bin/ffprobe" << ""
                                                                     << false;
}

void TestDependencyManager::installsFromArchive()
{
    QFETCH(QString, tool);
    QFETCH(QString, archive);
    QFETCH(QString, layout);
    QFETCH(QString, member);
    QFETCH(bool, checksumList);

    const QByteArray program = script(tool.toUtf8());
    // A neighbour with the same name but not a file, and a decoy elsewhere, must not confuse the search.
    QList<TestArchive::Entry> entries;
    entries << TestArchive::Entry{layout, program} << TestArchive::Entry{QStringLiteral("doc/README"), "read me", false};
    const QByteArray bytes = archive == QLatin1String("zip") ? TestArchive::zip(entries) : TestArchive::tarXz(entries);
    QVERIFY(!bytes.isEmpty());
    // For example, ffmpeg as a zip becomes the asset ffmpeg-6.0.zip under /release/.
    const QString assetName = tool + QStringLiteral("-6.0.") + archive;
    _server->setFile(QStringLiteral("/release/") + assetName, bytes);

    json entry = {{"url", _server->url(QStringLiteral("/release/") + assetName).toStdString()},
                  {"archive", archive.toStdString()}};
    if (!member.isEmpty())
        entry["member"] = member.toStdString();
    if (checksumList) {
        // The list puts a line for another file, with 64 zeros, before the asset's real line in
        // "<hex>  <name>" form, so the service must pick its line by name.
        const QByteArray list = QByteArray(64, '0') + "  other-file.zip\n" + sha256(bytes).toLatin1() + "  " +
                                assetName.toUtf8() + "\n";
        _server->setFile(QStringLiteral("/release/checksums.sha256"), list, "text/plain");
        entry["checksums_url"] = _server->url(QStringLiteral("/release/checksums.sha256")).toStdString();
    } else {
        entry["sha256"] = sha256(bytes).toStdString();
    }
    writeSources({{tool.toStdString(), entry}});

    // A system ffmpeg found before the installation is cached; the installation empties the cache.
    // (ffprobe is looked up beside the ffmpeg in use first, so only ffmpeg shows it here.)
    const bool lookUp = tool == QLatin1String("ffmpeg");
    if (lookUp) {
        const auto before = TestSupport::await(ToolLocator::standard().ffmpegPath());
        // Needs a system ffmpeg outside the tools directory, so the answer after installation can
        // show the cache was emptied.
        QVERIFY2(before && !before->startsWith(toolsDir()), "the system's own ffmpeg is expected for this test");
    }

    // An empty string means the download finished without an exception.
    QCOMPARE(outcome(tool == QLatin1String("ffmpeg") ? _manager->downloadFFmpeg() : _manager->downloadFFprobe()),
             QString());

    const QString installed = toolsDir() + QLatin1Char('/') + tool;
    QCOMPARE(readAll(installed), program);
    QVERIFY(ToolLocator::isExecutable(installed));
    // Only the tool is left behind: no archive, no unpacked folders.
    QCOMPARE(QDir(toolsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{tool});
    if (lookUp)
        QCOMPARE(TestSupport::await(ToolLocator::standard().ffmpegPath()), std::optional<QString>(installed));
}

void TestDependencyManager::oneRunFetchesASharedArchiveOnce()
{
    // As on Linux: ffmpeg and ffprobe are two members of one release archive with a checksum list.
    QList<TestArchive::Entry> entries;
    entries << TestArchive::Entry{QStringLiteral("static/bin/ffmpeg"), script("ffmpeg")}
            << TestArchive::Entry{QStringLiteral("static/bin/ffprobe"), script("ffprobe")};
    const QByteArray bytes = TestArchive::tarXz(entries);
    QVERIFY(!bytes.isEmpty());
    _server->setFile(QStringLiteral("/release/static.tar.xz"), bytes);
    _server->setFile(QStringLiteral("/release/checksums.sha256"), sha256(bytes).toLatin1() + "  static.tar.xz\n",
                     "text/plain");
    json sources;
    for (const char *tool : {"ffmpeg", "ffprobe"}) {
        // Both tools name the same archive URL and the same checksum list, differing only in
        // member path.
        sources[tool] = {{"url", _server->url(QStringLiteral("/release/static.tar.xz")).toStdString()},
                         {"archive", "tar.xz"},
                         {"member", std::string("static/bin/") + tool},
                         {"checksums_url", _server->url(QStringLiteral("/release/checksums.sha256")).toStdString()}};
    }
    writeSources(sources);

    // Between beginRun and endRun the manager fetches the shared archive and list once and uses
    // them for both tools.
    _manager->beginRun();
    QCOMPARE(outcome(_manager->downloadFFmpeg()), QString());
    QCOMPARE(outcome(_manager->downloadFFprobe()), QString());
    _manager->endRun();

    // One request each for the archive and the list, across both installations.
    QCOMPARE(_server->hits(QStringLiteral("/release/static.tar.xz")), 1);
    QCOMPARE(_server->hits(QStringLiteral("/release/checksums.sha256")), 1);
    QCOMPARE(readAll(toolsDir() + QStringLiteral("/ffmpeg")), script("ffmpeg"));
    QCOMPARE(readAll(toolsDir() + QStringLiteral("/ffprobe")), script("ffprobe"));
    // The run's archive went with the run.
    QCOMPARE(QDir(toolsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"ffmpeg", "ffprobe"}));

    // Outside a run each installation fetches its own.
    QCOMPARE(outcome(_manager->downloadFFprobe()), QString());
    // Outside a run the archive is fetched again, so the hit count goes from 1 to 2.
    QCOMPARE(_server->hits(QStringLiteral("/release/static.tar.xz")), 2);
}

void TestDependencyManager::installsYtDlpFromChecksumList()
{
    const QByteArray program = script("yt-dlp");
    _server->setFile(QStringLiteral("/latest/yt-dlp_linux"), program);
    // The asset's line uses the " *name" form, after a line for another build in the "  name"
    // form; both forms appear, and the asset's must be found.
    const QByteArray list = sha256("macos build").toLatin1() + "  yt-dlp_macos\n" + sha256(program).toLatin1() +
                            " *yt-dlp_linux\n";
    _server->setFile(QStringLiteral("/latest/SHA2-256SUMS"), list, "text/plain");
    writeSources({{"yt-dlp",
                   {{"url", _server->url(QStringLiteral("/latest/yt-dlp_linux")).toStdString()},
                    {"archive", "binary"},
                    {"checksums_url", _server->url(QStringLiteral("/latest/SHA2-256SUMS")).toStdString()}}}});

    // The system yt-dlp is found first, so the lookup below shows the switch to the installed
    // copy.
    const auto system = TestSupport::await(ToolLocator::standard().ytDlpPath());
    QVERIFY2(system && !system->startsWith(toolsDir()), "the system's yt-dlp is expected for this test");

    QCOMPARE(outcome(_manager->downloadYtDlp()), QString());

    const QString installed = toolsDir() + QStringLiteral("/yt-dlp");
    QCOMPARE(TestSupport::await(ToolLocator::standard().ytDlpPath()), std::optional<QString>(installed));
    QCOMPARE(QDir(toolsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("yt-dlp")});
    QProcess run;
    run.start(installed, QStringList());
    QVERIFY(run.waitForFinished(30000));
    // Running the installed file checks both its executable bit and its content.
    QCOMPARE(run.readAllStandardOutput(), QByteArray("installed-yt-dlp\n"));
}

void TestDependencyManager::failures_data()
{
    QTest::addColumn<QByteArray>("body");
    // "normal", "missing" (404), "hang" (never answers), "truncated" (closes mid-body)
    QTest::addColumn<QString>("route");
    // "pinned", "wrong" (a different digest), "none", "list", "list without the asset", "list missing"
    QTest::addColumn<QString>("verification");
    QTest::addColumn<QString>("message");
    // What the user is told (a pattern; {address} stands for the download's address).
    QTest::addColumn<QString>("headline");
    // The curl that runs: "" the system's; "disk full": it cannot write more than a few kilobytes
    // (a file size limit, as a full disk does); "stopped": it is killed half-way, as a cancel does.
    QTest::addColumn<QString>("curl");

    // good holds ffmpeg at the root. withoutMember holds only bin/ffprobe. danglingLink's ffmpeg
    // entry links to a target that is not in the archive.
    const QByteArray good = TestArchive::zip({TestArchive::Entry{QStringLiteral("ffmpeg"), script("ffmpeg")}});
    const QByteArray withoutMember = TestArchive::zip({TestArchive::Entry{QStringLiteral("bin/ffprobe"), script("ffprobe")}});
    const QByteArray danglingLink = TestArchive::zip(
        {TestArchive::Entry{QStringLiteral("ffmpeg"), QByteArray(), true, QStringLiteral("ffmpeg-6.0-missing")}});

    // Random bytes do not shrink in the archive: a download of about 1 MiB.
    QByteArray noise(1024 * 1024, Qt::Uninitialized);
    for (char &byte : noise)
        byte = char(QRandomGenerator::global()->generate());
    const QByteArray large = TestArchive::zip({TestArchive::Entry{QStringLiteral("ffmpeg"), script("ffmpeg") + noise}});

    // Each row gives the body, server behaviour, verification mode, a pattern for the logged text,
    // a pattern for the headline, and which curl runs. curl's code 22 marks an HTTP error such as
    // this 404.
    QTest::newRow("HTTP 404") << good << "missing"
                              << "pinned"
                              << "^Exception: Download failed: curl: \\(22\\) .*404$"
                              << "^서버에 파일이 없습니다 \\(HTTP 404\\): {address}$"
        << "";
    QTest::newRow("server stops answering") << good << "hang"
                                            << "pinned"
                                            << "^Exception: Download failed: curl: \\(28\\) .+$"
                                            << "^응답이 없습니다: {address}$"
        << "";
    QTest::newRow("connection closed mid-body") << large << "truncated"
                                                << "pinned"
                                                << "^Exception: Download failed: curl: \\(\\d+\\) .+$"
                                                << "^다운로드가 중간에 끊겼습니다: {address}$"
        << "";
    // The wrapper's "ulimit -f 64" allows 64 × 512 = 32768 bytes, far short of the roughly 1 MiB
    // body. The headline may be either of two sentences.
    QTest::newRow("disk full") << large << "normal"
                               << "pinned"
                               << "^Exception: Download failed: .*$"
                               << "^(내려받은 파일을 저장할 수 없습니다|내려받지 못했습니다): {address}$"
        << "disk full";
    // The slow route keeps the download running while the stopping wrapper kills curl after its
    // first bytes land.
    QTest::newRow("download stopped") << large << "slow"
                                      << "pinned"
                                      << "^Exception: Download failed: .*$"
                                      << "^내려받지 못했습니다: {address}$"
        << "stopped";
    // The pinned digest is that of "something else", so the message names both the expected digest
    // and the body's actual digest.
    QTest::newRow("digest mismatch") << good << "normal"
                                     << "wrong"
                                     << QStringLiteral("^Exception: Checksum mismatch for ffmpeg: expected %1, got %2$")
                                            .arg(sha256("something else"), sha256(good))
                                     << "^내려받은 파일의 체크섬이 맞지 않습니다: ffmpeg.zip$"
        << "";
    QTest::newRow("no way to verify") << good << "normal"
                                      << "none"
                                      << "^Exception: Refusing to install ffmpeg unverified: its download source has "
                                         "neither \"sha256\" nor \"checksums_url\" \\(tool sources file: .+\\)$"
                                      << "^확인할 체크섬이 없어 설치하지 않습니다: .+$"
        << "";
    // The list is served, but its only line names ffprobe-6.0.zip.
    QTest::newRow("checksum list without the asset")
        << good << "normal"
        << "list without the asset"
        << "^Exception: No checksum for ffmpeg-6.0.zip in http://127.0.0.1:\\d+/dl/SHA2-256SUMS$"
        << "^체크섬 목록에 이 파일이 없습니다: ffmpeg-6.0.zip$"
        << "";
    // checksums_url is set, but no file is served at the list's address, so the list download gets
    // a 404.
    QTest::newRow("checksum list missing") << good << "normal"
                                           << "list missing"
                                           << "^Exception: Checksum list download failed: curl: \\(22\\) .*404$"
                                           << "^서버에 파일이 없습니다 \\(HTTP 404\\): http://127.0.0.1:\\d+/dl/SHA2-256SUMS$"
        << "";
    QTest::newRow("not a zip") << QByteArray("<html>not a zip</html>") << "normal"
                               << "pinned"
                               << "^Exception: Extraction failed: .+"
                               << "^내려받은 파일의 압축을 풀 수 없습니다: ffmpeg.zip$"
        << "";
    QTest::newRow("zip without the member") << withoutMember << "normal"
                                            << "pinned"
                                            << "^Exception: Could not find ffmpeg in extracted zip$"
                                            << "^내려받은 압축 파일에 ffmpeg이\\(가\\) 없습니다: ffmpeg.zip$"
        << "";
    // With a correct checksum list the archive verifies and unpacks, but the extracted ffmpeg is a
    // link to nothing and counts as not found.
    QTest::newRow("member is a dangling link") << danglingLink << "normal"
                                               << "list"
                                               << "^Exception: Extraction completed but ffmpeg not found$"
                                               << "^내려받은 압축 파일에 ffmpeg이\\(가\\) 없습니다: ffmpeg.zip$"
        << "";
}

void TestDependencyManager::failures()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, route);
    QFETCH(QString, verification);
    QFETCH(QString, message);
    QFETCH(QString, headline);
    QFETCH(QString, curl);
    QVERIFY(!body.isEmpty());

    TestHttpServer::Route answer;
    answer.body = body;
    // With hang set the server never answers this route.
    answer.hang = route == QLatin1String("hang");
    if (route == QLatin1String("truncated"))
        answer.truncateAt = body.size() / 2;
    if (route == QLatin1String("slow")) {
        // Well above the stall limit, far from done when curl is stopped.
        answer.chunkSize = 4096;
        answer.chunkDelay = std::chrono::milliseconds(20);
    }
    if (!curl.isEmpty()) {
        const QString real = QStandardPaths::findExecutable(QStringLiteral("curl"));
        QVERIFY(!real.isEmpty());
        // Either way curl has written its first bytes when the failure comes. "ulimit -f" counts
        // blocks of 512 bytes; the stopping wrapper waits for the file given after "-o".
        const QByteArray wrapper =
            curl == QLatin1String("disk full")
                ? "#!/bin/sh\nulimit -f 64\nexec '" + real.toUtf8() + "' \"$@\"\n"
                : "#!/bin/sh\nout=; prev=\nfor a in \"$@\"; do [ \"$prev\" = -o ] && out=$a; prev=$a; done\n'" +
                      real.toUtf8() +
                      "' \"$@\" &\npid=$!\n"
                      "while [ ! -s \"$out\" ] && kill -0 $pid 2>/dev/null; do sleep 0.1; done\n"
                      "kill $pid\nwait $pid\n";
        const QString bin = _home->binDirectory();
        TestSupport::writeFile(bin + QStringLiteral("/curl"), wrapper, true);
        // The home's bin directory goes first on PATH, so the wrapper is found before the real
        // curl.
        _home->setEnv("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    }
    // The "missing" row sets no route, so the server answers 404.
    if (route != QLatin1String("missing"))
        _server->setRoute(QStringLiteral("/dl/ffmpeg-6.0.zip"), answer);

    json entry = {{"url", _server->url(QStringLiteral("/dl/ffmpeg-6.0.zip")).toStdString()}, {"archive", "zip"}};
    const QString listUrl = _server->url(QStringLiteral("/dl/SHA2-256SUMS"));
    // pinned uses the body's real digest; wrong uses another digest; none sets neither key; the
    // other modes set checksums_url, and "list missing" serves nothing at it.
    if (verification == QLatin1String("pinned"))
        entry["sha256"] = sha256(body).toStdString();
    else if (verification == QLatin1String("wrong"))
        entry["sha256"] = sha256("something else").toStdString();
    else if (verification != QLatin1String("none"))
        entry["checksums_url"] = listUrl.toStdString();
    if (verification == QLatin1String("list"))
        _server->setFile(QStringLiteral("/dl/SHA2-256SUMS"), sha256(body).toLatin1() + "  ffmpeg-6.0.zip\n");
    else if (verification == QLatin1String("list without the asset"))
        _server->setFile(QStringLiteral("/dl/SHA2-256SUMS"), sha256(body).toLatin1() + "  ffprobe-6.0.zip\n");
    writeSources({{"ffmpeg", entry}});

    // The lookup's cache is filled before; a failed installation must leave it so.
    const auto cached = TestSupport::await(ToolLocator::standard().ffmpegPath());
    QVERIFY(cached);

    std::exception_ptr failure;
    try {
        TestSupport::await(_manager->downloadFFmpeg());
    } catch (...) {
        failure = std::current_exception();
    }
    QVERIFY(failure);
    // The headline is derived from the same exception_ptr that is rethrown below to read the
    // logged text.
    const FailureReason::Explanation said = FailureReason::explain(failure);
    // The log keeps curl's and the archive tools' words; the user reads a sentence naming the address or file.
    QString text;
    // Only a VireltaException supplies text; any other type leaves it empty, and the pattern match
    // then fails.
    try {
        std::rethrow_exception(failure);
    } catch (const VireltaException &error) {
        text = error.toString();
    } catch (...) {
    }
    QVERIFY2(QRegularExpression(message).match(text).hasMatch(), qPrintable(text));
    const QString expectedHeadline =
        QString(headline).replace(QStringLiteral("{address}"), QRegularExpression::escape(entry["url"].get<std::string>().c_str()));
    QVERIFY2(QRegularExpression(expectedHeadline).match(said.headline).hasMatch(), qPrintable(said.headline));

    const QString installed = toolsDir() + QStringLiteral("/ffmpeg");
    QVERIFY(!QFile::exists(installed));
    // Nothing of the attempt stays behind: no download, whole or partial, nothing unpacked.
    QCOMPARE(QDir(toolsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

    // Not emptied: a copy placed now is not found while the cache holds the earlier answer.
    TestSupport::writeFile(installed, script("ffmpeg"), true);
    // The cached answer from before the attempt is still returned, though a copy now exists at the
    // installed path.
    QCOMPARE(TestSupport::await(ToolLocator::standard().ffmpegPath()), cached);
}

void TestDependencyManager::curlExitingZeroWithoutAFile()
{
    // A curl that reports success but writes nothing, first on the search path.
    const QString bin = _home->binDirectory();
    // A fake curl that exits with 0 and writes nothing, put first on PATH.
    TestSupport::writeFile(bin + QStringLiteral("/curl"), "#!/bin/sh\nexit 0\n", true);
    _home->setEnv("PATH", bin + QLatin1Char(':') + qEnvironmentVariable("PATH"));
    writeSources({{"yt-dlp",
                   {{"url", _server->url(QStringLiteral("/yt-dlp_linux")).toStdString()},
                    {"archive", "binary"},
                    {"sha256", sha256("anything").toStdString()}}}});

    // The message names "<tool>.download" in the tools directory, the path where the download was
    // expected.
    QCOMPARE(outcome(_manager->downloadYtDlp()),
             QStringLiteral("Exception: Download completed but file not found at ") + toolsDir() +
                 QStringLiteral("/yt-dlp.download"));
    QVERIFY(!QFile::exists(toolsDir() + QStringLiteral("/yt-dlp")));
}

void TestDependencyManager::failedUpdateKeepsTheInstalledTool()
{
    // The download lands beside the installed program and replaces it only once verified.
    const QString installed = toolsDir() + QStringLiteral("/yt-dlp");
    // An executable old copy is installed before the update starts.
    TestSupport::writeFile(installed, script("old-yt-dlp"), true);
    // The served bytes differ from script("yt-dlp"), whose digest is pinned below, so verification
    // fails.
    _server->setFile(QStringLiteral("/yt-dlp_linux"), "tampered");
    writeSources({{"yt-dlp",
                   {{"url", _server->url(QStringLiteral("/yt-dlp_linux")).toStdString()},
                    {"archive", "binary"},
                    {"sha256", sha256(script("yt-dlp")).toStdString()}}}});

    // The failure must be the checksum mismatch, not an earlier download error.
    QVERIFY(outcome(_manager->downloadYtDlp()).startsWith(QLatin1String("Exception: Checksum mismatch for yt-dlp: ")));
    QCOMPARE(readAll(installed), script("old-yt-dlp"));
    QVERIFY(ToolLocator::isExecutable(installed));
    // The failed download's ".download" file is removed, while the old program stays intact and
    // executable.
    QVERIFY(!QFile::exists(toolsDir() + QStringLiteral("/yt-dlp.download")));
}

QTEST_GUILESS_MAIN(TestDependencyManager)
#include "tst_DependencyManager.moc"
