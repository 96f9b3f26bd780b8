#pragma once

#include <QString>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement, finalised when it goes out of scope. Errors throw
// KeyValueStoreException with SQLite's own text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    SqliteStatement &bind(int index, const QString &value);
    SqliteStatement &bind(int index, std::optional<qint64> value);

    // True while a row is available.
    bool step();
    void run();

    QString text(int column) const;
    std::optional<qint64> integer(int column) const;

private:
    sqlite3 *_db;
    sqlite3_stmt *_stmt = nullptr;
};
