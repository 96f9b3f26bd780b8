#pragma once

#include "models/AudioStreamInfo.h"
#include "models/SubtitleStreamInfo.h"
#include "models/VideoStreamInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

// What a probe tells about a media file: container facts, the first video stream, every audio
// and subtitle stream, and the container's tags.
struct MediaInfo {
    QString filePath; // exactly as it was probed
    QString fileName;
    qint64 fileSize = 0; // bytes
    std::chrono::microseconds duration{0};
    qint64 bitrate = 0; // bits per second
    QString formatName;
    QString formatLongName;
    std::optional<VideoStreamInfo> video;
    QList<AudioStreamInfo> audioStreams;
    QList<SubtitleStreamInfo> subtitleStreams;
    QMap<QString, QString> metadata;
    std::optional<int> probeScore;

    // Maps ffprobe's decoded output (-show_format -show_streams -show_chapters) for `path`.
    // Throws FFprobeJson::FormatError (or a nlohmann::json error) when it is malformed.
    static MediaInfo fromFFprobeJson(const nlohmann::json &root, const QString &path);

    bool hasAudio() const { return !audioStreams.isEmpty(); }
    // "07:05", or "01:02:03" from one hour on.
    QString durationString() const;

    QString toString() const;
    nlohmann::ordered_json toJson() const;
    // Reads what toJson writes (not ffprobe's form). Every key is required except the nullable
    // "video" and "probe_score"; "audio_streams" and "subtitle_streams" are lists of the stream
    // records' forms, "metadata" an object of texts. Throws JsonFormatException (see JsonRead.h),
    // naming the nested key it failed in ("audio_streams[1]: ...").
    //
    // The form is lossy in one field: "duration_ms" holds whole milliseconds (truncated), so the
    // duration read back loses its microseconds and a record equals the original only when its
    // duration was a whole number of milliseconds; toJson → fromJson → toJson gives the same
    // document. Chapters are not part of the form (the record keeps none).
    static MediaInfo fromJson(const nlohmann::ordered_json &json);

    bool operator==(const MediaInfo &) const = default;
};
