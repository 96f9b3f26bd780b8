#include "models/InstalledPlugin.h"
#include "models/JsonTypeError.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

class TestInstalledPlugin : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void writesEveryKeyInOrder();
    void fallbacks_data();
    void fallbacks();
    void wrongKindsFail_data();
    void wrongKindsFail();
    void dateTexts_data();
    void dateTexts();
    void dateParsing_data();
    void dateParsing();
};

namespace {

Json record(const char *extra)
{
    return Json::parse(std::string(R"({"manifest": {"id": "whisper", "version": "2.0.0"})") + extra + "}");
}

} // namespace

void TestInstalledPlugin::roundTrip()
{
    InstalledPlugin plugin;
    plugin.manifest.id = QStringLiteral("whisper");
    plugin.installPath = QStringLiteral("/data/Virelta/plugins/whisper");
    plugin.installedAt = LocalDateTime(1'700'000'000'123'456);
    plugin.lastUsedAt = LocalDateTime(1'700'000'100'000'000);
    plugin.status = PluginStatus::updateAvailable;
    plugin.errorMessage = QStringLiteral("오류");

    const InstalledPlugin read = InstalledPlugin::fromJson(Json::parse(plugin.toJson().dump()));
    QCOMPARE(read.manifest.id, QStringLiteral("whisper"));
    QCOMPARE(read.installPath, plugin.installPath);
    QCOMPARE(read.installedAt, plugin.installedAt);
    QVERIFY(read.lastUsedAt == plugin.lastUsedAt);
    QCOMPARE(toString(read.status), toString(PluginStatus::updateAvailable));
    QCOMPARE(read.errorMessage.value_or(QString()), QStringLiteral("오류"));

    InstalledPlugin bare;
    const Json written = bare.toJson();
    QVERIFY(written["last_used_at"].is_null());
    QVERIFY(written["error_message"].is_null());
    QVERIFY(written["status"] == Json("installed"));
    QVERIFY(!InstalledPlugin::fromJson(written).lastUsedAt);
}

void TestInstalledPlugin::writesEveryKeyInOrder()
{
    QStringList keys;
    const Json json = InstalledPlugin().toJson();
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys, (QStringList{"manifest", "install_path", "installed_at", "last_used_at", "status", "error_message"}));
}

void TestInstalledPlugin::fallbacks_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<PluginStatus>("status");
    QTest::addColumn<bool>("installedNow");
    QTest::addColumn<bool>("hasLastUse");
    QTest::newRow("all missing") << QByteArray() << PluginStatus::installed << true << false;
    QTest::newRow("unknown status") << QByteArray(R"(, "status": "broken")") << PluginStatus::installed << true << false;
    QTest::newRow("status in other case") << QByteArray(R"(, "status": "Error")") << PluginStatus::installed << true << false;
    QTest::newRow("status not a text") << QByteArray(R"(, "status": 3)") << PluginStatus::installed << true << false;
    QTest::newRow("known status") << QByteArray(R"(, "status": "error")") << PluginStatus::error << true << false;
    QTest::newRow("dates that are not dates")
        << QByteArray(R"(, "installed_at": "yesterday", "last_used_at": "2024-13-40T00:00:00")") << PluginStatus::installed
        << true << false;
    QTest::newRow("dates that parse")
        << QByteArray(R"(, "installed_at": "2024-05-01T10:00:00.000", "last_used_at": "2024-05-02T10:00:00.000")")
        << PluginStatus::installed << false << true;
}

void TestInstalledPlugin::fallbacks()
{
    QFETCH(QByteArray, extra);
    QFETCH(PluginStatus, status);
    QFETCH(bool, installedNow);
    QFETCH(bool, hasLastUse);
    const LocalDateTime before = LocalDateTime::now();
    const InstalledPlugin read = InstalledPlugin::fromJson(record(extra.constData()));
    const LocalDateTime after = LocalDateTime::now();
    QCOMPARE(toString(read.status), toString(status));
    QCOMPARE(read.installedAt >= before && read.installedAt <= after, installedNow);
    QCOMPARE(read.lastUsedAt.has_value(), hasLastUse);
    QCOMPARE(read.installPath, QString());
}

void TestInstalledPlugin::wrongKindsFail_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no manifest") << QByteArray(R"({"install_path": "/x"})");
    QTest::newRow("manifest not an object") << QByteArray(R"({"manifest": "whisper"})");
    QTest::newRow("manifest with a wrong kind") << QByteArray(R"({"manifest": {"download_size": 1.5}})");
    QTest::newRow("install path as a number") << QByteArray(R"({"manifest": {}, "install_path": 1})");
    QTest::newRow("installed_at as a number") << QByteArray(R"({"manifest": {}, "installed_at": 1700000000})");
    QTest::newRow("error message as a list") << QByteArray(R"({"manifest": {}, "error_message": []})");
}

void TestInstalledPlugin::wrongKindsFail()
{
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, InstalledPlugin::fromJson(Json::parse(json.toStdString())));
}

void TestInstalledPlugin::dateTexts_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<int>("extraMicros");
    QTest::addColumn<QString>("text");
    const QDateTime local(QDate(2024, 5, 1), QTime(13, 4, 5, 120), Qt::LocalTime);
    QTest::newRow("milliseconds only") << local << 0 << "2024-05-01T13:04:05.120";
    QTest::newRow("with microseconds") << local << 7 << "2024-05-01T13:04:05.120007";
    QTest::newRow("whole second") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::LocalTime) << 0
                                  << "1999-12-31T23:59:59.000";
}

void TestInstalledPlugin::dateTexts()
{
    QFETCH(QDateTime, local);
    QFETCH(int, extraMicros);
    QFETCH(QString, text);
    const LocalDateTime time(LocalDateTime::fromQDateTime(local).microsecondsSinceEpoch() + extraMicros);
    QCOMPARE(time.toIsoString(), text);
    QCOMPARE(LocalDateTime::parse(text), std::optional(time));
}

void TestInstalledPlugin::dateParsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("utcMicros"); // -1: must not parse
    QTest::newRow("utc zone") << "2024-05-01T00:00:00Z" << qint64(1714521600) * 1000000;
    QTest::newRow("offset") << "2024-05-01T02:00:00+02:00" << qint64(1714521600) * 1000000;
    QTest::newRow("long fraction keeps six digits") << "2024-05-01T00:00:00.1234567Z"
                                                     << qint64(1714521600) * 1000000 + 123456;
    QTest::newRow("short fraction") << "2024-05-01 00:00:00.5Z" << qint64(1714521600) * 1000000 + 500000;
    QTest::newRow("not a date") << "yesterday" << qint64(-1);
    QTest::newRow("month 13") << "2024-13-01T00:00:00" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestInstalledPlugin::dateParsing()
{
    QFETCH(QString, text);
    QFETCH(qint64, utcMicros);
    const std::optional<LocalDateTime> parsed = LocalDateTime::parse(text);
    if (utcMicros < 0) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(parsed->microsecondsSinceEpoch(), utcMicros);
}

QTEST_GUILESS_MAIN(TestInstalledPlugin)
#include "tst_InstalledPlugin.moc"
