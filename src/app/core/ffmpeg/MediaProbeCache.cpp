/*
 * Answers probe requests from a size-limited table of kept results, from a run already under way
 * for the same version of the file, or from a new run that first takes one of a limited number of
 * turns. A State, shared by shared_ptr with every coroutine, holds the kept table, the runs under
 * way, the queue of waiting turns and the worker pool. probeOnce asks a worker first and falls
 * back to the FFprobeWrapper. A finishing run hands its turn straight to the oldest waiter, so
 * running only drops when nobody waits. probeFresh and keyFrameAtOrBefore bypass both the turns
 * and the kept results.
 */
#include "core/ffmpeg/MediaProbeCache.h"

#include "core/Diagnostics.h"
#include "core/OneShotEvent.h"
#include "core/ffmpeg/FFmpegFileArgument.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/ProbeWorkerPool.h"
#include "ProbeAnswer.h"
#include "ProbeRequest.h"
#include "models/FFprobeJson.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <deque>
#include <exception>

// What identifies one version of one file.
namespace {

// Two keys differ when the file's size or modification time changes, so a rewritten file misses
// the cache.
struct FileKey {
    QString absolutePath;
    qint64 size = -1;
    qint64 modifiedMs = 0;

    // Joins the fields with newlines, e.g. "/m/a.mp4\n1024\n5000". It keys underWay, so runs for
    // two versions of one path stay apart.
    QString text() const
    {
        return absolutePath + QLatin1Char('\n') + QString::number(size) + QLatin1Char('\n')
               + QString::number(modifiedMs);
    }
};

std::optional<FileKey> keyOf(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (!info.exists())
        return std::nullopt;
    // The absolute path lets relative and absolute spellings of a file share one entry.
    return FileKey{info.absoluteFilePath(), info.size(),
                   info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

// A result probed under one spelling of the path, handed out under another.
MediaInfo asRequested(MediaInfo info, const QString &filePath)
{
    // Only the path and name are replaced; everything else stays as probed.
    info.filePath = filePath;
    info.fileName = QFileInfo(filePath).fileName();
    return info;
}

// Size and time are stored next to the info, so a lookup by path can tell whether the file has
// changed since.
struct Kept {
    qint64 size;
    qint64 modifiedMs;
    MediaInfo info;
};

// One run that other requests for the same file wait on.
struct SharedRun {
    // The exception the running request met is kept here and rethrown to every request that joined
    // the run.
    OneShotEvent done;
    std::optional<MediaInfo> info;
    std::exception_ptr error;
};

} // namespace

struct MediaProbeCache::State {
    State(FFprobeWrapper *probe, int runs) : ffprobe(probe), maxRuns(runs), workers(runs) {}

    FFprobeWrapper *ffprobe;
    int maxRuns;
    int running = 0;
    int started = 0;
    struct Turn {
        OneShotEvent given;
        bool cancelled = false;
    };
    // First in, first out. A Turn fires when it is handed a place or when it is cancelled;
    // shared_ptr keeps it alive after cancelWaiting swaps the deque out.
    std::deque<std::shared_ptr<Turn>> waitingForRun;

    // Needs a non-empty queue. It leaves running unchanged, so the caller does that accounting.
    void giveNextTurn()
    {
        const std::shared_ptr<Turn> next = waitingForRun.front();
        waitingForRun.pop_front();
        next->given.fire();
    }
    QHash<QString, Kept> kept; // by absolute path: only the newest version of a file is kept
    QHash<QString, std::shared_ptr<SharedRun>> underWay; // by FileKey::text
    ProbeWorkerPool workers;

    void keep(const FileKey &key, const MediaInfo &info)
    {
        // When the table is full and the path is new, this erases whatever entry kept.begin()
        // yields in hash order. Replacing the older version of a known path never evicts, so the
        // size stays at most kMaxEntries.
        if (kept.size() >= kMaxEntries && !kept.contains(key.absolutePath))
            kept.erase(kept.begin());
        kept.insert(key.absolutePath, Kept{key.size, key.modifiedMs, info});
    }
};

MediaProbeCache::MediaProbeCache(FFprobeWrapper &ffprobe, int maxConcurrentRuns)
    : _state(std::make_shared<State>(&ffprobe, std::max(1, maxConcurrentRuns)))
{
}

MediaProbeCache::~MediaProbeCache() = default;

int MediaProbeCache::defaultConcurrency()
{
    return std::max(1, QThread::idealThreadCount());
}

// Hands over the shared state so the coroutine keeps it alive even if the cache goes away.
QCoro::Task<MediaInfo> MediaProbeCache::probe(QString filePath)
{
    return probeWith(_state, std::move(filePath));
}

QCoro::Task<MediaInfo> MediaProbeCache::probeWith(std::shared_ptr<State> state, QString filePath)
{
    const std::optional<FileKey> key = keyOf(filePath);
    // A missing file is neither cached nor counted in started, and takes no turn.
    if (!key) { // the probe reports the missing file in its own words
        MediaInfo info = co_await state->ffprobe->probe(filePath);
        co_return info;
    }

    const auto found = state->kept.constFind(key->absolutePath);
    // A hit needs both size and time to match. A stale entry stays until keep replaces it.
    if (found != state->kept.constEnd() && found->size == key->size && found->modifiedMs == key->modifiedMs)
        co_return asRequested(found->info, filePath);

    const QString runKey = key->text();
    // A request that joins takes no turn of its own; value() yields a null pointer when no run
    // exists.
    if (const std::shared_ptr<SharedRun> other = state->underWay.value(runKey)) {
        co_await other->done;
        if (other->error)
            std::rethrow_exception(other->error);
        co_return asRequested(*other->info, filePath);
    }

    auto run = std::make_shared<SharedRun>();
    // The run is registered before waiting for a turn, so requests that arrive meanwhile join it
    // instead of queuing.
    state->underWay.insert(runKey, run);
    try {
        co_await acquireRun(state);
    } catch (...) { // cancelled while waiting: the requests sharing this run fail alike
        state->underWay.remove(runKey);
        run->error = std::current_exception();
        run->done.fire();
        throw;
    }
    // Counted only once a turn is actually held.
    ++state->started;
    try {
        // The failure is caught so the turn is released and the run cleaned up before the error
        // reaches any caller.
        run->info = co_await probeOnce(state, filePath);
    } catch (...) {
        run->error = std::current_exception();
    }
    releaseRun(*state);

    // Removed before done fires, so later requests find the kept result or start a run of their
    // own.
    state->underWay.remove(runKey);
    if (run->info)
        state->keep(*key, *run->info);
    run->done.fire();
    if (run->error)
        std::rethrow_exception(run->error);
    // Returns a copy because the requests that joined read the same run->info.
    co_return MediaInfo(*run->info);
}

QCoro::Task<MediaInfo> MediaProbeCache::probeFresh(QString filePath)
{
    return probeFreshWith(_state, std::move(filePath));
}

QCoro::Task<MediaInfo> MediaProbeCache::probeFreshWith(std::shared_ptr<State> state, QString filePath)
{
    // Fresh probes count in started but never in running.
    ++state->started;
    if (!QFileInfo::exists(filePath)) { // the probe reports the missing file in its own words
        MediaInfo info = co_await state->ffprobe->probe(filePath);
        co_return info;
    }
    MediaInfo info = co_await probeOnce(state, filePath);
    co_return info;
}

namespace {

// What the worker's failure says, in the form of ffprobe's error output ("{path}: {reason}" after
// the library's own lines), so it is worded for the user the same way.
QString failureText(const ProbeAnswer &answer, const QString &path)
{
    // rfind(prefix, 0) == 0 is a starts-with test. For a timeout the line becomes "{path}: Reading
    // the file took longer…", preceded by the library's log lines when there are any.
    QString reason = QString::fromStdString(answer.error);
    if (answer.timedOut)
        reason = QStringLiteral("Reading the file took longer than the probe's time limit");
    else if (answer.error.rfind("The probe worker", 0) == 0)
        // A file that brings the library down is no media file it can read.
        reason = QStringLiteral("Invalid data found when processing input (%1)").arg(reason);
    const QString log = QString::fromStdString(answer.log).trimmed();
    const QString line = FFmpegFileArgument::fromPath(path) + QStringLiteral(": ") + reason;
    return log.isEmpty() ? line : log + QLatin1Char('\n') + line;
}

ProbeRequest requestFor(const QString &filePath, ProbeRequest::Kind kind)
{
    ProbeRequest request;
    request.kind = kind;
    // The same FFmpegFileArgument spelling that failureText puts in front of the reason.
    request.path = FFmpegFileArgument::fromPath(filePath).toStdString();
    return request;
}

} // namespace

QCoro::Task<MediaInfo> MediaProbeCache::probeOnce(std::shared_ptr<State> state, QString filePath)
{
    // An empty answer means no worker served the request, so the request goes on to ffprobe below.
    const std::optional<ProbeAnswer> answer =
        co_await state->workers.ask(requestFor(filePath, ProbeRequest::Kind::probe));
    if (answer && answer->kind == ProbeAnswer::Kind::failed) {
        const QString detail = failureText(*answer, filePath);
        Diagnostics::print("MediaProbeCache.probe", QStringLiteral("Probe worker failed: ") + detail);
        throw FFprobeException(QStringLiteral("Failed to probe file"), detail);
    }
    if (answer && answer->kind == ProbeAnswer::Kind::media) {
        std::optional<MediaInfo> info;
        QString parseError;
        // Both kinds of parse failure end in the single FFprobeException "Failed to parse FFprobe
        // output".
        try {
            info = MediaInfo::fromFFprobeJson(answer->media, filePath);
        } catch (const FFprobeJson::FormatError &error) {
            parseError = error.message();
        } catch (const std::exception &error) {
            parseError = QString::fromUtf8(error.what());
        }
        if (!info)
            throw FFprobeException(QStringLiteral("Failed to parse FFprobe output"), parseError);
        co_return std::move(*info);
    }
    // No worker here, or one that leaves this file to ffprobe.
    MediaInfo info = co_await state->ffprobe->probe(filePath);
    co_return info;
}

QCoro::Task<std::optional<std::chrono::microseconds>> MediaProbeCache::keyFrameAtOrBefore(QString filePath,
                                                                                         std::chrono::microseconds time)
{
    const std::shared_ptr<State> state = _state;
    if (QFileInfo::exists(filePath)) {
        ProbeRequest request = requestFor(filePath, ProbeRequest::Kind::keyFrame);
        // Negative times are clamped to 0.
        request.atMicroseconds = std::max<qint64>(0, time.count());
        const std::optional<ProbeAnswer> answer = co_await state->workers.ask(std::move(request));
        // A keyFrame answer without a time means there is no key frame at or before that time; it
        // is returned as is, and a failed answer likewise gives nullopt, without trying ffprobe.
        // Any other answer, or none, falls through to ffprobe.
        if (answer && answer->kind == ProbeAnswer::Kind::keyFrame) {
            if (!answer->keyFrameUs)
                co_return std::nullopt;
            co_return std::chrono::microseconds(*answer->keyFrameUs);
        }
        if (answer && answer->kind == ProbeAnswer::Kind::failed)
            co_return std::nullopt;
    }
    const std::optional<std::chrono::microseconds> found = co_await state->ffprobe->keyFrameAtOrBefore(filePath, time);
    co_return found;
}

ProbeWorkerPool &MediaProbeCache::workers() const
{
    return _state->workers;
}

QCoro::Task<> MediaProbeCache::acquireRun(std::shared_ptr<State> state)
{
    if (state->running < state->maxRuns) {
        ++state->running;
        co_return;
    }
    auto turn = std::make_shared<State::Turn>();
    state->waitingForRun.push_back(turn);
    co_await turn->given; // the finishing run handed its place over, or the wait was cancelled
    // A cancelled turn never got a place, so running was not raised and must not be lowered.
    if (turn->cancelled)
        throw FFprobeException(QStringLiteral("Probe cancelled"));
}

void MediaProbeCache::releaseRun(State &state)
{
    // The place passes over without changing running. If the limit was lowered below running, the
    // place is dropped instead: with maxRuns lowered from 2 to 1 and running 2, the first release
    // decrements to 1 even with waiters, and the next one hands over.
    if (!state.waitingForRun.empty() && state.running <= state.maxRuns) {
        state.giveNextTurn();
        return;
    }
    --state.running;
}

void MediaProbeCache::insert(const QString &filePath, const MediaInfo &info)
{
    // A file that does not exist is ignored. The result is stored under the caller's spelling of
    // the path.
    if (const std::optional<FileKey> key = keyOf(filePath))
        _state->keep(*key, asRequested(info, filePath));
}

void MediaProbeCache::clear()
{
    // Runs under way are left in place and are kept when they finish.
    _state->kept.clear();
}

void MediaProbeCache::cancelWaiting()
{
    // Swapping first empties the queue before any waiter resumes, so releaseRun cannot hand a
    // place to a turn already cancelled.
    std::deque<std::shared_ptr<State::Turn>> waiting;
    waiting.swap(_state->waitingForRun);
    for (const std::shared_ptr<State::Turn> &turn : waiting) {
        turn->cancelled = true;
        turn->given.fire();
    }
}

int MediaProbeCache::maxConcurrentRuns() const
{
    return _state->maxRuns;
}

void MediaProbeCache::setMaxConcurrentRuns(int count)
{
    _state->maxRuns = std::max(1, count);
    // Each place handed out is counted in running before its waiter fires. Lowering the limit does
    // nothing here; releaseRun absorbs the excess.
    while (_state->running < _state->maxRuns && !_state->waitingForRun.empty()) {
        ++_state->running;
        _state->giveNextTurn();
    }
}

int MediaProbeCache::cachedCount() const
{
    return _state->kept.size();
}

int MediaProbeCache::runningCount() const
{
    return _state->running;
}

int MediaProbeCache::startedRunCount() const
{
    return _state->started;
}
