/*
 * Tests DateTime formatting, parsing, range limits and arithmetic. Values are built from
 * microseconds since the Unix epoch, either flagged as UTC or left as local time. ISO 8601 text is
 * checked in both directions. UTC values print with a Z suffix, local values print with no zone or
 * offset, and parse marks zoned text as UTC and unzoned text as local. Text that is malformed, or
 * whose instant does not fit in 64-bit microseconds, must parse to nullopt.
 */
#include "models/DateTime.h"

#include <QtTest>
#include <ctime>
#include <limits>

using namespace std::chrono_literals;

namespace {

// 2024-05-01T14:03:07Z
constexpr qint64 kMay1 = 1714572187LL * 1000000;

} // namespace

class TestDateTime : public QObject {
    Q_OBJECT
private slots:
    void formatsUtc_data();
    void formatsUtc();
    void localTextHasNoZoneAndReadsBack_data();
    void localTextHasNoZoneAndReadsBack();
    void localTextIsWallClockTime();
    void parses_data();
    void parses();
    void rejects_data();
    void rejects();
    void arithmeticAndOrderUseTheInstant();
};

void TestDateTime::formatsUtc_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    // Three fractional digits are printed when the microseconds are a whole number of
    // milliseconds, and six otherwise. A whole second still prints .000.
    QTest::newRow("milliseconds only") << kMay1 + 250000 << "2024-05-01T14:03:07.250Z";
    QTest::newRow("microseconds appended") << kMay1 + 250123 << "2024-05-01T14:03:07.250123Z";
    QTest::newRow("one microsecond") << kMay1 + 1 << "2024-05-01T14:03:07.000001Z";
    QTest::newRow("whole second") << kMay1 << "2024-05-01T14:03:07.000Z";
    // One microsecond before the epoch must borrow into the previous second, giving .999999 and
    // not a negative fraction.
    QTest::newRow("before the epoch") << qint64(-1) << "1969-12-31T23:59:59.999999Z";
}

void TestDateTime::formatsUtc()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    const DateTime value = DateTime::fromMicrosecondsSinceEpoch(micros, true);
    QCOMPARE(value.toIso8601(), text);
    // Parsing the printed text must give back an equal value, including the UTC flag.
    QCOMPARE(DateTime::parse(text), value);
}

void TestDateTime::localTextHasNoZoneAndReadsBack_data()
{
    QTest::addColumn<qint64>("micros");
    QTest::newRow("with microseconds") << kMay1 + 123456;
    QTest::newRow("milliseconds only") << kMay1 + 7000;
    // 150 days before the reference date lies in winter. Where the local zone has daylight saving
    // time, this exercises a different UTC offset from the May rows.
    QTest::newRow("winter") << kMay1 - 150LL * 86400 * 1000000 + 999999;
}

void TestDateTime::localTextHasNoZoneAndReadsBack()
{
    QFETCH(qint64, micros);
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(micros);
    const QString text = local.toIso8601();
    QVERIFY2(!text.endsWith('Z') && !text.contains('+'), qPrintable(text));
    // Index 10 follows the ten characters of YYYY-MM-DD, so the date and time must be separated by
    // T.
    QCOMPARE(text.mid(10, 1), QStringLiteral("T"));
    const std::optional<DateTime> back = DateTime::parse(text);
    QVERIFY(back);
    QVERIFY(!back->isUtc());
    QCOMPARE(back->microsecondsSinceEpoch(), micros);
}

void TestDateTime::localTextIsWallClockTime()
{
    // A zone without daylight saving time, nine hours ahead of UTC.
    const QByteArray saved = qgetenv("TZ");
    // The zone is fixed so that the expected wall-clock text is known: 14:03:07 UTC plus nine
    // hours is 23:03:07.
    qputenv("TZ", "Asia/Seoul");
    tzset();
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(kMay1 + 250123);
    const QString text = local.toIso8601();
    const std::optional<DateTime> back = DateTime::parse(QStringLiteral("2024-05-01T23:03:07.250123"));
    // TZ is restored before any QCOMPARE, because a failing comparison returns at once and would
    // otherwise leave the changed zone for later tests.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
    QCOMPARE(text, QStringLiteral("2024-05-01T23:03:07.250123"));
    QCOMPARE(back, local);
}

