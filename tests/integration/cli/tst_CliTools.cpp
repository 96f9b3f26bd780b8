/*
 * Runs the command line's tools subcommand, which reports where ffmpeg, ffprobe and yt-dlp are and
 * which hardware encoder families exist, and which installs tools. The availability tests rely on
 * the tools installed on this machine. The hardware test swaps in FakeHardwareFFmpeg and counts
 * its test encodes. The install tests write a sources file into the per-test home, point
 * ToolSourceCatalog's override variable at it, and serve the downloads from the local server, so
 * each init gives a fresh home and server.
 */
#include "CliProcess.h"

#include "integration/ffmpeg/FakeHardwareFFmpeg.h"
#include "services/ToolSourceCatalog.h"
#include "support/TestArchive.h"
#include "support/TestHome.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Lowercase hex digest, the form written into the sources file.
QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

// Tool availability and installation through the tool installer, served from 127.0.0.1.
class TestCliTools : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void availabilityAsJson();
    void availabilityAsText();
    void hardwareFamiliesAreTestedOnce();
    void installsFromTheConfiguredSource();
    void failedInstallationsAreReported();

private:
    void writeSources(const nlohmann::ordered_json &sources);
    // Installed programs are expected here, under the per-test home's data folder.
    QString toolsDir() const { return _home->dataHome() + QStringLiteral("/VireltaPro/tools"); }

    std::unique_ptr<TestHome> _home;
    std::unique_ptr<TestHttpServer> _server;
};

void TestCliTools::init()
{
    _home = std::make_unique<TestHome>();
    _server = std::make_unique<TestHttpServer>();
    _server->start();
}

void TestCliTools::cleanup()
{
    _server.reset();
    _home.reset();
}

void TestCliTools::writeSources(const nlohmann::ordered_json &sources)
{
    const QString file = _home->path() + QStringLiteral("/tool-sources.json");
    TestSupport::writeFile(file, QByteArray::fromStdString(sources.dump(2)));
    // Children started after this read their tool sources from the written file; each call
    // overwrites the same file.
    _home->setEnv(ToolSourceCatalog::kOverrideVariable, file);
}

void TestCliTools::availabilityAsJson()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("tools") << QStringLiteral("--json"));
    QCOMPARE(result.exitCode, 0);
    const nlohmann::ordered_json json = result.json();
    QVERIFY(json.is_object());
    // Three tool paths plus the "hardware" list.
    QCOMPARE(json.size(), std::size_t(4));
    // This machine has the three tools; the child found them where they are.
    for (const char *tool : {"ffmpeg", "ffprobe", "yt-dlp"}) {
        QVERIFY2(json.contains(tool), tool);
        const QString path = CliProcess::text(json[tool]);
        // Each path must be an executable whose name ends with the tool's name.
        QVERIFY2(QFileInfo(path).isExecutable() && path.endsWith(QLatin1String(tool)), qPrintable(path));
    }
    // Debian's ffmpeg lists hardware families; this machine has none of that hardware.
    QVERIFY(json["hardware"].is_array());
    QVERIFY(!json["hardware"].empty());
    for (const auto &family : json["hardware"]) {
        // Each family carries exactly family, encoders and verified.
        QCOMPARE(family.size(), std::size_t(3));
        QVERIFY(family["family"].is_string());
        QVERIFY(!family["encoders"].empty());
        QVERIFY(family["verified"].is_boolean());
    }
}

void TestCliTools::availabilityAsText()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("tools"));
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The three tools, then a line per hardware family Debian's ffmpeg lists.
    QVERIFY(lines.size() > 3);
    // Tool names are padded to one column width, and the absolute path follows.
    QVERIFY(lines[0].startsWith(QStringLiteral("ffmpeg   /")));
    QVERIFY(lines[1].startsWith(QStringLiteral("ffprobe  /")));
    QVERIFY(lines[2].startsWith(QStringLiteral("yt-dlp   /")));
    for (const QString &line : lines.mid(3))
        QVERIFY2(line.startsWith(QStringLiteral("하드웨어 ")), qPrintable(line));
}

void TestCliTools::hardwareFamiliesAreTestedOnce()
{
    const QString runs = _home->path() + QStringLiteral("/runs.log");
    // Going by the expected result below, the fake lists three encoders and only hevc_qsv passes
    // its test encode; each test encode is logged to runs.
    FakeHardwareFFmpeg::install({"h264_nvenc", "hevc_nvenc", "hevc_qsv"}, {"hevc_qsv"}, runs);
    const QStringList arguments = QStringList() << QStringLiteral("tools") << QStringLiteral("--json");
    const CliProcess::Result result = CliProcess::run(arguments);
    QCOMPARE(result.exitCode, 0);
    // Encoders are grouped into families by suffix: two nvenc encoders make one family, so three
    // encoders need only two test encodes.
    QCOMPARE(QString::fromStdString(result.json()["hardware"].dump()),
             QStringLiteral(R"([{"family":"nvenc","encoders":["h264_nvenc","hevc_nvenc"],"verified":false},)"
                            R"({"family":"qsv","encoders":["hevc_qsv"],"verified":true}])"));
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runs), 2);

    // The next command reads the kept result.
    const CliProcess::Result text = CliProcess::run(QStringList() << QStringLiteral("tools"));
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(text.out.contains(QStringLiteral("하드웨어 NVIDIA NVENC: 확인 안 됨 (h264_nvenc, hevc_nvenc)\n")),
             qPrintable(text.out));
    QVERIFY2(text.out.contains(QStringLiteral("하드웨어 Intel Quick Sync: 사용 가능 (hevc_qsv)\n")), qPrintable(text.out));
    // Still two: the second command reused the kept result and ran no new test encode.
    QCOMPARE(FakeHardwareFFmpeg::testEncodes(runs), 2);
}

