#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Another program holding a key-value store: the real sqlite3 shell in exclusive locking mode,
// inside a write transaction that lasts until this object goes (then rolled back, so the store is
// as it was). Any other connection meanwhile gets "database is locked".
class SqliteLockHolder {
public:
    explicit SqliteLockHolder(const QString &databasePath);
    ~SqliteLockHolder();
    SqliteLockHolder(const SqliteLockHolder &) = delete;
    SqliteLockHolder &operator=(const SqliteLockHolder &) = delete;

    bool isHolding() const { return _output.contains("holding"); }
    // What the shell said, for a failing test's message.
    QString output() const { return QString::fromUtf8(_output); }

private:
    QProcess _shell;
    QByteArray _output;
};
