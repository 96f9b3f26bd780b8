/*
 * Unit tests for LogEntry's JSON and text forms. bareEntry builds a record with only the required
 * fields set. validJson gives a well-formed record object, and the rejection rows change one key
 * of it at a time. The tests check the exact serialized text and key order, round trips back to an
 * equal entry, and acceptance of absent optional keys. They also check that each kind of bad input
 * surfaces as a VireltaException whose typeName is "FormatException" and whose message names the
 * offending key or type.
 */
#include "core/VireltaException.h"
#include "models/LogEntry.h"

#include <QtTest>

namespace {

using Json = nlohmann::ordered_json;

// 2024-05-01T14:03:07.250123Z
const DateTime kWhen = DateTime::fromMicrosecondsSinceEpoch(1714572187250123LL, true);

// Only required fields are set, so details, taskId, filePath and metadata stay unset and the
// serializer has to write them as null. The non-ASCII message checks that such text survives in
// the output unescaped.
LogEntry bareEntry()
{
    LogEntry entry;
    entry.id = "a1";
    // kWhen was built with the UTC flag true, so its text form ends in 'Z' with six fractional
    // digits, as the expected string below shows.
    entry.timestamp = kWhen;
    entry.level = LogLevel::warning;
    entry.category = LogCategory::ytdlp;
    entry.message = "다운로드 실패";
    return entry;
}

Json validJson()
{
    // Every optional key is explicitly null here. Each rejection row edits or erases a single key
    // of this baseline, so a failure traces to that one change.
    return Json::parse(R"({"id":"a1","timestamp":"2024-05-01T14:03:07.250123Z","level":"warning",
        "category":"ytdlp","message":"m","details":null,"taskId":null,"filePath":null,"metadata":null})");
}

} // namespace

class TestLogEntry : public QObject {
    Q_OBJECT
private slots:
    void nullFieldsAreWrittenAndReadBackAbsent();
    void fullRecordRoundTrips();
    void missingOptionalKeysAreAccepted();
    void rejects_data();
    void rejects();
    void textForms();
};

void TestLogEntry::nullFieldsAreWrittenAndReadBackAbsent()
{
    const LogEntry entry = bareEntry();
    // Comparing the exact text pins both the key order and the null encoding; unset optionals are
    // written as null rather than left out.
    QCOMPARE(entry.toJsonText(),
             QStringLiteral(R"({"id":"a1","timestamp":"2024-05-01T14:03:07.250123Z","level":"warning",)"
                            R"("category":"ytdlp","message":"다운로드 실패","details":null,"taskId":null,)"
                            R"("filePath":null,"metadata":null})"));
    const LogEntry back = LogEntry::fromJsonText(entry.toJsonText());
    QCOMPARE(back.details, std::nullopt);
    QCOMPARE(back.taskId, std::nullopt);
    QCOMPARE(back.filePath, std::nullopt);
    QVERIFY(!back.metadata);
    // Equality after the round trip also covers the timestamp, so its microseconds and UTC flag
    // must survive parsing.
    QVERIFY(back == entry);
}

void TestLogEntry::fullRecordRoundTrips()
{
    LogEntry entry = bareEntry();
    // The assertions below require that this timestamp is written without a trailing 'Z' and with
    // a fraction ending in ".250", since 250000 µs has no finer digits.
    entry.timestamp = DateTime::fromMicrosecondsSinceEpoch(1714572187250000LL); // local, no microseconds
    // The newline and non-ASCII text exercise string escaping, and the embedded quotes in filePath
    // below do the same for quotes.
    entry.details = "HTTP Error 403: Forbidden\n두 번째 줄";
    entry.taskId = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    entry.filePath = "/home/user/비디오/a \"b\".mp4";
    // The keys are out of alphabetical order and nest an array holding a real, a text and null.
    // ordered_json keeps insertion order, so the dump comparison below fails if the reader sorts
    // keys.
    entry.metadata = Json::parse(R"({"zeta":1,"alpha":{"list":[1.5,"x",null]},"ok":true})");

    const QString text = entry.toJsonText();
    const Json json = Json::parse(text.toStdString());
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    // The key order is fixed and matches the bare entry's, whichever optional fields are set.
    QCOMPARE(keys, QStringList({"id", "timestamp", "level", "category", "message", "details", "taskId", "filePath", "metadata"}));
    QVERIFY(!QString::fromStdString(json["timestamp"].get<std::string>()).endsWith('Z'));
    QVERIFY(QString::fromStdString(json["timestamp"].get<std::string>()).endsWith(".250"));

    const LogEntry back = LogEntry::fromJsonText(text);
    QVERIFY(back == entry);
    // Metadata keeps its key order.
    QCOMPARE(back.metadata->dump(), entry.metadata->dump());
}

