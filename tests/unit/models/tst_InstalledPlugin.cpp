/*
 * Tests the JSON round trip of InstalledPlugin. Fields are written with fixed keys in a fixed
 * order, and absent optional values are written as null. Reading is lenient for unknown or
 * unparsable status and date values, falling back to defaults. Reading throws JsonTypeError when a
 * value has the wrong JSON kind. The record helper supplies a minimal manifest so that each table
 * row only adds the fields it checks.
 */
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
};

namespace {

Json record(const char *extra)
{
    // The extra text is spliced in just before the closing brace, so every non-empty extra must
    // start with a comma.
    return Json::parse(std::string(R"({"manifest": {"id": "whisper", "version": "2.0.0"})") + extra + "}");
}

} // namespace

void TestInstalledPlugin::roundTrip()
{
    InstalledPlugin plugin;
    plugin.manifest.id = QStringLiteral("whisper");
    plugin.installPath = QStringLiteral("/data/Virelta/plugins/whisper");
    plugin.installedAt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'456);
    plugin.lastUsedAt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'100'000'000);
    plugin.status = PluginStatus::updateAvailable;
    plugin.errorMessage = QStringLiteral("오류");

    // The record goes through dump and parse so that the values survive a text round trip, not
    // just an in-memory copy.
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
    // A default plugin is written with status installed.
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
    // Status names are matched case-sensitively, so Error is treated as unknown.
    QTest::newRow("status in other case") << QByteArray(R"(, "status": "Error")") << PluginStatus::installed << true << false;
    // A non-string status falls back to installed instead of throwing, unlike the wrong-kind
    // fields in wrongKindsFail.
    QTest::newRow("status not a text") << QByteArray(R"(, "status": 3)") << PluginStatus::installed << true << false;
    QTest::newRow("known status") << QByteArray(R"(, "status": "error")") << PluginStatus::error << true << false;
    // An unparsable installed_at becomes the time of reading, while an unparsable last_used_at is
    // left empty.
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
    const DateTime before = DateTime::now();
    const InstalledPlugin read = InstalledPlugin::fromJson(record(extra.constData()));
    const DateTime after = DateTime::now();
    QCOMPARE(toString(read.status), toString(status));
    // installedNow expects installedAt to fall between the two now() calls, meaning the fallback
    // was used. It is false when a parsed date was kept.
    QCOMPARE(read.installedAt >= before && read.installedAt <= after, installedNow);
    QCOMPARE(read.lastUsedAt.has_value(), hasLastUse);
    // A missing install_path is read as an empty string.
    QCOMPARE(read.installPath, QString());
}

void TestInstalledPlugin::wrongKindsFail_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no manifest") << QByteArray(R"({"install_path": "/x"})");
    QTest::newRow("manifest not an object") << QByteArray(R"({"manifest": "whisper"})");
    // The manifest's own fields are type-checked too, so a fractional download_size throws.
    QTest::newRow("manifest with a wrong kind") << QByteArray(R"({"manifest": {"download_size": 1.5}})");
    QTest::newRow("install path as a number") << QByteArray(R"({"manifest": {}, "install_path": 1})");
    // A date given as a number throws, whereas a date string that fails to parse falls back.
    QTest::newRow("installed_at as a number") << QByteArray(R"({"manifest": {}, "installed_at": 1700000000})");
    QTest::newRow("error message as a list") << QByteArray(R"({"manifest": {}, "error_message": []})");
}

void TestInstalledPlugin::wrongKindsFail()
{
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, InstalledPlugin::fromJson(Json::parse(json.toStdString())));
}



QTEST_GUILESS_MAIN(TestInstalledPlugin)
#include "tst_InstalledPlugin.moc"
