#pragma once

#include <QString>
#include <array>

// The quality a download asks for when no exact format is chosen. Member order is stored.
enum class DownloadQuality { best, high, medium, low, lowest };

namespace DownloadQualityInfo {

struct Entry {
    DownloadQuality quality;
    const char *name;
    const char16_t *label;
    const char *formatSelector;
};

inline constexpr std::array<Entry, 5> kEntries{{
    {DownloadQuality::best, "best", u"최고 품질", "bestvideo+bestaudio/best"},
    {DownloadQuality::high, "high", u"고품질 (1080p)", "bestvideo[height<=1080]+bestaudio/best[height<=1080]"},
    {DownloadQuality::medium, "medium", u"중간 (720p)", "bestvideo[height<=720]+bestaudio/best[height<=720]"},
    {DownloadQuality::low, "low", u"저품질 (480p)", "bestvideo[height<=480]+bestaudio/best[height<=480]"},
    {DownloadQuality::lowest, "lowest", u"최저 (360p)", "bestvideo[height<=360]+bestaudio/best[height<=360]"},
}};

inline const Entry &of(DownloadQuality quality)
{
    return kEntries[static_cast<std::size_t>(quality)];
}

} // namespace DownloadQualityInfo

// The label shown to the user.
inline QString label(DownloadQuality quality)
{
    return QString::fromUtf16(DownloadQualityInfo::of(quality).label);
}

// The tool's format selector for this quality.
inline QString formatSelector(DownloadQuality quality)
{
    return QString::fromLatin1(DownloadQualityInfo::of(quality).formatSelector);
}

// "DownloadQuality.{member}"
inline QString toString(DownloadQuality quality)
{
    return QStringLiteral("DownloadQuality.") + QString::fromLatin1(DownloadQualityInfo::of(quality).name);
}
