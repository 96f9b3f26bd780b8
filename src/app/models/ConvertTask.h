#pragma once

#include "models/ConvertPass.h"
#include "models/ConvertSettings.h"
#include "models/DateTime.h"
#include "models/MediaInfo.h"
#include "models/TaskStatus.h"

#include <QMetaType>
#include <QString>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

// One conversion. Created by the convert service and shared (std::shared_ptr) with the queue and
// the screens; the ffmpeg runner and the services change it in place through the operations
// below, on the event loop only, and every holder sees the change.
class ConvertTask {
public:
    // A new task: random version-4 UUID, status pending, progress 0, created now.
    ConvertTask(QString inputPath, MediaInfo mediaInfo, QString outputPath, ConvertSettings settings);
    static std::shared_ptr<ConvertTask> create(QString inputPath, MediaInfo mediaInfo, QString outputPath,
                                               ConvertSettings settings);

    const QString &id() const { return _id; }
    const QString &inputPath() const { return _inputPath; }
    const QString &outputPath() const { return _outputPath; }
    const ConvertSettings &settings() const { return _settings; }
    const MediaInfo &mediaInfo() const { return _mediaInfo; }
    TaskStatus status() const { return _status; }
    double progress() const { return _progress; }
    const std::optional<std::chrono::microseconds> &eta() const { return _eta; }
    const std::optional<QString> &errorMessage() const { return _errorMessage; }
    const DateTime &createdAt() const { return _createdAt; }
    const std::optional<DateTime> &startedAt() const { return _startedAt; }
    const std::optional<DateTime> &completedAt() const { return _completedAt; }
    // Whether the run may replace a file already at the output path (off by default).
    bool overwrite() const { return _overwrite; }
    void setOverwrite(bool overwrite) { _overwrite = overwrite; }

    // Running: started now, progress 0, no error.
    void start();
    // The fraction is clamped to [0, 1].
    void updateProgress(std::optional<std::chrono::microseconds> eta, double fraction);
    void complete();
    void fail(QString message);
    void cancel();
    // running -> paused and back; any other status stays. Whoever runs the task stops and
    // continues its process (see JobQueue).
    void pause();
    void resume();
    // A cancel was asked for and the process is being stopped; cleared when the task finishes.
    // Not part of the record's JSON: it lasts only until the process has gone.
    void markCancelling() { _cancelling = true; }
    bool isCancelling() const { return _cancelling; }
    // The run of a conversion of several ffmpeg runs now under way (two passes, a refit to the
    // target size); none for a conversion of one run. Cleared when the task finishes or waits
    // again. Not part of the record's JSON: it describes a run in progress.
    const std::optional<ConvertPass> &pass() const { return _pass; }
    void setPass(ConvertPass pass) { _pass = pass; }
    // Something the user should know about how the task was done (the hardware encoder failed
    // and it was converted in software); cleared when the task starts again. Not in the JSON.
    const std::optional<QString> &notice() const { return _notice; }
    void setNotice(QString notice) { _notice = std::move(notice); }
    // Back into a waiting queue: status queued, progress 0, no error; the times and the time
    // remaining stay as they were.
    void markQueued();

    // progress × 100, rounded.
    int progressPercent() const;
    // The input path after its last "/", then after its last "\".
    QString inputFileName() const;
    // "ConvertTask(id: {id}, status: 진행 중, progress: 42%)"
    QString toString() const;
    // Every field; "overwrite" (a boolean) comes last.
    nlohmann::ordered_json toJson() const;
    // The task toJson wrote, to restore a queue across restarts: the same id, paths, settings,
    // media information, status, progress, time remaining, error message, the three times and
    // the overwrite switch. Required: "id" (a non-empty text), "input_path", "output_path",
    // "settings", "media_info", "status" (a TaskStatus member name), "progress" (a real in
    // [0, 1]; outside it is refused, not clamped) and "created_at". Nullable: "eta_ms",
    // "error_message", "started_at", "completed_at". "overwrite" missing or null is false (forms
    // written before it was added lack it). The times come back to the microsecond and keep
    // their kind (local or UTC); the time remaining comes back in whole milliseconds, as written.
    // Throws JsonFormatException (see JsonRead.h), naming the nested key it failed in.
    static std::shared_ptr<ConvertTask> fromJson(const nlohmann::ordered_json &json);

private:
    // For fromJson, which fills every field.
    ConvertTask() = default;
    void finish(TaskStatus status);

    QString _id;
    QString _inputPath;
    QString _outputPath;
    ConvertSettings _settings;
    MediaInfo _mediaInfo;
    TaskStatus _status = TaskStatus::pending;
    double _progress = 0.0;
    std::optional<std::chrono::microseconds> _eta;
    std::optional<QString> _errorMessage;
    // Local times; written without zone, with six decimals when the microseconds are not zero.
    DateTime _createdAt;
    std::optional<DateTime> _startedAt;
    std::optional<DateTime> _completedAt;
    bool _overwrite = false;
    bool _cancelling = false;
    std::optional<ConvertPass> _pass;
    std::optional<QString> _notice;
};

Q_DECLARE_METATYPE(std::shared_ptr<ConvertTask>)
