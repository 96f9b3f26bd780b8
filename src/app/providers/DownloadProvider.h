#pragma once

#include "models/DownloadOptions.h"
#include "models/DownloadTask.h"
#include "models/VideoInfo.h"
#include "core/LiveText.h"

#include <QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

class DownloadService;

// The state holder of the Download screen: the address, the fetched information (or why it could
// not be fetched), the options of the next download and the output folder. The tasks themselves
// stay with the download service; each of its task events makes this holder emit changed().
class DownloadProvider : public QObject {
    Q_OBJECT
public:
    explicit DownloadProvider(DownloadService &downloadService, QObject *parent = nullptr);

    DownloadService &downloadService() const { return _downloadService; }

    const QString &url() const { return _url; }
    bool isLoading() const { return _isLoading; }
    const std::optional<VideoInfo> &videoInfo() const { return _videoInfo; }
    // Worded in the language in force when it is read.
    std::optional<QString> errorMessage() const;
    const std::optional<QString> &selectedFormatId() const { return _options.formatId; }
    const DownloadOptions &options() const { return _options; }
    const QString &outputDirectory() const { return _outputDirectory; }

    // "{HOME}/Downloads" (USERPROFILE when HOME is not set); empty without either.
    static QString defaultOutputDirectory();

    // Clears the error message.
    void setUrl(const QString &url);
    QCoro::Task<> fetchVideoInfo();
    // An exact format, or none to let the quality decide.
    void selectFormat(const std::optional<QString> &formatId);
    void setQuality(DownloadQuality quality);
    // Subtitles are always embedded once asked for, also after they are turned off again.
    void setDownloadSubtitles(bool download);
    void setEmbedThumbnail(bool embed);
    void setOutputDirectory(const QString &path);

    // The new task, or none when the address or the folder is missing or the start failed (the
    // error message then says why).
    QCoro::Task<std::shared_ptr<DownloadTask>> startDownload();
    QCoro::Task<std::shared_ptr<DownloadTask>> startAudioDownload();
    // True when the download was stopped; false when it had ended already (its outcome follows)
    // or is not listed.
    QCoro::Task<bool> cancelTask(QString taskId);
    QCoro::Task<> cancelAllTasks();
    void clearCompletedTasks();

    QList<std::shared_ptr<DownloadTask>> allTasks() const;
    QList<std::shared_ptr<DownloadTask>> activeTasks() const;
    QList<std::shared_ptr<DownloadTask>> completedTasks() const;
    bool isDownloading() const { return !activeTasks().isEmpty(); }

signals:
    void changed();

private:
    QCoro::Task<std::shared_ptr<DownloadTask>> _start(bool audioOnly);
    void _fail(LiveText message);

    DownloadService &_downloadService;
    QString _url;
    bool _isLoading = false;
    std::optional<VideoInfo> _videoInfo;
    std::optional<LiveText> _errorMessage;
    DownloadOptions _options;
    QString _outputDirectory;
};
