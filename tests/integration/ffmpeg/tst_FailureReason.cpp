// What the user reads when a tool fails: the real ffmpeg, ffprobe and yt-dlp are run on bad inputs
// (a text file named .mp4, a missing file, a read-only and a full file system, an address that
// answers 404, one that refuses the connection, one no extractor knows), and what they print must
// come out as the Korean sentence, naming what it concerns, with the raw text kept as detail.
#include "core/FailureReason.h"
#include "core/plugin/PluginException.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ytdlp/YtDlpWrapper.h"
#include "support/TestHttpServer.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/TinyDisk.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace TestSupport;

class TestFailureReason : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void ffmpegFailures_data();
    void ffmpegFailures();
    void probeFailures_data();
    void probeFailures();
    void ytDlpFailures_data();
    void ytDlpFailures();
    void textsOfThisSystem_data();
    void textsOfThisSystem();
    void unknownTextKeepsItsLine();

private:
    struct Run {
        QString stderrText;
        int exitCode = 0;
    };
    // ffmpeg writing a short clip to `output` from `input` (a generated clip when empty).
    static Run convert(const QString &input, const QString &output);
    QString path(const QString &name) const { return _dir.filePath(name); }

    QTemporaryDir _dir;
    QString _clip;
    QString _notes;
    std::unique_ptr<TestHttpServer> _site;
};

void TestFailureReason::initTestCase()
{
    QVERIFY(_dir.isValid());
    _clip = path(QStringLiteral("clip.mp4"));
    TestMedia::make(_clip);
    _notes = path(QStringLiteral("notes.mp4"));
    writeFile(_notes, "shopping: milk, eggs\n");
    _site = std::make_unique<TestHttpServer>();
    _site->start();
}

TestFailureReason::Run TestFailureReason::convert(const QString &input, const QString &output)
{
    QProcess ffmpeg;
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-y")};
    if (input.isEmpty())
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("testsrc2=d=2:s=320x240");
    else
        arguments << QStringLiteral("-i") << input;
    // Raw video fills a tiny disk at once.
    arguments << QStringLiteral("-c:v") << QStringLiteral("rawvideo") << output;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    ffmpeg.waitForFinished(120000);
    return Run{QString::fromUtf8(ffmpeg.readAllStandardError()), ffmpeg.exitCode()};
}

void TestFailureReason::ffmpegFailures_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text file named .mp4") << "notes" << "미디어 파일이 아닙니다: notes.mp4" << "미디어 파일이 아닙니다";
    QTest::newRow("missing input") << "missing" << "파일을 찾을 수 없습니다: gone.mp4" << "파일을 찾을 수 없습니다";
    QTest::newRow("output folder missing")
        << "no folder" << "출력 폴더에 쓸 수 없습니다: {dir}/nowhere" << "출력 폴더에 쓸 수 없습니다: {dir}/nowhere";
    QTest::newRow("read-only file system")
        << "read-only" << "출력 폴더에 쓸 수 없습니다: {disk}" << "출력 폴더에 쓸 수 없습니다: {disk}";
    QTest::newRow("disk full") << "full" << "디스크 공간이 부족합니다: {disk}" << "디스크 공간이 부족합니다: {disk}";
}

void TestFailureReason::ffmpegFailures()
{
    QFETCH(QString, situation);
    QFETCH(QString, headline);
    QFETCH(QString, reason);

    QString input = _clip;
    QString output = path(QStringLiteral("out.avi"));
    std::unique_ptr<TinyDisk> disk;
    if (situation == QLatin1String("notes")) {
        input = _notes;
    } else if (situation == QLatin1String("missing")) {
        input = path(QStringLiteral("gone.mp4"));
    } else if (situation == QLatin1String("no folder")) {
        output = path(QStringLiteral("nowhere/out.avi"));
    } else {
        disk = std::make_unique<TinyDisk>(64 * 1024);
        if (!disk->ok())
            QSKIP("this machine does not allow mounting a small file system");
        if (situation == QLatin1String("read-only")) {
            QProcess remount;
            remount.start(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), disk->path()});
            QVERIFY(remount.waitForFinished(30000) && remount.exitCode() == 0);
        }
        output = disk->path() + QStringLiteral("/out.avi");
        input.clear(); // a generated picture: big enough to fill the disk
    }
    const Run run = convert(input, output);
    QVERIFY2(run.exitCode != 0, qPrintable(run.stderrText));

    const FailureReason::Explanation explanation =
        FailureReason::explain(run.stderrText, {.file = input, .folder = QFileInfo(output).absolutePath()});
    const auto expand = [&](QString text) {
        return text.replace(QStringLiteral("{dir}"), _dir.path()).replace(QStringLiteral("{disk}"), disk ? disk->path() : QString());
    };
    QCOMPARE(explanation.headline, expand(headline));
    QCOMPARE(explanation.reason, expand(reason));
    // The tool's own words are kept for whoever wants them.
    QCOMPARE(explanation.detail, run.stderrText.trimmed());
    QVERIFY(FailureReason::toolTip(explanation).endsWith(run.stderrText.trimmed()));
}

void TestFailureReason::probeFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("headline");
    QTest::newRow("text file named .mp4") << "notes.mp4" << "미디어 파일이 아닙니다: notes.mp4";
    QTest::newRow("missing file") << "gone.mp4" << "파일을 찾을 수 없습니다: gone.mp4";
}

