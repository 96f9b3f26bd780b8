#pragma once

#include "models/MediaInfo.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class FFprobeWrapper;
class ProbeWorkerPool;

// Probes through a pool of virelta-probe workers (ProbeWorkerPool, as many as runs may go at once),
// or through an FFprobeWrapper where the worker cannot run or leaves a file to ffprobe, and keeps what it learned, keyed by the file's absolute path,
// size and modification time, so a file that was described once is not probed again until it
// changes. Requests for the same file while its probe runs share that one run. At most
// `maxConcurrentRuns` probes run at once (by default one per core); further requests
// wait their turn in the order they came. Failures are not kept.
//
// The returned MediaInfo always carries the path exactly as the caller gave it.
class MediaProbeCache {
public:
    explicit MediaProbeCache(FFprobeWrapper &ffprobe, int maxConcurrentRuns = defaultConcurrency());
    ~MediaProbeCache();
    MediaProbeCache(const MediaProbeCache &) = delete;
    MediaProbeCache &operator=(const MediaProbeCache &) = delete;

    // As FFprobeWrapper::probe, with the same FFprobeException failures.
    QCoro::Task<MediaInfo> probe(QString filePath);

    // The file as it is at this moment, read past the kept results and shared runs and kept in
    // none: for a result a run has just written, whose path may have been read before at the same
    // size and time. It takes no turn, so it never waits behind a list being probed (only for the
    // next free worker, or it runs ffprobe at once) and cancelWaiting leaves it alone.
    QCoro::Task<MediaInfo> probeFresh(QString filePath);

    // As FFprobeWrapper::keyFrameAtOrBefore, read by a worker where one runs (not kept).
    QCoro::Task<std::optional<std::chrono::microseconds>> keyFrameAtOrBefore(QString filePath,
                                                                             std::chrono::microseconds time);

    // Keeps a result probed elsewhere for the file as it is now (nothing when it does not exist).
    void insert(const QString &filePath, const MediaInfo &info);

    // Forgets every kept result (runs under way still complete and are kept).
    void clear();

    // Requests still waiting for their turn fail with an FFprobeException ("Probe cancelled");
    // runs under way complete. For a program that stops while files are still being probed.
    void cancelWaiting();

    int maxConcurrentRuns() const;
    // At least 1; raising it lets waiting requests start at once.
    void setMaxConcurrentRuns(int count);

    int cachedCount() const;
    // The workers probes go to first.
    ProbeWorkerPool &workers() const;

    // Probes under way (each holding a turn), and started since creation (fresh ones included).
    int runningCount() const;
    int startedRunCount() const;

    // The number of cores the machine reports (at least 1).
    static int defaultConcurrency();

    // Kept results beyond this many push out an older one.
    static constexpr int kMaxEntries = 10000;

private:
    struct State;
    static QCoro::Task<MediaInfo> probeWith(std::shared_ptr<State> state, QString filePath);
    static QCoro::Task<MediaInfo> probeFreshWith(std::shared_ptr<State> state, QString filePath);
    static QCoro::Task<MediaInfo> probeOnce(std::shared_ptr<State> state, QString filePath);
    static QCoro::Task<> acquireRun(std::shared_ptr<State> state);
    static void releaseRun(State &state);

    // Shared with the coroutines under way, so a cache that goes away mid-probe leaves them safe.
    std::shared_ptr<State> _state;
};
