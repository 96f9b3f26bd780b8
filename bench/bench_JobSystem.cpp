// The job system: how soon a cancel ends a conversion's ffmpeg, whether a paused one still uses
// the processor, and what keeping the list across restarts costs.
//
// Usage: bench_JobSystem [rounds]   (default 5)
// Works in a temporary HOME (and XDG folders) with a 60-second 720p clip made by ffmpeg; every
// conversion upscales it to 1080p with the slowest preset, so it is still running when measured.
// 1. Cancel: each round starts a conversion through the queue, waits for its fourth progress
//    report, and times TaskQueueService::cancelTask from the call until ffmpeg's process group is
//    gone (kill(pid, 0) and kill(-pgid, 0) fail: reaped, not a zombie); target 0.3 s. For
//    comparison it times ProcessManager::kill (SIGTERM, SIGKILL after the grace period) on
//    another running conversion the same way.
// 2. Pause: each round pauses a running conversion, reads ffmpeg's utime + stime from
//    /proc/PID/stat once the kernel shows it stopped, again 2 s later (target: no change), and
//    once more 0.5 s after resuming (to show the counter moves at all).
// 3. Keeping the list: restoring a queue.json of 1,000 waiting conversions into a fresh queue
//    (QueueStore::restoreAndKeep, which also writes the file back; target 0.2 s), and, while one
//    conversion runs for 5 s, how often the file was replaced against how many progress reports
//    came.

#include "core/ffmpeg/FFmpegWrapper.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/process/ProcessManager.h"
#include "core/process/RunningProcess.h"
#include "models/ConvertTask.h"
#include "services/ConvertService.h"
#include "services/QueueStore.h"
#include "services/TaskQueueService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLong = 120000; // ms to wait for anything a conversion does, at most
// Progress reports a conversion gives before it is measured, so that it is under way, not
// still starting.
constexpr int kReportsFirst = 4;

bool makeClip(const QString &path)
{
    QProcess ffmpeg;
    QStringList arguments;
    arguments << "-y"
              << "-loglevel"
              << "error"
              << "-f"
              << "lavfi"
              << "-i" << QStringLiteral("testsrc2=size=1280x720:rate=30") << "-f"
              << "lavfi"
              << "-i" << QStringLiteral("sine=frequency=440") << "-t"
              << "60"
              << "-c:v"
              << "libx264"
              << "-preset"
              << "ultrafast"
              << "-pix_fmt"
              << "yuv420p"
              << "-c:a"
              << "aac" << path;
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    return ffmpeg.waitForFinished(600000) && ffmpeg.exitCode() == 0;
}

// Upscaling to 1080p with the slowest preset: seconds per second of input.
ConvertSettings slowSettings()
{
    ConvertSettings settings;
    settings.videoSettings->resolution = Resolution{1920, 1080};
    settings.videoSettings->preset = EncodingPreset::veryslow;
    return settings;
}

// Runs the event loop until `condition` holds, checking it every millisecond; false when
// `timeoutMs` passed first.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    QElapsedTimer clock;
    clock.start();
    bool met = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            met = true;
            loop.quit();
        } else if (clock.elapsed() >= timeoutMs) {
            loop.quit();
        }
    });
    poll.start();
    loop.exec();
    return met;
}

// Lets the event loop run for `ms`.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether a coroutine started with `settle` has ended, and its failure if it threw (QCoro::waitFor
// alone never returns from a task that throws).
struct Outcome {
    bool done = false;
    std::exception_ptr error;
};

// Shared with the coroutine, which may outlive a wait that gave up.
using SharedOutcome = std::shared_ptr<Outcome>;

