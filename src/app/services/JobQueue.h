#pragma once

#include "services/JobKind.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class ProcessManager;

// The one scheduler: it decides when any tool run starts (conversions, edits, downloads), so a
// single limit bounds the programs working at once. Jobs wait in one line in the order they were
// submitted; a job that gets its turn is active until it finishes, and a paused job stays active
// (it holds its place). The services keep their tasks and run them; this only says when.
class JobQueue : public QObject {
    Q_OBJECT
public:
    enum class State { waiting, running, paused };

    explicit JobQueue(int limit = 1, QObject *parent = nullptr);
    // Jobs still waiting are withdrawn (their turn() answers false).
    ~JobQueue() override;

    // How many jobs are active at once: clamped to 1..8. Raising it starts waiting jobs at once;
    // lowering it lets active ones finish.
    int limit() const { return _limit; }
    void setLimit(int limit);

    // Joins the end of the line. `start` runs when the job gets its turn (possibly within this
    // call); `withdrawn` runs instead when it leaves the line without one (withdraw, or the
    // scheduler going away). A job submitted twice keeps its first place.
    void submit(const QString &id, JobKind kind, std::function<void()> start, std::function<void()> withdrawn = {});
    // submit and wait: true once the job's turn has come, false when it was withdrawn.
    QCoro::Task<bool> turn(QString id, JobKind kind);

    // A waiting job leaves the line (its `withdrawn` runs); false for one that is not waiting.
    bool withdraw(const QString &id);
    // An active job has ended: its place goes to the next waiting one. Unknown ids are ignored.
    void finish(const QString &id);

    // Where the job's program is registered, for pause and resume.
    void attach(const QString &id, ProcessManager *processes);
    // Stops an active job's programs (SIGSTOP) and continues them (SIGCONT); false when the job is
    // not running (or paused) or its program is not there (not started yet, already ended).
    bool suspend(const QString &id);
    bool resume(const QString &id);

    // A held kind starts nothing; its active jobs go on.
    void hold(JobKind kind, bool held);
    bool isHeld(JobKind kind) const { return (_heldKinds & bit(kind)) != 0; }

    // Puts the waiting jobs named in `ids` in that order, among the places they hold now; other
    // jobs keep their places. Ids that are not waiting are ignored.
    void arrange(const QStringList &ids);

    bool contains(const QString &id) const { return find(id) != nullptr; }
    std::optional<State> state(const QString &id) const;
    // Active jobs (running or paused).
    int activeCount() const;
    // The waiting jobs in line order.
    QStringList waiting() const;

signals:
    // The line or a job's state changed (once per operation).
    void changed();

private:
    struct Job {
        QString id;
        JobKind kind;
        State state = State::waiting;
        std::function<void()> start;
        std::function<void()> withdrawn;
        QPointer<ProcessManager> processes;
    };
    static unsigned bit(JobKind kind) { return 1u << static_cast<unsigned>(kind); }
    const Job *find(const QString &id) const;
    Job *find(const QString &id);
    void dispatch();

    std::vector<Job> _jobs;
    int _limit;
    unsigned _heldKinds = 0;
    bool _dispatching = false;
};
