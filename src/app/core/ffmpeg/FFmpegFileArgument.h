#pragma once

#include <QString>

// How a file path is written on an ffmpeg or ffprobe command line. A relative path is made
// absolute, so that no name can be read as an option ("-report.mp4") or a protocol
// ("concat:a|b", "http:x"); an absolute path is passed as it is. The file is the same one the
// caller named, resolved against the application's working directory.
namespace FFmpegFileArgument {

QString fromPath(const QString &path);

} // namespace FFmpegFileArgument
