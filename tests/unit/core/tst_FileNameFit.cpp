#include "core/FileNameFit.h"
#include "core/OutputFile.h"

#include <QtTest>

class TestFileNameFit : public QObject {
    Q_OBJECT
private slots:
    void fit_data();
    void fit();
    void partFileOfALongNameFits();
    void tooLongAChosenNameIsRefused();
};

void TestFileNameFit::fit_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("expected");
    const QString tail = QStringLiteral("_converted_1718000000000.mp4"); // 28 bytes
    QTest::newRow("short stays") << "clip" << tail << "clip" + tail;
    QTest::newRow("ascii cut to fit") << QString(300, QLatin1Char('a')) << tail << QString(227, QLatin1Char('a')) + tail;
    // Three bytes a syllable: 227 bytes of room hold 75 syllables, not a split 76th.
    QTest::newRow("korean cut between syllables") << QString(90, QChar(0xAC00)) << tail << QString(75, QChar(0xAC00)) + tail;
    // A letter with a combining accent (1 + 2 bytes) is kept or dropped whole.
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("combining mark not orphaned") << QString(226, QLatin1Char('a')) + accented << tail << QString(226, QLatin1Char('a')) + tail;
    // An emoji is a surrogate pair in memory, four bytes on the disk.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\xAC");
    QTest::newRow("emoji not split") << QString(225, QLatin1Char('a')) + emoji << tail << QString(225, QLatin1Char('a')) + tail;
}

void TestFileNameFit::fit()
{
    QFETCH(QString, base);
    QFETCH(QString, tail);
    QFETCH(QString, expected);
    const QString name = FileNameFit::fit(base, tail);
    QCOMPARE(name, expected);
    QVERIFY(FileNameFit::byteLength(name) <= FileNameFit::kMaxBytes);
    QCOMPARE(QString::fromUtf8(name.toUtf8()), name); // valid text throughout
}

void TestFileNameFit::partFileOfALongNameFits()
{
    // A final name of exactly 255 bytes: its hidden partial file still fits, and is still known
    // as one of ours.
    const QString target = QStringLiteral("/tmp/") + QString(83, QChar(0xAC00)) + QStringLiteral(".mp4"); // 253 bytes
    const QString id = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    const QString part = QFileInfo(OutputFile::partPathFor(target, id)).fileName();
    QVERIFY(FileNameFit::byteLength(part) <= FileNameFit::kMaxBytes);
    QVERIFY(part.endsWith(QStringLiteral(".virelta-part-") + id + QStringLiteral(".mp4")));
    QVERIFY(OutputFile::isPartFileName(part));
}

void TestFileNameFit::tooLongAChosenNameIsRefused()
{
    const QString target = QStringLiteral("/tmp/") + QString(90, QChar(0xAC00)) + QStringLiteral(".mp4"); // 274 bytes
    const std::optional<QString> reason = OutputFile::refusal(target, QStringList(), false);
    QVERIFY(reason);
    QVERIFY2(reason->startsWith(QStringLiteral("파일 이름이 너무 깁니다 (274바이트, 최대 255바이트)")), qPrintable(*reason));
}

QTEST_GUILESS_MAIN(TestFileNameFit)
#include "tst_FileNameFit.moc"
