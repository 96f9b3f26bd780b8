#pragma once

#include "models/MediaInfo.h"

#include <QString>
#include <optional>

// One file of the file list. Items are values: every change makes a new item that replaces the
// old one in place (`copyWith`).
struct FileItem {
    QString id;
    QString path; // exactly as it was added
    std::optional<MediaInfo> mediaInfo;
    bool isSelected = true;
    bool isLoading = true;
    std::optional<QString> error; // text form of the last probe failure

    // What a copy changes. `error` is not carried over from the old item: a change that does not
    // set one clears it (selecting or re-probing a failed item forgets its failure).
    struct Changes {
        std::optional<MediaInfo> mediaInfo = std::nullopt;
        std::optional<bool> isSelected = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
        std::optional<QString> error = std::nullopt;
    };
    FileItem copyWith(Changes changes) const;

    // The last piece of the path after "/" and then "\".
    QString fileName() const;
    bool isVideo() const { return mediaInfo && mediaInfo->video.has_value(); }
    bool isAudioOnly() const { return mediaInfo && !mediaInfo->video && mediaInfo->hasAudio(); }

    bool operator==(const FileItem &) const = default;
};
