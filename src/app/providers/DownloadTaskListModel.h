#pragma once

#include "models/DownloadTask.h"
#include "providers/TaskListModelOf.h"

class DownloadService;

// The download list: one row per task of the download service, oldest first. Besides the common
// roles (the title as the row's name, the address as its input, the finished file as its output)
// a row tells the speed text, the whole percentage, the address's host, what the download asked
// for and the name of the file it delivered: two downloads of one page differ by the last two.
class DownloadTaskListModel : public TaskListModelOf<DownloadTask> {
    Q_OBJECT
public:
    enum DownloadRole {
        SpeedTextRole = FirstCustomRole, // "2.0 MB/s", or none
        PercentRole,                     // 0..100
        HostRole,                        // "example.com" for https://www.example.com/v
        RequestRole,                     // what was asked: "고품질 (1080p)", "1080p", "MP3 오디오"
        DeliveredNameRole,               // "clip (2).mp4" once delivered, else none
    };

    explicit DownloadTaskListModel(DownloadService *service, QObject *parent = nullptr);

    // The address's host without a leading "www."; the whole address when it has no host.
    static QString hostOf(const QString &url);
    // What the download asked the tool for: the audio format of an audio download, the chosen
    // format as the selector named it (its quality), else the quality's label.
    static QString requestOf(const DownloadTask &task);

protected:
    QVariant dataOf(const DownloadTask &task, int role) const override;
    QHash<int, QByteArray> customRoleNames() const override;
};
