/*
 * Checks how LaunchMessage handles launch requests. absolutePaths turns arguments into cleaned
 * absolute paths against a given directory. encode writes a list as one newline-terminated line,
 * and decode reads that line back or returns nullopt. The refusal rows live in the _data slot, so
 * adding a malformed case means adding one row.
 */
#include "LaunchMessage.h"

#include <QtTest>

// What a later launch sends the running window: absolute paths, one JSON line; anything else a
// peer could send is refused rather than half-read.
class TestLaunchMessage : public QObject {
    Q_OBJECT
private slots:
    void argumentsBecomeAbsolutePaths();
    void namesSurviveTheTrip();
    void refusesWhatIsNotALaunch_data();
    void refusesWhatIsNotALaunch();
};

void TestLaunchMessage::argumentsBecomeAbsolutePaths()
{
    // Five arguments give four paths. The empty argument is dropped, '..' climbs out of clips, and
    // '.' and a doubled slash are cleaned away. A path that is already absolute ignores the base
    // directory.
    const QStringList paths =
        LaunchMessage::absolutePaths({QStringLiteral("b.mp4"), QStringLiteral("../up/c.mkv"),
                                      QStringLiteral("/abs/./d.mp3"), QString(), QStringLiteral("sub//e.mov")},
                                     QStringLiteral("/home/user/clips"));
    QCOMPARE(paths, (QStringList{QStringLiteral("/home/user/clips/b.mp4"), QStringLiteral("/home/user/up/c.mkv"),
                                 QStringLiteral("/abs/d.mp3"), QStringLiteral("/home/user/clips/sub/e.mov")}));
}

void TestLaunchMessage::namesSurviveTheTrip()
{
    // A line feed inside a name must not end the message early; Hangul and quotes pass unchanged.
    const QStringList paths{QStringLiteral("/tmp/여름 휴가.mp4"), QStringLiteral("/tmp/two\nlines \"q\".mkv"),
                            QStringLiteral("/tmp/\\back.mp3")};
    QByteArray line = LaunchMessage::encode(paths);
    QVERIFY(line.endsWith('\n'));
    // The trailing newline is the message's only delimiter. It is chopped here so the check below
    // proves encode escaped the newline inside the name.
    line.chop(1);
    QVERIFY(!line.contains('\n'));
    QCOMPARE(LaunchMessage::decode(line), std::optional<QStringList>(paths));
    // A launch without files only asks the window to come forward.
    QByteArray empty = LaunchMessage::encode({});
    empty.chop(1);
    // An empty list still encodes to a line and decodes to an engaged empty list. This differs
    // from the nullopt of a refusal.
    QCOMPARE(LaunchMessage::decode(empty), std::optional<QStringList>(QStringList()));
}

void TestLaunchMessage::refusesWhatIsNotALaunch_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("not JSON") << QByteArray("hello");
    QTest::newRow("an array") << QByteArray(R"(["/a.mp4"])");
    QTest::newRow("no version") << QByteArray(R"({"paths":["/a.mp4"]})");
    QTest::newRow("another version") << QByteArray(R"({"version":2,"paths":["/a.mp4"]})");
    QTest::newRow("version as text") << QByteArray(R"({"version":"1","paths":["/a.mp4"]})");
    QTest::newRow("no paths") << QByteArray(R"({"version":1})");
    QTest::newRow("paths not a list") << QByteArray(R"({"version":1,"paths":"/a.mp4"})");
    QTest::newRow("a number among paths") << QByteArray(R"({"version":1,"paths":["/a.mp4",3]})");
    QTest::newRow("a relative path") << QByteArray(R"({"version":1,"paths":["/a.mp4","b.mp4"]})");
    QTest::newRow("an empty path") << QByteArray(R"({"version":1,"paths":[""]})");
    // The path alone is kMaxBytes + 1 characters, so the line is over the limit while its JSON is
    // otherwise well formed.
    QByteArray huge = R"({"version":1,"paths":["/)" + QByteArray(LaunchMessage::kMaxBytes, 'a') + R"("]})";
    QTest::newRow("over the size limit") << huge;
}

void TestLaunchMessage::refusesWhatIsNotALaunch()
{
    QFETCH(QByteArray, line);
    QCOMPARE(LaunchMessage::decode(line), std::nullopt);
}

QTEST_GUILESS_MAIN(TestLaunchMessage)
#include "tst_LaunchMessage.moc"
