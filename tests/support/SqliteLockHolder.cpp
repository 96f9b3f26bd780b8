#include "support/SqliteLockHolder.h"

SqliteLockHolder::SqliteLockHolder(const QString &databasePath)
{
    _shell.setProcessChannelMode(QProcess::MergedChannels);
    _shell.start(QStringLiteral("sqlite3"), QStringList() << databasePath);
    // A write inside the transaction takes the lock for real; the SELECT says it is held.
    _shell.write("PRAGMA locking_mode=EXCLUSIVE;\n"
                 "BEGIN EXCLUSIVE;\n"
                 "INSERT OR REPLACE INTO entries (key, value) VALUES ('lock-holder', 'x');\n"
                 "SELECT 'holding';\n");
    while (!isHolding() && _shell.waitForReadyRead(30000))
        _output += _shell.readAll();
}

SqliteLockHolder::~SqliteLockHolder()
{
    _shell.closeWriteChannel();
    if (!_shell.waitForFinished(30000))
        _shell.kill();
}