void TestDateTime::parses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("micros");
    // Each offset is subtracted to reach UTC. 23:03:07.250+09:00 becomes 14:03:07.250Z, and
    // 09:33:07-0430 becomes 14:03:07Z.
    QTest::newRow("offset") << "2024-05-01T23:03:07.250+09:00" << kMay1 + 250000;
    QTest::newRow("negative offset without colon") << "2024-05-01T09:33:07-0430" << kMay1;
    QTest::newRow("offset hours only") << "2024-05-01T16:03:07+02" << kMay1;
    QTest::newRow("basic format") << "20240501T140307Z" << kMay1;
    QTest::newRow("space and comma") << "2024-05-01 14:03:07,5z" << kMay1 + 500000;
    QTest::newRow("digits beyond microseconds dropped") << "2024-05-01T14:03:07.2501239Z" << kMay1 + 250123;
    // Seconds default to 0 when omitted, so the result is 7 seconds before the reference instant.
    QTest::newRow("minutes only") << "2024-05-01T14:03Z" << kMay1 - 7000000;
    QTest::newRow("the last microsecond 64 bits hold")
        << "+294247-01-10T04:00:54.775807Z" << std::numeric_limits<qint64>::max();
}

void TestDateTime::parses()
{
    QFETCH(QString, text);
    QFETCH(qint64, micros);
    const std::optional<DateTime> value = DateTime::parse(text);
    QVERIFY(value);
    QVERIFY(value->isUtc());
    QCOMPARE(value->microsecondsSinceEpoch(), micros);
}

void TestDateTime::rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("words") << "yesterday";
    QTest::newRow("month 13") << "2024-13-01T00:00:00";
    QTest::newRow("30 February") << "2024-02-30T00:00:00";
    QTest::newRow("hour 25") << "2024-05-01T25:00:00";
    QTest::newRow("second 60") << "2024-05-01T10:00:60";
    QTest::newRow("offset 24 hours") << "2024-05-01T14:03:07+24:00";
    QTest::newRow("dot without digits") << "2024-05-01T14:03:07.Z";
    QTest::newRow("trailing text") << "2024-05-01T14:03:07Z tomorrow";
    QTest::newRow("epoch number") << "1714572187";
    // Qt's \d took these, and toInt read them as 0: 14:03 became 00:03.
    QTest::newRow("hour in another script's digits") << QString::fromUtf8("2024-05-01T\u0661\u0664:03:07Z");
    QTest::newRow("line break after it") << "2024-05-01T14:03:07Z\n";
    // Years the text form can name but microseconds since 1970 cannot hold (they overflowed).
    QTest::newRow("year 999999 in UTC") << "+999999-12-31T23:59:59Z";
    QTest::newRow("year -999999 in UTC") << "-999999-01-01T00:00:00Z";
    QTest::newRow("year 999999 local") << "+999999-12-31T23:59:59";
    QTest::newRow("just past the range") << "+294247-01-10T04:00:54.775808Z";
}

void TestDateTime::rejects()
{
    QFETCH(QString, text);
    // Rejection is a nullopt result, not an exception.
    QCOMPARE(DateTime::parse(text), std::nullopt);
}

void TestDateTime::arithmeticAndOrderUseTheInstant()
{
    const DateTime local = DateTime::fromMicrosecondsSinceEpoch(kMay1);
    const DateTime utc = local.toUtc();
    // Equality also compares the UTC flag, but ordering uses only the instant. The same instant in
    // two forms is therefore unequal, yet neither is less than the other.
    QVERIFY(local != utc);
    QVERIFY(!(local < utc) && !(utc < local));
    // 30 days is 2,592,000 seconds, so subtracting 30 × 24 h moves the value back by that many
    // seconds in microseconds.
    QCOMPARE((local - 30 * 24h).microsecondsSinceEpoch(), kMay1 - 2592000LL * 1000000);
    QCOMPARE(local + 1us - local, 1us);
    QVERIFY(local - 1us < local);
    // Arithmetic keeps the local or UTC flag of its left operand.
    QVERIFY(!(local - 1us).isUtc());
}

QTEST_GUILESS_MAIN(TestDateTime)
#include "tst_DateTime.moc"
