/*
 * Tests LogService's startup pruning, read order, persistence and publishing against a real "logs"
 * store under a temporary home. makeService pins each service's clock to kNow, so the 30-day
 * cut-off kCutoff falls on a known microsecond. LogsOnDisk opens a second connection to the same
 * store, either to seed records before initialize or to count them afterwards. During initialize,
 * records older than the cut-off by their own timestamp are dropped, along with undecodable
 * values. Then, if more than 10,000 records remain, only the newest 5,000 are kept. Reads return
 * newest first, add publishes through logStream once it has returned, and LogProvider lists stream
 * arrivals at the front.
 */
#include "core/store/KeyValueStore.h"
#include "providers/LogProvider.h"
#include "services/LogService.h"
#include "support/SqliteLockHolder.h"
#include "support/TestHome.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;
using TestSupport::await;

namespace {

// A fixed "now" so that the cut-off lies on a known microsecond.
const DateTime kNow = DateTime::fromMicrosecondsSinceEpoch(1714572187250123LL);
// Thirty days before kNow. A record exactly at this instant is kept; one a microsecond older is
// pruned.
const DateTime kCutoff = kNow - 30 * 24h;

// Builds a system-category record whose message is derived from its id, leaving only the id, time
// and level for tests to vary.
LogEntry entryAt(const QString &id, const DateTime &timestamp, LogLevel level = LogLevel::info)
{
    LogEntry entry;
    entry.id = id;
    entry.timestamp = timestamp;
    entry.level = level;
    entry.category = LogCategory::system;
    entry.message = QStringLiteral("message ") + id;
    return entry;
}

QStringList idsOf(const QList<LogEntry> &entries)
{
    QStringList ids;
    for (const LogEntry &entry : entries)
        ids << entry.id;
    return ids;
}

// A second connection to the service's store, to set up and inspect what is on disk.
class LogsOnDisk {
public:
    // The store is named "logs" under the current root, so a LogsOnDisk must be made after init
    // has set the root.
    LogsOnDisk() { _store.open(); }

    // An indexed record gets its timestamp in microseconds as the sort key. An unindexed one gets
    // none, so the service has to read its age from the stored JSON.
    void put(const LogEntry &entry, bool indexed = true)
    {
        _store.put(entry.id, entry.toJsonText(),
                   indexed ? std::optional<qint64>(entry.timestamp.microsecondsSinceEpoch()) : std::nullopt);
    }
    // Stores any text under any sort key, for values that do not decode or a sort key that
    // disagrees with the record's timestamp.
    void putRaw(const QString &key, const QString &value, qint64 sortKey) { _store.put(key, value, sortKey); }
    int count() const { return _store.count(); }
    bool contains(const QString &key) const { return _store.get(key).has_value(); }

private:
    KeyValueStore _store{QStringLiteral("logs")};
};

} // namespace

class TestLogService : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyStore();
    void readsNothingBeforeInitialize();
    void ageCutoffIsExactToTheMicrosecond();
    void countPruning_data();
    void countPruning();
    void secondInitializeDoesNothing();
    void newestFirstAndStrictlyBefore();
    void recordsPersistAcrossRestart();
    void undecodableValuesAreSkippedThenRemoved();
    void unindexedRecordsArePrunedByTheirTimestamp();
    void storeThatCannotBeOpenedThrows();
    void storeLockedByAnotherProgramKeepsEveryRecord();

    void addPublishesAfterReturning();
    void providerPutsStreamRecordsAtTheFront();

private:
    LogService *makeService();

    // Emplaced afresh in each init, so each test starts with an empty store.
    std::optional<TestHome> _home;
    // Services are kept here so that cleanup destroys them, closing their stores, before the home
    // is removed.
    std::vector<std::unique_ptr<LogService>> _services;
};

void TestLogService::init()
{
    _home.emplace();
    KeyValueStore::setRootDirectory(_home->path() + "/store");
}

void TestLogService::cleanup()
{
    // Services first, then the home, so that no open store outlives its folder.
    _services.clear();
    _home.reset();
}

LogService *TestLogService::makeService()
{
    _services.push_back(std::make_unique<LogService>());
    // Every service reads kNow as the current time, which keeps kCutoff exact.
    _services.back()->setClock([] { return kNow; });
    return _services.back().get();
}

void TestLogService::emptyStore()
{
    LogService *service = makeService();
    await(service->initialize());
    QVERIFY(service->isInitialized());
    QVERIFY(service->getAllLogs().isEmpty());
    QVERIFY(service->getLogs(kNow).isEmpty());
    // Initializing an empty store still creates its logs.sqlite file under the root.
    QVERIFY(QFile::exists(_home->path() + "/store/logs.sqlite"));
}

