/*
 * Decides when a download must stop for lack of disk space. check() compares what is left of a
 * known size with the free space through DiskSpace::refusal(); for an unknown size it compares the
 * free space with the margin fixed at construction. explain() turns the tool's own disk-full error
 * into the same shortage sentence.
 */
#include "services/DownloadSpaceWatch.h"

#include "core/DiskSpace.h"

#include <algorithm>

namespace {

constexpr qint64 kMaxMargin = qint64(1) << 30;

// What is still to come of a known size.
std::optional<qint64> remainingOf(const DownloadProgress &event)
{
    // A missing, zero or negative total counts as an unknown size, so check() falls back to the
    // margin.
    if (!event.totalBytes || *event.totalBytes <= 0)
        return std::nullopt;
    // Clamped at zero, so a count that has run past the announced total asks for no more space.
    return std::max<qint64>(0, *event.totalBytes - event.downloadedBytes);
}

} // namespace

DownloadSpaceWatch::DownloadSpaceWatch(QString folder, std::optional<qint64> margin)
    : _folder(std::move(folder)), _margin(margin ? *margin : marginFor(DiskSpace::capacity(_folder).value_or(-1)))
{
}

qint64 DownloadSpaceWatch::marginFor(qint64 diskSize)
{
    if (diskSize <= 0)
        return kMaxMargin;
    // For example, a 10 GiB disk gives 512 MiB, while a 40 GiB disk gives 2 GiB, which is cut to
    // the 1 GiB ceiling.
    return std::min(kMaxMargin, diskSize / 20);
}

std::optional<QString> DownloadSpaceWatch::refuse(qint64 bytes) const
{
    return DiskSpace::refusal(_folder, bytes);
}

std::optional<QString> DownloadSpaceWatch::check(const DownloadProgress &event) const
{
    if (const std::optional<qint64> remaining = remainingOf(event))
        return refuse(*remaining);
    const std::optional<qint64> free = DiskSpace::available(_folder);
    if (!free || *free >= _margin)
        return std::nullopt;
    return DiskSpace::shortage(*free, _margin);
}

std::optional<QString> DownloadSpaceWatch::explain(const QString &error,
                                                   const std::optional<DownloadProgress> &last) const
{
    if (!error.contains(QLatin1String("No space left on device")) && !error.contains(QLatin1String("[Errno 28]")))
        return std::nullopt;
    // With no last event, or one of unknown size, the need is the margin itself.
    const qint64 need = last ? remainingOf(*last).value_or(_margin) : _margin;
    // The need is kept at 1 byte or more: a last event at its full total (0 remaining) still asks
    // for 1.
    return DiskSpace::shortage(DiskSpace::available(_folder).value_or(0), std::max<qint64>(need, 1));
}
