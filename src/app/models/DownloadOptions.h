#pragma once

#include "models/DownloadQuality.h"

#include <QString>
#include <QStringList>
#include <optional>

// What one download asks of the tool: the format choice, subtitles, thumbnail, audio extraction.
struct DownloadOptions {
    // An exact format identifier; when present (even empty) it overrides every other format choice.
    std::optional<QString> formatId;
    DownloadQuality quality = DownloadQuality::best;
    bool audioOnly = false;
    bool downloadSubtitles = false;
    QStringList subtitleLanguages = QStringList() << QStringLiteral("ko") << QStringLiteral("en");
    bool embedSubtitles = false;
    bool embedThumbnail = true;
    // Convert the result to an MP3 file.
    bool extractAudio = false;

    struct Changes {
        std::optional<QString> formatId = std::nullopt;
        std::optional<DownloadQuality> quality = std::nullopt;
        std::optional<bool> downloadSubtitles = std::nullopt;
        std::optional<QStringList> subtitleLanguages = std::nullopt;
        std::optional<bool> embedSubtitles = std::nullopt;
        std::optional<bool> embedThumbnail = std::nullopt;
    };
    // A copy with the given fields replaced; audioOnly and extractAudio are always kept.
    DownloadOptions copyWith(const Changes &changes) const;
    // A copy without an exact format, so the quality decides again.
    DownloadOptions withoutFormatId() const;

    // Best audio stream, converted to MP3, thumbnail embedded.
    static DownloadOptions audioPreset();

    // The tool's option arguments, in a fixed order: format, subtitles, embedding, extraction.
    QStringList toYtDlpArgs() const;

    bool operator==(const DownloadOptions &) const = default;
};
