/*
 * Keeps the state of one conversion task through its life. A new task gets a random id and its
 * creation time. start and updateProgress carry it through a run, and complete, fail or cancel end
 * it. Those three share finish, which stamps the end time and clears the ETA, the cancelling flag
 * and the pass. pause and resume only switch between running and paused, and markQueued resets a
 * task for another run. toJson and fromJson write and restore the whole record, checking id and
 * progress on the way in.
 */
#include "models/ConvertTask.h"

#include "models/JsonForm.h"
#include "models/JsonRead.h"

#include <QUuid>
#include <algorithm>
#include <cmath>

ConvertTask::ConvertTask(QString inputPath, MediaInfo mediaInfo, QString outputPath, ConvertSettings settings)
    : _id(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      _inputPath(std::move(inputPath)),
      _outputPath(std::move(outputPath)),
      _settings(std::move(settings)),
      _mediaInfo(std::move(mediaInfo)),
      _createdAt(DateTime::now())
{
}

std::shared_ptr<ConvertTask> ConvertTask::create(QString inputPath, MediaInfo mediaInfo, QString outputPath,
                                                 ConvertSettings settings)
{
    return std::make_shared<ConvertTask>(std::move(inputPath), std::move(mediaInfo), std::move(outputPath),
                                         std::move(settings));
}

void ConvertTask::start()
{
    // A fresh run: the error, pass and notice of any earlier run are cleared and the start time is
    // stamped now.
    _status = TaskStatus::running;
    _startedAt = DateTime::now();
    _progress = 0.0;
    _errorMessage.reset();
    _pass.reset();
    _notice.reset();
}

void ConvertTask::updateProgress(std::optional<std::chrono::microseconds> eta, double fraction)
{
    // NaN would survive clamping; it means no measurable progress.
    _progress = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    _eta = eta;
}

void ConvertTask::finish(TaskStatus status)
{
    _status = status;
    _completedAt = DateTime::now();
    _eta.reset();
    _cancelling = false;
    _pass.reset();
}

void ConvertTask::complete()
{
    finish(TaskStatus::completed);
    // Set after finish, so a completed task always shows full progress; fail and cancel keep the
    // last fraction.
    _progress = 1.0;
}

void ConvertTask::fail(QString message)
{
    finish(TaskStatus::failed);
    _errorMessage = std::move(message);
}

void ConvertTask::cancel()
{
    finish(TaskStatus::cancelled);
}

void ConvertTask::pause()
{
    // Any other state is left as it is.
    if (_status == TaskStatus::running)
        _status = TaskStatus::paused;
}

void ConvertTask::resume()
{
    if (_status == TaskStatus::paused)
        _status = TaskStatus::running;
}

void ConvertTask::markQueued()
{
    // Unlike start, this keeps the start and completion times, the ETA and the notice.
    _status = TaskStatus::queued;
    _progress = 0.0;
    _errorMessage.reset();
    _cancelling = false;
    _pass.reset();
}

int ConvertTask::progressPercent() const
{
    // Rounded to the nearest whole percent: 0.456 gives 46.
    return static_cast<int>(std::lround(_progress * 100.0));
}

QString ConvertTask::inputFileName() const
{
    // Cuts after the last "/" and then after the last "\", so both path styles work:
    // "C:\clips\a.mp4" gives "a.mp4". With no separator, lastIndexOf returns -1 and the whole text
    // is kept.
    const QString afterSlash = _inputPath.mid(_inputPath.lastIndexOf(QLatin1Char('/')) + 1);
    return afterSlash.mid(afterSlash.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString ConvertTask::toString() const
{
    return QStringLiteral("ConvertTask(id: %1, status: %2, progress: %3%)")
        .arg(_id, displayName(_status))
        .arg(progressPercent());
}

nlohmann::ordered_json ConvertTask::toJson() const
{
    using namespace JsonForm;
    // Times are written as ISO 8601 text, or as null when unset.
    const auto time = [](const std::optional<DateTime> &value) {
        return value ? Json(value->toIso8601().toStdString()) : Json(nullptr);
    };
    Json json;
    json["id"] = text(_id);
    json["input_path"] = text(_inputPath);
    json["output_path"] = text(_outputPath);
    json["settings"] = _settings.toJson();
    json["media_info"] = _mediaInfo.toJson();
    json["status"] = member(_status);
    json["progress"] = _progress;
    json["eta_ms"] = milliseconds(_eta);
    json["error_message"] = text(_errorMessage);
    json["created_at"] = time(_createdAt);
    json["started_at"] = time(_startedAt);
    json["completed_at"] = time(_completedAt);
    json["overwrite"] = _overwrite;
    return json;
}

std::shared_ptr<ConvertTask> ConvertTask::fromJson(const nlohmann::ordered_json &json)
{
    using namespace JsonRead;
    object(json, QStringLiteral("A conversion task"));
    // Not make_shared: the constructor for restoring is private.
    std::shared_ptr<ConvertTask> task(new ConvertTask());
    task->_id = text(json, "id");
    if (task->_id.isEmpty())
        throw JsonFormatException(QStringLiteral("\"id\" must not be empty"));
    task->_inputPath = text(json, "input_path");
    task->_outputPath = text(json, "output_path");
    const Json &settings = child(json, "settings");
    task->_settings = nested(QStringLiteral("settings"), [&] { return ConvertSettings::fromJson(settings); });
    const Json &mediaInfo = child(json, "media_info");
    task->_mediaInfo = nested(QStringLiteral("media_info"), [&] { return MediaInfo::fromJson(mediaInfo); });
    task->_status = member<TaskStatus>(json, "status");
    const double progress = number(json, "progress");
    // What updateProgress keeps is always in [0, 1]; anything else was not written by toJson.
    if (!(progress >= 0.0 && progress <= 1.0))
        throw JsonFormatException(
            QStringLiteral("\"progress\" must be a fraction between 0 and 1, not %1").arg(progress));
    task->_progress = progress;
    task->_eta = optionalMilliseconds(json, "eta_ms");
    task->_errorMessage = JsonFields::text(json, "error_message");
    // The creation time is required, while the start and completion times may be null.
    task->_createdAt = dateTime(json, "created_at");
    task->_startedAt = optionalDateTime(json, "started_at");
    task->_completedAt = optionalDateTime(json, "completed_at");
    // A missing or null "overwrite" reads as false.
    task->_overwrite = JsonFields::boolean(json, "overwrite").value_or(false);
    return task;
}
