/*
 * These tests cover SettingsStore, which shows typed settings read from a JSON preferences file,
 * falls back to defaults for missing or ill-typed values, writes the file on every change and
 * follows changes that others write to it. snapshot turns a store into key=value lines in a fixed
 * order, so each test compares against kDefaults or against defaultsWith of the lines it expects
 * to differ. init and cleanup give every test function a fresh TestHome, and storedJson parses the
 * file the store wrote. For changes from another process, the test runs this program again with an
 * environment switch that selects settingsProcessMain.
 */
#include "core/store/PreferencesStore.h"
#include "services/SettingsStore.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>
#include <iostream>
#include <string>

using TestSupport::await;
using Json = nlohmann::ordered_json;

namespace {

QString shown(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("<none>"));
}

QString shown(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Every setting as "key=value", in the order of the preferences keys.
QStringList snapshot(const SettingsStore &s)
{
    // The order must match kDefaults line by line, since QCOMPARE compares the lists in order;
    // toString renders enums as "Type.member".
    return {
        "themeMode=" + toString(s.themeMode()),
        "locale=" + s.locale(),
        "useGpuAccel=" + shown(s.useGpuAccel()),
        "preferredHwAccel=" + toString(s.preferredHwAccel()),
        "maxConcurrentTasks=" + QString::number(s.maxConcurrentTasks()),
        "defaultOutputDirectory=" + shown(s.defaultOutputDirectory()),
        "customFFmpegPath=" + shown(s.customFFmpegPath()),
        "customYtDlpPath=" + shown(s.customYtDlpPath()),
        "notifyOnComplete=" + shown(s.notifyOnComplete()),
        "soundOnComplete=" + shown(s.soundOnComplete()),
        "openFolderOnComplete=" + shown(s.openFolderOnComplete()),
        "defaultVideoCodec=" + toString(s.defaultVideoCodec()),
        "defaultAudioCodec=" + toString(s.defaultAudioCodec()),
        "defaultContainerFormat=" + toString(s.defaultContainerFormat()),
        "defaultCrf=" + QString::number(s.defaultCrf()),
        "defaultEncodingPreset=" + toString(s.defaultEncodingPreset()),
        "defaultTwoPass=" + shown(s.defaultTwoPass()),
    };
}

// What a store shows with no file; the three paths are absent.
const QStringList kDefaults = {
    "themeMode=ThemeMode.system",
    "locale=ko",
    "useGpuAccel=true",
    "preferredHwAccel=HardwareAccel.none",
    "maxConcurrentTasks=2",
    "defaultOutputDirectory=<none>",
    "customFFmpegPath=<none>",
    "customYtDlpPath=<none>",
    "notifyOnComplete=true",
    "soundOnComplete=true",
    "openFolderOnComplete=false",
    "defaultVideoCodec=VideoCodec.h264",
    "defaultAudioCodec=AudioCodec.aac",
    "defaultContainerFormat=ContainerFormat.mp4",
    "defaultCrf=23",
    "defaultEncodingPreset=EncodingPreset.medium",
    "defaultTwoPass=false",
};

// The defaults with the lines of `changes` (same key) replaced.
QStringList defaultsWith(const QStringList &changes)
{
    // Each change replaces the line with its key in place, so the order stays that of kDefaults:
    // {"defaultCrf=0"} changes only the crf line, and a key not in kDefaults is dropped.
    QStringList expected = kDefaults;
    for (const QString &change : changes) {
        const QString key = change.section('=', 0, 0);
        for (QString &line : expected) {
            if (line.section('=', 0, 0) == key)
                line = change;
        }
    }
    return expected;
}

// Keys in the order the object holds them; ordered_json keeps the order of the file, which
// firstChangeWritesEveryKey relies on.
QStringList keysOf(const Json &json)
{
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

// A preferences object whose key "nested" holds lists inside lists, `levels` containers deep in
// all (the object itself is the first).
QByteArray nestedPreferences(int levels)
{
    // levels-1 brackets are opened and closed inside the top object: levels 3 gives {"themeMode":
    // 2, "nested": [[]]}, three containers deep. themeMode 2 lets a test see that the file was
    // read.
    return "{\"themeMode\": 2, \"nested\": " + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + "}";
}

constexpr char kChildSwitch[] = "VIRELTA_TEST_SETTINGS_PROCESS";

// The child: loads the settings, says "ready", waits for a line, then sets the CRF to 31 from what
// it loaded, without having looked at the file again. The test's TestHome is inherited.
int settingsProcessMain(int argc, char **argv)
{
    // The settings are loaded before "ready" is printed, so the child's view of the file comes
    // before the parent's next change.
    QCoreApplication app(argc, argv);
    SettingsStore settings;
    std::cout << "ready" << std::endl;
    std::string line;
    // Any line, or the end of input, lets the child go on.
    std::getline(std::cin, line);
    await(settings.setDefaultCrf(31));
    return 0;
}
} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void freshInstallationShowsTheDefaults();
    void firstChangeWritesEveryKey();
    void everySettingPersistsWithItsStoredForm();
    void clamps_data();
    void clamps();
    void clearingAPathRemovesItsKey();
    void outdatedLanguageCodeIsWrittenInItsCurrentForm();
    void readsBack_data();
    void readsBack();
    void fileThatIsNotJsonIsSetAside_data();
    void fileThatIsNotJsonIsSetAside();
    void nestingUpToTheLimitIsKept();
    void everySetterNotifiesAndWritesEvenWithoutChange();
    void failedWriteThrowsAfterTheChangeIsAnnounced();
    void twoStoresOnOneFileKeepEachOthersChanges();
    void changesOfAnotherStoreAreAnnounced();
    void anotherProcessKeepsTheChangesOfThisOne();

private:
    // The file is expected at this path under the home's configHome.
    QString preferencesFile() const { return _home->configHome() + "/VireltaPro/preferences.json"; }
    Json storedJson() const;
    void writePreferences(const QByteArray &content) const { TestSupport::writeFile(preferencesFile(), content); }

    // An optional, so that init and cleanup can build and drop a fresh home around each test
    // function.
    std::optional<TestHome> _home;
};

