#pragma once

#include "models/DownloadTask.h"
#include "providers/TaskListModelOf.h"

class DownloadService;

// The download list: one row per task of the download service, oldest first. Besides the common
// roles (the title as the row's name, the address as its input, the finished file as its output)
// a row tells the speed text, the whole percentage and the address's host.
class DownloadTaskListModel : public TaskListModelOf<DownloadTask> {
    Q_OBJECT
public:
    enum DownloadRole {
        SpeedTextRole = FirstCustomRole, // "2.0 MB/s", or none
        PercentRole,                     // 0..100
        HostRole,                        // "example.com" for https://www.example.com/v
    };

    explicit DownloadTaskListModel(DownloadService *service, QObject *parent = nullptr);

    // The address's host without a leading "www."; the whole address when it has no host.
    static QString hostOf(const QString &url);

protected:
    QVariant dataOf(const DownloadTask &task, int role) const override;
    QHash<int, QByteArray> customRoleNames() const override;
};
