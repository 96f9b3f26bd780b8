#pragma once

#include "core/ffmpeg/FFmpegVersion.h"
#include "core/ffmpeg/FFprobeWrapper.h"
#include "core/ffmpeg/HardwareAccelerationDetector.h"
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

// The one component that runs ffmpeg for conversions. It owns three process runners: one for
// ffmpeg itself, one for its inner probe, one for its hardware detector. Several conversions may
// run at once; they are told apart by task identifier.
class FFmpegWrapper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kVersionTimeout{10};

    explicit FFmpegWrapper(QObject *parent = nullptr);
    ~FFmpegWrapper() override;

    // Finds ffmpeg (FFmpegException "FFmpeg not found" without it), reads its version, detects
    // the hardware encoders and initialises the inner probe (FFprobeException without ffprobe).
    QCoro::Task<> initialize();
    // FFmpegException "FFmpeg not found", or "Failed to get FFmpeg version" with ffmpeg's errors.
    QCoro::Task<FFmpegVersion> getVersion();

    // Converts the task's input into its output, one event per progress report. Nothing runs
    // until the stream is first read. The task ends completed (only when the output file
    // exists), failed with one line from ffmpeg's diagnostics, or cancelled when killed through
    // `cancel`, and the stream then delivers one last event of that state. A failed or cancelled
    // run removes the output file it was writing, unless a file was there before it began.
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
    FFprobeWrapper &probe() { return _ffprobe; }
    ProcessManager &processManager() { return *_processManager; }

private:
    // The output of a run is noted when it did not exist before, so that only a file this run
    // created is ever removed.
    void _notePartialOutput(const ConvertTask &task);
    void _discardPartialOutput(const QString &taskId);
    void _keepOutput(const QString &taskId);

    std::unique_ptr<ProcessManager> _processManager;
    FFprobeWrapper _ffprobe;
    HardwareAccelerationDetector _hardwareDetector;
    std::optional<QString> _ffmpegPath;
    std::optional<HardwareCapabilities> _capabilities;
    // Task identifier -> output path created by its running conversion.
    QHash<QString, QString> _partialOutputs;
};
