/*
 * Holds the path found for each of ffmpeg, ffprobe and yt-dlp, or nothing when that tool was not
 * found.
 */
#pragma once

#include <QString>
#include <optional>

// A snapshot of the three tool look-ups.
struct BinaryAvailability {
    std::optional<QString> ffmpeg;
    std::optional<QString> ffprobe;
    std::optional<QString> ytDlp;

    bool hasFFmpeg() const { return ffmpeg.has_value(); }
    bool hasFFprobe() const { return ffprobe.has_value(); }
    bool hasYtDlp() const { return ytDlp.has_value(); }

    QString toString() const
    {
        // An absent tool prints as "not found" instead of an empty path.
        const auto show = [](const std::optional<QString> &p) { return p.value_or(QStringLiteral("not found")); };
        return QStringLiteral("BinaryAvailability(ffmpeg: %1, ffprobe: %2, yt-dlp: %3)")
            .arg(show(ffmpeg), show(ffprobe), show(ytDlp));
    }
};
