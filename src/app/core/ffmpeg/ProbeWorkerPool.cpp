/*
 * Hands queued requests to a small set of probe workers, one at a time per worker. askWith queues
 * a Waiting entry and suspends on its one-shot event. dispatch pairs queued entries with free
 * workers, starting new ones up to maxWorkers. answered and ended are called back from the
 * workers; each fires the entry, then dispatches again. All state lives in State behind a shared
 * pointer, so a suspended ask keeps it alive. Once the program is missing or cannot run, giveUp
 * answers everything with none, and later asks return none at once.
 */
#include "core/ffmpeg/ProbeWorkerPool.h"

#include "core/Diagnostics.h"
#include "core/OneShotEvent.h"
#include "core/ffmpeg/ProbeWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <deque>
#include <vector>

namespace {

// answer is set before done fires, so the resumed ask reads it.
struct Waiting {
    ProbeRequest request;
    OneShotEvent done;
    std::optional<ProbeAnswer> answer; // none: ask ffprobe
};

// A path counts only when it is an executable regular file.
bool isProgram(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

struct ProbeWorkerPool::State {
    int maxWorkers = 1;
    bool available = true;
    // Each ask takes the next id, starting at 1; answered compares it with the reply's.
    std::uint64_t nextId = 0;
    // Counts every start, replacements included.
    int started = 0;
    std::chrono::milliseconds timeLimit = kDefaultTimeLimit;
    std::optional<QString> program;
    // The lookup runs once; a failed one stays none instead of being repeated.
    bool programLookedUp = false;

    std::deque<std::shared_ptr<Waiting>> queue;
    struct Running {
        std::unique_ptr<ProbeWorker> worker;
        // Null while the worker is idle.
        std::shared_ptr<Waiting> serving;
    };
    std::vector<Running> workers;
    // Single-shot; it is started only when no worker serves a request, and then it ends them all.
    QTimer idle;

    ~State()
    {
        idle.stop();
        workers.clear(); // kills them; their callbacks are no longer called
    }

    // Null when the worker has already left the list.
    Running *runningOf(ProbeWorker *worker)
    {
        for (Running &running : workers) {
            if (running.worker.get() == worker)
                return &running;
        }
        return nullptr;
    }

    void answer(const std::shared_ptr<Waiting> &waiting, std::optional<ProbeAnswer> answer)
    {
        waiting->answer = std::move(answer);
        waiting->done.fire();
    }

    // Everyone asks ffprobe from now on.
    void giveUp()
    {
        // Set first, so dispatch stops handing out work; then each waiting request gets none, in
        // queue order.
        available = false;
        while (!queue.empty()) {
            answer(queue.front(), std::nullopt);
            queue.pop_front();
        }
    }

    Running *startWorker()
    {
        if (!programLookedUp) {
            program = workerProgram();
            programLookedUp = true;
        }
        if (!program) {
            giveUp();
            return nullptr;
        }
        auto worker = std::make_unique<ProbeWorker>(*program);
        if (!worker->start()) {
            // A failed start gives up on this and every later request.
            giveUp();
            return nullptr;
        }
        ++started;
        // The callbacks hold the raw State. The State destructor clears workers, and their
        // destructors null the callbacks, so none fires afterwards.
        worker->onAnswer = [this](ProbeWorker *from, ProbeAnswer reply) { answered(from, std::move(reply)); };
        worker->onEnd = [this](ProbeWorker *from, ProbeWorker::Ending ending) { ended(from, ending); };
        workers.push_back(Running{std::move(worker), nullptr});
        // A pointer into the vector; dispatch uses it before any later push can move the elements.
        return &workers.back();
    }

    void dispatch()
    {
        // Each pass takes the first idle live worker, else starts one while below maxWorkers. When
        // neither is possible, the rest wait until an answer or an end calls dispatch again.
        while (available && !queue.empty()) {
            Running *free = nullptr;
            for (Running &running : workers) {
                if (!running.serving && !running.worker->hasEnded()) {
                    free = &running;
                    break;
                }
            }
            if (!free && static_cast<int>(workers.size()) < maxWorkers)
                free = startWorker();
            if (!free)
                return;
            idle.stop();
            free->serving = queue.front();
            queue.pop_front();
            ProbeRequest request = free->serving->request;
            // The worker is told the limit but killed only kKillGrace later: by default 20000 ms,
            // with the kill at 22000 ms.
            request.limitMilliseconds = timeLimit.count();
            free->worker->send(request, timeLimit + kKillGrace);
        }
        // The timer starts only when every worker is idle.
        restartIdleTimer();
    }

    void restartIdleTimer()
    {
        for (const Running &running : workers) {
            if (running.serving)
                return;
        }
        if (!workers.empty())
            idle.start();
    }

    void answered(ProbeWorker *worker, ProbeAnswer reply)
    {
        Running *running = runningOf(worker);
        // A reply from a worker that is no longer listed, or not serving, is dropped.
        if (!running || !running->serving)
            return;
        std::shared_ptr<Waiting> waiting = std::move(running->serving);
        running->serving = nullptr;
        // A mismatched id still completes the request, as a failure, so its ask always resumes.
        if (reply.id != waiting->request.id)
            reply = ProbeAnswer::failure(waiting->request.id, "The probe worker answered another request");
        answer(waiting, std::move(reply));
        dispatch();
    }

    void ended(ProbeWorker *worker, ProbeWorker::Ending ending)
    {
        Running *running = runningOf(worker);
        if (!running)
            return;
        std::shared_ptr<Waiting> waiting = std::move(running->serving);
        // Not destroyed inside its own signal: the worker goes on the next turn of the loop.
        ProbeWorker *leaving = running->worker.release();
        // running is invalid after this erase, which is why waiting was moved out first.
        workers.erase(workers.begin() + (running - workers.data()));
        QMetaObject::invokeMethod(QCoreApplication::instance(), [leaving] { delete leaving; }, Qt::QueuedConnection);

        // A program that cannot run gives none to the current request as to all queued ones, so
        // callers fall back to ffprobe.
        if (ending == ProbeWorker::Ending::cannotRun) {
            if (waiting)
                answer(waiting, std::nullopt);
            giveUp();
            return;
        }
        if (waiting) {
            const bool hung = ending == ProbeWorker::Ending::hung;
            answer(waiting, ProbeAnswer::failure(waiting->request.id,
                                                 hung ? "The probe worker stopped answering on this file"
                                                      : "The probe worker stopped on this file",
                                                 {}, hung));
        }
        dispatch(); // a replacement starts when requests are waiting
    }
};

ProbeWorkerPool::ProbeWorkerPool(int maxWorkers) : _state(std::make_shared<State>())
{
    // Zero or negative counts still give one worker.
    _state->maxWorkers = std::max(1, maxWorkers);
    _state->idle.setSingleShot(true);
    _state->idle.setInterval(kDefaultIdleTimeout);
    State *state = _state.get();
    QObject::connect(&_state->idle, &QTimer::timeout, &_state->idle, [state] {
        // Only idle workers are ended; the timer runs only while none is busy.
        Diagnostics::print("ProbeWorkerPool", QStringLiteral("Quiet: ending %1 workers").arg(state->workers.size()));
        state->workers.clear();
    });
    const QByteArray chosen = qgetenv("VIRELTA_PROBE_WORKER");
    // Only the exact value none disables the pool here; any other value is checked when the first
    // worker starts.
    if (chosen == "none")
        _state->available = false;
}

ProbeWorkerPool::~ProbeWorkerPool() = default;

QCoro::Task<std::optional<ProbeAnswer>> ProbeWorkerPool::ask(ProbeRequest request)
{
    return askWith(_state, std::move(request));
}

QCoro::Task<std::optional<ProbeAnswer>> ProbeWorkerPool::askWith(std::shared_ptr<State> state, ProbeRequest request)
{
    if (!state->available)
        co_return std::nullopt;
    auto waiting = std::make_shared<Waiting>();
    waiting->request = std::move(request);
    // The caller's id is replaced by the pool's own.
    waiting->request.id = ++state->nextId;
    state->queue.push_back(waiting);
    state->dispatch();
    // Resumes when answered, ended or giveUp fires the event.
    co_await waiting->done;
    co_return std::move(waiting->answer);
}

void ProbeWorkerPool::warmUp(int count)
{
    // Capped by maxWorkers; a failed start gives up and ends the loop.
    const int wanted = std::min(count, _state->maxWorkers);
    while (_state->available && static_cast<int>(_state->workers.size()) < wanted) {
        if (!_state->startWorker())
            return;
    }
    _state->dispatch();
}

std::optional<QString> ProbeWorkerPool::workerProgram()
{
    const QString chosen = qEnvironmentVariable("VIRELTA_PROBE_WORKER");
    if (chosen == QLatin1String("none"))
        return std::nullopt;
    // An explicit path that is not executable gives none; the default places are not tried then.
    if (!chosen.isEmpty())
        return isProgram(chosen) ? std::optional<QString>(chosen) : std::nullopt;
    // Installed: beside virelta and VireltaPro.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("virelta-probe"));
    if (isProgram(beside))
        return beside;
#ifdef VIRELTA_PROBE_BUILD_PATH
    // Run from the build tree (the programs and the tests each have a folder of their own there).
    if (isProgram(QStringLiteral(VIRELTA_PROBE_BUILD_PATH)))
        return QStringLiteral(VIRELTA_PROBE_BUILD_PATH);
#endif
    return std::nullopt;
}

void ProbeWorkerPool::setTimeLimit(std::chrono::milliseconds limit)
{
    // Used by requests sent after this call; the kill comes kKillGrace later.
    _state->timeLimit = std::max(limit, std::chrono::milliseconds(1));
}

void ProbeWorkerPool::setIdleTimeout(std::chrono::milliseconds timeout)
{
    _state->idle.setInterval(timeout);
}

int ProbeWorkerPool::workerCount() const
{
    // ended removes a worker from the list at once, so only live workers are counted.
    return static_cast<int>(_state->workers.size());
}

int ProbeWorkerPool::startedWorkerCount() const
{
    return _state->started;
}

bool ProbeWorkerPool::isAvailable() const
{
    return _state->available;
}
