/*
 * Keeps each named store as one SQLite file under a process-wide root directory and turns SQLite
 * failures into KeyValueStoreException with a reason. open() runs openFile(), which sets up WAL,
 * creates the entries table and index, records the connection's secure_delete setting and runs a
 * quick check. A damaged file is moved aside with moveAside() and opening is tried once more;
 * busy, full or read-only files are reported and left in place. Every read and write calls
 * ensureOpen() first and uses SqliteStatement on the single connection _db, and prune() counts
 * first, then picks keepOnly() or removeEach() inside one transaction.
 */
#include "core/store/KeyValueStore.h"

#include "core/Diagnostics.h"
#include "core/store/SqliteStatement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

// Function-local static shared by every store in the process; it stays empty until
// setRootDirectory is called, and openFile refuses to run while it is empty.
QString &root()
{
    static QString directory;
    return directory;
}

// Prefers the connection's own message when a handle exists, since sqlite3_open_v2 can hand back a
// handle even when opening fails; with no handle only the generic text for the code is available.
KeyValueStoreException failure(sqlite3 *db, int code)
{
    return KeyValueStoreException(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code)),
                                  KeyValueStoreException::reasonOf(code));
}

} // namespace

KeyValueStoreException::Reason KeyValueStoreException::reasonOf(int sqliteCode)
{
    // The low byte of an extended result code is its primary code, so SQLITE_BUSY_SNAPSHOT maps to
    // busy and SQLITE_CORRUPT_INDEX to damaged; codes not listed, such as SQLITE_IOERR, fall to
    // other.
    switch (sqliteCode & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Reason::damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Reason::busy;
    case SQLITE_FULL:
        return Reason::full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return Reason::readOnly;
    default:
        return Reason::other;
    }
}

void KeyValueStore::setRootDirectory(const QString &directory)
{
    root() = directory;
}

QString KeyValueStore::rootDirectory()
{
    return root();
}

KeyValueStore::KeyValueStore(QString name) : _name(std::move(name)) {}

KeyValueStore::~KeyValueStore()
{
    close();
}

// For a store named "logs" under root R this is R/logs.sqlite.
QString KeyValueStore::filePath() const
{
    return QDir(root()).filePath(_name + QStringLiteral(".sqlite"));
}

void KeyValueStore::exec(const char *sql) const
{
    char *error = nullptr;
    // sqlite3_exec may leave error null, and then the connection's message is used; the reason
    // comes from the extended code, which reasonOf reduces to its primary code.
    if (const int code = sqlite3_exec(_db, sql, nullptr, nullptr, &error); code != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(_db));
        sqlite3_free(error);
        throw KeyValueStoreException(message, KeyValueStoreException::reasonOf(sqlite3_extended_errcode(_db)));
    }
}

void KeyValueStore::createTable(const char *table) const
{
    // The table name is joined into the SQL unquoted, so only fixed literals are passed here; IF
    // NOT EXISTS lets this run on every open of an existing file.
    const QByteArray sql = QByteArray("CREATE TABLE IF NOT EXISTS ") + table +
                           " (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL, sort_key INTEGER)";
    exec(sql.constData());
}

