#include "CliProcess.h"

#include "integration/download/LoopbackSite.h"
#include "support/TestSupport.h"
#include "support/TinyDisk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDirIterator>
#include <QtTest>

namespace {

// Returns the codec_name of the first entry in the probe JSON's streams array. A missing array,
// stream or key gives an empty string, because Qt's JSON lookups then yield undefined values, and
// toString turns those into an empty QString.
QString codecOf(const QString &path)
{
    const QJsonObject root = QJsonDocument::fromJson(TestMedia::probeJson(path)).object();
    return root.value("streams").toArray().at(0).toObject().value("codec_name").toString();
}

} // namespace

// Downloads from a site on 127.0.0.1 with the real yt-dlp.
class TestCliDownload : public QObject {
    Q_OBJECT
private slots:
    // One site serves the whole test case: every URL and folder below comes from it, so it must
    // exist before any test slot runs.
    void initTestCase() { _site = std::make_unique<LoopbackSite>(); }
    void cleanupTestCase() { _site.reset(); }

    void downloadsIntoTheFolder();
    void audioOnlyGivesAnMp3();
    void oneBadAddressFailsAlone();
    void failuresLeaveNothing_data();
    void failuresLeaveNothing();
    void interruptLeavesNothingBehind();
    void hangUpStopsYtDlpAndItsChildren();
    void titleControlsAreNotPrinted();

private:
    // Only builds the path and creates nothing. For "video/nested" the command itself has to make
    // both levels for the output to land there.
    QString freshFolder(const QString &name) const { return _site->outputRoot() + QLatin1Char('/') + name; }

    std::unique_ptr<LoopbackSite> _site;
};

void TestCliDownload::downloadsIntoTheFolder()
{
    const QString folder = freshFolder(QStringLiteral("video/nested"));
    // With --json the report on stdout carries the completed count and, for each input, its input
    // and output, read below.
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("download") << QStringLiteral("--json")
                                                                    << QStringLiteral("--no-thumbnail") << QStringLiteral("-o")
                                                                    << folder << _site->url(QStringLiteral("/clip.mp4")));
    QCOMPARE(result.exitCode, 0);
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json["completed"].get<int>(), 1);
    const QString output = CliProcess::text(json["results"][0]["output"]);
    // absolutePath compares the file's own folder, so the file must sit directly in the given
    // folder, not in a subfolder of it.
    QCOMPARE(QFileInfo(output).absolutePath(), folder);
    QVERIFY2(QFile::exists(output), qPrintable(output));
    QCOMPARE(codecOf(output), QStringLiteral("h264"));
    QCOMPARE(CliProcess::text(json["results"][0]["input"]), _site->url(QStringLiteral("/clip.mp4")));
}

