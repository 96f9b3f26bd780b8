/*
 * Unit tests for PluginManifest, the description of an installable plugin read from and written to
 * ordered JSON. fromJson fills absent or null keys with defaults and throws JsonTypeError when a
 * present key has the wrong JSON kind. toJson writes all twenty keys in a fixed order, with absent
 * optional texts as null. Further tests cover category parsing, matching against currentPlatform,
 * human-readable size texts, equality and hashing by id and version alone, and the built-in plugin
 * list.
 */
#include "models/JsonTypeError.h"
#include "models/PluginManifest.h"

#include <QtTest>

using Json = nlohmann::ordered_json;

class TestPluginManifest : public QObject {
    Q_OBJECT
private slots:
    void emptyObjectTakesDefaults();
    void nullKeysTakeDefaults();
    void roundTripKeepsEveryField();
    void writesEveryKeyInOrder();
    void wrongKindsFail_data();
    void wrongKindsFail();
    void category_data();
    void category();
    void platformSupport();
    void sizeTexts_data();
    void sizeTexts();
    void equalityByIdAndVersion();
    void builtInList();
};

void TestPluginManifest::emptyObjectTakesDefaults()
{
    // Only version has a non-empty default, "1.0.0"; texts default to empty, sizes to 0 and the
    // category to other.
    const PluginManifest m = PluginManifest::fromJson(Json::object());
    QCOMPARE(m.id, QString());
    QCOMPARE(m.name, QString());
    QCOMPARE(m.version, QStringLiteral("1.0.0"));
    QCOMPARE(m.description, QString());
    QCOMPARE(toString(m.category), toString(PluginCategory::other));
    QCOMPARE(m.executable, QString());
    QCOMPARE(m.downloadSize, qint64(0));
    QCOMPARE(m.installedSize, qint64(0));
    QVERIFY(m.supportedPlatforms.isEmpty() && m.dependencies.isEmpty() && m.screenshots.isEmpty() && m.features.isEmpty());
    QVERIFY(!m.author && !m.homepage && !m.license && !m.downloadUrl && !m.minAppVersion && !m.iconAsset &&
            !m.changelog && !m.sha256);
    // An empty id leaves a bare space before "v1.0.0".
    QCOMPARE(m.toString(), QStringLiteral("PluginManifest( v1.0.0)"));
}

void TestPluginManifest::nullKeysTakeDefaults()
{
    // Null counts as absent for every kind of key: text, enum, number, list and optional text.
    const Json json = Json::parse(R"({"id": "x", "version": null, "category": null, "download_size": null,
                                      "features": null, "sha256": null})");
    const PluginManifest m = PluginManifest::fromJson(json);
    QCOMPARE(m.version, QStringLiteral("1.0.0"));
    QCOMPARE(toString(m.category), toString(PluginCategory::other));
    QCOMPARE(m.downloadSize, qint64(0));
    QVERIFY(m.features.isEmpty());
    QVERIFY(!m.sha256);
}

void TestPluginManifest::roundTripKeepsEveryField()
{
    PluginManifest full;
    full.id = QStringLiteral("whisper");
    full.name = QStringLiteral("Whisper");
    full.version = QStringLiteral("2.1.0");
    full.description = QStringLiteral("자막");
    full.category = PluginCategory::videoProcessing;
    full.executable = QStringLiteral("bin/run");
    full.supportedPlatforms << QStringLiteral("linux") << QStringLiteral("macos");
    full.author = QStringLiteral("A");
    full.homepage = QStringLiteral("https://example.invalid/h");
    full.license = QStringLiteral("MIT");
    full.downloadUrl = QStringLiteral("https://example.invalid/a.zip");
    // Five billion bytes exceeds 32 bits, so download_size has to be read and written as a 64-bit
    // integer.
    full.downloadSize = 5'000'000'000;
    full.installedSize = 7;
    full.dependencies << QStringLiteral("base");
    full.minAppVersion = QStringLiteral("1.2.0");
    full.iconAsset = QStringLiteral("icon.png");
    full.screenshots << QStringLiteral("s1.png");
    full.features << QStringLiteral("하나") << QStringLiteral("둘");
    full.changelog = QStringLiteral("notes");
    full.sha256 = QString(64, QLatin1Char('a'));

    // Absent optional texts are written as null and read back as absent.
    PluginManifest sparse;
    sparse.id = QStringLiteral("bare");

    // Comparing the dump of the re-read manifest covers every key in one check, and parsing the
    // dumped text checks the text form as well.
    for (const PluginManifest &m : {full, sparse}) {
        const Json written = m.toJson();
        const PluginManifest read = PluginManifest::fromJson(Json::parse(written.dump()));
        QCOMPARE(QString::fromStdString(read.toJson().dump()), QString::fromStdString(written.dump()));
    }
    QVERIFY(sparse.toJson()["author"].is_null());
    QVERIFY(sparse.toJson()["sha256"].is_null());
}

