#pragma once

#include "core/ffmpeg/FFmpegRun.h"
#include "core/ffmpeg/FFmpegVersion.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/HardwareAccelerationDetector.h"
#include "core/ffmpeg/HardwareEncoderCheck.h"
#include "core/ffmpeg/TargetSizePlan.h"
#include "core/process/ProcessManager.h"
#include "models/ConvertProgress.h"
#include "models/ConvertTask.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <chrono>
#include <memory>
#include <optional>

class MediaProbeCache;
class ToolLocator;

// The one component that runs ffmpeg for conversions. It owns four process runners: one for
// ffmpeg itself, one for its inner probe, one each for its hardware detector and hardware check.
// Several conversions may run at once; they are told apart by task identifier.
class FFmpegWrapper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kVersionTimeout{10};

    // Looks its tools up through ToolLocator::standard().
    explicit FFmpegWrapper(QObject *parent = nullptr);
    // Looks ffmpeg and ffprobe up through `tools`, which must outlive the runner.
    explicit FFmpegWrapper(ToolLocator &tools, QObject *parent = nullptr);
    ~FFmpegWrapper() override;

    // Finds ffmpeg (FFmpegException "FFmpeg not found" without it), reads its version, detects
    // the hardware encoders and initialises the inner probe (FFprobeException without ffprobe).
    QCoro::Task<> initialize();
    // FFmpegException "FFmpeg not found", or "Failed to get FFmpeg version" with ffmpeg's errors.
    QCoro::Task<FFmpegVersion> getVersion();

    // Converts the task's input into its output, one event per progress report. Nothing runs
    // until the stream is first read.
    //
    // A conversion may take several ffmpeg runs, and its progress runs 0 to 1 over all of them
    // (the task tells which it is on, ConvertTask::pass): a target size or a two-pass rate is
    // encoded in two passes where the encoder can (statistics in a temporary folder of the run's
    // own); a result over its target size is encoded again at a lower rate (TargetSizePlan), at
    // most twice, and is never delivered over it; a target that cannot be met fails the task
    // before anything runs. A hardware encoder that fails is replaced by the software one and the
    // conversion run again, with a notice on the task. The task ends completed (only when the output file
    // exists), failed with one line from ffmpeg's diagnostics, or cancelled when killed through
    // `cancel`, and the stream then delivers one last event of that state. ffmpeg writes to a
    // temporary file beside the output (OutputFile), moved into place only when the run succeeded:
    // a failed or cancelled run leaves no output and an existing file untouched; an existing
    // output is replaced only when the task allows it (ConvertTask::overwrite), else the task
    // fails, as it does when another run writes the same file or the output is the input.
    // Thrown out of the iteration, with the task untouched: FFmpegException "FFmpeg not found",
    // "Input file not found". A listener that stops reading ends the delivery, not ffmpeg.
    QCoro::AsyncGenerator<ConvertProgress> convert(std::shared_ptr<ConvertTask> task);

    // Stops the task's ffmpeg (SIGTERM, SIGKILL after the grace period) and returns as soon as
    // it has exited: true when a running process was found. A conversion that has begun but
    // whose ffmpeg is not running yet is stopped by the process runner as soon as it starts (or
    // is never started), and that also counts as true. cancelAll covers those too.
    QCoro::Task<bool> cancel(QString taskId);
    QCoro::Task<> cancelAll();
    QCoro::Task<> dispose();

    // The path found by initialize, if any.
    const std::optional<QString> &ffmpegPath() const { return _ffmpegPath; }
    // What initialize detected; none before.
    const std::optional<HardwareCapabilities> &hardwareCapabilities() const { return _capabilities; }
    // Which hardware families work here (test encodes, cached per ffmpeg build). initialize does
    // not run it: the window starts it after its first frame, `virelta` when a command needs it.
    HardwareEncoderCheck &hardwareCheck() { return _hardwareCheck; }
    FFprobeWrapper &probe() { return _ffprobe; }
    // Results are checked through the shared probe's workers (MediaProbeCache::probeFresh) when
    // set, else with the inner probe. The cache must outlive the runner, or be unset first.
    void setProbeCache(MediaProbeCache *cache) { _probeCache = cache; }
    ProcessManager &processManager() { return *_processManager; }
    ToolLocator &toolLocator() { return *_tools; }

    // Tests: the share of a target size the first encode aims at (over 1 forces a refit).
    void setTargetSizeAim(double aim) { _targetSizeAim = aim; }

private:
    // How the encoding runs of one conversion ended: the last run's outcome, and a reason when
    // the runs succeeded but the result missed its target size.
    struct Encoding {
        FFmpegRun::Outcome outcome;
        std::optional<QString> missedTarget;
        bool stopped = false; // cancelled between runs
    };

    // Runs the passes (and refits) of one conversion with `settings`, writing `partPath`, its
    // progress spread over [from, 1]. `result` must outlive the stream.
    QCoro::AsyncGenerator<ConvertProgress> _encode(std::shared_ptr<ConvertTask> task, QString ffmpeg,
                                                   ConvertSettings settings, std::optional<TargetSizePlan> target,
                                                   QString partPath, double from, Encoding &result);
    // The arguments of one run: `pass` 0 for a single run, 1 or 2 of a two-pass encode;
    // `rate` the video bit rate a target size asks for (0: the settings' own).
    static QStringList _arguments(const ConvertTask &task, const ConvertSettings &settings, const QString &partPath,
                                  qint64 rate, int pass, const QString &logPrefix);
    // Reads a result just written, for ResultCheck.
    QCoro::Task<MediaInfo> _probeResult(QString path);
    // Removes the temporary output of a stopped run.
    void _discardPartialOutput(const QString &taskId);

    ToolLocator *_tools;
    std::unique_ptr<ProcessManager> _processManager;
    FFprobeWrapper _ffprobe;
    MediaProbeCache *_probeCache = nullptr;
    HardwareAccelerationDetector _hardwareDetector;
    HardwareEncoderCheck _hardwareCheck;
    std::optional<QString> _ffmpegPath;
    std::optional<HardwareCapabilities> _capabilities;
    // Task identifier -> the temporary output its running conversion writes.
    QHash<QString, QString> _partialOutputs;
    // Conversions asked to stop: a conversion between two runs starts no further one.
    QSet<QString> _stopRequested;
    double _targetSizeAim = TargetSizePlan::kAim;
};
