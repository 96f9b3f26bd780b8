#pragma once

#include "core/VireltaException.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

class KeyValueStoreException : public VireltaException {
public:
    // Why the store failed. Only `damaged` means the file itself is bad; the others pass (another
    // program holds the store, the disk fills up, the file is read-only) and the file must be kept.
    enum class Reason { damaged, busy, full, readOnly, other };

    explicit KeyValueStoreException(const QString &message, Reason reason = Reason::other)
        : VireltaException(QStringLiteral("KeyValueStoreException"), message), _reason(reason)
    {
    }

    // From an SQLite result code (primary or extended).
    static Reason reasonOf(int sqliteCode);

    Reason reason() const { return _reason; }
    bool isDamage() const { return _reason == Reason::damaged; }
    // Busy, full or read-only: the store is sound but cannot be used now.
    bool isUnavailable() const { return _reason == Reason::busy || _reason == Reason::full || _reason == Reason::readOnly; }

private:
    Reason _reason;
};

// A named persistent store of text values under text keys ("logs", "presets"), one SQLite file
// per name below one root directory. WAL journal: a crash loses no committed record and never
// leaves half of one. Each record may carry an integer sort key (for example a timestamp) so that
// ordered reads and pruning need not decode every value.
//
// A file that is not a database, or whose pages are damaged, is moved aside together with its
// "-wal" and "-shm" ("{name}.sqlite.corrupt-{time}", "…-wal", "…-shm", so the set still opens as
// one) and a fresh store is started: a damaged file never keeps the application from starting.
// A store that is only busy (locked by another program), full or read-only is waited for a short
// while (the busy timeout) and then reported, never moved aside: its records are not lost.
class KeyValueStore {
public:
    struct Record {
        QString key;
        QString value;
        std::optional<qint64> sortKey;
    };

    // The folder every store lives in; set once at start-up.
    static void setRootDirectory(const QString &directory);
    static QString rootDirectory();

    explicit KeyValueStore(QString name);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore &) = delete;
    KeyValueStore &operator=(const KeyValueStore &) = delete;

    const QString &name() const { return _name; }
    QString filePath() const;

    // Opens (creating it if missing). Throws KeyValueStoreException when the store is busy, full
    // or read-only, or when even a fresh store cannot be created. Returns the path the damaged
    // file was moved to, if one was.
    std::optional<QString> open();
    void close();
    bool isOpen() const { return _db != nullptr; }

    std::optional<QString> get(const QString &key) const;
    void put(const QString &key, const QString &value, std::optional<qint64> sortKey = std::nullopt);
    void remove(const QString &key);
    void removeAll(const QStringList &keys);
    void clear();
    int count() const;
    QStringList keys() const;

    // Records ordered by sort key (those without one last), then by key.
    std::vector<Record> records(bool newestFirst = false, int limit = -1) const;
    // How long a statement waits for another connection's lock before it fails as busy.
    static constexpr int kBusyTimeoutMs = 2000;
    struct PruneResult {
        int belowBound = 0;
        int beyondLimit = 0;
    };
    // Removes the records whose sort key is below `bound`; then, when more than `limit` are left,
    // all but the `keep` with the highest sort keys (records without a sort key count as lowest,
    // ties go by key). One transaction. When most records go, the kept ones are copied into a
    // fresh table instead of deleting the others row by row (several times faster on a large store).
    PruneResult prune(qint64 bound, int limit, int keep);

private:
    void openFile();
    void ensureOpen() const;
    void exec(const char *sql) const;
    void createTable(const char *table) const;
    void keepOnly(qint64 bound, int keep);
    void removeEach(qint64 bound, std::optional<int> keep);
    QString moveAside() const;
    QString unavailableText(const KeyValueStoreException &error) const;

    QString _name;
    sqlite3 *_db = nullptr;
    QByteArray _secureDelete; // the statement that restores the connection's own setting
};
