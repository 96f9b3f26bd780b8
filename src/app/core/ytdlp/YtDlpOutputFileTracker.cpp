#include "core/ytdlp/YtDlpOutputFileTracker.h"

namespace {

// The text after `marker` when the line begins with it.
std::optional<QString> after(const QString &line, QLatin1String marker)
{
    if (!line.startsWith(marker))
        return std::nullopt;
    return line.mid(marker.size()).trimmed();
}

} // namespace

void YtDlpOutputFileTracker::feed(const QString &line)
{
    std::optional<QString> path = after(line, QLatin1String("[download] Destination:"));
    if (!path)
        path = after(line, QLatin1String("[ExtractAudio] Destination:"));
    if (!path) {
        // [Merger] Merging formats into "/folder/title.mkv"
        path = after(line, QLatin1String("[Merger] Merging formats into"));
        if (path && path->size() >= 2 && path->startsWith(QLatin1Char('"')) && path->endsWith(QLatin1Char('"')))
            path = path->mid(1, path->size() - 2);
    }
    if (!path) {
        // [download] /folder/title.mp4 has already been downloaded
        const QLatin1String marker(" has already been downloaded");
        const qsizetype at = line.indexOf(marker);
        if (at >= 0)
            path = after(line.left(at), QLatin1String("[download]"));
    }
    if (path && !path->isEmpty())
        _path = path;
}