void TestCliTools::installsFromTheConfiguredSource()
{
    const QByteArray program = "#!/bin/sh\necho served-yt-dlp\n";
    _server->setFile(QStringLiteral("/yt-dlp_linux"), program);
    const QByteArray ffprobe = "#!/bin/sh\necho served-ffprobe\n";
    // The ffprobe source is an archive: its digest covers the whole tar.xz, and "member" names the
    // path to extract from it.
    const QByteArray archive = TestArchive::tarXz(QList<TestArchive::Entry>() << TestArchive::Entry{QStringLiteral("static/bin/ffprobe"), ffprobe});
    _server->setFile(QStringLiteral("/ffprobe.tar.xz"), archive);
    writeSources({{"yt-dlp",
                   {{"url", _server->url(QStringLiteral("/yt-dlp_linux")).toStdString()},
                    {"archive", "binary"},
                    {"sha256", sha256(program).toStdString()}}},
                  {"ffprobe",
                   {{"url", _server->url(QStringLiteral("/ffprobe.tar.xz")).toStdString()},
                    {"archive", "tar.xz"},
                    {"member", "static/bin/ffprobe"},
                    {"sha256", sha256(archive).toStdString()}}}});

    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("tools") << QStringLiteral("install")
                                                                    << QStringLiteral("yt-dlp") << QStringLiteral("ffprobe")
                                                                    << QStringLiteral("--json"));
    QCOMPARE(result.exitCode, 0);
    const nlohmann::ordered_json json = result.json();
    // Both installs succeeded.
    QCOMPARE(json["completed"].get<int>(), 2);
    QCOMPARE(CliProcess::text(json["results"][0]["input"]), QStringLiteral("yt-dlp"));
    // Each result names the installed program in the tools folder.
    QCOMPARE(CliProcess::text(json["results"][0]["output"]), toolsDir() + QStringLiteral("/yt-dlp"));
    QVERIFY(QFileInfo(toolsDir() + QStringLiteral("/yt-dlp")).isExecutable());
    QCOMPARE(CliProcess::text(json["results"][1]["output"]), toolsDir() + QStringLiteral("/ffprobe"));
    QFile installed(toolsDir() + QStringLiteral("/ffprobe"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    // The installed ffprobe holds the extracted member's bytes, not the archive.
    QCOMPARE(installed.readAll(), ffprobe);
}

void TestCliTools::failedInstallationsAreReported()
{
    // The served bytes differ from the digest written below, and /gone.tar.xz is never served,
    // which gives a 404.
    _server->setFile(QStringLiteral("/yt-dlp_linux"), "tampered");
    writeSources({{"yt-dlp",
                   {{"url", _server->url(QStringLiteral("/yt-dlp_linux")).toStdString()},
                    {"archive", "binary"},
                    {"sha256", sha256("the real one").toStdString()}}},
                  {"ffmpeg",
                   {{"url", _server->url(QStringLiteral("/gone.tar.xz")).toStdString()},
                    {"archive", "tar.xz"},
                    {"sha256", sha256("x").toStdString()}}}});

    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("tools") << QStringLiteral("install")
                                                                    << QStringLiteral("yt-dlp") << QStringLiteral("ffmpeg"));
    // Any failed install makes the exit code 1.
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.errLines();
    QCOMPARE(errors.size(), 2);
    // In the user's words, naming the file or the address; curl's words stay out of the message.
    QVERIFY2(errors[0].startsWith(QStringLiteral("virelta: yt-dlp: 내려받은 파일의 체크섬이 맞지 않습니다: ")), qPrintable(errors[0]));
    QCOMPARE(errors[1], QStringLiteral("virelta: ffmpeg: 서버에 파일이 없습니다 (HTTP 404): ") +
                            _server->url(QStringLiteral("/gone.tar.xz")));
    // The download that failed its checksum is not left in the tools folder.
    QVERIFY(!QFile::exists(toolsDir() + QStringLiteral("/yt-dlp")));
    // The summary line counts completed, failed and cancelled installs.
    QVERIFY(result.out.contains(QStringLiteral("완료 0 · 실패 2 · 취소 0")));
}

QTEST_GUILESS_MAIN(TestCliTools)
#include "tst_CliTools.moc"