// Through the real probe, as the file list and the Convert screen meet it: the exception's text
// names the file even when the caller passes nothing.
void TestFailureReason::probeFailures()
{
    QFETCH(QString, file);
    QFETCH(QString, headline);
    FFprobeWrapper probe;
    await(probe.initialize());
    std::exception_ptr failure;
    try {
        await(probe.probe(path(file)));
    } catch (...) {
        failure = std::current_exception();
    }
    QVERIFY(failure);
    QCOMPARE(FailureReason::of(failure), headline);
    QCOMPARE(FailureReason::explain(failure, {.file = path(file)}).reason, headline.section(QStringLiteral(": "), 0, 0));
}

void TestFailureReason::ytDlpFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("headline");
    QTest::addColumn<QString>("detailMentions");
    QTest::newRow("404") << "{site}/gone.mp4" << "주소에서 영상을 찾을 수 없습니다 (HTTP 404): {address}" << "HTTP Error 404";
    QTest::newRow("connection refused") << "http://127.0.0.1:1/video" << "사이트에 연결할 수 없습니다: {address}"
                                        << "Connection refused";
    QTest::newRow("no extractor") << "{site}/page" << "이 사이트는 지원되지 않습니다: {address}" << "Unsupported URL";
    QTest::newRow("not an address") << "notaurl" << "올바른 주소가 아닙니다: {address}" << "not a valid URL";
}

void TestFailureReason::ytDlpFailures()
{
    QFETCH(QString, address);
    QFETCH(QString, headline);
    QFETCH(QString, detailMentions);
    // A page without video: yt-dlp's generic extractor gives up on it.
    _site->setFile(QStringLiteral("/page"), "<html><body>nothing to see</body></html>", "text/html");
    address.replace(QStringLiteral("{site}"), _site->url(QString()));
    YtDlpWrapper ytDlp;
    await(ytDlp.initialize());
    QVERIFY(ytDlp.ytDlpPath());
    std::exception_ptr failure;
    try {
        await(ytDlp.getInfo(address));
    } catch (...) {
        failure = std::current_exception();
    }
    QVERIFY(failure);
    const FailureReason::Explanation explanation = FailureReason::explain(failure, {.address = address});
    QCOMPARE(explanation.headline, QString(headline).replace(QStringLiteral("{address}"), address));
    QVERIFY2(explanation.detail.contains(detailMentions), qPrintable(explanation.detail));
    // Nobody is sent to report a bug elsewhere or to update a tool by hand.
    for (const QString &text : {explanation.headline, explanation.detail}) {
        QVERIFY2(!text.contains(QStringLiteral("report this issue"), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("yt-dlp -U")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("ytsearch")), qPrintable(text));
    }
}

void TestFailureReason::textsOfThisSystem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("headline");
    QTest::newRow("no ffmpeg") << "FFmpeg not found. Please install it from Settings."
                               << "FFmpeg가 설치되어 있지 않습니다 — 설정에서 설치하세요";
    QTest::newRow("no yt-dlp") << "yt-dlp is not available" << "yt-dlp가 설치되어 있지 않습니다 — 설정에서 설치하세요";
    QTest::newRow("extractor broke") << "ERROR: [youtube] abc: Unable to extract uploader id; please report this issue on "
                                        "https://github.com/yt-dlp/yt-dlp/issues?q= , filling out the template. "
                                        "Confirm you are on the latest version using  yt-dlp -U"
                                     << "yt-dlp가 오래되었을 수 있습니다 — 설정에서 재설치하세요";
    QTest::newRow("unknown encoder") << "Unknown encoder 'libfoo'"
                                     << "선택한 인코더를 쓸 수 없습니다 — 다른 코덱을 고르거나 하드웨어 가속을 끄세요";
    // A server's "File not found" is the address's trouble, not a missing local file.
    QTest::newRow("server wording") << "ERROR: [generic] None: Unable to download webpage: HTTP Error 404: File not found"
                                    << "주소에서 영상을 찾을 수 없습니다 (HTTP 404)";
    QTest::newRow("forbidden") << "ERROR: unable to download video data: HTTP Error 403: Forbidden"
                               << "사이트가 접근을 허락하지 않습니다 (HTTP 403)";
    // The output's troubles name the output, not the input.
    QTest::newRow("output exists") << "Output file already exists: /srv/media/clip_converted.mp4"
                                   << "같은 이름의 출력 파일이 이미 있습니다: clip_converted.mp4";
    QTest::newRow("output being written") << "Another task is writing /srv/media/clip_converted.mp4"
                                          << "다른 작업이 같은 출력 파일을 쓰고 있습니다: clip_converted.mp4";
}

void TestFailureReason::textsOfThisSystem()
{
    QFETCH(QString, text);
    QFETCH(QString, headline);
    QCOMPARE(FailureReason::of(text), headline);
}

void TestFailureReason::unknownTextKeepsItsLine()
{
    // What no rule knows is shown as the tool said it (its first line, without yt-dlp's prefix),
    // never swallowed by a vaguer sentence.
    const FailureReason::Explanation explanation =
        FailureReason::explain(QStringLiteral("ERROR: [generic] None: Something new happened\nmore"));
    QCOMPARE(explanation.headline, QStringLiteral("Something new happened"));
    QCOMPARE(explanation.detail, QStringLiteral("ERROR: [generic] None: Something new happened\nmore"));

    // A plugin failure no rule knows speaks in the sentence its manager gave it.
    const PluginException plugin(QStringLiteral("Checksum mismatch for whisper.zip"),
                                 QStringLiteral("내려받은 파일의 체크섬이 맞지 않습니다"));
    QCOMPARE(FailureReason::of(plugin), QStringLiteral("내려받은 파일의 체크섬이 맞지 않습니다"));
}

QTEST_GUILESS_MAIN(TestFailureReason)
#include "tst_FailureReason.moc"
