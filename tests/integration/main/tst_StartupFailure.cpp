#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QtTest>

// A start-up step that cannot be done (here: the data folder's place is taken by a plain file, so
// no store can be opened) is said in Korean, with the reason, by the window and by `virelta`, and
// the program ends with a failure code instead of running on without a window.
class TestStartupFailure : public QObject {
    Q_OBJECT
private slots:
    void isReportedAndEndsTheProgram_data();
    void isReportedAndEndsTheProgram();
};

void TestStartupFailure::isReportedAndEndsTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("window") << QStringLiteral(VIRELTA_HOST) << QStringList();
    QTest::newRow("virelta probe") << QStringLiteral(VIRELTA_CLI) << QStringList{"probe"};
    QTest::newRow("virelta tools") << QStringLiteral(VIRELTA_CLI) << QStringList{"tools"};
}

void TestStartupFailure::isReportedAndEndsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    TestHome home;
    const QString blocked = home.path() + QStringLiteral("/data-is-a-file");
    TestSupport::writeFile(blocked, "x");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), blocked);
    // No screen: the message cannot wait for a click, and standard error carries it.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The Korean source text: virelta speaks the environment's language.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ko_KR.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    // `probe` is given a file that exists: the plain file itself.
    if (arguments == QStringList{"probe"})
        arguments << blocked;
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(120000));
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(errors.contains(QStringLiteral("Virelta Pro를 시작하지 못했습니다: Cannot create directory: ") + blocked),
             qPrintable(errors));
    // Nothing was put where the folder should have been.
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("x"));
}

QTEST_GUILESS_MAIN(TestStartupFailure)
#include "tst_StartupFailure.moc"
