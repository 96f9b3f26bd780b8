#include "core/store/KeyValueStore.h"
#include "support/SqliteLockHolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

class TestKeyValueStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void storesAndSurvivesReopen();
    void namedStoresAreSeparate();
    void orderedReadsAndPruningQueries();
    void corruptFileIsSetAsideAndReplaced();
    void busyStoreIsReportedNotMovedAside();
    void closedStoreRefusesWork();

private:
    std::unique_ptr<QTemporaryDir> _dir;
};

void TestKeyValueStore::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    KeyValueStore::setRootDirectory(_dir->path() + "/store");
}

void TestKeyValueStore::storesAndSurvivesReopen()
{
    {
        KeyValueStore store("logs");
        QVERIFY(!store.isOpen());
        QCOMPARE(store.open(), std::nullopt);
        QVERIFY(store.isOpen());
        store.put("a", "첫 번째");
        store.put("b", "{\"x\":1}");
        store.put("a", "replaced");
        QCOMPARE(store.count(), 2);
        store.remove("missing");
        store.close();
        QVERIFY(!store.isOpen());
    }
    KeyValueStore again("logs");
    again.open();
    QCOMPARE(again.get("a"), std::optional<QString>("replaced"));
    QCOMPARE(again.get("b"), std::optional<QString>("{\"x\":1}"));
    QCOMPARE(again.get("c"), std::nullopt);
    QCOMPARE(again.keys(), (QStringList{"a", "b"}));
    again.remove("a");
    QCOMPARE(again.keys(), QStringList{"b"});
    again.clear();
    QCOMPARE(again.count(), 0);
}

void TestKeyValueStore::namedStoresAreSeparate()
{
    KeyValueStore logs("logs"), presets("presets");
    logs.open();
    presets.open();
    logs.put("k", "log");
    presets.put("k", "preset");
    QCOMPARE(logs.get("k"), std::optional<QString>("log"));
    QCOMPARE(presets.get("k"), std::optional<QString>("preset"));
}

void TestKeyValueStore::orderedReadsAndPruningQueries()
{
    KeyValueStore store("logs");
    store.open();
    store.put("old", "1", 100);
    store.put("mid", "2", 200);
    store.put("new", "3", 300);
    store.put("none", "4");
    QStringList newest;
    for (const auto &r : store.records(true))
        newest << r.key;
    QCOMPARE(newest, (QStringList{"new", "mid", "old", "none"}));
    QCOMPARE(store.records(true, 1).front().value, QStringLiteral("3"));
    QCOMPARE(store.keysWithSortKeyBelow(200), QStringList{"old"});
    QCOMPARE(store.keysBeyondNewest(2), (QStringList{"old", "none"}));
    store.removeAll({"old", "none"});
    QCOMPARE(store.count(), 2);
}

void TestKeyValueStore::corruptFileIsSetAsideAndReplaced()
{
    QDir().mkpath(KeyValueStore::rootDirectory());
    KeyValueStore store("presets");
    TestSupport::writeFile(store.filePath(), QByteArray("this is not a database, only text").repeated(200));
    TestSupport::writeFile(store.filePath() + "-wal", "journal bytes");
    TestSupport::writeFile(store.filePath() + "-shm", "shared memory bytes");
    const auto aside = store.open();
    QVERIFY(aside.has_value());
    QVERIFY(QFile::exists(*aside));
    // The journal went with it, unchanged, and the shared-memory index (SQLite's to rewrite) too.
    QCOMPARE(contentOf(*aside + "-wal"), QByteArray("journal bytes"));
    QVERIFY(QFile::exists(*aside + "-shm"));
    QVERIFY(store.isOpen());
    QCOMPARE(store.count(), 0);
    store.put("k", "v");
    QCOMPARE(store.get("k"), std::optional<QString>("v"));
}

void TestKeyValueStore::busyStoreIsReportedNotMovedAside()
{
    KeyValueStore first("logs");
    first.open();
    first.put("a", "1");
    first.put("b", "2");
    first.close();
    {
        SqliteLockHolder holder(first.filePath());
        QVERIFY2(holder.isHolding(), qPrintable(holder.output()));
        KeyValueStore second("logs");
        try {
            second.open();
            QFAIL("a locked store opened");
        } catch (const KeyValueStoreException &error) {
            QVERIFY2(error.reason() == KeyValueStoreException::Reason::busy, error.what());
            QVERIFY(error.isUnavailable() && !error.isDamage());
        }
        QVERIFY(!second.isOpen());
    }
    const QStringList files = QDir(KeyValueStore::rootDirectory()).entryList(QStringList() << "*corrupt*");
    QCOMPARE(files, QStringList());
    KeyValueStore again("logs");
    QCOMPARE(again.open(), std::nullopt);
    QCOMPARE(again.keys(), (QStringList{"a", "b"}));
}

void TestKeyValueStore::closedStoreRefusesWork()
{
    KeyValueStore store("logs");
    QVERIFY_THROWS_EXCEPTION(KeyValueStoreException, store.get("a"));
    QVERIFY_THROWS_EXCEPTION(KeyValueStoreException, store.put("a", "b"));
    KeyValueStore::setRootDirectory(QString());
    QVERIFY_THROWS_EXCEPTION(KeyValueStoreException, store.open());
}

QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "tst_KeyValueStore.moc"
