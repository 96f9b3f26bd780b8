#pragma once

#include <QString>

// What `ffmpeg -version` says about itself: the first word after "ffmpeg version", or "unknown".
struct FFmpegVersion {
    QString version;

    // "FFmpeg {version}"
    QString toString() const { return QStringLiteral("FFmpeg ") + version; }
};
