/*
 * Builds a DownloadFormat from one entry of yt-dlp's formats list using the JsonFields readers. It
 * derives display text for the quality and the size, and writes every field back to JSON, with
 * absent values as null.
 */
#include "models/DownloadFormat.h"

#include "models/SizeText.h"

#include <cmath>

DownloadFormat DownloadFormat::fromYtDlpJson(const JsonFields::Json &json)
{
    using namespace JsonFields;
    DownloadFormat format;
    // A format_id the reader yields nothing for becomes an empty identifier.
    format.formatId = anyAsText(json, "format_id").value_or(QString());
    format.formatNote = text(json, "format_note");
    format.ext = text(json, "ext");
    format.resolution = text(json, "resolution");
    format.width = integer(json, "width");
    format.height = integer(json, "height");
    format.fps = number(json, "fps");
    format.vcodec = text(json, "vcodec");
    // vbr and abr are read through truncatedNumber, and both are stored as whole numbers.
    format.vbr = truncatedNumber(json, "vbr");
    format.acodec = text(json, "acodec");
    format.abr = truncatedNumber(json, "abr");
    format.audioChannels = integer(json, "audio_channels");
    format.asr = integer(json, "asr");
    format.filesize = integer(json, "filesize");
    format.filesizeApprox = integer(json, "filesize_approx");
    format.protocol = text(json, "protocol");
    return format;
}

QString DownloadFormat::qualityString() const
{
    // A video format without a height falls through to the audio or note branches.
    if (hasVideo() && height) {
        QString quality = QString::number(*height) + QLatin1Char('p');
        // Only above 30: 59.94 rounds to 60, giving "1080p60fps", while exactly 30 gives plain
        // "1080p".
        if (fps && *fps > 30)
            quality += QString::number(std::llround(*fps)) + QStringLiteral("fps");
        return quality;
    }
    // Also reached by a format that has audio but whose video part has no height.
    if (hasAudio() && abr)
        return QString::number(*abr) + QStringLiteral("kbps");
    // The note when present, otherwise the identifier, which may be empty.
    return formatNote.value_or(formatId);
}

std::optional<QString> DownloadFormat::filesizeString() const
{
    // The exact size wins whenever it is present, even when the approximate size is also set.
    const std::optional<qint64> size = filesize ? filesize : filesizeApprox;
    if (!size)
        return std::nullopt;
    return SizeText::bytes(*size);
}

JsonFields::Json DownloadFormat::toJson() const
{
    JsonFields::Json json = JsonFields::Json::object();
    // Written as a string in every case, never null.
    json["format_id"] = formatId.toStdString();
    json["format_note"] = JsonFields::orNull(formatNote);
    json["ext"] = JsonFields::orNull(ext);
    json["resolution"] = JsonFields::orNull(resolution);
    json["width"] = JsonFields::orNull(width);
    json["height"] = JsonFields::orNull(height);
    json["fps"] = JsonFields::orNull(fps);
    json["vcodec"] = JsonFields::orNull(vcodec);
    json["vbr"] = JsonFields::orNull(vbr);
    json["acodec"] = JsonFields::orNull(acodec);
    json["abr"] = JsonFields::orNull(abr);
    json["audio_channels"] = JsonFields::orNull(audioChannels);
    json["asr"] = JsonFields::orNull(asr);
    json["filesize"] = JsonFields::orNull(filesize);
    json["filesize_approx"] = JsonFields::orNull(filesizeApprox);
    json["protocol"] = JsonFields::orNull(protocol);
    return json;
}

QString DownloadFormat::toString() const
{
    // Example: "DownloadFormat(137: 1080p)".
    return QStringLiteral("DownloadFormat(") + formatId + QStringLiteral(": ") + qualityString() + QLatin1Char(')');
}
