#include "services/LogService.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/VireltaException.h"
#include "core/store/KeyValueStore.h"

#include <QUuid>

namespace {

const QString kStoreName = QStringLiteral("logs");

} // namespace

LogService::LogService(QObject *parent) : QObject(parent) {}

LogService::~LogService() = default;

QCoro::Task<> LogService::initialize()
{
    if (isInitialized())
        co_return;
    auto store = std::make_unique<KeyValueStore>(kStoreName);
    try {
        if (const std::optional<QString> aside = store->open())
            Diagnostics::print("LogService.initialize", QStringLiteral("The log store was unusable and was kept as %1").arg(*aside));
        _store = std::move(store);
        co_await _cleanupOldLogs();
    } catch (const KeyValueStoreException &error) {
        if (!error.isUnavailable())
            throw;
        // Held by another program, or the disk is full: the records stay where they are and this
        // run goes on without the log rather than wait on the lock at every record.
        _store.reset();
        Diagnostics::print("LogService.initialize",
                           QStringLiteral("The log store is not available now (%1); going on without it")
                               .arg(QString::fromUtf8(error.what())));
    }
}

bool LogService::isInitialized() const
{
    return _store && _store->isOpen();
}

QList<LogEntry> LogService::getAllLogs() const
{
    if (!isInitialized())
        return {};
    return decodeAll();
}

QList<LogEntry> LogService::getLogs(const DateTime &before) const
{
    QList<LogEntry> result;
    for (const LogEntry &entry : getAllLogs()) {
        if (entry.timestamp < before)
            result << entry;
    }
    return result;
}

QList<LogEntry> LogService::decodeAll() const
{
    // The store orders by the sort key, which is the timestamp: no sorting after decoding.
    const std::vector<KeyValueStore::Record> records = _store->records(true);
    QList<LogEntry> result;
    result.reserve(static_cast<qsizetype>(records.size()));
    int undecodable = 0;
    QString firstKey;
    QString firstError;
    for (const KeyValueStore::Record &record : records) {
        try {
            result << LogEntry::fromJsonText(record.value);
        } catch (const VireltaException &error) {
            if (undecodable++ == 0) {
                firstKey = record.key;
                firstError = error.message();
            }
        }
    }
    if (undecodable > 0)
        reportUndecodable("LogService.getAllLogs", undecodable, firstKey, firstError);
    return result;
}

QCoro::Task<> LogService::_cleanupOldLogs()
{
    if (!isInitialized())
        co_return;

    // Records strictly older than the cut-off go; one exactly at the cut-off stays.
    const DateTime cutoff = _clock() - std::chrono::seconds(kMaxAgeSeconds);
    // Above the limit the store goes down to the newest records, well below the limit, so that
    // this pruning does not recur at every start.
    const KeyValueStore::PruneResult pruned =
        _store->prune(cutoff.microsecondsSinceEpoch(), kMaxRecords, kRecordsKeptAfterPruning);

    // What is left (at most kMaxRecords) is checked once: a value that does not decode would
    // otherwise be skipped at every read, and a record written without the index (or with a wrong
    // one) would escape the pruning above.
    QStringList unusable;
    QString firstError;
    QStringList lateStale;
    for (const KeyValueStore::Record &record : _store->records()) {
        try {
            const LogEntry entry = LogEntry::fromJsonText(record.value);
            const qint64 timestamp = entry.timestamp.microsecondsSinceEpoch();
            if (entry.timestamp < cutoff)
                lateStale << record.key;
            else if (record.sortKey != timestamp)
                _store->put(record.key, record.value, timestamp);
        } catch (const VireltaException &error) {
            if (unusable.isEmpty())
                firstError = error.message();
            unusable << record.key;
        }
    }
    _store->removeAll(unusable + lateStale);
    if (!unusable.isEmpty())
        reportUndecodable("LogService._cleanupOldLogs", static_cast<int>(unusable.size()), unusable.first(), firstError);

    Diagnostics::print("LogService._cleanupOldLogs",
                       QStringLiteral("Removed %1 records older than 30 days and %2 beyond the newest %3; %4 kept")
                           .arg(pruned.belowBound + lateStale.size())
                           .arg(pruned.beyondLimit)
                           .arg(kRecordsKeptAfterPruning)
                           .arg(_store->count()));
}

void LogService::reportUndecodable(const char *where, int count, const QString &firstKey, const QString &error) const
{
    if (_reportedUndecodable)
        return;
    _reportedUndecodable = true;
    Diagnostics::print(where,
                       QStringLiteral("%1 stored log records do not decode and are skipped (first: %2: %3)")
                           .arg(count)
                           .arg(firstKey, error));
}

LogEntry LogService::add(LogLevel level, LogCategory category, QString message, std::optional<QString> taskId,
                         std::optional<QString> filePath, std::optional<QString> details,
                         std::optional<nlohmann::ordered_json> metadata)
{
    LogEntry entry;
    entry.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    entry.timestamp = _clock();
    entry.level = level;
    entry.category = category;
    entry.message = std::move(message);
    entry.details = std::move(details);
    entry.taskId = std::move(taskId);
    entry.filePath = std::move(filePath);
    entry.metadata = std::move(metadata);
    return add(entry);
}

LogEntry LogService::add(const LogEntry &record)
{
    LogEntry entry = record;
    // A record must read back: metadata that is not an object is kept under "value".
    if (entry.metadata && !entry.metadata->is_object())
        entry.metadata = nlohmann::ordered_json{{"value", *entry.metadata}};
    if (isInitialized()) {
        try {
            _store->put(entry.id, entry.toJsonText(), entry.timestamp.microsecondsSinceEpoch());
        } catch (const KeyValueStoreException &error) {
            Diagnostics::print("LogService.add", QStringLiteral("Could not store %1: %2")
                                                     .arg(entry.toString(), error.message()));
        }
    } else {
        Diagnostics::print("LogService.add", QStringLiteral("The log store is not open; not stored: %1").arg(entry.toString()));
    }
    emit logStream(entry);
    return entry;
}

void LogService::clearLogs()
{
    if (isInitialized()) {
        try {
            _store->clear();
        } catch (const std::exception &error) {
            // The records stay; the list shows them again at the next start.
            Diagnostics::print("LogService.clearLogs", QStringLiteral("Failed: ") + ExceptionText::of(error));
        }
    }
    emit logsCleared();
}
