/*
 * Implements the changed-copy and speed-text helpers of DownloadProgress; other fields are set
 * directly by whoever builds the event.
 */
#include "models/DownloadProgress.h"

#include "models/SizeText.h"

#include <cmath>

DownloadProgress DownloadProgress::copyWith(const Changes &changes) const
{
    DownloadProgress copy = *this;
    if (changes.progress)
        copy.progress = *changes.progress;
    if (changes.status)
        copy.status = *changes.status;
    if (changes.filename)
        copy.filename = changes.filename;
    if (changes.playlistIndex)
        copy.playlistIndex = changes.playlistIndex;
    if (changes.playlistCount)
        copy.playlistCount = changes.playlistCount;
    return copy;
}

std::optional<QString> DownloadProgress::speedString() const
{
    if (!speed)
        return std::nullopt;
    // Speed is rounded to whole bytes before SizeText formats it, then "/s" is appended.
    return SizeText::bytes(std::llround(*speed)) + QStringLiteral("/s");
}
