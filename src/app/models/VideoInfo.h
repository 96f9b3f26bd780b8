#pragma once

#include "models/DownloadFormat.h"
#include "models/JsonFields.h"
#include "models/SubtitleInfo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

// What the information query tells about one address: the video (or playlist), its formats and
// its subtitles.
struct VideoInfo {
    QString id;
    QString title;
    std::optional<QString> description;
    // Whole seconds.
    std::optional<std::chrono::microseconds> duration;
    std::optional<QString> uploader;
    std::optional<QString> uploaderUrl;
    std::optional<QDate> uploadDate;
    std::optional<qint64> viewCount;
    std::optional<qint64> likeCount;
    std::optional<QString> thumbnail;
    QList<DownloadFormat> formats;
    // Manual subtitles first, then automatic captions.
    QList<SubtitleInfo> subtitles;
    bool isPlaylist = false;
    std::optional<qint64> playlistCount;
    std::optional<QString> playlistTitle;
    std::optional<QString> webpageUrl;
    // The site module that handled the address.
    std::optional<QString> extractor;

    // The object the tool prints for "-j". JsonFormatException when a key holds a value of the
    // wrong type: the whole record fails rather than carry a wrong field.
    static VideoInfo fromYtDlpJson(const JsonFields::Json &json);

    // "0:59", "12:05", "1:02:05".
    std::optional<QString> durationString() const;
    // "999", "15.3K", "1.0M".
    std::optional<QString> viewCountString() const;
    QList<DownloadFormat> videoFormats() const;
    // Formats with audio and no video.
    QList<DownloadFormat> audioFormats() const;
    // The tallest video format; the first listed among equals.
    std::optional<DownloadFormat> bestVideoFormat() const;
    // The audio-only format of the highest bit rate; the first listed among equals.
    std::optional<DownloadFormat> bestAudioFormat() const;

    JsonFields::Json toJson() const;
    QString toString() const;

    bool operator==(const VideoInfo &) const = default;
};
