#pragma once

#include "models/JsonFields.h"

#include <QString>
#include <optional>

// One downloadable format of a video, as the information query lists it.
struct DownloadFormat {
    QString formatId;
    std::optional<QString> formatNote;
    std::optional<QString> ext;
    std::optional<QString> resolution;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<double> fps;
    // "none" means the format has no video.
    std::optional<QString> vcodec;
    std::optional<qint64> vbr;
    // "none" means the format has no audio.
    std::optional<QString> acodec;
    // Kilobits per second.
    std::optional<qint64> abr;
    std::optional<qint64> audioChannels;
    std::optional<qint64> asr;
    std::optional<qint64> filesize;
    std::optional<qint64> filesizeApprox;
    std::optional<QString> protocol;

    // One element of the tool's "formats" list; JsonFormatException on a value of the wrong type.
    static DownloadFormat fromYtDlpJson(const JsonFields::Json &json);

    bool hasVideo() const { return vcodec && *vcodec != QLatin1String("none"); }
    bool hasAudio() const { return acodec && *acodec != QLatin1String("none"); }
    // "1080p60fps", "720p", "128kbps", else the note or the identifier.
    QString qualityString() const;
    // The exact size, else the approximate one, in 1,024-based units.
    std::optional<QString> filesizeString() const;

    JsonFields::Json toJson() const;
    QString toString() const;

    bool operator==(const DownloadFormat &) const = default;
};