template<typename T>
QCoro::Task<> settle(QCoro::Task<T> task, SharedOutcome outcome)
{
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// Runs the task to its end (kLong at most): true when it ended without throwing.
template<typename T>
bool finish(QCoro::Task<T> task)
{
    const auto outcome = std::make_shared<Outcome>();
    QCoro::Task<> run = settle(std::move(task), outcome);
    return waitUntil([&] { return outcome->done; }, kLong) && !outcome->error;
}

QCoro::Task<> readInfo(FFprobeWrapper *ffprobe, QString path, std::shared_ptr<std::optional<MediaInfo>> into)
{
    *into = co_await ffprobe->probe(std::move(path));
}

std::optional<MediaInfo> probeOrNone(FFprobeWrapper &probe, const QString &path)
{
    const auto info = std::make_shared<std::optional<MediaInfo>>();
    return finish(readInfo(&probe, path, info)) ? *info : std::nullopt;
}

// Neither the process nor anything of its group exists any more (a zombie still counts).
bool groupGone(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH && ::kill(-static_cast<pid_t>(pid), 0) != 0 &&
           errno == ESRCH;
}

// /proc/PID/stat after the command's closing parenthesis: the state, then field 4 onwards.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close < 0 ? QList<QByteArray>() : line.mid(close + 2).split(' ');
}

char processState(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.isEmpty() || fields.first().isEmpty() ? '?' : fields.first().at(0);
}

// utime + stime (fields 14 and 15), in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    return fields.size() < 13 ? -1 : fields[11].toLongLong() + fields[12].toLongLong();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double maximum(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// The queue with its collaborators, as start-up builds them, counting the progress reports of
// each running task.
struct Rig {
    FFmpegWrapper ffmpeg;
    FFprobeWrapper probe;
    ConvertService service{&ffmpeg, &probe};
    TaskQueueService queue{&service};
    QHash<QString, int> progressReports;

    Rig()
    {
        QObject::connect(&queue, &TaskQueueService::taskUpdateStream, &queue,
                         [this](std::shared_ptr<ConvertTask> task) {
                             if (task->status() == TaskStatus::running)
                                 ++progressReports[task->id()];
                         });
    }
    ~Rig()
    {
        finish(queue.cancelAll());
        waitUntil([this] { return ffmpeg.processManager().activeCount() == 0 && queue.runningTasks().isEmpty(); },
                  kLong);
    }

    // Enqueues the task and waits until its ffmpeg runs and has reported progress kReportsFirst
    // times: its pid, or 0 when that did not happen.
    qint64 startRunning(const std::shared_ptr<ConvertTask> &task)
    {
        queue.enqueue(task);
        const bool running = waitUntil(
            [&] {
                return progressReports.value(task->id()) >= kReportsFirst &&
                       ffmpeg.processManager().getProcess(task->id());
            },
            kLong);
        return running ? ffmpeg.processManager().getProcess(task->id())->pid() : 0;
    }

    // The queue has let every task go (the next round starts from an empty running list).
    bool settled()
    {
        return waitUntil([this] { return queue.runningTasks().isEmpty(); }, kLong);
    }
};

// Milliseconds from `stop` until the process group of `pid` is gone, -1 when it outlived kLong;
// `stopEnded` gets when the stop's own coroutine ended.
template<typename T>
double timeStop(qint64 pid, const std::function<QCoro::Task<T>()> &stop, double *stopEnded)
{
    const auto outcome = std::make_shared<Outcome>();
    QElapsedTimer clock;
    clock.start();
    QCoro::Task<> run = settle(stop(), outcome);
    const bool gone = waitUntil([pid] { return groupGone(pid); }, kLong);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    waitUntil([&] { return outcome->done; }, kLong);
    *stopEnded = clock.nsecsElapsed() / 1e6;
    return gone ? elapsed : -1;
}

struct FileIdentity {
    ino_t inode = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileIdentity &) const = default;
};

// QSaveFile replaces the file by a rename, so every write gives it a new inode.
FileIdentity identityOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_ino, qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

