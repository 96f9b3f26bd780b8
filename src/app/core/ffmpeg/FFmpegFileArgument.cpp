/*
 * Returns empty and absolute paths unchanged, and resolves a relative one against the current
 * directory.
 */
#include "core/ffmpeg/FFmpegFileArgument.h"

#include <QDir>
#include <QFileInfo>

namespace FFmpegFileArgument {

QString fromPath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QFileInfo(path).absoluteFilePath();
}

} // namespace FFmpegFileArgument