void TestSettingsStore::init()
{
    _home.emplace();
}

void TestSettingsStore::cleanup()
{
    _home.reset();
}

Json TestSettingsStore::storedJson() const
{
    QFile file(preferencesFile());
    // A missing file gives JSON null instead of failing.
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    // Json::parse throws on content that is not JSON, which fails the calling test.
    return Json::parse(file.readAll().toStdString());
}

void TestSettingsStore::freshInstallationShowsTheDefaults()
{
    SettingsStore settings;
    QCOMPARE(snapshot(settings), kDefaults);
    // Reading writes nothing.
    QVERIFY(!QFile::exists(preferencesFile()));
}

void TestSettingsStore::firstChangeWritesEveryKey()
{
    // A key of another program's version is left alone.
    writePreferences(R"({"windowGeometry": "0,0,800,600"})");
    SettingsStore settings;
    // One change writes every setting that has a value, after the key already there; the three
    // paths are still unset and absent.
    await(settings.setSoundOnComplete(false));

    const Json stored = storedJson();
    QCOMPARE(keysOf(stored),
             QStringList({"windowGeometry", "themeMode", "locale", "useGpuAccel", "preferredHwAccel", "maxConcurrentTasks",
                          "notifyOnComplete", "soundOnComplete", "openFolderOnComplete", "defaultVideoCodec",
                          "defaultAudioCodec", "defaultContainerFormat", "defaultCrf", "defaultEncodingPreset",
                          "defaultTwoPass"}));
    QCOMPARE(stored["windowGeometry"], Json("0,0,800,600"));
    QCOMPARE(stored["soundOnComplete"], Json(false));
    // Enums are stored by position: the default themeMode is 0, and the default medium encoding
    // preset is 5.
    QCOMPARE(stored["themeMode"], Json(0));
    QCOMPARE(stored["locale"], Json("ko"));
    QCOMPARE(stored["maxConcurrentTasks"], Json(2));
    QCOMPARE(stored["defaultEncodingPreset"], Json(5));
}

