#pragma once

#include "models/DownloadStatus.h"

#include <QString>
#include <chrono>
#include <optional>

// One progress event of a download.
struct DownloadProgress {
    // Fraction done, 0.0 to 1.0.
    double progress = 0.0;
    // Derived from the fraction and the total; 0 when the total is unknown.
    qint64 downloadedBytes = 0;
    std::optional<qint64> totalBytes;
    // Bytes per second, a whole number.
    std::optional<double> speed;
    // Whole seconds.
    std::optional<std::chrono::seconds> eta;
    // The file being written, as the tool printed it.
    std::optional<QString> filename;
    DownloadStatus status = DownloadStatus::downloading;
    std::optional<QString> error;
    // 1-based.
    std::optional<qint64> playlistIndex;
    std::optional<qint64> playlistCount;

    struct Changes {
        std::optional<double> progress = std::nullopt;
        std::optional<DownloadStatus> status = std::nullopt;
        std::optional<QString> filename = std::nullopt;
        std::optional<qint64> playlistIndex = std::nullopt;
        std::optional<qint64> playlistCount = std::nullopt;
    };
    DownloadProgress copyWith(const Changes &changes) const;

    // "2.0 MB/s"; nothing when the speed is unknown.
    std::optional<QString> speedString() const;

    bool operator==(const DownloadProgress &) const = default;
};
