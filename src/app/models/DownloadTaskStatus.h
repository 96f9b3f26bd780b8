#pragma once

#include <QString>

// Life of a download task. Member order is part of the stored form.
enum class DownloadTaskStatus { pending, fetching, downloading, processing, completed, failed, cancelled };

// "DownloadTaskStatus.{member}"
inline QString toString(DownloadTaskStatus status)
{
    switch (status) {
    case DownloadTaskStatus::pending: return QStringLiteral("DownloadTaskStatus.pending");
    case DownloadTaskStatus::fetching: return QStringLiteral("DownloadTaskStatus.fetching");
    case DownloadTaskStatus::downloading: return QStringLiteral("DownloadTaskStatus.downloading");
    case DownloadTaskStatus::processing: return QStringLiteral("DownloadTaskStatus.processing");
    case DownloadTaskStatus::completed: return QStringLiteral("DownloadTaskStatus.completed");
    case DownloadTaskStatus::failed: return QStringLiteral("DownloadTaskStatus.failed");
    case DownloadTaskStatus::cancelled: return QStringLiteral("DownloadTaskStatus.cancelled");
    }
    return {};
}

// Fetching, downloading or processing: the task still has work going on.
inline bool isActive(DownloadTaskStatus status)
{
    return status == DownloadTaskStatus::fetching || status == DownloadTaskStatus::downloading ||
           status == DownloadTaskStatus::processing;
}