void TestLogService::readsNothingBeforeInitialize()
{
    {
        // The block closes this connection before the service opens the store.
        LogsOnDisk disk;
        disk.put(entryAt("a", kNow));
    }
    LogService *service = makeService();
    QVERIFY(!service->isInitialized());
    QVERIFY(service->getAllLogs().isEmpty());
    // Before initialize, getLogs returns nothing even for a time after every record.
    QVERIFY(service->getLogs(kNow + 1h).isEmpty());
    await(service->initialize());
    QCOMPARE(idsOf(service->getAllLogs()), QStringList{"a"});
}

void TestLogService::ageCutoffIsExactToTheMicrosecond()
{
    {
        LogsOnDisk disk;
        disk.put(entryAt("at-cutoff", kCutoff));
        disk.put(entryAt("one-microsecond-older", kCutoff - 1us));
        disk.put(entryAt("a-year-older", kCutoff - 365 * 24h));
        disk.put(entryAt("recent", kNow - 1h));
    }
    LogService *service = makeService();
    await(service->initialize());
    // Only the record at the cut-off and the recent one survive, newest first.
    QCOMPARE(idsOf(service->getAllLogs()), QStringList({"recent", "at-cutoff"}));
    // Pruned records are removed from disk, not just hidden from reads.
    QCOMPARE(LogsOnDisk().count(), 2);
}

void TestLogService::countPruning_data()
{
    QTest::addColumn<int>("recent");
    QTest::addColumn<int>("old");
    QTest::addColumn<int>("kept");
    QTest::newRow("10,000 stay") << 10000 << 0 << 10000;
    // 10,001 records exceed the 10,000 limit, so only the newest 5,000 are kept: ids "0" to
    // "4999".
    QTest::newRow("10,001 go down to 5,000") << 10001 << 0 << 5000;
    // The old record is removed by age first, which leaves exactly 10,000, so no count pruning
    // follows. Age pruning must therefore run before the count is checked.
    QTest::newRow("10,000 after the age pruning stay") << 10000 << 1 << 10000;
}

void TestLogService::countPruning()
{
    QFETCH(int, recent);
    QFETCH(int, old);
    QFETCH(int, kept);
    {
        LogsOnDisk disk;
        // Record i is i seconds old, so the newest have the smallest numbers.
        for (int i = 0; i < recent; ++i)
            disk.put(entryAt(QString::number(i), kNow - std::chrono::seconds(i)));
        for (int i = 0; i < old; ++i)
            disk.put(entryAt(QStringLiteral("old%1").arg(i), kCutoff - 1us));
    }
    LogService *service = makeService();
    await(service->initialize());
    const QList<LogEntry> logs = service->getAllLogs();
    QCOMPARE(logs.size(), kept);
    QCOMPARE(logs.first().id, QStringLiteral("0"));
    // Since record i is i seconds old, the oldest record kept has id kept - 1, for example "4999"
    // when 5,000 are kept.
    QCOMPARE(logs.last().id, QString::number(kept - 1));
    QCOMPARE(LogsOnDisk().count(), kept);
}

void TestLogService::secondInitializeDoesNothing()
{
    LogService *service = makeService();
    await(service->initialize());
    LogsOnDisk disk;
    // This record is older than the cut-off but is written after the first initialize. The second
    // call must neither prune it nor reread the store in any way that drops it.
    disk.put(entryAt("old", kCutoff - 1h));
    await(service->initialize());
    QVERIFY(service->isInitialized());
    QCOMPARE(idsOf(service->getAllLogs()), QStringList{"old"});
    QVERIFY(disk.contains("old"));
}

void TestLogService::newestFirstAndStrictlyBefore()
{
    LogService *service = makeService();
    await(service->initialize());
    // Added out of order; the order of reading follows the timestamps.
    service->add(entryAt("middle", kNow - 2min));
    service->add(entryAt("newest", kNow - 1min));
    service->add(entryAt("oldest", kNow - 3min));
    service->add(entryAt("oldest-plus-1us", kNow - 3min + 1us));
    QCOMPARE(idsOf(service->getAllLogs()), QStringList({"newest", "middle", "oldest-plus-1us", "oldest"}));
    // getLogs(t) returns only records strictly older than t, so "middle", stamped exactly at t, is
    // left out.
    QCOMPARE(idsOf(service->getLogs(kNow - 2min)), QStringList({"oldest-plus-1us", "oldest"}));
    QCOMPARE(idsOf(service->getLogs(kNow - 3min + 1us)), QStringList{"oldest"});
    // Nothing is strictly older than the oldest record, so the result is empty.
    QVERIFY(service->getLogs(kNow - 3min).isEmpty());
}