void TestSettingsStore::everySettingPersistsWithItsStoredForm()
{
    {
        SettingsStore settings;
        await(settings.setThemeMode(ThemeMode::dark));
        await(settings.setLocale("en"));
        await(settings.setUseGpuAccel(false));
        await(settings.setPreferredHwAccel(HardwareAccel::qsv));
        await(settings.setMaxConcurrentTasks(5));
        await(settings.setDefaultOutputDirectory(QStringLiteral("/home/user/변환")));
        await(settings.setCustomFFmpegPath(QStringLiteral("/opt/ffmpeg/bin/ffmpeg")));
        // An empty path is kept as a value, unlike an unset one.
        await(settings.setCustomYtDlpPath(QStringLiteral("")));
        await(settings.setNotifyOnComplete(false));
        await(settings.setSoundOnComplete(false));
        await(settings.setOpenFolderOnComplete(true));
        await(settings.setDefaultVideoCodec(VideoCodec::av1));
        await(settings.setDefaultAudioCodec(AudioCodec::opus));
        await(settings.setDefaultContainerFormat(ContainerFormat::gif));
        await(settings.setDefaultCrf(0));
        await(settings.setDefaultEncodingPreset(EncodingPreset::veryslow));
        await(settings.setDefaultTwoPass(true));
    }
    const Json expected = Json::parse(R"({"themeMode": 2, "locale": "en", "useGpuAccel": false, "preferredHwAccel": 2,
        "maxConcurrentTasks": 5, "defaultOutputDirectory": "/home/user/변환", "customFFmpegPath": "/opt/ffmpeg/bin/ffmpeg",
        "customYtDlpPath": "", "notifyOnComplete": false, "soundOnComplete": false, "openFolderOnComplete": true,
        "defaultVideoCodec": 3, "defaultAudioCodec": 2, "defaultContainerFormat": 12, "defaultCrf": 0,
        "defaultEncodingPreset": 8, "defaultTwoPass": true})");
    // Keys compared as a set: a path set later is appended to the file.
    QCOMPARE(QString::fromStdString(nlohmann::json(storedJson()).dump()),
             QString::fromStdString(nlohmann::json(expected).dump()));

    SettingsStore reread;
    QCOMPARE(snapshot(reread), QStringList({
                                   "themeMode=ThemeMode.dark",
                                   "locale=en",
                                   "useGpuAccel=false",
                                   "preferredHwAccel=HardwareAccel.qsv",
                                   "maxConcurrentTasks=5",
                                   "defaultOutputDirectory=/home/user/변환",
                                   "customFFmpegPath=/opt/ffmpeg/bin/ffmpeg",
                                   "customYtDlpPath=",
                                   "notifyOnComplete=false",
                                   "soundOnComplete=false",
                                   "openFolderOnComplete=true",
                                   "defaultVideoCodec=VideoCodec.av1",
                                   "defaultAudioCodec=AudioCodec.opus",
                                   "defaultContainerFormat=ContainerFormat.gif",
                                   "defaultCrf=0",
                                   "defaultEncodingPreset=EncodingPreset.veryslow",
                                   "defaultTwoPass=true",
                               }));
}

// The limits shown are 1..8 for tasks and 0..51 for crf; each bound itself is kept as given.
void TestSettingsStore::clamps_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("kept");
    QTest::newRow("tasks 0") << "maxConcurrentTasks" << 0 << 1;
    QTest::newRow("tasks -100") << "maxConcurrentTasks" << -100 << 1;
    QTest::newRow("tasks 1") << "maxConcurrentTasks" << 1 << 1;
    QTest::newRow("tasks 8") << "maxConcurrentTasks" << 8 << 8;
    QTest::newRow("tasks 9") << "maxConcurrentTasks" << 9 << 8;
    QTest::newRow("crf -5") << "defaultCrf" << -5 << 0;
    QTest::newRow("crf 51") << "defaultCrf" << 51 << 51;
    QTest::newRow("crf 60") << "defaultCrf" << 60 << 51;
}

