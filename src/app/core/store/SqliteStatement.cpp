/*
 * Wraps one prepared SQLite statement. The constructor prepares it and throws if that fails. The
 * bind overloads fill parameters and return the statement so calls can be chained; step moves to
 * the next row, and run steps to the end and then resets. text and integer read columns of the
 * current row. Every SQLite failure becomes a KeyValueStoreException that carries SQLite's message
 * and a reason derived from its result code.
 */
#include "core/store/SqliteStatement.h"

#include "core/store/KeyValueStore.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql) : _db(db)
{
    if (const int code = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); code != SQLITE_OK)
        throw KeyValueStoreException(QString::fromUtf8(sqlite3_errmsg(db)), KeyValueStoreException::reasonOf(code));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(_stmt);
}

SqliteStatement &SqliteStatement::bind(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which is needed because `utf8` is
    // destroyed when bind returns.
    sqlite3_bind_text(_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement &SqliteStatement::bind(int index, std::optional<qint64> value)
{
    if (value)
        sqlite3_bind_int64(_stmt, index, *value);
    else
        sqlite3_bind_null(_stmt, index);
    return *this;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is taken before the reset, so the exception reports this step's failure.
    const KeyValueStoreException error(QString::fromUtf8(sqlite3_errmsg(_db)), KeyValueStoreException::reasonOf(rc));
    // A failed step must be reset before the statement can run again (the next bind, a retry).
    sqlite3_reset(_stmt);
    throw error;
}

void SqliteStatement::run()
{
    while (step()) {
    }
    // Ready to be bound and run again.
    sqlite3_reset(_stmt);
}

QString SqliteStatement::text(int column) const
{
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(_stmt, column));
    return QString::fromUtf8(data, sqlite3_column_bytes(_stmt, column));
}

std::optional<qint64> SqliteStatement::integer(int column) const
{
    // A NULL column reads as nothing; sqlite3_column_int64 alone would turn it into 0.
    if (sqlite3_column_type(_stmt, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(_stmt, column);
}
