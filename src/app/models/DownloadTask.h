#pragma once

#include "models/DownloadOptions.h"
#include "models/DownloadProgress.h"
#include "models/DownloadTaskStatus.h"
#include "models/VideoInfo.h"

#include <QString>
#include <optional>

// One download, shared (std::shared_ptr) by the download service and every listener, and changed
// in place on the event loop only.
class DownloadTask {
public:
    // A pending task under a new random identifier.
    DownloadTask(QString url, QString outputPath, DownloadOptions options, std::optional<VideoInfo> videoInfo);

    const QString &id() const { return _id; }
    const QString &url() const { return _url; }
    // The tool's output template: the output folder joined with "%(title)s.%(ext)s".
    const QString &outputPath() const { return _outputPath; }
    const std::optional<VideoInfo> &videoInfo() const { return _videoInfo; }
    const DownloadOptions &options() const { return _options; }
    DownloadTaskStatus status() const { return _status; }
    // The last progress event received.
    const std::optional<DownloadProgress> &progress() const { return _progress; }
    const std::optional<QString> &error() const { return _error; }
    // The file the download produced, once the tool has named it.
    const std::optional<QString> &filePath() const { return _filePath; }

    bool isActive() const { return ::isActive(_status); }
    // 0 to 100, rounded.
    int progressPercent() const;
    // The video's title, else the file-name part of the output template.
    QString title() const;

    // Downloading, error cleared.
    void start();
    void fail(const QString &message);
    void cancel();
    void setStatus(DownloadTaskStatus status) { _status = status; }
    void setProgress(const DownloadProgress &progress) { _progress = progress; }
    void setFilePath(const QString &path) { _filePath = path; }

private:
    QString _id;
    QString _url;
    QString _outputPath;
    std::optional<VideoInfo> _videoInfo;
    DownloadOptions _options;
    DownloadTaskStatus _status = DownloadTaskStatus::pending;
    std::optional<DownloadProgress> _progress;
    std::optional<QString> _error;
    std::optional<QString> _filePath;
};