void TestSettingsStore::clamps()
{
    QFETCH(QString, setting);
    QFETCH(int, given);
    QFETCH(int, kept);
    SettingsStore settings;
    if (setting == "maxConcurrentTasks") {
        await(settings.setMaxConcurrentTasks(given));
        QCOMPARE(settings.maxConcurrentTasks(), kept);
    } else {
        await(settings.setDefaultCrf(given));
        QCOMPARE(settings.defaultCrf(), kept);
    }
    // The file holds the clamped value, not the given one.
    QCOMPARE(storedJson()[setting.toStdString()], Json(kept));
}

void TestSettingsStore::clearingAPathRemovesItsKey()
{
    SettingsStore settings;
    await(settings.setDefaultOutputDirectory(QStringLiteral("/media/out")));
    await(settings.setCustomYtDlpPath(QStringLiteral("/opt/yt-dlp")));
    QCOMPARE(storedJson()["defaultOutputDirectory"], Json("/media/out"));

    // Clearing removes the key instead of writing null, and leaves the other paths alone.
    await(settings.setDefaultOutputDirectory(std::nullopt));
    QCOMPARE(settings.defaultOutputDirectory(), std::nullopt);
    const Json stored = storedJson();
    QVERIFY(!stored.contains("defaultOutputDirectory"));
    QCOMPARE(stored["customYtDlpPath"], Json("/opt/yt-dlp"));
    // A new store reading the file also sees no directory.
    QCOMPARE(SettingsStore().defaultOutputDirectory(), std::nullopt);
}

void TestSettingsStore::outdatedLanguageCodeIsWrittenInItsCurrentForm()
{
    SettingsStore settings;
    // The old code is converted before it is kept, so the file holds "he"; a current code such as
    // "ja" is stored as given.
    await(settings.setLocale("iw"));
    QCOMPARE(settings.locale(), QStringLiteral("he"));
    QCOMPARE(storedJson()["locale"], Json("he"));
    await(settings.setLocale("ja"));
    QCOMPARE(storedJson()["locale"], Json("ja"));
}

