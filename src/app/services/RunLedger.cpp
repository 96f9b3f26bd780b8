#include "services/RunLedger.h"

#include "core/Diagnostics.h"
#include "core/ExceptionText.h"
#include "core/OutputFile.h"
#include "core/process/PlatformPaths.h"
#include "services/DownloadWorkFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries for a free ledger name; a clash needs the same pid and the same random number.
constexpr int kNameAttempts = 4;

const QString kLedgerSuffix = QStringLiteral(".json");
const QString kLockSuffix = QStringLiteral(".lock");

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The listed paths, or nothing when the text is not a ledger.
std::optional<QStringList> parseLedger(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue jobs = document.object().value(QStringLiteral("jobs"));
    if (!jobs.isObject())
        return std::nullopt;
    QStringList paths;
    const QJsonObject byJob = jobs.toObject();
    for (auto job = byJob.begin(); job != byJob.end(); ++job) {
        if (!job->isArray())
            return std::nullopt;
        for (const QJsonValue path : job->toArray()) {
            if (!path.isString())
                return std::nullopt;
            paths << path.toString();
        }
    }
    return paths;
}

// Removes `path` when it is still what a job makes; true when it was removed here.
bool removeLeftover(const QString &path)
{
    if (!QDir::isAbsolutePath(path)) {
        Diagnostics::print("RunLedger.recover", QStringLiteral("Left alone, not an absolute path: ") + path);
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    // Gone already: the job cleaned up, or its result was moved into place.
    if (::lstat(native.constData(), &info) != 0)
        return false;
    const QString name = QFileInfo(path).fileName();
    const bool partName = OutputFile::isPartFileName(name);
    const bool workFolderName = DownloadWorkFolder::isWorkFolderName(name);
    bool removed = false;
    if (S_ISLNK(info.st_mode) && (partName || workFolderName)) {
        // The link only: what it points to was never ours.
        removed = ::unlink(native.constData()) == 0;
    } else if (S_ISREG(info.st_mode) && partName) {
        removed = ::unlink(native.constData()) == 0;
    } else if (S_ISDIR(info.st_mode) && workFolderName) {
        // Links inside are removed, not followed.
        removed = QDir(path).removeRecursively();
    } else {
        Diagnostics::print("RunLedger.recover", QStringLiteral("Left alone, not what a job makes: ") + path);
        return false;
    }
    if (removed)
        Diagnostics::print("RunLedger.recover", QStringLiteral("Removed what an interrupted job left: ") + path);
    else
        Diagnostics::print("RunLedger.recover", QStringLiteral("Could not remove what an interrupted job left: ") +
                                                    path + QStringLiteral(" (") + systemError() + QLatin1Char(')'));
    return removed;
}

// Recovers the ledger "{base}.json" unless its lock is held; how many paths were removed.
int recoverLedger(const QString &base)
{
    QLockFile lock(base + kLockSuffix);
    // No age limit: a long run keeps its lock for days. A lock is taken over only when its process
    // is gone (same pid no longer running or running another program, or another boot).
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError)
            Diagnostics::print("RunLedger.recover", QStringLiteral("Cannot lock ") + base + kLockSuffix);
        return 0;
    }
    const QString ledgerPath = base + kLedgerSuffix;
    QFile file(ledgerPath);
    // Only the lock was left (nothing was recorded, or another start has just recovered it).
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const std::optional<QStringList> paths = parseLedger(file.readAll());
    file.close();
    if (!paths) {
        const QString aside = ledgerPath + QStringLiteral(".corrupt-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        if (QFile::rename(ledgerPath, aside))
            Diagnostics::print("RunLedger.recover", QStringLiteral("Set aside an unreadable ledger: ") + aside);
        else
            Diagnostics::print("RunLedger.recover",
                               QStringLiteral("Cannot set aside an unreadable ledger: ") + ledgerPath);
        return 0;
    }
    int removed = 0;
    for (const QString &path : *paths) {
        if (removeLeftover(path))
            ++removed;
    }
    if (!QFile::remove(ledgerPath))
        Diagnostics::print("RunLedger.recover", QStringLiteral("Cannot remove the ledger ") + ledgerPath);
    return removed;
}

} // namespace

QString RunLedger::directory()
{
    const QString path = PlatformPaths::getAppDataDirectory() + QStringLiteral("/runs");
    if (!QDir().mkpath(path))
        throw DirectoryException(QStringLiteral("Cannot create directory: ") + path);
    return path;
}

RunLedger::RunLedger()
{
    QString folder;
    try {
        folder = directory();
    } catch (const std::exception &error) {
        Diagnostics::print("RunLedger", ExceptionText::of(error));
        return;
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString base = folder + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) +
                             QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
        auto lock = std::make_unique<QLockFile>(base + kLockSuffix);
        lock->setStaleLockTime(0);
        // A ledger of that name without its lock is a dead run's, for `recover`, not ours to reuse.
        if (lock->tryLock(0) && !QFileInfo::exists(base + kLedgerSuffix)) {
            _lock = std::move(lock);
            _filePath = base + kLedgerSuffix;
            return;
        }
    }
    Diagnostics::print("RunLedger", QStringLiteral("Cannot lock a ledger in ") + folder);
}

RunLedger::~RunLedger()
{
    // The file before the lock: a ledger is never left without its lock while this process lives.
    if (!_filePath.isEmpty() && QFileInfo::exists(_filePath) && !QFile::remove(_filePath))
        Diagnostics::print("RunLedger", QStringLiteral("Cannot remove the ledger ") + _filePath);
}

void RunLedger::record(const QString &jobId, const QString &path)
{
    // The ledger is read by another process, perhaps in another working folder.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QStringList &paths = _jobs[jobId];
    if (!paths.contains(absolute))
        paths << absolute;
    _write();
}

void RunLedger::release(const QString &jobId)
{
    if (_jobs.remove(jobId) > 0)
        _write();
}

void RunLedger::_write() const
{
    if (_filePath.isEmpty())
        return;
    if (_jobs.isEmpty()) {
        if (QFileInfo::exists(_filePath) && !QFile::remove(_filePath))
            Diagnostics::print("RunLedger", QStringLiteral("Cannot remove the ledger ") + _filePath);
        return;
    }
    QJsonObject jobs;
    for (auto job = _jobs.cbegin(); job != _jobs.cend(); ++job)
        jobs.insert(job.key(), QJsonArray::fromStringList(job.value()));
    QJsonObject root;
    root.insert(QStringLiteral("jobs"), jobs);
    // Replaced whole: a crash mid-write leaves the previous ledger, never half of one.
    QSaveFile file(_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 ||
        !file.commit())
        Diagnostics::print("RunLedger", QStringLiteral("Cannot write the ledger ") + _filePath + QStringLiteral(": ") +
                                            file.errorString());
}

int RunLedger::recover()
{
    QString folder;
    try {
        folder = directory();
    } catch (const std::exception &error) {
        Diagnostics::print("RunLedger.recover", ExceptionText::of(error));
        return 0;
    }
    // By name, not by ledger file: a lock left without a ledger (nothing was recorded) goes too.
    QStringList bases;
    const QStringList names =
        QDir(folder).entryList(QStringList() << QLatin1Char('*') + kLedgerSuffix << QLatin1Char('*') + kLockSuffix,
                               QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names)
        bases << folder + QLatin1Char('/') + name.left(name.lastIndexOf(QLatin1Char('.')));
    bases.removeDuplicates();
    int removed = 0;
    for (const QString &base : std::as_const(bases))
        removed += recoverLedger(base);
    return removed;
}