void TestPluginManifest::writesEveryKeyInOrder()
{
    QStringList keys;
    const Json json = PluginManifest().toJson();
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys, (QStringList{"id", "name", "version", "description", "category", "executable",
                                "supported_platforms", "author", "homepage", "license", "download_url",
                                "download_size", "installed_size", "dependencies", "min_app_version", "icon_asset",
                                "screenshots", "features", "changelog", "sha256"}));
    PluginManifest m;
    m.category = PluginCategory::audioSeparation;
    // The category is written as its bare enum name, without the "PluginCategory." prefix that
    // toString adds.
    QVERIFY(m.toJson()["category"] == Json("audioSeparation"));
}

void TestPluginManifest::wrongKindsFail_data()
{
    QTest::addColumn<QByteArray>("json");
    // Sizes must be JSON integers; even 2.0 on the next row fails, because it is stored as a real.
    QTest::newRow("size with decimals") << QByteArray(R"({"download_size": 1.5})");
    QTest::newRow("size written as a real") << QByteArray(R"({"installed_size": 2.0})");
    QTest::newRow("size as text") << QByteArray(R"({"download_size": "100"})");
    // 2^64−1 fits the library's unsigned type but not qint64, so it must be rejected rather than
    // wrapped.
    QTest::newRow("size beyond 64 bits") << QByteArray(R"({"download_size": 18446744073709551615})");
    QTest::newRow("list holding a number") << QByteArray(R"({"supported_platforms": ["linux", 3]})");
    QTest::newRow("list that is a text") << QByteArray(R"({"dependencies": "base"})");
    QTest::newRow("id as a number") << QByteArray(R"({"id": 7})");
    // A category given as its index is rejected, whereas an unknown name falls back to other, as
    // category_data shows.
    QTest::newRow("category as a number") << QByteArray(R"({"category": 0})");
    QTest::newRow("digest as a boolean") << QByteArray(R"({"sha256": true})");
    QTest::newRow("not an object") << QByteArray(R"(["id"])");
}

void TestPluginManifest::wrongKindsFail()
{
    QFETCH(QByteArray, json);
    // Every row must throw JsonTypeError specifically, including a top level that isn't an object.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, PluginManifest::fromJson(Json::parse(json.toStdString())));
}

void TestPluginManifest::category_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<PluginCategory>("category");
    QTest::newRow("exact") << QByteArray(R"({"category": "speechToText"})") << PluginCategory::speechToText;
    QTest::newRow("last member") << QByteArray(R"({"category": "imageProcessing"})") << PluginCategory::imageProcessing;
    // Name matching is case-sensitive, and unknown or missing names fall back to other rather than
    // throwing.
    QTest::newRow("case differs") << QByteArray(R"({"category": "SpeechToText"})") << PluginCategory::other;
    QTest::newRow("unknown") << QByteArray(R"({"category": "music"})") << PluginCategory::other;
    QTest::newRow("missing") << QByteArray(R"({})") << PluginCategory::other;
}

void TestPluginManifest::category()
{
    QFETCH(QByteArray, json);
    QFETCH(PluginCategory, category);
    const PluginManifest m = PluginManifest::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(toString(m.category), toString(category));
    QCOMPARE(toString(PluginCategory::speechToText), QStringLiteral("PluginCategory.speechToText"));
    QCOMPARE(pluginCategoryDisplayName(PluginCategory::audioSeparation), QStringLiteral("음원 분리"));
}

void TestPluginManifest::platformSupport()
{
    PluginManifest m;
    // An empty platform list supports nothing; support needs currentPlatform to appear in the list
    // exactly.
    QVERIFY(!m.isCurrentPlatformSupported());
    m.supportedPlatforms << QStringLiteral("windows");
    QVERIFY(!m.isCurrentPlatformSupported());
    m.supportedPlatforms << PluginManifest::currentPlatform();
    QVERIFY(m.isCurrentPlatformSupported());
#ifdef Q_OS_LINUX
    QCOMPARE(PluginManifest::currentPlatform(), QStringLiteral("linux"));
#endif
}

