/*
 * Derives changed copies of DownloadOptions and turns them into yt-dlp option arguments. A copy
 * through Changes can only set formatId, never clear it, so withoutFormatId exists to let the
 * quality choose again. audioPreset sets audioOnly and extractAudio, which copyWith carries over
 * unchanged.
 */
#include "models/DownloadOptions.h"

DownloadOptions DownloadOptions::copyWith(const Changes &changes) const
{
    DownloadOptions copy = *this;
    // Replaces the optional as a whole; even an empty string counts as present and then overrides
    // the format choice.
    if (changes.formatId)
        copy.formatId = changes.formatId;
    if (changes.quality)
        copy.quality = *changes.quality;
    if (changes.downloadSubtitles)
        copy.downloadSubtitles = *changes.downloadSubtitles;
    if (changes.subtitleLanguages)
        copy.subtitleLanguages = *changes.subtitleLanguages;
    if (changes.embedSubtitles)
        copy.embedSubtitles = *changes.embedSubtitles;
    if (changes.embedThumbnail)
        copy.embedThumbnail = *changes.embedThumbnail;
    return copy;
}

DownloadOptions DownloadOptions::withoutFormatId() const
{
    DownloadOptions copy = *this;
    copy.formatId.reset();
    return copy;
}

DownloadOptions DownloadOptions::audioPreset()
{
    DownloadOptions options;
    options.quality = DownloadQuality::best;
    options.audioOnly = true;
    options.embedThumbnail = true;
    options.extractAudio = true;
    return options;
}

QStringList DownloadOptions::toYtDlpArgs() const
{
    QStringList args;
    // "-f" is always emitted, followed by exactly one selector.
    args << QStringLiteral("-f");
    // Precedence is the exact identifier, then audio-only, then the quality's selector.
    if (formatId)
        args << *formatId;
    else if (audioOnly)
        // "/best": a source that offers only combined formats (a direct video link) gives its
        // combined format, from which the audio is extracted.
        args << QStringLiteral("bestaudio/best");
    else
        args << formatSelector(quality);
    if (downloadSubtitles)
        args << QStringLiteral("--write-subs") << QStringLiteral("--write-auto-subs") << QStringLiteral("--sub-langs")
             << subtitleLanguages.join(QLatin1Char(','));
    if (embedSubtitles)
        args << QStringLiteral("--embed-subs");
    if (embedThumbnail)
        args << QStringLiteral("--embed-thumbnail");
    // For audioPreset the full list is "-f bestaudio/best --embed-thumbnail -x --audio-format
    // mp3".
    if (extractAudio)
        args << QStringLiteral("-x") << QStringLiteral("--audio-format") << QStringLiteral("mp3");
    return args;
}
