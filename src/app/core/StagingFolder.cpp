/*
 * Keeps a per-process map from cleaned absolute folder paths to one QLockFile and a holder count.
 * hold creates and tries the lock on first use and counts up; each Hold's release counts down and,
 * at zero, erases the entry, which destroys the lock. sweep skips folders this process holds or
 * whose lock another process owns, then deletes the entries the caller's predicate selects.
 */
#include "core/StagingFolder.h"

#include "core/Diagnostics.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <map>
#include <memory>

namespace {

struct Claim {
    std::unique_ptr<QLockFile> lock;
    // Number of live Hold objects for the folder; when it reaches zero the entry, and with it the
    // lock, is dropped.
    int holders = 0;
};

// Used from the one event-loop thread.
std::map<QString, Claim> &claims()
{
    static std::map<QString, Claim> held;
    return held;
}

QString key(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

QString lockPath(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(StagingFolder::kLockFileName);
}

} // namespace

StagingFolder::Hold::Hold(QString folder) : _folder(std::move(folder))
{
}

// The moved-from Hold is left with an empty folder, so its destructor releases nothing.
StagingFolder::Hold::Hold(Hold &&other) noexcept : _folder(std::exchange(other._folder, QString()))
{
}

StagingFolder::Hold &StagingFolder::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        // The folder already held is let go before taking over the other's.
        release();
        _folder = std::exchange(other._folder, QString());
    }
    return *this;
}

StagingFolder::Hold::~Hold()
{
    release();
}

void StagingFolder::Hold::release()
{
    if (_folder.isEmpty())
        return;
    auto it = claims().find(_folder);
    if (it != claims().end() && --it->second.holders <= 0)
        claims().erase(it);
    _folder.clear();
}

StagingFolder::Hold StagingFolder::hold(const QString &folder)
{
    const QString name = key(folder);
    Claim &claim = claims()[name];
    // Only the first hold of a folder creates and tries the lock. Later holds just count, even
    // when that first tryLock failed.
    if (!claim.lock) {
        claim.lock = std::make_unique<QLockFile>(lockPath(name));
        // Never expires by age: a long download is still alive. A dead holder's lock is taken over.
        claim.lock->setStaleLockTime(0);
        // Not holding it only weakens another process's sweep, which is no reason to refuse work.
        if (!claim.lock->tryLock(0))
            Diagnostics::print("StagingFolder.hold", QStringLiteral("Lock not taken: ") + lockPath(name));
    }
    ++claim.holders;
    // The Hold stores the key, which is the same string release looks up.
    return Hold(name);
}

QStringList StagingFolder::sweep(const QString &folder, const std::function<bool(const QString &name)> &isLeftover)
{
    const QString name = key(folder);
    QStringList removed;
    // The check on claims keeps this process from sweeping a folder it holds itself.
    if (!QFileInfo(name).isDir() || claims().count(name) > 0)
        return removed;
    QLockFile lock(lockPath(name));
    lock.setStaleLockTime(0);
    // This local lock is unlocked when the function returns.
    if (!lock.tryLock(0)) {
        Diagnostics::print("StagingFolder.sweep", QStringLiteral("In use by another process: ") + name);
        return removed;
    }
    const QDir dir(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // The lock file is never offered to the predicate, so it survives the sweep.
        if (entry == QLatin1String(kLockFileName) || !isLeftover(entry))
            continue;
        const QString path = dir.filePath(entry);
        const QFileInfo info(path);
        // A link is removed as a link; its target is never followed.
        const bool gone = info.isDir() && !info.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (gone)
            removed << entry;
        // Every attempt is logged, removed or not; only the names actually removed are returned.
        Diagnostics::print("StagingFolder.sweep",
                           (gone ? QStringLiteral("Removed ") : QStringLiteral("Cannot remove ")) + path);
    }
    return removed;
}