void TestLogEntry::missingOptionalKeysAreAccepted()
{
    Json json = validJson();
    // Erasing the keys, rather than nulling them, shows that the reader treats an absent optional
    // key like a null one.
    for (const char *key : {"details", "taskId", "filePath", "metadata"})
        json.erase(key);
    const LogEntry entry = LogEntry::fromJson(json);
    QCOMPARE(entry.id, QStringLiteral("a1"));
    QCOMPARE(entry.timestamp, kWhen);
    QCOMPARE(entry.level, LogLevel::warning);
    QCOMPARE(entry.category, LogCategory::ytdlp);
    QVERIFY(!entry.details && !entry.metadata);
}

void TestLogEntry::rejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    // Returns validJson's text with one key overwritten by a value of the wrong kind or form.
    const auto changed = [](const char *key, const Json &value) {
        Json json = validJson();
        json[key] = value;
        return QString::fromStdString(json.dump());
    };
    const auto without = [](const char *key) {
        Json json = validJson();
        json.erase(key);
        return QString::fromStdString(json.dump());
    };
    // Truncated JSON must come back as a FormatException rather than as the library's own parse
    // error.
    QTest::newRow("not JSON") << "{\"id\": " << "not valid JSON";
    // An out_of_range to nlohmann, which escaped the reader instead of being a bad record.
    QTest::newRow("number beyond a double") << "{\"id\": 1e400}"
                                            << "not valid JSON";
    // A valid JSON array is still rejected, because a record must be an object.
    QTest::newRow("array") << "[1,2]" << "object";
    QTest::newRow("id missing") << without("id") << "\"id\"";
    QTest::newRow("id a number") << changed("id", 7) << "\"id\"";
    QTest::newRow("message missing") << without("message") << "\"message\"";
    QTest::newRow("timestamp a number") << changed("timestamp", 1714572187) << "\"timestamp\"";
    // February 30 doesn't exist, so a date parser that accepts out-of-range days would let this
    // row through.
    QTest::newRow("timestamp not a date") << changed("timestamp", "2024-02-30T00:00:00") << "ISO-8601";
    // Only the bare enum name is read. The "LogLevel.warning" form that toString produces is
    // rejected, and the next row shows that matching is case-sensitive.
    QTest::newRow("level in text form") << changed("level", "LogLevel.warning") << "LogLevel";
    QTest::newRow("level in another case") << changed("level", "Warning") << "LogLevel";
    QTest::newRow("level unknown") << changed("level", "fatal") << "LogLevel";
    QTest::newRow("category unknown") << changed("category", "network2") << "LogCategory";
    QTest::newRow("category missing") << without("category") << "\"category\"";
    QTest::newRow("details a number") << changed("details", 3) << "\"details\"";
    QTest::newRow("filePath a list") << changed("filePath", Json::array()) << "\"filePath\"";
    QTest::newRow("metadata a list") << changed("metadata", Json::array()) << "\"metadata\"";
    // Text that merely contains an object's JSON isn't parsed as metadata.
    QTest::newRow("metadata text") << changed("metadata", "{}") << "\"metadata\"";
}

void TestLogEntry::rejects()
{
    QFETCH(QString, text);
    QFETCH(QString, reason);
    // Any other exception type escapes this handler, so the decoder has to wrap library errors in
    // its own exception.
    try {
        LogEntry::fromJsonText(text);
        QFAIL("decoded");
    } catch (const VireltaException &error) {
        QCOMPARE(error.typeName(), QStringLiteral("FormatException"));
        // The actual message is printed on failure, so a mismatched reason shows what the decoder
        // said.
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void TestLogEntry::textForms()
{
    // toString uses the prefixed enum form "LogLevel.warning", while the JSON form stores the bare
    // name.
    QCOMPARE(bareEntry().toString(), QStringLiteral("LogEntry(id: a1, level: LogLevel.warning, message: 다운로드 실패)"));
    QCOMPARE(toString(LogCategory::ytdlp), QStringLiteral("LogCategory.ytdlp"));
    QCOMPARE(toString(LogLevel::success), QStringLiteral("LogLevel.success"));
}

QTEST_GUILESS_MAIN(TestLogEntry)
#include "tst_LogEntry.moc"