void TestLogService::recordsPersistAcrossRestart()
{
    LogService *first = makeService();
    await(first->initialize());
    // This add builds the record itself: a random UUID for the id, the clock's time as the
    // timestamp, and unset details and metadata unless they are passed.
    const LogEntry started = first->add(LogLevel::info, LogCategory::ffmpeg, "변환 시작", QStringLiteral("task-1"),
                                        QStringLiteral("/tmp/입력.mov"));
    const LogEntry failed = first->add(LogLevel::error, LogCategory::ffmpeg, "변환 실패", QStringLiteral("task-1"),
                                       QStringLiteral("/tmp/입력.mov"), QStringLiteral("Invalid data found"),
                                       nlohmann::ordered_json::parse(R"({"exitCode":1})"));
    QVERIFY(QUuid::fromString(started.id).version() == QUuid::Random);
    QVERIFY(started.id != failed.id);
    QCOMPARE(started.timestamp, kNow);
    QVERIFY(!started.details && !started.metadata);
    // Destroying the first service closes its store, standing in for a restart of the program.
    _services.clear();

    LogService *second = makeService();
    await(second->initialize());
    const QList<LogEntry> logs = second->getAllLogs();
    QCOMPARE(logs.size(), 2);
    // Equal timestamps come back in no particular order.
    const LogEntry &a = logs[0].id == started.id ? logs[0] : logs[1];
    const LogEntry &b = logs[0].id == started.id ? logs[1] : logs[0];
    // The full records must compare equal, so details, task id, path and metadata all survive the
    // round trip.
    QVERIFY(a == started);
    QVERIFY(b == failed);
}

void TestLogService::undecodableValuesAreSkippedThenRemoved()
{
    {
        LogsOnDisk disk;
        disk.put(entryAt("good", kNow - 1min));
        const qint64 recent = kNow.microsecondsSinceEpoch();
        // Truncated JSON, an unknown level and a missing message all fail to decode. Each is
        // skipped when read and deleted during initialize.
        disk.putRaw("not-json", "{\"id\": \"not-json\", ", recent);
        disk.putRaw("unknown-level", QString::fromStdString([] {
                        auto json = entryAt("unknown-level", kNow).toJson();
                        json["level"] = "fatal";
                        return json.dump();
                    }()),
                    recent);
        disk.putRaw("no-message", QString::fromStdString([] {
                        auto json = entryAt("no-message", kNow).toJson();
                        json.erase("message");
                        return json.dump();
                    }()),
                    recent);
    }
    LogService *service = makeService();
    await(service->initialize());
    QCOMPARE(idsOf(service->getAllLogs()), QStringList{"good"});
    LogsOnDisk disk;
    QCOMPARE(disk.count(), 1);
    QVERIFY(disk.contains("good"));

    // One that appears later is skipped by the readers.
    disk.putRaw("later", "[]", kNow.microsecondsSinceEpoch());
    QCOMPARE(idsOf(service->getAllLogs()), QStringList{"good"});
    QCOMPARE(idsOf(service->getLogs(kNow + 1h)), QStringList{"good"});
}

void TestLogService::unindexedRecordsArePrunedByTheirTimestamp()
{
    {
        LogsOnDisk disk;
        disk.put(entryAt("indexed", kNow - 2min));
        disk.put(entryAt("unindexed-recent", kNow - 1min), false);
        disk.put(entryAt("unindexed-old", kCutoff - 1us), false);
        // A wrong index must not make a recent record look old, nor the reverse.
        disk.putRaw("misindexed-old", entryAt("misindexed-old", kCutoff - 1h).toJsonText(), kNow.microsecondsSinceEpoch());
    }
    LogService *service = makeService();
    await(service->initialize());
    // The unindexed recent record is newer than the indexed one, so it comes first.
    QCOMPARE(idsOf(service->getAllLogs()), QStringList({"unindexed-recent", "indexed"}));
    QCOMPARE(LogsOnDisk().count(), 2);
}