void TestPluginManifest::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 B";
    QTest::newRow("1023") << qint64(1023) << "1023 B";
    QTest::newRow("1024") << qint64(1024) << "1 KB";
    // Kilobytes show no decimals and round half up: 1536/1024 = 1.5 becomes 2 and 2560/1024 = 2.5
    // becomes 3, so this isn't round-half-to-even.
    QTest::newRow("1536 rounds half up") << qint64(1536) << "2 KB";
    QTest::newRow("2560 rounds half up") << qint64(2560) << "3 KB";
    // Sizes stay in KB up to one byte below 1024², so 1048575 rounds to "1024 KB" instead of
    // switching units.
    QTest::newRow("1048575") << qint64(1048575) << "1024 KB";
    // From 1024² bytes on, sizes switch to MB with one decimal.
    QTest::newRow("1048576") << qint64(1048576) << "1.0 MB";
    // 1310720 / 1048576 = 1.25, which rounds half up to 1.3.
    QTest::newRow("1.25 MB rounds half up") << qint64(1310720) << "1.3 MB";
    QTest::newRow("just below 2 MB") << qint64(2097151) << "2.0 MB";
    QTest::newRow("150 MB") << qint64(157286400) << "150.0 MB";
    // 1610612736 is 1.5 × 1024³, the first row in the GB unit.
    QTest::newRow("1.5 GB") << qint64(1610612736) << "1.5 GB";
    // Negative values fall into the byte branch unchanged.
    QTest::newRow("negative") << qint64(-5) << "-5 B";
}

void TestPluginManifest::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    PluginManifest m;
    m.downloadSize = bytes;
    m.installedSize = bytes;
    // Both size methods must format the same byte count identically.
    QCOMPARE(m.downloadSizeString(), text);
    QCOMPARE(m.installedSizeString(), text);
}

void TestPluginManifest::equalityByIdAndVersion()
{
    PluginManifest a;
    a.id = QStringLiteral("x");
    a.version = QStringLiteral("1.2.0");
    PluginManifest b = a;
    b.name = QStringLiteral("other name");
    b.downloadSize = 9;
    QVERIFY(a == b);
    // Equal manifests must hash equally, so the hash also ignores fields other than id and
    // version.
    QCOMPARE(qHash(a), qHash(b));
    b.version = QStringLiteral("1.2.1");
    QVERIFY(!(a == b));
    QCOMPARE(a.toString(), QStringLiteral("PluginManifest(x v1.2.0)"));
}

void TestPluginManifest::builtInList()
{
    const QList<PluginManifest> list = PluginManifest::builtInPlugins();
    QCOMPARE(list.size(), 2);
    const PluginManifest &whisper = list.at(0);
    const PluginManifest &demucs = list.at(1);
    QCOMPARE(whisper.id, QStringLiteral("whisper"));
    QCOMPARE(toString(whisper.category), toString(PluginCategory::speechToText));
    QCOMPARE(whisper.downloadSizeString(), QStringLiteral("150.0 MB"));
    QCOMPARE(whisper.installedSizeString(), QStringLiteral("500.0 MB"));
    QCOMPARE(whisper.features.size(), 4);
    QCOMPARE(demucs.id, QStringLiteral("demucs"));
    QCOMPARE(toString(demucs.category), toString(PluginCategory::audioSeparation));
    QCOMPARE(demucs.downloadSizeString(), QStringLiteral("100.0 MB"));
    QCOMPARE(demucs.installedSizeString(), QStringLiteral("300.0 MB"));
    for (const PluginManifest &m : list) {
        // Each built-in entry lists all three platforms, so isCurrentPlatformSupported holds on
        // any of them.
        QCOMPARE(m.supportedPlatforms, (QStringList{"macos", "windows", "linux"}));
        QVERIFY(m.isCurrentPlatformSupported());
        QVERIFY(!m.downloadUrl && !m.sha256 && !m.homepage);
        QCOMPARE(m.author.value_or(QString()), QStringLiteral("Virelta"));
    }
}

QTEST_GUILESS_MAIN(TestPluginManifest)
#include "tst_PluginManifest.moc"
