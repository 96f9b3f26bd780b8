/*
 * Schedules jobs in submission order under one concurrency limit. submit or turn adds a waiting
 * job, and dispatch starts the earliest waiting job of a kind that is not held, as long as running
 * and paused jobs together number fewer than the limit. finish removes a started job and frees its
 * place. Each job's start and withdrawn callbacks are moved out before they run, so each runs at
 * most once. suspend and resume only switch a job between running and paused, through the
 * ProcessManager given by attach.
 */
#include "services/JobQueue.h"

#include "core/OneShotEvent.h"
#include "core/process/ProcessManager.h"
#include "models/Limits.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <memory>

// An out-of-range limit is clamped into the Limits bounds rather than refused, the same as in
// setLimit.
JobQueue::JobQueue(int limit, QObject *parent)
    : QObject(parent), _limit(std::clamp(limit, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks))
{
}

JobQueue::~JobQueue()
{
    // Whoever waits for a turn must not wait for ever on a scheduler that is gone.
    std::vector<Job> jobs = std::move(_jobs);
    _jobs.clear();
    for (Job &job : jobs) {
        // Only waiting jobs are told, so their turn() ends with false; started jobs get no call.
        if (job.state == State::waiting && job.withdrawn)
            job.withdrawn();
    }
}

void JobQueue::setLimit(int limit)
{
    _limit = std::clamp(limit, Limits::kMinConcurrentTasks, Limits::kMaxConcurrentTasks);
    // Raising the limit starts waiting jobs at once. Lowering it stops nothing and only keeps
    // further jobs waiting.
    dispatch();
    emit changed();
}

void JobQueue::submit(const QString &id, JobKind kind, std::function<void()> start, std::function<void()> withdrawn)
{
    // A second submit under an id already queued is ignored, and its callbacks are dropped without
    // being called.
    if (find(id))
        return;
    _jobs.push_back(Job{id, kind, State::waiting, std::move(start), std::move(withdrawn), nullptr});
    dispatch();
    emit changed();
}

QCoro::Task<bool> JobQueue::turn(QString id, JobKind kind)
{
    struct Answer {
        OneShotEvent event;
        bool granted = false;
    };
    // Both callbacks share the answer, so whichever fires sets the result; granted stays false
    // when the job is withdrawn.
    auto answer = std::make_shared<Answer>();
    std::function<void()> onStart = [answer] {
        answer->granted = true;
        answer->event.fire();
    };
    std::function<void()> onWithdrawn = [answer] { answer->event.fire(); };
    submit(id, kind, std::move(onStart), std::move(onWithdrawn));
    // dispatch may start the job inside submit, firing the event before this wait.
    co_await answer->event;
    co_return answer->granted;
}

bool JobQueue::withdraw(const QString &id)
{
    const auto it = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job &job) { return job.id == id; });
    // Only a waiting job can be withdrawn; a started job leaves only through finish.
    if (it == _jobs.end() || it->state != State::waiting)
        return false;
    // The callback is moved out before erase invalidates the job, and it runs afterwards, once the
    // queue no longer holds the job.
    const std::function<void()> withdrawn = std::move(it->withdrawn);
    _jobs.erase(it);
    if (withdrawn)
        withdrawn();
    emit changed();
    return true;
}

void JobQueue::finish(const QString &id)
{
    const auto it = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job &job) { return job.id == id; });
    // finish on a waiting job does nothing, so the job keeps its place in the queue.
    if (it == _jobs.end() || it->state == State::waiting)
        return;
    _jobs.erase(it);
    dispatch();
    emit changed();
}

void JobQueue::attach(const QString &id, ProcessManager *processes)
{
    if (Job *job = find(id))
        job->processes = processes;
}

bool JobQueue::suspend(const QString &id)
{
    Job *job = find(id);
    // A job becomes paused only when processes are attached and the manager reports the suspend;
    // otherwise it stays running.
    if (!job || job->state != State::running || !job->processes || !job->processes->suspend(id))
        return false;
    job->state = State::paused;
    emit changed();
    return true;
}

bool JobQueue::resume(const QString &id)
{
    Job *job = find(id);
    if (!job || job->state != State::paused)
        return false;
    // A program that ended meanwhile has nothing to continue; the job is running again either way.
    if (job->processes)
        job->processes->resume(id);
    job->state = State::running;
    emit changed();
    return true;
}

void JobQueue::hold(JobKind kind, bool held)
{
    // Holding a kind keeps its waiting jobs from starting but leaves its started jobs alone.
    if (held)
        _heldKinds |= bit(kind);
    else
        _heldKinds &= ~bit(kind);
    dispatch();
    emit changed();
}

void JobQueue::arrange(const QStringList &ids)
{
    // The named waiting jobs go back into the slots they held, in the given order, so every other
    // job keeps its place. For example, [A waiting, B running, C waiting, D waiting] with ids [D,
    // A] sorts slots 3 and 0 to 0 and 3, giving [D, B, C, A]. Unknown, started and repeated ids
    // are skipped.
    std::vector<std::size_t> places;
    std::vector<Job> named;
    for (const QString &id : ids) {
        const auto it = std::find_if(_jobs.begin(), _jobs.end(),
                                     [&](const Job &job) { return job.id == id && job.state == State::waiting; });
        if (it == _jobs.end())
            continue;
        places.push_back(static_cast<std::size_t>(it - _jobs.begin()));
        named.push_back(std::move(*it));
        it->id.clear(); // taken; not found again by a repeated id
    }
    std::sort(places.begin(), places.end());
    for (std::size_t i = 0; i < places.size(); ++i)
        _jobs[places[i]] = std::move(named[i]);
    dispatch();
    emit changed();
}

std::optional<JobQueue::State> JobQueue::state(const QString &id) const
{
    const Job *job = find(id);
    return job ? std::optional<State>(job->state) : std::nullopt;
}

int JobQueue::activeCount() const
{
    // Paused jobs count as active, so a paused job still takes one place under the limit.
    return static_cast<int>(std::count_if(_jobs.cbegin(), _jobs.cend(), [](const Job &job) { return job.state != State::waiting; }));
}

QStringList JobQueue::waiting() const
{
    QStringList ids;
    for (const Job &job : _jobs) {
        if (job.state == State::waiting)
            ids << job.id;
    }
    return ids;
}

const JobQueue::Job *JobQueue::find(const QString &id) const
{
    const auto it = std::find_if(_jobs.cbegin(), _jobs.cend(), [&](const Job &job) { return job.id == id; });
    return it == _jobs.cend() ? nullptr : &*it;
}

JobQueue::Job *JobQueue::find(const QString &id)
{
    return const_cast<Job *>(std::as_const(*this).find(id));
}

void JobQueue::dispatch()
{
    // A start may finish or submit at once; the outer call goes on with the new line.
    if (_dispatching)
        return;
    const QScopedValueRollback<bool> dispatching(_dispatching, true);
    // A start may destroy the queue; the loop stops once this pointer is null.
    const QPointer<JobQueue> self(this);
    bool again = true;
    while (again && self) {
        again = false;
        // Jobs that do not fit stay waiting until submit, finish, setLimit, hold or arrange
        // dispatches again.
        if (activeCount() >= _limit)
            return;
        for (Job &job : _jobs) {
            if (job.state != State::waiting || isHeld(job.kind))
                continue;
            // The job is marked running before start runs, so that a finish called from inside
            // start finds it started and removes it.
            job.state = State::running;
            const std::function<void()> start = std::move(job.start);
            job.start = nullptr;
            if (start)
                start();
            // The start may have changed the line: look again from its head.
            again = true;
            break;
        }
    }
}