void TestCliDownload::audioOnlyGivesAnMp3()
{
    const QString folder = freshFolder(QStringLiteral("audio"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("download") << QStringLiteral("--audio") << QStringLiteral("--no-thumbnail")
                                      << QStringLiteral("--output-dir") << folder << _site->url(QStringLiteral("/tone.m4a")));
    QCOMPARE(result.exitCode, 0);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Exactly one visible file: no downloaded .m4a or other non-hidden file may remain beside the
    // mp3. Hidden entries are not listed here.
    QCOMPARE(files.size(), 1);
    QVERIFY(files[0].endsWith(QStringLiteral(".mp3")));
    QCOMPARE(codecOf(QDir(folder).filePath(files[0])), QStringLiteral("mp3"));
    // Without a terminal: plain lines, the finished file named.
    QVERIFY2(result.out.contains(QStringLiteral("완료: ")), qPrintable(result.out));
    QVERIFY2(result.out.contains(QDir(folder).filePath(files[0])), qPrintable(result.out));
}

void TestCliDownload::oneBadAddressFailsAlone()
{
    const QString folder = freshFolder(QStringLiteral("mixed"));
    const QString missing = _site->url(QStringLiteral("/missing.mp4"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("download") << QStringLiteral("--json") << QStringLiteral("--no-thumbnail")
                                      << QStringLiteral("-o") << folder << missing << _site->url(QStringLiteral("/clip.mp4")));
    // One failure among two inputs makes the exit code 1, yet the good input is still downloaded.
    QCOMPARE(result.exitCode, 1);
    const nlohmann::ordered_json json = result.json();
    QCOMPARE(json["completed"].get<int>(), 1);
    QCOMPARE(json["failed"].get<int>(), 1);
    // Results follow command-line order: the missing address was given first, so it is results[0].
    QCOMPARE(CliProcess::text(json["results"][0]["input"]), missing);
    QCOMPARE(CliProcess::text(json["results"][0]["status"]), QStringLiteral("failed"));
    QVERIFY(json["results"][0]["output"].is_null());
    QCOMPARE(CliProcess::text(json["results"][1]["status"]), QStringLiteral("completed"));
    // One line for the one failure, and it says what the tool said.
    const QStringList errors = result.errLines();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("virelta: ")) && errors[0].contains(QStringLiteral("404")), qPrintable(errors[0]));
    QCOMPARE(CliProcess::text(json["results"][0]["error"]), errors[0].mid(errors[0].indexOf(QStringLiteral(": "), 9) + 2));
    // The failed download's hidden work folder went before the program ended.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"clip.mp4"});
}

void TestCliDownload::failuresLeaveNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("tinyDisk");
    QTest::addColumn<QString>("error");
    // The .desktop file's content is set in failuresLeaveNothing. The expected message names the
    // .desktop extension.
    QTest::newRow("desktop entry") << "/files/launcher.desktop" << false << "허용되지 않는 파일 형식입니다: .desktop";
    // No length, no end: the disk fills up (a 2 MiB tmpfs) or reaches its margin first.
    QTest::newRow("endless body on a full disk") << "/endless.mp4" << true << "디스크 공간이 부족합니다 (";
}

void TestCliDownload::failuresLeaveNothing()
{
    QFETCH(QString, path);
    QFETCH(bool, tinyDisk);
    QFETCH(QString, error);
    // The tmpfs is built for every row, though only the endless-body row writes to it. Without
    // root that row is skipped while the desktop row still runs.
    TinyDisk disk(2 * 1024 * 1024);
    if (tinyDisk && !disk.ok())
        QSKIP("cannot mount a tmpfs here (needs root)");
    const QString folder = tinyDisk ? disk.path() : freshFolder(QStringLiteral("refused"));
    const QString marker = _site->outputRoot() + QStringLiteral("/launched");
    // The served entry, if it were ever launched, would create the marker file. The marker's
    // absence at the end shows the refused file was never run.
    _site->server().setFile(QStringLiteral("/files/launcher.desktop"),
                            "[Desktop Entry]\nType=Application\nName=clip\nExec=touch " + marker.toUtf8() + "\n");

    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("download") << QStringLiteral("--no-thumbnail")
                                      << QStringLiteral("-o") << folder << _site->url(path));
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.errLines();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].startsWith(QStringLiteral("virelta: ")) && errors[0].contains(error), qPrintable(errors[0]));
    // Hidden entries are listed too, so neither the refused file nor any partial download may
    // remain.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(!QFile::exists(marker));
}

