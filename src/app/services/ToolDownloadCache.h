#pragma once

#include <QHash>
#include <QString>
#include <optional>

// What one installation run has fetched and verified, for the next tool of the same run: on
// Linux ffmpeg and ffprobe come from the same archive, which is then downloaded once. Keeps the
// digests read from checksum lists (by list address and asset) and the verified archives (by
// address and digest). The archives it keeps are deleted with it.
class ToolDownloadCache {
public:
    ToolDownloadCache() = default;
    ~ToolDownloadCache();
    ToolDownloadCache(const ToolDownloadCache &) = delete;
    ToolDownloadCache &operator=(const ToolDownloadCache &) = delete;

    std::optional<QString> digest(const QString &listAddress, const QString &asset) const;
    void keepDigest(const QString &listAddress, const QString &asset, const QString &digest);

    // The kept archive downloaded from `address` that had `digest`, when it is still there.
    std::optional<QString> archive(const QString &address, const QString &digest) const;
    // From now on this cache owns the file at `path` and deletes it in the end.
    void keepArchive(const QString &address, const QString &digest, const QString &path);

private:
    static QString key(const QString &first, const QString &second) { return first + QLatin1Char('\n') + second; }

    QHash<QString, QString> _digests;
    QHash<QString, QString> _archives;
};