void KeyValueStore::openFile()
{
    if (root().isEmpty())
        throw KeyValueStoreException(QStringLiteral("Key-value store root directory is not set"));
    if (!QDir().mkpath(root()))
        throw KeyValueStoreException(QStringLiteral("Cannot create directory: ") + root());
    const QByteArray path = filePath().toUtf8();
    if (const int code = sqlite3_open_v2(path.constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        code != SQLITE_OK) {
        // The exception is built before close() so the message is read from the handle while it
        // still exists; close() then releases the half-opened handle and nulls _db.
        const KeyValueStoreException error = failure(_db, code);
        close();
        throw error;
    }
    // Another program (a second window, a backup tool) may hold the file for a moment.
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Until the file has proved to be a database, closing must not delete its WAL: SQLite would
    // otherwise drop the journal of a file it cannot read, and with it the newest records.
    int persistWal = 1;
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    try {
        // Any step here can fail on a file that is not a database; the catch below closes the
        // handle so that open() can move the file aside and retry.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        createTable("entries");
        SqliteStatement secureDelete(_db, "PRAGMA secure_delete");
        secureDelete.step();
        // Stores the statement that restores the secure_delete value this connection started with,
        // for prune to switch back after using FAST; a missing row counts as 0.
        _secureDelete = "PRAGMA secure_delete=" + QByteArray::number(secureDelete.integer(0).value_or(0));
        exec("CREATE INDEX IF NOT EXISTS entries_sort ON entries(sort_key)");
        // Reading the schema is not enough to notice a damaged file: check the pages.
        SqliteStatement check(_db, "PRAGMA quick_check");
        // quick_check yields the single row "ok" when the pages are sound, otherwise one row per
        // problem; only the first is reported.
        if (check.step() && check.text(0) != QLatin1String("ok"))
            throw KeyValueStoreException(QStringLiteral("integrity check failed: ") + check.text(0),
                                         KeyValueStoreException::Reason::damaged);
        // Reached only after the check passes: from here closing may remove the WAL as usual.
        persistWal = 0;
        sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    } catch (...) {
        close();
        throw;
    }
}

std::optional<QString> KeyValueStore::open()
{
    // Opening an open store does nothing and reports no move.
    if (isOpen())
        return std::nullopt;
    try {
        openFile();
        return std::nullopt;
    } catch (const KeyValueStoreException &error) {
        // Busy, full or read-only: the file is fine and its records are the user's; say so.
        if (error.isUnavailable()) {
            const KeyValueStoreException unavailable(unavailableText(error), error.reason());
            Diagnostics::print("KeyValueStore.open", QString::fromUtf8(unavailable.what()));
            throw unavailable;
        }
        // Any other failure, or damage reported for a file that no longer exists, propagates
        // unchanged: there is nothing to move aside.
        if (!error.isDamage() || !QFile::exists(filePath()))
            throw;
        const QString aside = moveAside();
        Diagnostics::print("KeyValueStore.open",
                           QStringLiteral("Store '%1' is damaged (%2); kept as %3, starting afresh")
                               .arg(_name, QString::fromUtf8(error.what()), aside));
        // A second failure here is not caught, so one call moves a file aside at most once.
        openFile();
        return aside;
    }
}

QString KeyValueStore::unavailableText(const KeyValueStoreException &error) const
{
    QString why;
    switch (error.reason()) {
    case KeyValueStoreException::Reason::busy:
        why = QStringLiteral("is in use by another program");
        break;
    case KeyValueStoreException::Reason::full:
        why = QStringLiteral("cannot be written: the disk is full");
        break;
    default:
        why = QStringLiteral("cannot be written (read-only or no permission)");
        break;
    }
    // For a busy store named presets this reads "Store 'presets' (R/presets.sqlite) is in use by
    // another program: " followed by SQLite's own message.
    return QStringLiteral("Store '%1' (%2) %3: %4").arg(_name, filePath(), why, QString::fromUtf8(error.what()));
}

QString KeyValueStore::moveAside() const
{
    // The database and its journal files move together: the WAL may hold the newest records, and
    // the set renamed alike still opens as one database.
    const QString aside = filePath() + QStringLiteral(".corrupt-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    // The main file moves first; if it cannot, nothing has moved. The timestamp reaches
    // milliseconds, so two moves of one store in a run get different names.
    if (!QFile::rename(filePath(), aside))
        throw KeyValueStoreException(QStringLiteral("Cannot move the damaged store '%1' aside").arg(_name));
    // Each journal file moves only when present; a failure here leaves the main file already
    // renamed.
    for (const QString suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(filePath() + suffix) && !QFile::rename(filePath() + suffix, aside + suffix))
            throw KeyValueStoreException(
                QStringLiteral("Cannot move the damaged store's %1 file aside: %2").arg(suffix, filePath() + suffix));
    }
    return aside;
}

void KeyValueStore::close()
{
    if (_db) {
        // sqlite3_close_v2 defers the real close until remaining statements are finalised; nulling
        // _db makes a second close() do nothing and isOpen() false.
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

void KeyValueStore::ensureOpen() const
{
    // Every public read and write passes through here, so calls on a closed store throw instead of
    // handing a null handle to SQLite.
    if (!_db)
        throw KeyValueStoreException(QStringLiteral("Store '%1' is not open").arg(_name));
}

std::optional<QString> KeyValueStore::get(const QString &key) const
{
    ensureOpen();
    SqliteStatement q(_db, "SELECT value FROM entries WHERE key = ?1");
    q.bind(1, key);
    if (q.step())
        return q.text(0);
    return std::nullopt;
}

void KeyValueStore::put(const QString &key, const QString &value, std::optional<qint64> sortKey)
{
    ensureOpen();
    SqliteStatement q(_db, "INSERT OR REPLACE INTO entries (key, value, sort_key) VALUES (?1, ?2, ?3)");
    // INSERT OR REPLACE on the primary key overwrites an existing key's value and sort key; a
    // nullopt sort key stores NULL.
    q.bind(1, key).bind(2, value).bind(3, sortKey);
    q.run();
}

void KeyValueStore::remove(const QString &key)
{
    removeAll({key});
}

void KeyValueStore::removeAll(const QStringList &keys)
{
    // Checked before the empty case, so even an empty list throws on a closed store.
    ensureOpen();
    if (keys.isEmpty())
        return;
    // One transaction for the whole list: every key goes, or after ROLLBACK none does. Absent keys
    // delete nothing and are not errors.
    exec("BEGIN");
    try {
        SqliteStatement q(_db, "DELETE FROM entries WHERE key = ?1");
        for (const QString &key : keys) {
            q.bind(1, key);
            q.run();
        }
        exec("COMMIT");
    } catch (...) {
        // Called directly rather than through exec so that a failing ROLLBACK cannot replace the
        // exception being rethrown.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void KeyValueStore::clear()
{
    ensureOpen();
    // Empties the table but keeps it and its index.
    exec("DELETE FROM entries");
}

int KeyValueStore::count() const
{
    ensureOpen();
    SqliteStatement q(_db, "SELECT COUNT(*) FROM entries");
    q.step();
    return static_cast<int>(q.integer(0).value_or(0));
}

QStringList KeyValueStore::keys() const
{
    ensureOpen();
    QStringList result;
    SqliteStatement q(_db, "SELECT key FROM entries ORDER BY key");
    while (q.step())
        result << q.text(0);
    return result;
}

std::vector<KeyValueStore::Record> KeyValueStore::records(bool newestFirst, int limit) const
{
    ensureOpen();
    std::vector<Record> result;
    // Ascending order puts NULL sort keys last through "sort_key IS NULL" (false sorts before
    // true). The default limit of -1 binds a negative LIMIT, which SQLite treats as no limit.
    SqliteStatement q(_db, newestFirst
                               ? "SELECT key, value, sort_key FROM entries ORDER BY sort_key DESC, key LIMIT ?1"
                               : "SELECT key, value, sort_key FROM entries ORDER BY sort_key IS NULL, sort_key ASC, key LIMIT ?1");
    q.bind(1, std::optional<qint64>(limit));
    while (q.step())
        result.push_back(Record{q.text(0), q.text(1), q.integer(2)});
    return result;
}

KeyValueStore::PruneResult KeyValueStore::prune(qint64 bound, int limit, int keep)
{
    ensureOpen();
    PruneResult result;
    int all = 0;
    {
        // Finalised before the table can be dropped: an open statement would lock it.
        SqliteStatement counts(_db, "SELECT COUNT(*), COUNT(CASE WHEN sort_key < ?1 THEN 1 END) FROM entries");
        // The CASE counts only rows whose sort key is below bound; a NULL sort key never compares
        // below it, so such rows are never stale.
        counts.bind(1, std::optional<qint64>(bound));
        counts.step();
        all = static_cast<int>(counts.integer(0).value_or(0));
        result.belowBound = static_cast<int>(counts.integer(1).value_or(0));
    }
    // Example: all = 100 and belowBound = 30 leave 70; with limit 50 and keep 40, beyondLimit = 30
    // and kept = 40. With limit 80 nothing is over the limit and kept = 70.
    const int left = all - result.belowBound;
    const bool overLimit = left > limit;
    result.beyondLimit = overLimit ? left - keep : 0;
    const int kept = all - result.belowBound - result.beyondLimit;
    if (kept == all)
        return result;
    // Some builds of SQLite zero every freed page, which writes the whole pruned part of the store
    // once more (through the journal and back); pruning only clears what it writes anyway.
    // Removals the user asks for keep the build's setting.
    exec("PRAGMA secure_delete=FAST");
    exec("BEGIN IMMEDIATE");
    try {
        // Chooses by how many rows go: in the first example 60 go and 40 stay, so the kept rows
        // are copied; in the second 30 go and 70 stay, so stale rows are deleted in place.
        if (all - kept > kept)
            keepOnly(bound, kept);
        else
            removeEach(bound, overLimit ? std::optional<int>(keep) : std::nullopt);
        exec("COMMIT");
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        // The connection's own secure_delete setting is restored on failure too, so later user
        // removals do not run with FAST.
        sqlite3_exec(_db, _secureDelete.constData(), nullptr, nullptr, nullptr);
        throw;
    }
    exec(_secureDelete.constData());
    return result;
}

// Newest first is `sort_key DESC` alone: SQLite sorts NULL lowest, so records without a sort key
// come last, and the ordering can walk the sort-key index instead of sorting every record.
void KeyValueStore::keepOnly(qint64 bound, int keep)
{
    exec("DROP TABLE IF EXISTS entries_kept");
    createTable("entries_kept");
    // Copies the rows removeEach would leave: sort key at or above bound (NULL included), then the
    // first keep in newest-first order. When no limit was exceeded, keep equals the rows left, so
    // all of them are copied.
    SqliteStatement copy(_db, "INSERT INTO entries_kept (key, value, sort_key) SELECT key, value, sort_key FROM entries "
                              "WHERE sort_key IS NULL OR sort_key >= ?1 "
                              "ORDER BY sort_key DESC, key LIMIT ?2");
    copy.bind(1, std::optional<qint64>(bound)).bind(2, std::optional<qint64>(keep));
    copy.run();
    // Runs inside the caller's transaction, so a failure from here on rolls back to the original
    // table.
    exec("DROP TABLE entries");
    exec("ALTER TABLE entries_kept RENAME TO entries");
    // Dropping the table dropped its index; building it after the copy is also the cheaper order.
    exec("CREATE INDEX entries_sort ON entries(sort_key)");
}

void KeyValueStore::removeEach(qint64 bound, std::optional<int> keep)
{
    SqliteStatement stale(_db, "DELETE FROM entries WHERE sort_key < ?1");
    stale.bind(1, std::optional<qint64>(bound));
    stale.run();
    // Without keep only stale rows go: no limit was exceeded.
    if (!keep)
        return;
    // "LIMIT -1 OFFSET keep" selects every row after the first keep in newest-first order, the
    // ordering keepOnly uses, so both paths keep the same rows.
    SqliteStatement surplus(_db, "DELETE FROM entries WHERE rowid IN (SELECT rowid FROM entries "
                                 "ORDER BY sort_key DESC, key LIMIT -1 OFFSET ?1)");
    surplus.bind(1, std::optional<qint64>(*keep));
    surplus.run();
}
