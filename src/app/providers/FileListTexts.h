#pragma once

#include "models/MediaInfo.h"

#include <QString>
#include <QStringList>
#include <chrono>

// The file list's own forms of sizes, lengths and a probed file's one-line summary.
namespace FileListTexts {

// "1023 B", "1.5 KB", "10.0 MB", "1.00 GB" (1,024-based).
QString size(qint64 bytes);

// "1:05" below an hour (minutes unpadded), "1:02:05" from one hour on.
QString duration(std::chrono::microseconds length);

// The parts of the media line, in order and only those that exist: "{w}×{h}", the video codec in
// upper case, the length, the size, "{fps} fps" with one decimal.
QStringList mediaLineParts(const MediaInfo &info);

// The parts joined for one line of text.
QString mediaLine(const MediaInfo &info);

} // namespace FileListTexts
