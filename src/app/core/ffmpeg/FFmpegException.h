#pragma once

#include "core/VireltaException.h"
#include "core/ffmpeg/FFmpegErrorCode.h"

// A failure of the media engine before ffmpeg runs: "FFmpegException: {message}", then the
// details on the next line.
class FFmpegException : public VireltaException {
public:
    explicit FFmpegException(QString message, std::optional<FFmpegErrorCode> code = std::nullopt,
                             std::optional<QString> details = std::nullopt)
        : VireltaException(QStringLiteral("FFmpegException"), std::move(message), std::move(details),
                           code ? std::optional<int>(enumIndex(*code)) : std::nullopt)
    {
    }

    std::optional<FFmpegErrorCode> errorCode() const
    {
        return code() ? enumFromIndex<FFmpegErrorCode>(*code()) : std::nullopt;
    }
    const std::optional<QString> &details() const { return detail(); }
};