void TestCliDownload::interruptLeavesNothingBehind()
{
    const QString folder = freshFolder(QStringLiteral("interrupted"));
    CliProcess cli;
    cli.start(QStringList() << QStringLiteral("download") << QStringLiteral("--no-thumbnail") << QStringLiteral("-o") << folder
                            << _site->url(QStringLiteral("/slow.mp4")));
    // The download is under way once its partial file has bytes in it.
    QList<qint64> children;
    // waitUntil evaluates this predicate again and again. The children list is appended on every
    // pass, so a pid can appear several times, and one seen only briefly is still checked later.
    const bool writing = cli.waitUntil([&] {
        children << CliProcess::childrenOf(cli.pid());
        // Subdirectories are searched because the part file may sit in a hidden work folder. Only
        // the first match found is tested for bytes.
        QDirIterator parts(folder, QStringList() << QStringLiteral("*.part"), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        return parts.hasNext() && QFileInfo(parts.next()).size() > 0;
    });
    QVERIFY2(writing, qPrintable(cli.err()));
    QVERIFY(!children.isEmpty());

    cli.signal(SIGINT);
    const CliProcess::Result result = cli.finish();
    // A run ended by SIGINT reports 130, that is 128 + 2.
    QCOMPARE(result.exitCode, 130);
    for (const qint64 child : children)
        QVERIFY2(!TestSupport::processAlive(child), qPrintable(QString::number(child)));
    // Nothing left, not even the download's own hidden folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QVERIFY2(result.out.contains(QStringLiteral("취소: ")), qPrintable(result.out));
}

void TestCliDownload::hangUpStopsYtDlpAndItsChildren()
{
    // The terminal closing mid-download: the same clean stop as Ctrl-C, reported as SIGHUP.
    const QString folder = freshFolder(QStringLiteral("hung-up"));
    CliProcess cli;
    cli.start(QStringList() << QStringLiteral("download") << QStringLiteral("--audio") << QStringLiteral("--no-thumbnail")
                            << QStringLiteral("-o") << folder << _site->url(QStringLiteral("/slow.m4a")));
    QList<qint64> children;
    const bool writing = cli.waitUntil([&] {
        children << CliProcess::childrenOf(cli.pid());
        // yt-dlp writes its part file inside the download's hidden work folder.
        QDirIterator parts(folder, QStringList() << QStringLiteral("*.part"), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        // Every part file is tested, not only the first, since an empty one may come first in
        // iteration order.
        while (parts.hasNext()) {
            if (QFileInfo(parts.next()).size() > 0)
                return true;
        }
        return false;
    });
    QVERIFY2(writing, qPrintable(cli.err()));
    QVERIFY(!children.isEmpty());

    cli.signal(SIGHUP);
    const CliProcess::Result result = cli.finish();
    // SIGHUP is 1, so the expected exit code is 128 + 1 = 129.
    QCOMPARE(result.exitCode, 128 + SIGHUP);
    // Each child led a process group of its own: neither it nor anything it started is left.
    for (const qint64 child : children) {
        QVERIFY2(!TestSupport::processAlive(child), qPrintable(QString::number(child)));
        // groupMembers(child) must be empty: the group led by the child has no member left.
        QCOMPARE(LoopbackSite::groupMembers(child), QList<qint64>());
    }
    // Only plain, non-hidden files are listed here, unlike the interrupt test, which also lists
    // hidden entries.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList());
}

void TestCliDownload::titleControlsAreNotPrinted()
{
    const QString folder = freshFolder(QStringLiteral("controls"));
    const CliProcess::Result result =
        CliProcess::run(QStringList() << QStringLiteral("download") << QStringLiteral("--no-thumbnail") << QStringLiteral("-o")
                                      << folder << _site->url(QStringLiteral("/controls.html")));
    QCOMPARE(result.exitCode, 0);
    const QString printed = result.out + result.err;
    // Stdout and stderr are scanned together for ESC, BEL, the C1 CSI and RIGHT-TO-LEFT OVERRIDE.
    // None of these may reach the terminal.
    for (const QChar control : {QChar(0x1b), QChar(0x07), QChar(0x9b), QChar(0x202e)})
        QVERIFY2(!printed.contains(control), qPrintable(QString::number(control.unicode(), 16) + QLatin1Char(' ') + printed));
    // The title is still shown, its controls as replacement characters.
    QVERIFY2(printed.contains(QStringLiteral("완료: Evil")), qPrintable(printed));
    // U+FFFD must appear, which shows the controls were replaced rather than silently dropped.
    QVERIFY2(printed.contains(QChar(0xfffd)), qPrintable(printed));
}

QTEST_GUILESS_MAIN(TestCliDownload)
#include "tst_CliDownload.moc"