void TestSettingsStore::readsBack_data()
{
    // Each row stores one file and lists only the lines that should differ from the defaults; an
    // empty list means the stored value is ignored and the default shown.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QStringList>("changes");
    QTest::newRow("theme by position") << QByteArray(R"({"themeMode": 2})") << QStringList{"themeMode=ThemeMode.dark"};
    QTest::newRow("theme by name is no position") << QByteArray(R"({"themeMode": "dark"})") << QStringList{};
    // Positions past the last member, negative, real, or wrapping to a valid one in 32 bits all
    // fall back: 4294967297 is 2^32 + 1, which would wrap to 1.
    QTest::newRow("theme beyond the last member") << QByteArray(R"({"themeMode": 3})") << QStringList{};
    QTest::newRow("hardware family") << QByteArray(R"({"preferredHwAccel": 4})")
                                     << QStringList{"preferredHwAccel=HardwareAccel.videotoolbox"};
    QTest::newRow("last hardware family") << QByteArray(R"({"preferredHwAccel": 5})")
                                          << QStringList{"preferredHwAccel=HardwareAccel.vaapi"};
    QTest::newRow("hardware family beyond") << QByteArray(R"({"preferredHwAccel": 6})") << QStringList{};
    QTest::newRow("codec position negative") << QByteArray(R"({"defaultVideoCodec": -1})") << QStringList{};
    QTest::newRow("container position that wraps in 32 bits")
        << QByteArray(R"({"defaultContainerFormat": 4294967297})") << QStringList{};
    QTest::newRow("audio codec position as a real") << QByteArray(R"({"defaultAudioCodec": 1.0})") << QStringList{};
    QTest::newRow("last encoding preset") << QByteArray(R"({"defaultEncodingPreset": 8})")
                                          << QStringList{"defaultEncodingPreset=EncodingPreset.veryslow"};
    // Types must match exactly: no number as a boolean, and no boolean or text as an integer.
    QTest::newRow("boolean as a number") << QByteArray(R"({"useGpuAccel": 0})") << QStringList{};
    QTest::newRow("boolean as text") << QByteArray(R"({"defaultTwoPass": "true"})") << QStringList{};
    QTest::newRow("boolean") << QByteArray(R"({"useGpuAccel": false})") << QStringList{"useGpuAccel=false"};
    QTest::newRow("integer as a boolean") << QByteArray(R"({"maxConcurrentTasks": true})") << QStringList{};
    QTest::newRow("integer as text") << QByteArray(R"({"defaultCrf": "30"})") << QStringList{};
    // Out-of-range integers from the file are clamped as the setters clamp them: 20 shows as 8,
    // and -3 as 0.
    QTest::newRow("integer above its limit") << QByteArray(R"({"maxConcurrentTasks": 20})")
                                             << QStringList{"maxConcurrentTasks=8"};
    QTest::newRow("crf below its limit") << QByteArray(R"({"defaultCrf": -3})") << QStringList{"defaultCrf=0"};
    QTest::newRow("outdated language code") << QByteArray(R"({"locale": "iw"})") << QStringList{"locale=he"};
    QTest::newRow("language as a number") << QByteArray(R"({"locale": 5})") << QStringList{};
    QTest::newRow("path as a number") << QByteArray(R"({"defaultOutputDirectory": 7})") << QStringList{};
    QTest::newRow("path") << QByteArray(R"({"customFFmpegPath": "/opt/ff"})")
                          << QStringList{"customFFmpegPath=/opt/ff"};
    // null for a path reads as absent.
    QTest::newRow("path null") << QByteArray(R"({"customYtDlpPath": null})") << QStringList{};
    QTest::newRow("keys of another program") << QByteArray(R"({"other": 1, "themeMode": 1})")
                                             << QStringList{"themeMode=ThemeMode.light"};
}

void TestSettingsStore::readsBack()
{
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, changes);
    writePreferences(stored);
    // The temporary store is built after the file is written, so it reads this content.
    QCOMPARE(snapshot(SettingsStore()), defaultsWith(changes));
}

void TestSettingsStore::fileThatIsNotJsonIsSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("cut short") << QByteArray(R"({"themeMode": 2, "locale": )");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("a list") << QByteArray("[2, \"en\"]");
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01", 4);
    QTest::newRow("invalid UTF-8 in a text") << QByteArray("{\"locale\": \"\xc3\x28\"}");
    // nlohmann reports these as out_of_range, not as a parse error: the constructor threw.
    QTest::newRow("a number beyond a double") << QByteArray(R"({"defaultCrf": 1e400})");
    QTest::newRow("a negative number beyond a double") << QByteArray(R"({"themeMode": -1e400})");
    // Writing such a value back recursed once per level and overflowed the stack.
    QTest::newRow("nested one level beyond the limit") << nestedPreferences(PreferencesStore::kMaxDepth + 1);
    QTest::newRow("nested 100000 levels") << nestedPreferences(100000);
    // Here the depth is in objects under a key of the top object, not in lists.
    QTest::newRow("nested 100000 levels deep in objects")
        << "{\"a\":" + QByteArray(100000, '{') + QByteArray(100000, '}') + "}";
}

