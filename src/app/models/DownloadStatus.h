/*
 * Declares the states a download progress event reports and their debug names in the form
 * "DownloadStatus.member".
 */
#pragma once

#include <QString>

// The state one download progress event carries.
enum class DownloadStatus { downloading, merging, processing, completed, failed };

// "DownloadStatus.{member}"
inline QString toString(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::downloading: return QStringLiteral("DownloadStatus.downloading");
    case DownloadStatus::merging: return QStringLiteral("DownloadStatus.merging");
    case DownloadStatus::processing: return QStringLiteral("DownloadStatus.processing");
    case DownloadStatus::completed: return QStringLiteral("DownloadStatus.completed");
    case DownloadStatus::failed: return QStringLiteral("DownloadStatus.failed");
    }
    // Reached only for a value outside the five members, such as a cast integer, which yields an
    // empty string.
    return {};
}
