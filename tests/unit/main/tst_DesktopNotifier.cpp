#include "main/DesktopNotifier.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

// What the desktop notifier hands to the notification programs. The programs are stand-ins that
// record their arguments: the test looks at exactly what the notification service would get.
class TestDesktopNotifier : public QObject {
    Q_OBJECT
private slots:
    void bodyArrivesEscaped_data();
    void bodyArrivesEscaped();
};

void TestDesktopNotifier::bodyArrivesEscaped_data()
{
    QTest::addColumn<QString>("program");
    // Where the body stands among the recorded arguments, counted from the end.
    QTest::addColumn<int>("fromEnd");
    // What the body looks like there.
    QTest::addColumn<QString>("escaped");
    QTest::newRow("notify-send") << "notify-send" << 1 << "a &amp; &lt;b&gt;.mp4";
    // gdbus reads each value as a typed one: the text is quoted after escaping.
    QTest::newRow("gdbus") << "gdbus" << 4 << "\"a &amp; &lt;b&gt;.mp4\"";
}

void TestDesktopNotifier::bodyArrivesEscaped()
{
    QFETCH(QString, program);
    QFETCH(int, fromEnd);
    QFETCH(QString, escaped);

    TestHome home;
    home.hideSystemTools();
    const QString record = home.path() + QStringLiteral("/args");
    TestSupport::writeFile(home.binDirectory() + QLatin1Char('/') + program,
                           QStringLiteral("#!/bin/sh\n'%1' args '%2.part' \"$@\" && /bin/mv '%2.part' '%2'\n")
                               .arg(TestSupport::fakeproc(), record)
                               .toUtf8(),
                           true);

    DesktopNotifier notifier;
    notifier.showNotification(QStringLiteral("변환 완료 & <끝>"), QStringLiteral("a & <b>.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(0));
    QCOMPARE(arguments.takeLast(), QString()); // after the last NUL
    QVERIFY(arguments.size() >= fromEnd + 1);
    QCOMPARE(arguments.at(arguments.size() - fromEnd), escaped);
    // The summary is plain text to the service: it is passed on unescaped.
    const QString title = arguments.at(arguments.size() - fromEnd - 1);
    QVERIFY2(title.contains(QStringLiteral("변환 완료 & <끝>")), qPrintable(title));
}

QTEST_MAIN(TestDesktopNotifier)
#include "tst_DesktopNotifier.moc"
