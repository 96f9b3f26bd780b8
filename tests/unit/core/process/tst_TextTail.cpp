/*
 * Checks TextTail, which collects appended lines and, once more arrive than the number given at
 * construction, keeps only the newest ones behind a marker counting the dropped lines. If the
 * first error line scrolled out, it is kept in front of the marker. It also checks that an
 * over-long line is cut short.
 */
#include "core/process/TextTail.h"

#include <QtTest>

class TestTextTail : public QObject {
    Q_OBJECT
private slots:
    void shortTextIsKeptWhole();
    void floodKeepsTheTailAndTheFirstError_data();
    void floodKeepsTheTailAndTheFirstError();
    void longLineIsCut();
};

void TestTextTail::shortTextIsKeptWhole()
{
    TextTail tail(5);
    tail.append("Input #0");
    tail.append("Error while decoding");
    QCOMPARE(tail.text(), QString("Input #0\nError while decoding\n"));
    QCOMPARE(tail.droppedCount(), 0);
}

void TestTextTail::floodKeepsTheTailAndTheFirstError_data()
{
    QTest::addColumn<int>("errorAt"); // line number of the first error line, 0 for none
    QTest::addColumn<QString>("expected");
    QTest::newRow("no error") << 0 << "[... 99997 lines ...]\nwarning 99998\nwarning 99999\nwarning 100000\n";
    QTest::newRow("error scrolled out")
        << 10 << "Error opening x\n[... 99997 lines ...]\nwarning 99998\nwarning 99999\nwarning 100000\n";
    QTest::newRow("error still in the tail") << 99999 << "[... 99997 lines ...]\nwarning 99998\nError opening x\nwarning 100000\n";
}

void TestTextTail::floodKeepsTheTailAndTheFirstError()
{
    QFETCH(int, errorAt);
    QFETCH(QString, expected);
    TextTail tail(3);
    for (int i = 1; i <= 100000; ++i)
        tail.append(i == errorAt ? QStringLiteral("Error opening x") : QStringLiteral("warning %1").arg(i));
    QCOMPARE(tail.text(), expected);
    QCOMPARE(tail.lineCount(), 100000);
}

void TestTextTail::longLineIsCut()
{
    TextTail tail(2);
    tail.append(QString(100000, QLatin1Char('x')));
    QVERIFY(tail.text().size() < 5000);
}

QTEST_GUILESS_MAIN(TestTextTail)
#include "tst_TextTail.moc"
