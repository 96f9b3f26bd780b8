#pragma once

#include <QCoreApplication>
#include <QString>
#include <array>

// The quality a download asks for when no exact format is chosen. Member order is stored.
enum class DownloadQuality { best, high, medium, low, lowest };

namespace DownloadQualityInfo {

struct Entry {
    DownloadQuality quality;
    const char *name;
    const char *label; // shown, translated where it is shown
    const char *formatSelector;
};

inline constexpr std::array<Entry, 5> kEntries{{
    {DownloadQuality::best, "best", QT_TRANSLATE_NOOP("DownloadQuality", "최고 품질"), "bestvideo+bestaudio/best"},
    {DownloadQuality::high, "high", QT_TRANSLATE_NOOP("DownloadQuality", "고품질 (1080p)"), "bestvideo[height<=1080]+bestaudio/best[height<=1080]"},
    {DownloadQuality::medium, "medium", QT_TRANSLATE_NOOP("DownloadQuality", "중간 (720p)"), "bestvideo[height<=720]+bestaudio/best[height<=720]"},
    {DownloadQuality::low, "low", QT_TRANSLATE_NOOP("DownloadQuality", "저품질 (480p)"), "bestvideo[height<=480]+bestaudio/best[height<=480]"},
    {DownloadQuality::lowest, "lowest", QT_TRANSLATE_NOOP("DownloadQuality", "최저 (360p)"), "bestvideo[height<=360]+bestaudio/best[height<=360]"},
}};

inline const Entry &of(DownloadQuality quality)
{
    return kEntries[static_cast<std::size_t>(quality)];
}

} // namespace DownloadQualityInfo

// The label shown to the user.
inline QString label(DownloadQuality quality)
{
    return QCoreApplication::translate("DownloadQuality", DownloadQualityInfo::of(quality).label);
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