int failWith(const char *message)
{
    std::fprintf(stderr, "bench_JobSystem: %s\n", message);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The services read their folders from the environment: everything goes below the scratch
    // folder, never into the user's own.
    QTemporaryDir dir;
    if (!dir.isValid())
        return failWith("no temporary folder");
    qputenv("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home/.local/share"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home/.config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home/.cache"))));
    QDir().mkpath(dir.filePath(QStringLiteral("home")));

    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("virelta.diag=false"));
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    if (!makeClip(clip))
        return failWith("ffmpeg could not make the clip");
    std::optional<MediaInfo> clipInfo;
    {
        FFprobeWrapper probe;
        clipInfo = probeOrNone(probe, clip);
    }
    if (!clipInfo)
        return failWith("ffprobe could not read the clip");
    int outputs = 0;
    const auto slowTask = [&] {
        return ConvertTask::create(clip, *clipInfo, dir.filePath(QStringLiteral("out%1.mp4").arg(++outputs)),
                                   slowSettings());
    };

    std::printf("Job system, 60 s 1280x720 clip upscaled to 1080p (veryslow), median of %d rounds, %ld clock ticks "
                "per second\n",
                rounds, sysconf(_SC_CLK_TCK));

    // 1 and 2: one queue, one conversion at a time.
    std::vector<double> cancels;
    std::vector<double> cancelEnds;
    std::vector<double> polite;
    std::vector<double> pauseDeltas;
    {
        Rig rig;
        std::printf("Cancel: from the call until ffmpeg's process group is gone (ms)\n");
        for (int round = 1; round <= rounds; ++round) {
            const auto task = slowTask();
            const qint64 pid = rig.startRunning(task);
            if (pid <= 0)
                return failWith("a conversion did not start");
            double ended = 0;
            const double cancel = timeStop<void>(
                pid, [&] { return rig.queue.cancelTask(task->id()); }, &ended);
            if (cancel < 0 || !rig.settled())
                return failWith("a cancelled ffmpeg did not go away");
            cancels.push_back(cancel);
            cancelEnds.push_back(ended);

            const auto other = slowTask();
            const qint64 otherPid = rig.startRunning(other);
            if (otherPid <= 0)
                return failWith("a conversion did not start");
            double politeEnded = 0;
            const double politeKill = timeStop<bool>(
                otherPid, [&] { return rig.ffmpeg.processManager().kill(other->id()); }, &politeEnded);
            if (politeKill < 0 || !rig.settled())
                return failWith("a terminated ffmpeg did not go away");
            polite.push_back(politeKill);
            std::printf("  round %d: queue.cancelTask %.1f (task cancelled after %.1f), ProcessManager::kill %.1f\n",
                        round, cancel, ended, politeKill);
        }
        const double cancelMedian = median(cancels);
        std::printf("  queue.cancelTask        median %7.1f ms, max %7.1f ms (target <= 300 ms: %s); task cancelled "
                    "after %.1f ms (median)\n",
                    cancelMedian, maximum(cancels),
                    maximum(cancels) <= 300 ? "met"
                    : cancelMedian <= 300   ? "median met, max not"
                                            : "not met",
                    median(cancelEnds));
        std::printf("  ProcessManager::kill    median %7.1f ms, max %7.1f ms (SIGTERM, then SIGKILL after 5 s)\n",
                    median(polite), maximum(polite));

        std::printf("Pause: ffmpeg's utime + stime (clock ticks) once stopped, 2 s later, and 0.5 s after resume\n");
        for (int round = 1; round <= rounds; ++round) {
            const auto task = slowTask();
            const qint64 pid = rig.startRunning(task);
            if (pid <= 0)
                return failWith("a conversion did not start");
            rig.queue.pauseTask(task->id());
            if (task->status() != TaskStatus::paused || !waitUntil([pid] { return processState(pid) == 'T'; }, kLong))
                return failWith("a paused ffmpeg did not stop");
            const qint64 before = cpuTicks(pid);
            idle(2000);
            const qint64 after = cpuTicks(pid);
            rig.queue.resumeTask(task->id());
            idle(500);
            const qint64 resumed = cpuTicks(pid);
            pauseDeltas.push_back(double(after - before));
            std::printf("  round %d: %lld -> %lld while paused (difference %lld), %lld after resume (+%lld)\n", round,
                        static_cast<long long>(before), static_cast<long long>(after),
                        static_cast<long long>(after - before), static_cast<long long>(resumed),
                        static_cast<long long>(resumed - after));
            if (!finish(rig.queue.cancelTask(task->id())) || !rig.settled())
                return failWith("a resumed conversion could not be cancelled");
        }
        std::printf("  largest difference while paused: %.0f ticks (target 0: %s)\n", maximum(pauseDeltas),
                    maximum(pauseDeltas) == 0 ? "met" : "not met");
    }

    // 3. 1,000 waiting conversions written as QueueStore writes them.
    constexpr int kTasks = 1000;
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    for (int i = 0; i < kTasks; ++i) {
        ConvertSettings settings = i % 2 ? slowSettings() : ConvertSettings();
        const auto task =
            ConvertTask::create(clip, *clipInfo, dir.filePath(QStringLiteral("queued%1.mp4").arg(i)), settings);
        task->markQueued();
        records.push_back(task->toJson());
    }
    nlohmann::ordered_json document;
    document["version"] = 1;
    document["paused"] = false;
    document["tasks"] = std::move(records);
    const QByteArray queueFile = QByteArray::fromStdString(document.dump());
    const QString storePath = QueueStore::filePath();
    std::vector<double> restores;
    std::vector<double> saves;
    {
        FFmpegWrapper ffmpeg;
        FFprobeWrapper probe;
        ConvertService service(&ffmpeg, &probe);
        std::printf("Restoring %d waiting conversions (queue.json of %lld KiB), QueueStore::restoreAndKeep on a "
                    "fresh queue (ms)\n",
                    kTasks, static_cast<long long>(queueFile.size() / 1024));
        for (int round = 1; round <= rounds; ++round) {
            QFile file(storePath);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(queueFile) != queueFile.size())
                return failWith("cannot write queue.json");
            file.close();
            TaskQueueService queue(&service);
            QueueStore store(queue);
            QElapsedTimer clock;
            clock.start();
            const int restored = store.restoreAndKeep();
            restores.push_back(clock.nsecsElapsed() / 1e6);
            if (restored != kTasks)
                return failWith("queue.json did not come back whole");
            clock.restart();
            store.save();
            saves.push_back(clock.nsecsElapsed() / 1e6);
            std::printf("  round %d: %.1f (a save alone: %.1f)\n", round, restores.back(), saves.back());
        }
        const double restoreMedian = median(restores);
        std::printf("  median %.1f ms, max %.1f ms (target <= 200 ms: %s); writing the file back alone %.1f ms\n",
                    restoreMedian, maximum(restores), restoreMedian <= 200 ? "met" : "not met", median(saves));
    }

    // 3b. Progress alone never writes the file.
    {
        QFile::remove(storePath);
        Rig rig;
        QueueStore store(rig.queue);
        store.restoreAndKeep();
        int structural = 0;
        QObject::connect(&rig.queue, &TaskQueueService::unfinishedChanged, &rig.queue, [&] { ++structural; });
        FileIdentity seen = identityOf(storePath);
        int writes = 0;
        const auto noteWrites = [&] {
            const FileIdentity now = identityOf(storePath);
            if (!(now == seen)) {
                ++writes;
                seen = now;
            }
            return false;
        };
        const auto task = slowTask();
        if (rig.startRunning(task) <= 0)
            return failWith("a conversion did not start");
        idle(50); // the start's own write
        noteWrites();
        const int structuralAtStart = structural;
        const int writesAtStart = writes;
        const int reportsAtStart = rig.progressReports.value(task->id());
        waitUntil(noteWrites, 5000);
        const int progressWrites = writes - writesAtStart;
        const int progressStructural = structural - structuralAtStart;
        const int reports = rig.progressReports.value(task->id()) - reportsAtStart;
        if (!finish(rig.queue.cancelTask(task->id())) || !rig.settled())
            return failWith("the conversion could not be cancelled");
        waitUntil(noteWrites, 200);
        std::printf("Keeping the list: one conversion, 5 s of it once under way\n");
        std::printf("  during the 5 s: %d progress reports, %d structural changes, %d writes of queue.json "
                    "(target 0: %s)\n",
                    reports, progressStructural, progressWrites, progressWrites == 0 ? "met" : "not met");
        std::printf("  whole run (enqueue, start, cancel, finish): %d structural changes, %d writes of queue.json, "
                    "%d progress reports\n",
                    structural, writes, rig.progressReports.value(task->id()));
    }
    return 0;
}
