#pragma once

#include "core/ffmpeg/FFprobeException.h"
#include "core/process/ProcessManager.h"
#include "models/MediaInfo.h"

#include <QCoroTask>
#include <chrono>
#include <memory>
#include <optional>

class ToolLocator;

// Describes media files by running ffprobe with JSON output. Any number of probes may run at
// once; each is its own ffprobe run to completion (not registered for cancellation).
class FFprobeWrapper {
public:
    static constexpr std::chrono::seconds kProbeTimeout{120};

    // `tools`: where ffprobe is looked up (ToolLocator::standard() when null).
    explicit FFprobeWrapper(std::unique_ptr<ProcessManager> processManager = std::make_unique<ProcessManager>(),
                            ToolLocator *tools = nullptr);

    // Finds ffprobe and keeps its path; FFprobeException "FFprobe not found" without one.
    QCoro::Task<> initialize();

    // FFprobeException "File not found" (detail: the path), "FFprobe not found", "Failed to probe
    // file" (detail: ffprobe's error output or "Exit code: {code}") or "Failed to parse FFprobe
    // output" (detail: what was wrong). The MediaInfo keeps `filePath` exactly as given.
    QCoro::Task<MediaInfo> probe(QString filePath);

    // The time of the last key frame of the first video stream at or before `time`, read from the
    // packets of the minute before it; none for a file without video, without a key frame there,
    // or when ffprobe fails. Where a cut that copies the streams really starts.
    QCoro::Task<std::optional<std::chrono::microseconds>> keyFrameAtOrBefore(QString filePath,
                                                                             std::chrono::microseconds time);
    // The bytes of every audio packet of the file (what copying its audio costs); none for a
    // file ffprobe cannot read.
    QCoro::Task<std::optional<qint64>> audioBytes(QString filePath);
    // The last key frame at or before `time` in ffprobe's "pts_time,flags" packet lines.
    static std::optional<std::chrono::microseconds> lastKeyFrame(const QString &packetLines, std::chrono::microseconds time);

    const std::optional<QString> &ffprobePath() const { return _ffprobePath; }
    ProcessManager &processManager() const { return *_processManager; }

    // The argument list for one file.
    static QStringList probeArguments(const QString &filePath);

private:
    // ffprobe's packet lines (csv, no header) for `arguments`; none when the file is missing,
    // ffprobe is not found or fails. `where` names the caller on the debug console.
    QCoro::Task<std::optional<QString>> packetLines(QString filePath, QStringList arguments, const char *where);

    std::unique_ptr<ProcessManager> _processManager;
    ToolLocator *_tools;
    std::optional<QString> _ffprobePath;
};
