/*
 * Remembers, for one installation run, the digests read from checksum lists and the archive files
 * already verified, each keyed by two strings joined with a newline. Archives handed to it are
 * deleted from disk when it is destroyed.
 */
#include "services/ToolDownloadCache.h"

#include <QFile>

ToolDownloadCache::~ToolDownloadCache()
{
    for (const QString &path : std::as_const(_archives))
        QFile::remove(path);
}

std::optional<QString> ToolDownloadCache::digest(const QString &listAddress, const QString &asset) const
{
    const auto it = _digests.constFind(key(listAddress, asset));
    if (it == _digests.constEnd())
        return std::nullopt;
    return *it;
}

void ToolDownloadCache::keepDigest(const QString &listAddress, const QString &asset, const QString &digest)
{
    _digests.insert(key(listAddress, asset), digest);
}

std::optional<QString> ToolDownloadCache::archive(const QString &address, const QString &digest) const
{
    const auto it = _archives.constFind(key(address, digest));
    // A file that has vanished from disk since it was kept counts as absent, so the caller
    // downloads it again.
    if (it == _archives.constEnd() || !QFile::exists(*it))
        return std::nullopt;
    return *it;
}

void ToolDownloadCache::keepArchive(const QString &address, const QString &digest, const QString &path)
{
    // Keeping a new path under the same address and digest deletes the old file, since only the
    // newest path stays in the map and would otherwise be left on disk.
    const QString previous = _archives.value(key(address, digest));
    if (!previous.isEmpty() && previous != path)
        QFile::remove(previous);
    _archives.insert(key(address, digest), path);
}
