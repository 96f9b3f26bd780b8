#include "core/ffmpeg/MediaProbeCache.h"

#include "core/OneShotEvent.h"
#include "core/ffmpeg/FFprobeWrapper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <deque>
#include <exception>

// What identifies one version of one file.
namespace {

struct FileKey {
    QString absolutePath;
    qint64 size = -1;
    qint64 modifiedMs = 0;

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
    return FileKey{info.absoluteFilePath(), info.size(),
                   info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()};
}

// A result probed under one spelling of the path, handed out under another.
MediaInfo asRequested(MediaInfo info, const QString &filePath)
{
    info.filePath = filePath;
    info.fileName = QFileInfo(filePath).fileName();
    return info;
}

struct Kept {
    qint64 size;
    qint64 modifiedMs;
    MediaInfo info;
};

// One run that other requests for the same file wait on.
struct SharedRun {
    OneShotEvent done;
    std::optional<MediaInfo> info;
    std::exception_ptr error;
};

} // namespace

struct MediaProbeCache::State {
    State(FFprobeWrapper *probe, int runs) : ffprobe(probe), maxRuns(runs) {}

    FFprobeWrapper *ffprobe;
    int maxRuns;
    int running = 0;
    int started = 0;
    struct Turn {
        OneShotEvent given;
        bool cancelled = false;
    };
    std::deque<std::shared_ptr<Turn>> waitingForRun;

    void giveNextTurn()
    {
        const std::shared_ptr<Turn> next = waitingForRun.front();
        waitingForRun.pop_front();
        next->given.fire();
    }
    QHash<QString, Kept> kept; // by absolute path: only the newest version of a file is kept
    QHash<QString, std::shared_ptr<SharedRun>> underWay; // by FileKey::text

    void keep(const FileKey &key, const MediaInfo &info)
    {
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

QCoro::Task<MediaInfo> MediaProbeCache::probe(QString filePath)
{
    return probeWith(_state, std::move(filePath));
}

QCoro::Task<MediaInfo> MediaProbeCache::probeWith(std::shared_ptr<State> state, QString filePath)
{
    const std::optional<FileKey> key = keyOf(filePath);
    if (!key) { // the probe reports the missing file in its own words
        MediaInfo info = co_await state->ffprobe->probe(filePath);
        co_return info;
    }

    const auto found = state->kept.constFind(key->absolutePath);
    if (found != state->kept.constEnd() && found->size == key->size && found->modifiedMs == key->modifiedMs)
        co_return asRequested(found->info, filePath);

    const QString runKey = key->text();
    if (const std::shared_ptr<SharedRun> other = state->underWay.value(runKey)) {
        co_await other->done;
        if (other->error)
            std::rethrow_exception(other->error);
        co_return asRequested(*other->info, filePath);
    }

    auto run = std::make_shared<SharedRun>();
    state->underWay.insert(runKey, run);
    try {
        co_await acquireRun(state);
    } catch (...) { // cancelled while waiting: the requests sharing this run fail alike
        state->underWay.remove(runKey);
        run->error = std::current_exception();
        run->done.fire();
        throw;
    }
    ++state->started;
    try {
        run->info = co_await state->ffprobe->probe(filePath);
    } catch (...) {
        run->error = std::current_exception();
    }
    releaseRun(*state);

    state->underWay.remove(runKey);
    if (run->info)
        state->keep(*key, *run->info);
    run->done.fire();
    if (run->error)
        std::rethrow_exception(run->error);
    co_return MediaInfo(*run->info);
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
    if (turn->cancelled)
        throw FFprobeException(QStringLiteral("Probe cancelled"));
}

void MediaProbeCache::releaseRun(State &state)
{
    if (!state.waitingForRun.empty() && state.running <= state.maxRuns) {
        state.giveNextTurn();
        return;
    }
    --state.running;
}

void MediaProbeCache::insert(const QString &filePath, const MediaInfo &info)
{
    if (const std::optional<FileKey> key = keyOf(filePath))
        _state->keep(*key, asRequested(info, filePath));
}

void MediaProbeCache::clear()
{
    _state->kept.clear();
}

void MediaProbeCache::cancelWaiting()
{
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
