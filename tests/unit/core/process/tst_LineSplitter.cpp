/*
 * Checks LineSplitter, which takes raw byte chunks as they are read and returns the complete
 * decoded lines. It holds partial lines and partial UTF-8 sequences back until a later chunk or
 * flush(). Each test feeds its chunks in order, then calls flush() for what is left; the
 * constructor's optional argument caps line length.
 */
#include "core/process/LineSplitter.h"

#include <QtTest>

class TestLineSplitter : public QObject {
    Q_OBJECT
private slots:
    void splits_data();
    void splits();
    void capsLongLines();
    void longLineReadByteByByte();
};

void TestLineSplitter::splits_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("lines");

    const QByteArray han = QByteArray("\xED\x95\x9C"); // 한
    QTest::newRow("lf") << QList<QByteArray>{"a\nb\n"} << QStringList{"a", "b"};
    QTest::newRow("crlf drops the cr") << QList<QByteArray>{"a\r\nb\r\n"} << QStringList{"a", "b"};
    // A lone CR ends a line too, so progress lines rewritten with CR arrive one by one.
    QTest::newRow("bare cr ends a line") << QList<QByteArray>{"frame=1\rframe=2\r"} << QStringList{"frame=1", "frame=2"};
    // A CR at the end of a chunk must wait for the next one to tell CRLF from a bare CR; either
    // way it gives one break, not an extra empty line.
    QTest::newRow("crlf split across reads") << QList<QByteArray>{"a\r", "\nb\n"} << QStringList{"a", "b"};
    QTest::newRow("cr then text across reads") << QList<QByteArray>{"a\r", "b\n"} << QStringList{"a", "b"};
    QTest::newRow("line joined across reads") << QList<QByteArray>{"hel", "lo\nwor", "ld"} << QStringList{"hello", "world"};
    QTest::newRow("last line without terminator") << QList<QByteArray>{"only"} << QStringList{"only"};
    // Each LF ends a line even when that line is empty.
    QTest::newRow("empty lines kept") << QList<QByteArray>{"\n\nx\n"} << QStringList{"", "", "x"};
    // The bytes of one character, fed one chunk each, still decode to that single character.
    QTest::newRow("hangul split mid-character")
        << QList<QByteArray>{han.left(1), han.mid(1, 1), han.mid(2) + "\n"} << QStringList{QString::fromUtf8(han)};
    // An invalid byte becomes U+FFFD and does not end the line.
    QTest::newRow("invalid byte becomes replacement")
        << QList<QByteArray>{QByteArray("a\xFF" "b\n")} << QStringList{QStringLiteral("a\uFFFDb")};
    // An incomplete sequence left over at flush becomes one replacement character.
    QTest::newRow("truncated character at the end")
        << QList<QByteArray>{QByteArray("ok ") + han.left(2)} << QStringList{QStringLiteral("ok \uFFFD")};
    QTest::newRow("nothing") << QList<QByteArray>{} << QStringList{};
}

void TestLineSplitter::splits()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, lines);
    LineSplitter splitter;
    QStringList got;
    for (const QByteArray &chunk : chunks)
        got << splitter.feed(chunk);
    got << splitter.flush();
    QCOMPARE(got, lines);
}

void TestLineSplitter::capsLongLines()
{
    // With a cap of 4, a 10-character line is cut into 4, 4 and 2 characters, the last ended by
    // the LF.
    LineSplitter splitter(4);
    QStringList got = splitter.feed("abcdefghij");
    got << splitter.feed("\n") << splitter.flush();
    QCOMPARE(got, (QStringList{"abcd", "efgh", "ij"}));
}

void TestLineSplitter::longLineReadByteByByte()
{
    // Each read resumes the scan where the last one stopped (a rescan from the line's start made a
    // long line in small reads quadratic); cuts and line ends must fall where they did.
    const QByteArray text = QByteArray(10, 'a') + "\r" + QByteArray(3, 'b') + "\r\n" + "\xea\xb0\x80" "c";
    // 10 a's give aaaa, aaaa and aa at the CR; three b's end at the CRLF; the last two characters
    // come out at flush.
    LineSplitter splitter(4);
    QStringList got;
    for (const char byte : text)
        got << splitter.feed(QByteArray(1, byte));
    got << splitter.flush();
    QCOMPARE(got, (QStringList{"aaaa", "aaaa", "aa", "bbb", QString::fromUtf8("\xea\xb0\x80" "c")}));
}

QTEST_GUILESS_MAIN(TestLineSplitter)
#include "tst_LineSplitter.moc"
