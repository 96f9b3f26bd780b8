#include "core/ytdlp/YtDlpOutputFileTracker.h"

#include <QFileInfo>

namespace {

// The text after `marker` when the line begins with it.
std::optional<QString> after(const QString &line, QLatin1String marker)
{
    if (!line.startsWith(marker))
        return std::nullopt;
    return line.mid(marker.size()).trimmed();
}

// "/temp/a.mp3" to "/home/a.mp3" -> /home/a.mp3. A title may itself hold '" to "', but a file keeps
// its name when it is moved, so the split where both sides end in the same name is the one.
std::optional<QString> movedTo(const QString &text)
{
    const QLatin1String to("\" to \"");
    if (!text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
        return std::nullopt;
    for (qsizetype at = text.indexOf(to); at >= 0; at = text.indexOf(to, at + 1)) {
        const QString from = text.mid(1, at - 1);
        const QString destination = text.mid(at + to.size(), text.size() - at - to.size() - 1);
        if (QFileInfo(from).fileName() == QFileInfo(destination).fileName())
            return destination;
    }
    return std::nullopt;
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
        // [MoveFiles] Moving file "/temp/title.mp3" to "/home/title.mp3": out of the temporary folder
        if (const std::optional<QString> move = after(line, QLatin1String("[MoveFiles] Moving file")))
            path = movedTo(*move);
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
