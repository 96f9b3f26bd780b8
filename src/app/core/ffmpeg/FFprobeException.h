#pragma once

#include "core/VireltaException.h"

// A failed probe: "FFprobeException: {message}", then the detail (the path, ffprobe's error
// output or the parser's error) on the next line.
class FFprobeException : public VireltaException {
public:
    explicit FFprobeException(QString message, std::optional<QString> detail = std::nullopt)
        : VireltaException(QStringLiteral("FFprobeException"), std::move(message), std::move(detail))
    {
    }
};
