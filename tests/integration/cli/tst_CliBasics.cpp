/*
 * Runs the built virelta through CliProcess and checks its help and version output and its
 * refusals of bad command lines, each in a fresh TestHome. Table rows pair arguments with an
 * expected piece of text. refused swaps the "@clip" placeholder for a generated clip, then checks
 * for exit code 2, empty standard output, a single "virelta: " error line, and no new file named
 * clip*. argumentNotUtf8 goes through /bin/sh so that virelta receives raw bytes that are not
 * UTF-8 in its arguments.
 */
#include "CliProcess.h"

#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QtTest>
#include <sys/stat.h>

// The command line itself: help, version, and every way a command line is refused before any
// work starts (exit code 2, one line on standard error, nothing on standard output).
class TestCliBasics : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before every test function and every data row, so each run gets its own
    // home and working folder.
    void init() { _home = std::make_unique<TestHome>(); }
    void cleanup() { _home.reset(); }

    void helpListsTheCommands();
    void commandHelp_data();
    void commandHelp();
    void version();
    void refused_data();
    void refused();
    void argumentNotUtf8_data();
    void argumentNotUtf8();

private:
    std::unique_ptr<TestHome> _home;
};

void TestCliBasics::helpListsTheCommands()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("--help"));
    QCOMPARE(result.exitCode, 0);
    // Looking for two spaces before each name and one space after it matches the name as a listed
    // command, not anywhere in the text.
    for (const char *command : {"probe", "convert", "edit", "download", "tools", "plugins"})
        QVERIFY2(result.out.contains(QStringLiteral("  ") + QLatin1String(command) + QLatin1Char(' ')), command);
    QVERIFY(result.err.isEmpty());
}

void TestCliBasics::commandHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("option");

    // The usage text is Korean because CliProcess sets LC_ALL to ko_KR.UTF-8; several convert rows
    // share the same arguments and differ only in the option they look for.
    QTest::newRow("probe") << QStringList{"probe", "--help"} << "사용법: virelta probe " << "--json";
    QTest::newRow("convert") << QStringList{"convert", "-h"} << "사용법: virelta convert " << "--preset <NAME>";
    QTest::newRow("convert --video-bitrate") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                             << "--video-bitrate <N>";
    QTest::newRow("convert --target-size") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                           << "--target-size <MB>";
    QTest::newRow("convert --resolution") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                          << "--resolution <R>";
    QTest::newRow("convert --speed-preset") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                            << "--speed-preset <P>";
    QTest::newRow("convert --hw-accel") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                        << "--hw-accel <H>";
    QTest::newRow("convert --two-pass") << QStringList{"convert", "--help"} << "사용법: virelta convert "
                                        << "--two-pass";
    QTest::newRow("edit") << QStringList{"edit", "--help"} << "사용법: virelta edit " << "trim";
    QTest::newRow("edit trim") << QStringList{"edit", "trim", "--help"} << "사용법: virelta edit trim " << "--start <TIME>";
    QTest::newRow("edit merge") << QStringList{"edit", "merge", "--help"} << "사용법: virelta edit merge " << "-o, --output <FILE>";
    QTest::newRow("download") << QStringList{"download", "--help"} << "사용법: virelta download " << "--quality <Q>";
    QTest::newRow("tools") << QStringList{"tools", "--help"} << "사용법: virelta tools " << "install TOOL…";
    QTest::newRow("plugins") << QStringList{"plugins", "--help"} << "사용법: virelta plugins " << "uninstall ID…";
}

void TestCliBasics::commandHelp()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, usage);
    QFETCH(QString, option);

    const CliProcess::Result result = CliProcess::run(arguments);
    QCOMPARE(result.exitCode, 0);
    // startsWith requires the usage line to come first in each command's help, while the option
    // may appear anywhere after it.
    QVERIFY2(result.out.startsWith(usage), qPrintable(result.out));
    QVERIFY2(result.out.contains(option), qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("--help")));
}

void TestCliBasics::version()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("--version"));
    QCOMPARE(result.exitCode, 0);
    // The whole output must match, including the one trailing line feed, so nothing else may be
    // printed.
    QCOMPARE(result.out, QStringLiteral("virelta " VIRELTA_VERSION "\n"));
}

