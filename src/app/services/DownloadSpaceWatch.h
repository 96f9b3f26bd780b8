#pragma once

#include "models/DownloadProgress.h"

#include <QString>
#include <optional>

// Keeps one download from filling its disk. When the size is known it must fit the free space;
// when the server does not say (a live stream, an endless body) the download stops once the free
// space falls below a margin: 1 GiB, or 5 % of the disk when that is smaller. Every refusal is
// the DiskSpace sentence, and so is the tool's own "No space left on device".
class DownloadSpaceWatch {
public:
    // `folder`: where the download writes (its work folder). `margin`: the space to keep free;
    // by default marginFor() the disk holding `folder`.
    explicit DownloadSpaceWatch(QString folder, std::optional<qint64> margin = std::nullopt);

    // The shortage sentence when `bytes` more will not fit.
    std::optional<QString> refuse(qint64 bytes) const;
    // After a progress event: the shortage sentence when the rest of a known size no longer fits,
    // or the free space of an unknown size has fallen below the margin.
    std::optional<QString> check(const DownloadProgress &event) const;
    // The shortage sentence for an error that says the disk is full; nothing for any other.
    std::optional<QString> explain(const QString &error, const std::optional<DownloadProgress> &last) const;

    qint64 margin() const { return _margin; }
    // min(1 GiB, 5 % of `diskSize`).
    static qint64 marginFor(qint64 diskSize);

private:
    QString _folder;
    qint64 _margin;
};
