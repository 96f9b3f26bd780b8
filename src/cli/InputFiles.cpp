/*
 * Checks command-line input paths before any work and starts their probes early: requireExisting
 * throws UsageError at the first path that is missing or not a regular file, and probeAhead asks
 * the probe cache for every path at once and returns the tasks in path order.
 */
#include "InputFiles.h"

#include "UsageError.h"
#include "core/PathEncoding.h"
#include "core/ffmpeg/MediaProbeCache.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace InputFiles {

void requireExisting(const QStringList &paths, const QString &what)
{
    // An empty list is refused as well, so callers never proceed with no input.
    if (paths.isEmpty())
        throw UsageError(QCoreApplication::translate("InputFiles", "%1을(를) 하나 이상 지정하세요").arg(what));
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // The check stops at the first bad path; the rest are not examined.
        if (!info.exists()) {
            // It may well exist, under a name Qt cannot spell.
            if (PathEncoding::namesUnreadableFile(path))
                throw UsageError(PathEncoding::unreadableNameText(path));
            throw UsageError(QCoreApplication::translate("InputFiles", "파일을 찾을 수 없습니다: ") + path);
        }
        // Directories and other entries that exist but are not files are refused here.
        if (!info.isFile())
            throw UsageError(QCoreApplication::translate("InputFiles", "파일이 아닙니다: ") + path);
    }
}

std::vector<QCoro::Task<MediaInfo>> probeAhead(MediaProbeCache &cache, const QStringList &paths)
{
    std::vector<QCoro::Task<MediaInfo>> probes;
    // Exactly one task per path, so probes[i] belongs to paths[i].
    probes.reserve(paths.size());
    for (const QString &path : paths)
        probes.push_back(cache.probe(path));
    return probes;
}

} // namespace InputFiles