void TestSettingsStore::fileThatIsNotJsonIsSetAside()
{
    QFETCH(QByteArray, content);
    writePreferences(content);
    SettingsStore settings;
    // A file that cannot be used shows the defaults.
    QCOMPARE(snapshot(settings), kDefaults);

    const QDir folder(QFileInfo(preferencesFile()).absolutePath());
    // Exactly one copy is set aside holding the original bytes, and the file's own name is freed.
    const QStringList aside = folder.entryList({"preferences.json.corrupt-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    QVERIFY(!QFile::exists(preferencesFile()));

    // The next write starts a new file from the defaults: 14 keys, the 17 settings less the three
    // unset paths.
    await(settings.setThemeMode(ThemeMode::light));
    QCOMPARE(storedJson()["themeMode"], Json(1));
    QCOMPARE(keysOf(storedJson()).size(), 14);
}

void TestSettingsStore::nestingUpToTheLimitIsKept()
{
    // At exactly kMaxDepth the file is accepted, while one more level sets it aside.
    const QByteArray content = nestedPreferences(PreferencesStore::kMaxDepth);
    writePreferences(content);
    SettingsStore settings;
    QCOMPARE(settings.themeMode(), ThemeMode::dark);
    await(settings.setDefaultCrf(30));

    Json expected = Json::parse(content.toStdString());
    const Json stored = storedJson();
    // The unknown nested value survives a write unchanged.
    QCOMPARE(stored["nested"], expected["nested"]);
    QCOMPARE(stored["defaultCrf"], Json(30));
    const QDir folder(QFileInfo(preferencesFile()).absolutePath());
    QVERIFY(folder.entryList({"preferences.json.corrupt-*"}, QDir::Files).isEmpty());
}

void TestSettingsStore::everySetterNotifiesAndWritesEvenWithoutChange()
{
    SettingsStore settings;
    QSignalSpy changed(&settings, &SettingsStore::changed);
    // Setting the value it already has still emits changed and writes the file.
    await(settings.setDefaultTwoPass(false));
    QCOMPARE(changed.count(), 1);
    // With the file deleted, its return shows that the second call wrote again and did not skip an
    // unchanged value.
    QVERIFY(QFile::remove(preferencesFile()));
    await(settings.setDefaultTwoPass(false));
    QCOMPARE(changed.count(), 2);
    QVERIFY(QFile::exists(preferencesFile()));
}

void TestSettingsStore::failedWriteThrowsAfterTheChangeIsAnnounced()
{
    // A folder where the file should be: reading reports it, writing cannot replace it.
    QVERIFY(QDir().mkpath(preferencesFile()));
    SettingsStore settings;
    QCOMPARE(snapshot(settings), kDefaults);
    QSignalSpy changed(&settings, &SettingsStore::changed);
    // The failure text begins with the exception type and its message line, as the next check
    // shows.
    const QString failure = TestSupport::failureOf(settings.setMaxConcurrentTasks(4));
    QVERIFY2(failure.startsWith("PreferencesStoreException: Cannot write the preferences\n"), qPrintable(failure));
    // The value is taken and announced before the write fails, so it stays set in memory.
    QCOMPARE(settings.maxConcurrentTasks(), 4);
    QCOMPARE(changed.count(), 1);
    QVERIFY(QFileInfo(preferencesFile()).isDir());
}

void TestSettingsStore::twoStoresOnOneFileKeepEachOthersChanges()
{
    SettingsStore first;
    SettingsStore second;
    // Each writes before it has heard of the other's change.
    await(first.setThemeMode(ThemeMode::dark));
    await(second.setDefaultCrf(31));
    // first writes again after second's change; crf 31 surviving shows first merged the file and
    // did not write back its own older view.
    await(first.setDefaultOutputDirectory(QStringLiteral("/media/out")));

    Json stored = storedJson();
    QCOMPARE(stored["themeMode"], Json(2));
    QCOMPARE(stored["defaultCrf"], Json(31));
    QCOMPARE(stored["defaultOutputDirectory"], Json("/media/out"));
    // The QTRY_ checks retry, because the other store learns of changes only after they happen.
    QTRY_COMPARE(second.themeMode(), ThemeMode::dark);
    QTRY_COMPARE(second.defaultOutputDirectory(), std::optional<QString>("/media/out"));
    QTRY_COMPARE(first.defaultCrf(), 31);
    // A new store reading the file agrees with both.
    QCOMPARE(snapshot(SettingsStore()), snapshot(first));
    QCOMPARE(snapshot(second), snapshot(first));
}

void TestSettingsStore::changesOfAnotherStoreAreAnnounced()
{
    SettingsStore writer;
    SettingsStore follower;
    QSignalSpy changedKeys(&follower, &SettingsStore::settingChanged);
    QSignalSpy changed(&follower, &SettingsStore::changed);
    // The first argument of each settingChanged emission, taken as the key.
    const auto keysSoFar = [&changedKeys] {
        QStringList keys;
        for (const QList<QVariant> &call : std::as_const(changedKeys))
            keys << call.first().toString();
        return keys;
    };

    // Each write replaces the file; the follower keeps watching the new one.
    await(writer.setMaxConcurrentTasks(5));
    QTRY_COMPARE(follower.maxConcurrentTasks(), 5);
    await(writer.setMaxConcurrentTasks(3));
    QTRY_COMPARE(follower.maxConcurrentTasks(), 3);
    await(writer.setCustomFFmpegPath(QStringLiteral("/opt/ffmpeg")));
    QTRY_COMPARE(follower.customFFmpegPath(), std::optional<QString>("/opt/ffmpeg"));
    await(writer.setCustomFFmpegPath(std::nullopt));
    QTRY_COMPARE(follower.customFFmpegPath(), std::nullopt);
    // Only what changed is announced, once per change (the writer's first write also added the
    // keys the file lacked, which hold the values the follower has already).
    QTRY_COMPARE(keysSoFar(), QStringList({"maxConcurrentTasks", "maxConcurrentTasks", "customFFmpegPath",
                                           "customFFmpegPath"}));
    // One changed signal per announced change, four in all.
    QCOMPARE(changed.count(), 4);

    // A value of another kind written by some other program leaves the setting as it is.
    QFile file(preferencesFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    Json edited = Json::parse(file.readAll().toStdString());
    file.close();
    // Text where an integer belongs is ignored by the follower, while the other edit in the same
    // write is taken.
    edited["maxConcurrentTasks"] = "many";
    edited["defaultTwoPass"] = true;
    writePreferences(QByteArray::fromStdString(edited.dump()));
    QTRY_COMPARE(follower.defaultTwoPass(), true);
    QCOMPARE(follower.maxConcurrentTasks(), 3);
}

void TestSettingsStore::anotherProcessKeepsTheChangesOfThisOne()
{
    SettingsStore settings;
    QProcess child;
    TestSupport::startSelfAsChild(child, kChildSwitch);
    // Waiting for "ready" makes sure the child has loaded before the change below.
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 60000);
    QCOMPARE(child.readLine().trimmed(), QByteArray("ready"));

    // The child has loaded the settings before this change and does not look at the file again
    // before its own write.
    await(settings.setThemeMode(ThemeMode::light));
    // Any line lets the child write crf 31 from its older view.
    child.write("go\n");
    QTRY_COMPARE_WITH_TIMEOUT(child.state(), QProcess::NotRunning, 60000);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    // The child's write keeps this process's theme: it merged the file and did not write its stale
    // theme back.
    QTRY_COMPARE(settings.defaultCrf(), 31);
    QCOMPARE(settings.themeMode(), ThemeMode::light);
    const Json stored = storedJson();
    QCOMPARE(stored["themeMode"], Json(1));
    QCOMPARE(stored["defaultCrf"], Json(31));
}

// The same executable runs the tests or, when kChildSwitch is in its environment,
// settingsProcessMain.
VIRELTA_TEST_MAIN_WITH_CHILD(TestSettingsStore, kChildSwitch, settingsProcessMain)
#include "tst_SettingsStore.moc"
