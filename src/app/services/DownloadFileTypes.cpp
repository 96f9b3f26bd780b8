/*
 * Decides whether a downloaded file name may be delivered by its extension alone and words the
 * refusal for one that may not. extensionOf drops any folder part and takes the text after the
 * last dot. isAllowed lowercases that text and looks it up in one fixed set of media, subtitle and
 * image extensions. refusal reuses both, so the two always agree.
 */
#include "services/DownloadFileTypes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>

namespace {

const QSet<QString> &allowedExtensions()
{
    // Built once, on the first call. Every entry must be lowercase, because lookups lowercase the
    // extension first.
    static const QSet<QString> extensions = {
        // video
        QStringLiteral("mp4"),
        QStringLiteral("m4v"),
        QStringLiteral("mkv"),
        QStringLiteral("webm"),
        QStringLiteral("mov"),
        QStringLiteral("avi"),
        QStringLiteral("flv"),
        QStringLiteral("wmv"),
        QStringLiteral("mpg"),
        QStringLiteral("mpeg"),
        QStringLiteral("ts"),
        QStringLiteral("m2ts"),
        QStringLiteral("mts"),
        QStringLiteral("3gp"),
        QStringLiteral("3g2"),
        QStringLiteral("ogv"),
        // audio
        QStringLiteral("mp3"),
        QStringLiteral("m4a"),
        QStringLiteral("aac"),
        QStringLiteral("flac"),
        QStringLiteral("wav"),
        QStringLiteral("ogg"),
        QStringLiteral("oga"),
        QStringLiteral("opus"),
        QStringLiteral("wma"),
        QStringLiteral("alac"),
        QStringLiteral("aiff"),
        QStringLiteral("aif"),
        QStringLiteral("mka"),
        QStringLiteral("ac3"),
        QStringLiteral("eac3"),
        QStringLiteral("amr"),
        // subtitles, as yt-dlp writes them
        QStringLiteral("srt"),
        QStringLiteral("vtt"),
        QStringLiteral("ass"),
        QStringLiteral("ssa"),
        QStringLiteral("ttml"),
        QStringLiteral("dfxp"),
        QStringLiteral("sbv"),
        QStringLiteral("lrc"),
        QStringLiteral("srv1"),
        QStringLiteral("srv2"),
        QStringLiteral("srv3"),
        QStringLiteral("json3"),
        // thumbnails
        QStringLiteral("jpg"),
        QStringLiteral("jpeg"),
        QStringLiteral("png"),
        QStringLiteral("webp"),
        QStringLiteral("gif"),
        QStringLiteral("avif"),
        QStringLiteral("bmp"),
    };
    return extensions;
}

// The text after the last dot of the name, or nothing (".hidden" has no extension).
QString extensionOf(const QString &fileName)
{
    // Only the last path part counts, so a dot in a folder name ("a.b/clip") is never read as an
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // -1 means there is no dot and 0 means a leading dot, so both give nothing. "clip.MP4" has its
    // dot at 4 and gives "MP4". "clip." also gives an empty string.
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

} // namespace

namespace DownloadFileTypes {

bool isAllowed(const QString &fileName)
{
    const QString extension = extensionOf(fileName);
    // An empty extension is refused before any lookup. "MP4" becomes "mp4" and matches.
    return !extension.isEmpty() && allowedExtensions().contains(extension.toLower());
}

std::optional<QString> refusal(const QString &fileName)
{
    if (isAllowed(fileName))
        return std::nullopt;
    const QString extension = extensionOf(fileName);
    // "run.desktop" is shown as ".desktop". "README", or "clip." with its empty extension, is
    // shown by its whole file name.
    const QString shown = extension.isEmpty() ? QFileInfo(fileName).fileName() : QLatin1Char('.') + extension;
    return QCoreApplication::translate("DownloadFileTypes", "허용되지 않는 파일 형식입니다: %1").arg(shown);
}

} // namespace DownloadFileTypes
