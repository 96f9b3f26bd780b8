#pragma once

#include "core/VireltaException.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

struct sqlite3;

class KeyValueStoreException : public VireltaException {
public:
    explicit KeyValueStoreException(QString message)
        : VireltaException(QStringLiteral("KeyValueStoreException"), std::move(message))
    {
    }
};

// A named persistent store of text values under text keys ("logs", "presets"), one SQLite file
// per name below one root directory. WAL journal: a crash loses no committed record and never
// leaves half of one. Each record may carry an integer sort key (for example a timestamp) so that
// ordered reads and pruning need not decode every value.
//
// A file that is not a usable database is moved aside ("{name}.corrupt-{time}") and a fresh
// store is started, so a damaged file never keeps the application from starting.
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

    // Opens (creating it if missing). Throws KeyValueStoreException when even a fresh store cannot
    // be created. Returns the path the damaged file was moved to, if one was.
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
    // Keys whose sort key is below the bound.
    QStringList keysWithSortKeyBelow(qint64 bound) const;
    // Keys beyond the `keep` highest sort keys (records without a sort key count as lowest).
    QStringList keysBeyondNewest(int keep) const;

private:
    void openFile();
    void ensureOpen() const;
    void exec(const char *sql) const;

    QString _name;
    sqlite3 *_db = nullptr;
};
