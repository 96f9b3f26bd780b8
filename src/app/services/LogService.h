#pragma once

#include "models/LogEntry.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class KeyValueStore;

// The persistent log store: structured records in the "logs" key-value store, pruned by age and by
// count when it is opened, handed out newest first, and published on `logStream` as they are added.
//
// Each record is stored under its `id` as its JSON text, with its timestamp (microseconds since the
// epoch) as the store's sort key, so that ordered reads and pruning use the store's index.
class LogService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecords = 10000;
    static constexpr int kRecordsKeptAfterPruning = 5000;
    static constexpr qint64 kMaxAgeSeconds = 30LL * 24 * 60 * 60;

    using Clock = std::function<DateTime()>;

    explicit LogService(QObject *parent = nullptr);
    ~LogService() override;

    // The source of "now" for new records and for the age cut-off (the local clock by default).
    void setClock(Clock clock) { _clock = std::move(clock); }

    // Opens the "logs" store and prunes it; does nothing once the store is open. A store that
    // cannot be opened throws (KeyValueStoreException).
    QCoro::Task<> initialize();
    bool isInitialized() const;

    // Every stored record, newest first; empty before `initialize`. Records whose stored text does
    // not decode are left out (and removed at the next start).
    QList<LogEntry> getAllLogs() const;
    // The records of getAllLogs strictly older than `before`, in the same order.
    QList<LogEntry> getLogs(const DateTime &before) const;

    // Stores a new record (a fresh UUID, the current local time) and publishes it. Logging never
    // fails the caller: a record that cannot be stored is reported on the console and still
    // published.
    LogEntry add(LogLevel level, LogCategory category, QString message,
                 std::optional<QString> taskId = std::nullopt, std::optional<QString> filePath = std::nullopt,
                 std::optional<QString> details = std::nullopt,
                 std::optional<nlohmann::ordered_json> metadata = std::nullopt);
    // Stores a complete record under its `id` and publishes it; returns the record as stored.
    LogEntry add(const LogEntry &record);
    // Removes every stored record, then emits `logsCleared` (the user's "모두 지우기").
    void clearLogs();

signals:
    // The broadcast stream of new records. Listeners connect with Qt::QueuedConnection, so a
    // record reaches them after `add` has returned, and only listeners present at that time.
    void logStream(const LogEntry &entry);
    // Every record was removed. Listeners connect queued too, so records published before the
    // clearing reach them before it.
    void logsCleared();

private:
    QCoro::Task<> _cleanupOldLogs();
    QList<LogEntry> decodeAll() const;
    void reportUndecodable(const char *where, int count, const QString &firstKey, const QString &error) const;

    Clock _clock = &DateTime::now;
    std::unique_ptr<KeyValueStore> _store;
    mutable bool _reportedUndecodable = false;
};
