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

    bool operator==(const MediaInfo &) const = default;
};