void TestLogService::storeThatCannotBeOpenedThrows()
{
    // A plain file stands where the store's folder would go, so the store cannot be created.
    TestSupport::writeFile(_home->path() + "/file", "not a folder");
    KeyValueStore::setRootDirectory(_home->path() + "/file/store");
    LogService *service = makeService();
    // Turns the KeyValueStoreException thrown by initialize into its message, returning an empty
    // string if nothing is thrown.
    const auto failure = [](LogService *logs) -> QCoro::Task<QString> {
        try {
            co_await logs->initialize();
        } catch (const KeyValueStoreException &error) {
            co_return QString::fromUtf8(error.what());
        }
        co_return QString();
    };
    QVERIFY(!await(failure(service)).isEmpty());
    QVERIFY(!service->isInitialized());
    QVERIFY(service->getAllLogs().isEmpty());
}

void TestLogService::storeLockedByAnotherProgramKeepsEveryRecord()
{
    {
        LogsOnDisk disk;
        for (int i = 0; i < 3; ++i)
            disk.put(entryAt(QStringLiteral("kept-%1").arg(i), kNow - std::chrono::minutes(i)));
    }
    const QString path = KeyValueStore(QStringLiteral("logs")).filePath();
    {
        // While another process holds the database lock, initialize finishes without throwing but
        // leaves the service uninitialized.
        SqliteLockHolder holder(path);
        QVERIFY2(holder.isHolding(), qPrintable(holder.output()));
        LogService *service = makeService();
        await(service->initialize());
        QVERIFY(!service->isInitialized());
        // Adding while uninitialized must not write to the store; the later read finds only the
        // three seeded records.
        service->add(LogLevel::info, LogCategory::system, QStringLiteral("while locked"));
    }
    // No file with "corrupt" in its name appears beside the store, so the locked store was not
    // moved aside.
    const QStringList aside = QDir(QFileInfo(path).absolutePath()).entryList(QStringList() << QStringLiteral("*corrupt*"));
    QCOMPARE(aside, QStringList());

    _services.clear();
    LogService *later = makeService();
    await(later->initialize());
    QVERIFY(later->isInitialized());
    QCOMPARE(idsOf(later->getAllLogs()), QStringList({"kept-0", "kept-1", "kept-2"}));
}

void TestLogService::addPublishesAfterReturning()
{
    LogService *service = makeService();
    QList<LogEntry> received;
    // A queued connection, so entries arrive only once the event loop runs; the list is still
    // empty just after the adds.
    connect(service, &LogService::logStream, this, [&received](const LogEntry &entry) { received << entry; },
            Qt::QueuedConnection);
    // Published even while the store is not open, so nothing a listener waits for is lost.
    const LogEntry early = service->add(LogLevel::debug, LogCategory::ui, "early");
    await(service->initialize());
    // Metadata that is not an object would not read back; it is kept under "value".
    const LogEntry stored = service->add(LogLevel::success, LogCategory::plugin, "installed", std::nullopt,
                                         std::nullopt, std::nullopt, nlohmann::ordered_json::parse("[1, 2]"));
    // Metadata that is not a JSON object is wrapped as {"value": ...} before it is stored and
    // published.
    QCOMPARE(QString::fromStdString(stored.metadata->dump()), QStringLiteral(R"({"value":[1,2]})"));
    QVERIFY(received.isEmpty());
    QTRY_COMPARE(received.size(), 2);
    QVERIFY(received[0] == early);
    QVERIFY(received[1] == stored);
    const QList<LogEntry> logs = service->getAllLogs();
    // Only the entry added after initialize is in the store; the early one was published but never
    // stored.
    QCOMPARE(idsOf(logs), QStringList{stored.id});
    QVERIFY(logs[0] == stored);
}

void TestLogService::providerPutsStreamRecordsAtTheFront()
{
    LogService *service = makeService();
    await(service->initialize());
    service->add(entryAt("b", kNow - 1min));
    service->add(entryAt("a", kNow));

    LogProvider provider(service);
    QSignalSpy changed(&provider, &LogProvider::changed);
    // The provider starts from the service's stored logs, newest first.
    QCOMPARE(idsOf(provider.logs()), QStringList({"a", "b"}));

    // Older than everything listed, yet it goes to the front: the list follows arrival.
    service->add(entryAt("late-old", kNow - 1h));
    // The provider does not update within add; its list changes only once the stream entry is
    // delivered.
    QCOMPARE(provider.logs().size(), 2);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(idsOf(provider.logs()), QStringList({"late-old", "a", "b"}));

    // After dispose the provider stops listening: later adds neither emit changed nor grow its
    // list.
    provider.dispose();
    service->add(entryAt("after-dispose", kNow));
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(provider.logs().size(), 3);
}

QTEST_GUILESS_MAIN(TestLogService)
#include "tst_LogService.moc"