void TestCliBasics::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A piece of the one line on standard error.
    QTest::addColumn<QString>("reason");

    // Every row that names clip refers to a real file, so those rows are refused for the option
    // under test and not for a missing input.
    const QString clip = QStringLiteral("@clip"); // replaced by a real media file
    // An empty argument list is the one case where refused does not require exactly one line on
    // standard error; only the reason text is checked.
    QTest::newRow("no command") << QStringList() << "사용법: virelta <명령>";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "알 수 없는 명령입니다: frobnicate";
    QTest::newRow("unknown option") << QStringList{"probe", "--bogus", clip} << "bogus";
    QTest::newRow("missing file") << QStringList{"probe", "/nonexistent/clip.mp4"} << "파일을 찾을 수 없습니다: /nonexistent/clip.mp4";
    QTest::newRow("a folder is not a file") << QStringList{"probe", "/"} << "파일이 아닙니다: /";
    QTest::newRow("no file") << QStringList{"probe"} << "파일을(를) 하나 이상";
    // From here on, the expected piece quotes the rejected value in single quotes after the option
    // name.
    QTest::newRow("crf out of range") << QStringList{"convert", "--crf", "60", clip} << "--crf: '60'";
    QTest::newRow("crf not a number") << QStringList{"convert", "--crf", "high", clip} << "--crf: 'high'";
    QTest::newRow("unknown container") << QStringList{"convert", "--container", "mp5", clip} << "가능한 값: mp4, mkv";
    QTest::newRow("unknown preset") << QStringList{"convert", "--preset", "tiny", clip} << "--preset: 'tiny'";
    QTest::newRow("unknown video codec") << QStringList{"convert", "--video-codec", "divx", clip} << "--video-codec: 'divx'";
    QTest::newRow("audio bitrate garbage") << QStringList{"convert", "--audio-bitrate", "loud", clip} << "--audio-bitrate: 'loud'";
    // The error names the clashing options in a fixed order, --crf first, whatever order they were
    // given in; the target-size row gives them reversed.
    QTest::newRow("crf with a bit rate") << QStringList{"convert", "--crf", "20", "--video-bitrate", "2M", clip}
                                         << "--crf, --video-bitrate: 품질은 한 가지로만";
    QTest::newRow("crf with a target size") << QStringList{"convert", "--target-size", "10", "--crf", "20", clip}
                                            << "--crf, --target-size: 품질은 한 가지로만";
    QTest::newRow("target size too small")
        << QStringList{"convert", "--target-size", "0.05", clip} << "--target-size: '0.05'";
    QTest::newRow("target size not a number")
        << QStringList{"convert", "--target-size", "big", clip} << "--target-size: 'big'";
    QTest::newRow("video bit rate garbage")
        << QStringList{"convert", "--video-bitrate", "fast", clip} << "--video-bitrate: 'fast'";
    QTest::newRow("video bit rate too low")
        << QStringList{"convert", "--video-bitrate", "50k", clip} << "--video-bitrate: '50k'";
    // A fraction with no unit is refused even though its value is far above the "50k" the row
    // before treats as too low.
    QTest::newRow("video bit rate fraction without unit")
        << QStringList{"convert", "--video-bitrate", "2500000.5", clip} << "--video-bitrate: '2500000.5'";
    // Both the odd width here and the oversized width of the next row are quoted back exactly as
    // given.
    QTest::newRow("odd frame side") << QStringList{"convert", "--resolution", "1281x720", clip}
                                    << "--resolution: '1281x720'";
    QTest::newRow("frame too large") << QStringList{"convert", "--resolution", "8194x480", clip}
                                     << "--resolution: '8194x480'";
    QTest::newRow("resolution garbage") << QStringList{"convert", "--resolution", "big", clip} << "--resolution: 'big'";
    QTest::newRow("unknown speed preset")
        << QStringList{"convert", "--speed-preset", "turbo", clip} << "--speed-preset: 'turbo'";
    QTest::newRow("unknown hardware") << QStringList{"convert", "--hw-accel", "cuda", clip}
                                      << "--hw-accel: 'cuda'은(는) 쓸 수 없습니다 (가능한 값: none, nvenc";
    QTest::newRow("video option on an audio preset")
        << QStringList{"convert", "--preset", "mp3Extract", "--resolution", "480p", clip}
        << "--resolution: '480p'은(는) 쓸 수 없습니다 (비디오가 없는 출력입니다";
    QTest::newRow("two passes into an audio container")
        << QStringList{"convert", "--container", "flac", "--two-pass", clip} << "--two-pass: 비디오가 없는 출력입니다";
    QTest::newRow("jobs out of range") << QStringList{"convert", "--jobs", "0", clip} << "--jobs: '0'";
    QTest::newRow("missing input among several") << QStringList{"convert", clip, "/nonexistent/b.mov"}
                                                 << "파일을 찾을 수 없습니다: /nonexistent/b.mov";
    // Passing the clip as --output-dir makes an existing regular file the output folder, which
    // must be refused.
    QTest::newRow("output dir is a file") << QStringList{"convert", "--output-dir", clip, clip} << "--output-dir";
    QTest::newRow("edit without operation") << QStringList{"edit"} << "trim, merge, speed, resize, rotate, flip";
    QTest::newRow("unknown edit") << QStringList{"edit", "crop", clip} << "알 수 없는 편집입니다: crop";
    QTest::newRow("trim end before start") << QStringList{"edit", "trim", clip, "--start", "5", "--end", "2"} << "--end";
    QTest::newRow("trim time garbage") << QStringList{"edit", "trim", clip, "--start", "1:xx", "--end", "2"} << "--start: '1:xx'";
    QTest::newRow("trim without end") << QStringList{"edit", "trim", clip, "--start", "1"} << "--end";
    QTest::newRow("speed out of range") << QStringList{"edit", "speed", clip, "--factor", "4.01"} << "--factor: '4.01'";
    QTest::newRow("merge of one file") << QStringList{"edit", "merge", clip, "-o", "out.mp4"} << "두 개 이상";
    QTest::newRow("resize without height") << QStringList{"edit", "resize", clip, "--width", "320"} << "--height";
    QTest::newRow("rotate bad angle") << QStringList{"edit", "rotate", clip, "--angle", "45"} << "--angle: '45'";
    QTest::newRow("flip bad direction") << QStringList{"edit", "flip", clip, "--direction", "diagonal"} << "--direction: 'diagonal'";
    QTest::newRow("two inputs to trim") << QStringList{"edit", "trim", clip, clip, "--start", "0", "--end", "1"} << "하나만";
    QTest::newRow("download without address") << QStringList{"download"} << "주소를 하나 이상";
    // The address is there so that the only fault in the line is the option under test.
    QTest::newRow("unknown quality") << QStringList{"download", "--quality", "ultra", "http://127.0.0.1:9/v"} << "--quality: 'ultra'";
    QTest::newRow("audio with a format") << QStringList{"download", "--audio", "--format", "18", "http://127.0.0.1:9/v"} << "--audio";
    QTest::newRow("unknown tool") << QStringList{"tools", "install", "gcc"} << "알 수 없는 도구입니다: gcc";
    QTest::newRow("unknown tools verb") << QStringList{"tools", "remove", "ffmpeg"} << "알 수 없는 하위 명령입니다: remove";
    QTest::newRow("plugins without verb") << QStringList{"plugins"} << "하위 명령을 지정하세요";
    QTest::newRow("plugin install without id") << QStringList{"plugins", "install"} << "플러그인 ID를 지정하세요";
}

