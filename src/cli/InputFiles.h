#pragma once

#include "models/MediaInfo.h"

#include <QCoroTask>
#include <QStringList>
#include <vector>

class MediaProbeCache;

// Input files named on the command line are checked before any work starts, so a typo never
// leaves half a batch done.
namespace InputFiles {

// Throws UsageError naming the first path that is not an existing file (or one whose name is not
// UTF-8, which is said as such); an empty list is refused with "{what}을(를) 하나 이상 지정하세요".
void requireExisting(const QStringList &paths, const QString &what);

// Starts every file's probe now, through the cache (one ffprobe per core, the rest waiting in
// order), so work on the first files overlaps the probes of the later ones. Anyone who asks the
// cache for one of these files meanwhile shares its run. The tasks may be awaited in any order,
// or dropped: a probe nobody waits for still finishes and is kept by the cache.
std::vector<QCoro::Task<MediaInfo>> probeAhead(MediaProbeCache &cache, const QStringList &paths);

} // namespace InputFiles
