#include "CliProcess.h"

#include "support/TestHome.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"

#include <QtTest>

// The command line itself: help, version, and every way a command line is refused before any
// work starts (exit code 2, one line on standard error, nothing on standard output).
class TestCliBasics : public QObject {
    Q_OBJECT
private slots:
    void init() { _home = std::make_unique<TestHome>(); }
    void cleanup() { _home.reset(); }

    void helpListsTheCommands();
    void commandHelp_data();
    void commandHelp();
    void version();
    void refused_data();
    void refused();

private:
    std::unique_ptr<TestHome> _home;
};

void TestCliBasics::helpListsTheCommands()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("--help"));
    QCOMPARE(result.exitCode, 0);
    for (const char *command : {"probe", "download", "tools", "plugins"})
        QVERIFY2(result.out.contains(QStringLiteral("  ") + QLatin1String(command) + QLatin1Char(' ')), command);
    QVERIFY(result.err.isEmpty());
}

void TestCliBasics::commandHelp_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("usage");
    QTest::addColumn<QString>("option");

    QTest::newRow("probe") << QStringList{"probe", "--help"} << "사용법: virelta probe " << "--json";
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
    QVERIFY2(result.out.startsWith(usage), qPrintable(result.out));
    QVERIFY2(result.out.contains(option), qPrintable(result.out));
    QVERIFY(result.out.contains(QStringLiteral("--help")));
}

void TestCliBasics::version()
{
    const CliProcess::Result result = CliProcess::run(QStringList() << QStringLiteral("--version"));
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("virelta " VIRELTA_VERSION "\n"));
}

void TestCliBasics::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // A piece of the one line on standard error.
    QTest::addColumn<QString>("reason");

    const QString clip = QStringLiteral("@clip"); // replaced by a real media file
    QTest::newRow("no command") << QStringList() << "사용법: virelta <명령>";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "알 수 없는 명령입니다: frobnicate";
    QTest::newRow("unknown option") << QStringList{"probe", "--bogus", clip} << "bogus";
    QTest::newRow("missing file") << QStringList{"probe", "/nonexistent/clip.mp4"} << "파일을 찾을 수 없습니다: /nonexistent/clip.mp4";
    QTest::newRow("a folder is not a file") << QStringList{"probe", "/"} << "파일이 아닙니다: /";
    QTest::newRow("no file") << QStringList{"probe"} << "파일을(를) 하나 이상";
    QTest::newRow("download without address") << QStringList{"download"} << "주소를 하나 이상";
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

    const QString clip = _home->path() + QStringLiteral("/clip.mp4");
    TestMedia::make(clip);
    arguments.replaceInStrings(QStringLiteral("@clip"), clip);

    const CliProcess::Result result = CliProcess::run(arguments, _home->path());
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
    if (!arguments.isEmpty()) {
        QCOMPARE(result.errLines().size(), 1);
        QVERIFY2(result.err.startsWith(QStringLiteral("virelta: ")), qPrintable(result.err));
    }
    QVERIFY2(result.err.contains(reason), qPrintable(result.err));
    // Nothing was written beside the input.
    QCOMPARE(QDir(_home->path()).entryList(QStringList() << QStringLiteral("clip*"), QDir::Files),
             QStringList() << QStringLiteral("clip.mp4"));
}

QTEST_GUILESS_MAIN(TestCliBasics)
#include "tst_CliBasics.moc"