void TestCliBasics::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);

    // The clip is made in the test's home, which is also the child's working folder, so relative
    // names in the rows, such as "out.mp4", resolve there.
    const QString clip = _home->path() + QStringLiteral("/clip.mp4");
    TestMedia::make(clip);
    arguments.replaceInStrings(QStringLiteral("@clip"), clip);

    const CliProcess::Result result = CliProcess::run(arguments, _home->path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
    // Skipped for the empty argument list, whose refusal need not be a single line.
    if (!arguments.isEmpty()) {
        QCOMPARE(result.errLines().size(), 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("virelta: ")), qPrintable(result.err));
    }
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    // Nothing was written beside the input.
    QCOMPARE(QDir(_home->path()).entryList(QStringList() << QStringLiteral("clip*"), QDir::Files),
             QStringList() << QStringLiteral("clip.mp4"));
}

void TestCliBasics::argumentNotUtf8_data()
{
    // "@bad" becomes the bytes "bad\xff.mp4" on virelta's command line, the name of an existing
    // media file in its working folder; "@gone" the bytes of a name that exists nowhere.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    // U+FFFD stands where the byte 0xff sits in the name, which is how the error line is expected
    // to show a name it cannot decode.
    QTest::newRow("probe") << QStringList{"probe", "@bad"} << "bad\uFFFD.mp4";
    QTest::newRow("convert among readable names") << QStringList{"convert", "clip.mp4", "@bad"} << "bad\uFFFD.mp4";
    QTest::newRow("edit") << QStringList{"edit", "trim", "@bad", "--start", "0", "--end", "1"} << "bad\uFFFD.mp4";
    // "gone" names nothing on disk, yet the expected error is the unreadable-name one and not the
    // not-found one, so the name is checked before the file system is.
    QTest::newRow("output folder") << QStringList{"convert", "--output-dir", "@gone", "clip.mp4"} << "gone\uFFFD";
    QTest::newRow("missing file") << QStringList{"probe", "@gone"} << "gone\uFFFD";
}

