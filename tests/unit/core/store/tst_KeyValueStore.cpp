/*
 * Tests KeyValueStore, a named store of string values kept in a SQLite file under one root
 * directory shared by all stores. Each test gets a fresh temporary root. open returns nothing on a
 * clean open and the path of a set-aside file when the old file was damaged. Optional sort keys
 * order reads and drive prune. A locked file raises a busy error instead of being set aside.
 */
#include "core/store/KeyValueStore.h"
#include "support/SqliteLockHolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads a whole file, giving the text (missing) when it cannot be opened, so a failed comparison
// shows why.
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
    void orderedReads();
    void pruning_data();
    void pruning();
    void corruptFileIsSetAsideAndReplaced();
    void busyStoreIsReportedNotMovedAside();
    void closedStoreRefusesWork();

private:
    std::unique_ptr<QTemporaryDir> _dir;
};

void TestKeyValueStore::init()
{
    // Replacing the pointer deletes the previous test's temporary directory, so every test starts
    // with no store files.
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
        // Putting an existing key replaces its value, so two records remain.
        store.put("a", "replaced");
        QCOMPARE(store.count(), 2);
        // Removing a key that is not there is allowed and changes nothing.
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

void TestKeyValueStore::orderedReads()
{
    KeyValueStore store("logs");
    store.open();
    store.put("old", "1", 100);
    store.put("mid", "2", 200);
    store.put("new", "3", 300);
    // A record put without a sort key comes last both newest-first and oldest-first.
    store.put("none", "4");
    QStringList newest;
    for (const auto &r : store.records(true))
        newest << r.key;
    QCOMPARE(newest, (QStringList{"new", "mid", "old", "none"}));
    QStringList oldest;
    for (const auto &r : store.records(false))
        oldest << r.key;
    QCOMPARE(oldest, (QStringList{"old", "mid", "new", "none"}));
    // The second argument caps the count, so only the record with sort key 300 comes back.
    QCOMPARE(store.records(true, 1).front().value, QStringLiteral("3"));
}

void TestKeyValueStore::pruning_data()
{
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("keep");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<int>("belowBound");
    QTest::addColumn<int>("beyondLimit");
    // Records: a..e with sort keys 1..5, "tie" sharing 5 with "e", "none" without a sort key.
    // Few go: deleted where they are.
    QTest::newRow("below the bound only") << qint64(2) << 10 << 5
                                          << QStringList{"b", "c", "d", "e", "none", "tie"} << 1 << 0;
    // Most go: the kept ones are copied into a fresh table.
    QTest::newRow("over the limit, newest kept") << qint64(0) << 3 << 2 << QStringList{"e", "tie"} << 0 << 5;
    // Seven records exceed limit 3, so only the one newest is kept. e and tie share 5 and e is
    // ranked first, leaving six dropped.
    QTest::newRow("ties go by key") << qint64(0) << 3 << 1 << QStringList{"e"} << 0 << 6;
    // Seven records exceed limit 5 and six are kept, more than the limit itself; only none,
    // counted lowest, goes.
    QTest::newRow("no sort key counts as lowest") << qint64(0) << 5 << 6
                                                  << QStringList{"a", "b", "c", "d", "e", "tie"} << 0 << 1;
    // Bound 4 first drops a, b and c. The four left exceed limit 2, so only e is kept and three
    // more go.
    QTest::newRow("bound and limit together") << qint64(4) << 2 << 1 << QStringList{"e"} << 3 << 3;
    // Seven records at limit 7 is not over it, so nothing goes.
    QTest::newRow("everything stays") << qint64(0) << 7 << 1
                                      << QStringList{"a", "b", "c", "d", "e", "none", "tie"} << 0 << 0;
}

void TestKeyValueStore::pruning()
{
    QFETCH(qint64, bound);
    QFETCH(int, limit);
    QFETCH(int, keep);
    QFETCH(QStringList, left);
    QFETCH(int, belowBound);
    QFETCH(int, beyondLimit);
    {
        KeyValueStore store("logs");
        store.open();
        for (int i = 1; i <= 5; ++i)
            store.put(QString(QChar('a' + i - 1)), QString::number(i), i);
        store.put("tie", "5", 5);
        store.put("none", "0");
        // Records with a sort key below bound are removed. When the rest exceed limit, only keep
        // of them survive, newest first.
        const KeyValueStore::PruneResult result = store.prune(bound, limit, keep);
        QCOMPARE(result.belowBound, belowBound);
        QCOMPARE(result.beyondLimit, beyondLimit);
        // Later writes still find the table and its sort order.
        store.put("later", "6", 6);
        QCOMPARE(store.records(true, 1).front().key, QStringLiteral("later"));
        store.remove("later");
    }
    // The pruned store reopens as a sound store with the same records.
    KeyValueStore reopened("logs");
    QCOMPARE(reopened.open(), std::nullopt);
    // keys() comes back in key order, as each expected list is written.
    QCOMPARE(reopened.keys(), left);
}

void TestKeyValueStore::corruptFileIsSetAsideAndReplaced()
{
    QDir().mkpath(KeyValueStore::rootDirectory());
    KeyValueStore store("presets");
    TestSupport::writeFile(store.filePath(), QByteArray("this is not a database, only text").repeated(200));
    TestSupport::writeFile(store.filePath() + "-wal", "journal bytes");
    TestSupport::writeFile(store.filePath() + "-shm", "shared memory bytes");
    // The damaged file is moved aside and its path returned; a new empty store takes its place.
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
        // The holder keeps a lock on the file for the length of this block; its output explains a
        // failure to take it.
        SqliteLockHolder holder(first.filePath());
        QVERIFY2(holder.isHolding(), qPrintable(holder.output()));
        KeyValueStore second("logs");
        try {
            second.open();
            QFAIL("a locked store opened");
        } catch (const KeyValueStoreException &error) {
            // Busy counts as unavailable, not as damage, which is why nothing is set aside.
            QVERIFY2(error.reason() == KeyValueStoreException::Reason::busy, error.what());
            QVERIFY(error.isUnavailable() && !error.isDamage());
        }
        QVERIFY(!second.isOpen());
    }
    // No file named as a corrupt copy appears, and after the lock goes the data is all still
    // there.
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
