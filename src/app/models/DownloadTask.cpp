/*
 * Implements DownloadTask's construction, derived display values and status changes.
 */
#include "models/DownloadTask.h"

#include <QFileInfo>
#include <QUuid>
#include <cmath>

// The identifier is a random UUID written without braces.
DownloadTask::DownloadTask(QString url, QString outputPath, DownloadOptions options, std::optional<VideoInfo> videoInfo)
    : _id(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      _url(std::move(url)),
      _outputPath(std::move(outputPath)),
      _videoInfo(std::move(videoInfo)),
      _options(std::move(options))
{
}

int DownloadTask::progressPercent() const
{
    // 0 before any progress event; for example, a fraction of 0.426 gives 43.
    return _progress ? static_cast<int>(std::lround(_progress->progress * 100)) : 0;
}

QString DownloadTask::title() const
{
    if (_videoInfo)
        return _videoInfo->title;
    // Without video info this is the last path part of the template, for example
    // "%(title)s.%(ext)s".
    return QFileInfo(_outputPath).fileName();
}

void DownloadTask::start()
{
    _status = DownloadTaskStatus::downloading;
    _error.reset();
}

void DownloadTask::fail(const QString &message)
{
    _status = DownloadTaskStatus::failed;
    _error = message;
}

void DownloadTask::cancel()
{
    // Any earlier error message is left as it was.
    _status = DownloadTaskStatus::cancelled;
}
