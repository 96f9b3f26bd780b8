#pragma once

#include "core/VireltaException.h"

// A failure of the yt-dlp runner. Text form "YtDlpException: {message}".
class YtDlpException : public VireltaException {
public:
    explicit YtDlpException(QString message) : VireltaException(QStringLiteral("YtDlpException"), std::move(message)) {}
};
