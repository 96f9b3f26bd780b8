/*
 * Turns byte counts and lengths into the file list's short texts, and builds a probed file's
 * summary line from only the parts that are known. The size text comes from SizeText; mediaLine
 * joins whatever mediaLineParts picked.
 */
#include "providers/FileListTexts.h"

#include "models/SizeText.h"

namespace FileListTexts {

QString size(qint64 bytes)
{
    return SizeText::bytes(bytes);
}

QString duration(std::chrono::microseconds length)
{
    // Whole seconds, truncated, with a negative length held at 0. For example, 3 725 000 000 µs is
    // 3725 s, which is 1 h 2 min 5 s and shows as "1:02:05"; 65 s shows as "1:05".
    const qint64 total = std::max<qint64>(0, std::chrono::duration_cast<std::chrono::seconds>(length).count());
    const qint64 hours = total / 3600;
    const qint64 minutes = (total / 60) % 60;
    const qint64 seconds = total % 60;
    if (hours == 0)
        return QStringLiteral("%1:%2").arg(minutes).arg(seconds, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'));
}

QStringList mediaLineParts(const MediaInfo &info)
{
    QStringList parts;
    if (info.video) {
        parts << QStringLiteral("%1×%2").arg(info.video->width).arg(info.video->height);
        if (!info.video->codec.isEmpty())
            parts << info.video->codec.toUpper();
    }
    // A length or size of zero is what ffprobe gives when it does not know it.
    if (info.duration.count() > 0)
        parts << duration(info.duration);
    if (info.fileSize > 0)
        parts << size(info.fileSize);
    // One decimal, rounded: 29.97 shows as "30.0 fps".
    if (info.video && info.video->frameRate > 0)
        parts << QStringLiteral("%1 fps").arg(info.video->frameRate, 0, 'f', 1);
    return parts;
}

QString mediaLine(const MediaInfo &info)
{
    return mediaLineParts(info).join(QStringLiteral(" · "));
}

} // namespace FileListTexts
