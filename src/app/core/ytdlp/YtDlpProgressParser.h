#pragma once

#include "models/DownloadProgress.h"

#include <QString>
#include <optional>

// Turns yt-dlp's output lines (run with "--newline --progress") into progress events. It keeps
// the last progress event, so later events carry what earlier lines told: the file being written,
// the position in a playlist. One parser per download; never fails, never resets.
class YtDlpProgressParser {
public:
    // An event for an interesting line, nothing for the others. The task identifier only names
    // the download; it does not change the result.
    std::optional<DownloadProgress> parseLine(const QString &line, const QString &taskId = {});

    const std::optional<DownloadProgress> &current() const { return _current; }

    // Bytes in a binary unit ("B", "KiB" … "TiB"; anything else counts as bytes), rounded half away
    // from zero; nothing when the result does not fit.
    static std::optional<qint64> parseSize(QStringView unit, double value);

private:
    std::optional<DownloadProgress> progressLine(const QString &line) const;

    std::optional<DownloadProgress> _current;
};