void TestCliBasics::argumentNotUtf8()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    const QString clip = _home->path() + QStringLiteral("/clip.mp4");
    TestMedia::make(clip);
    QFile media(clip);
    QVERIFY(media.open(QIODevice::ReadOnly));
    const QByteArray content = media.readAll();
    // The copy goes under a byte name that a QString cannot hold; `bad` is whatever QString the
    // helper returns, and it is used below only to show that Qt cannot reach the file through it.
    const QString bad = TestSupport::writeFileAtRawPath(QFile::encodeName(_home->path()) + "/bad\xff.mp4", content);

    // QProcess can only pass text; the shell puts the bytes in place, as a user's shell would.
    const QString script = QStringLiteral(
        "bad=$(printf 'bad\\377.mp4'); gone=$(printf 'gone\\377'); cli=$1; shift; "
        "for a do shift; case $a in @bad) a=$bad;; @gone) a=$gone;; esac; set -- \"$@\" \"$a\"; done; "
        "exec \"$cli\" \"$@\"");
    // A plain QProcess rather than CliProcess, since the program started is the shell, which then
    // execs virelta with the rebuilt arguments.
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8")); // its Korean texts
    shell.setProcessEnvironment(environment);
    shell.setWorkingDirectory(_home->path());
    shell.setStandardInputFile(QProcess::nullDevice());
    // "sh" becomes $0 and the program path $1. The script takes $1 as the program, then for each
    // remaining argument drops it from the front and appends it back, with @bad or @gone swapped
    // for the byte names, so the order is kept. printf's \377 yields the byte 0xff.
    shell.start(QStringLiteral("/bin/sh"), QStringList() << "-c" << script << "sh" << CliProcess::program() << arguments);
    QVERIFY(shell.waitForFinished(60000));
    const QString out = QString::fromUtf8(shell.readAllStandardOutput());
    const QString err = QString::fromUtf8(shell.readAllStandardError());

    // Because the shell execs, this exit code is virelta's own.
    QCOMPARE(shell.exitCode(), 2);
    QVERIFY2(out.isEmpty(), qPrintable(out));
    // The whole of standard error must be exactly this one Korean line, ending in the shown name
    // and a line feed.
    QCOMPARE(err, QStringLiteral("virelta: 파일 이름을 읽을 수 없습니다 (UTF-8이 아닌 이름): %1\n").arg(shown));
    // Nothing was made or touched.
    QCOMPARE(QDir(_home->path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList() << "clip.mp4");
    // Qt lists no name it cannot read: the file itself is looked at through its bytes.
    QVERIFY(!QFileInfo::exists(bad));
    struct stat info {};
    // stat with the raw bytes shows the file still exists under its byte name, and the size check
    // shows it keeps the size it was written with.
    QCOMPARE(::stat((QFile::encodeName(_home->path()) + "/bad\xff.mp4").constData(), &info), 0);
    QCOMPARE(qint64(info.st_size), qint64(content.size()));
}

// The GUI-less main creates a QCoreApplication, which the event loops in CliProcess need, without
// needing a display.
QTEST_GUILESS_MAIN(TestCliBasics)
#include "tst_CliBasics.moc"
