#pragma once

#include <QLockFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// What the running jobs of this process have put on disk that only they clean up: the temporary
// output of a conversion or edit (OutputFile) and the work folder of a download
// (DownloadWorkFolder). A run that ends removes them itself; after a crash, a kill or a power cut
// the next start finds them listed here and removes them (`recover`).
//
// Each process keeps one ledger, "{application data}/runs/{pid}-{random}.json", and holds the lock
// "{same name}.lock" for as long as the ledger lives: a ledger whose lock no live process holds
// belongs to a run that did not end. A process only ever writes its own file, so the window and
// `virelta` running side by side never disturb each other. Used from one thread.
class RunLedger {
public:
    // Takes the lock; nothing is written before the first `record`. When the folder cannot be made
    // or the lock taken, the ledger says so on the debug console and keeps nothing on disk: losing
    // the clean-up after a crash is no reason to refuse to run.
    RunLedger();
    // A normal end: the file and the lock go (whatever is still recorded is the jobs' own affair).
    ~RunLedger();
    RunLedger(const RunLedger &) = delete;
    RunLedger &operator=(const RunLedger &) = delete;

    // The ledger file (present while something is recorded); empty when the ledger keeps nothing.
    const QString &filePath() const { return _filePath; }

    // Before a job creates `path` (its part file or download work folder): the file is rewritten
    // at once, so a crash from here on leaves `path` listed.
    void record(const QString &jobId, const QString &path);
    // After the job has ended and done its own clean-up: its paths are forgotten.
    void release(const QString &jobId);

    // record() now, release() when the returned object goes (a run's coroutine holds it across the
    // run). Without a ledger it does nothing; a ledger gone meanwhile is not touched.
    class Entry {
    public:
        Entry(std::weak_ptr<RunLedger> ledger, QString jobId) : _ledger(std::move(ledger)), _jobId(std::move(jobId)) {}
        Entry(const Entry &) = delete;
        Entry &operator=(const Entry &) = delete;
        ~Entry()
        {
            if (const auto ledger = _ledger.lock())
                ledger->release(_jobId);
        }

    private:
        std::weak_ptr<RunLedger> _ledger;
        QString _jobId;
    };
    [[nodiscard]] static std::unique_ptr<Entry> hold(const std::shared_ptr<RunLedger> &ledger, const QString &jobId,
                                                     const QString &path)
    {
        if (!ledger)
            return nullptr;
        ledger->record(jobId, path);
        return std::make_unique<Entry>(ledger, jobId);
    }

    // Cleans up after every run that did not end. For each ledger whose lock no live process holds
    // (the process is gone, or the machine restarted), removes the listed paths that are still what
    // a job makes: a part file, a download work folder with its contents, or a link with one of
    // those names (the link, never what it points to). Anything else listed is left alone and
    // reported on the debug console; nothing unlisted is touched. Then the ledger and its lock go.
    // A ledger that does not parse is renamed to "{name}.corrupt-{time}" and nothing of it is
    // removed. Safe while other processes run or recover at the same time (a ledger being
    // recovered is locked by its recoverer and skipped by the others). Gives how many paths this
    // call removed. Never throws.
    static int recover();

    // Folder of the ledgers, from the environment at each call (created when missing);
    // DirectoryException when it cannot be made.
    static QString directory();

private:
    void _write() const;

    QString _filePath;
    std::unique_ptr<QLockFile> _lock;
    // Job id -> the paths it made, in recording order.
    QMap<QString, QStringList> _jobs;
};
