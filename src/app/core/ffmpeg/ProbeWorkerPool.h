#pragma once

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

struct ProbeAnswer;
struct ProbeRequest;

// Up to `maxWorkers` virelta-probe processes, started when the first request comes and ended
// after a quiet minute. Requests wait in order for a free worker. A worker that crashes or hangs
// on a file is replaced; that request is answered with a failure, the others go on.
//
// Where the worker cannot run (not built, a library missing, VIRELTA_PROBE_WORKER=none) every
// request is answered with none, and the caller asks ffprobe instead.
class ProbeWorkerPool {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{20000};
    static constexpr std::chrono::milliseconds kDefaultIdleTimeout{60000};
    // Beyond its own time limit the worker gets this long to answer before it is killed.
    static constexpr std::chrono::milliseconds kKillGrace{2000};

    explicit ProbeWorkerPool(int maxWorkers);
    ~ProbeWorkerPool();
    ProbeWorkerPool(const ProbeWorkerPool &) = delete;
    ProbeWorkerPool &operator=(const ProbeWorkerPool &) = delete;

    // The request's id is the pool's own. None when no worker can run.
    QCoro::Task<std::optional<ProbeAnswer>> ask(ProbeRequest request);

    // Starts workers until `count` (at most the pool's number) run, so that the first requests need
    // not wait for one to load its libraries; unused, they end after the quiet time like any idle
    // worker.
    void warmUp(int count);

    // The worker program: VIRELTA_PROBE_WORKER (a path, or "none" for no worker), else
    // "virelta-probe" beside the running program, else the one this build made; none when absent.
    static std::optional<QString> workerProgram();

    // How long a worker may read one file.
    void setTimeLimit(std::chrono::milliseconds limit);
    // How long idle workers are kept.
    void setIdleTimeout(std::chrono::milliseconds timeout);

    // Workers running now, and started since creation (replacements included).
    int workerCount() const;
    int startedWorkerCount() const;
    // False once the worker turned out not to run here.
    bool isAvailable() const;

private:
    struct State;
    static QCoro::Task<std::optional<ProbeAnswer>> askWith(std::shared_ptr<State> state, ProbeRequest request);
    std::shared_ptr<State> _state;
};
