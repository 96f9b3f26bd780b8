#pragma once

#include "models/MediaInfo.h"

#include <QList>
#include <QStringList>
#include <chrono>

// How a merge will join its files: by copying their streams when they match, else by encoding
// them again to the first file's format (see MergeCompatibility).
struct MergePlan {
    // What differs from the first file ("resolution", "sampleRate", …); empty: streams are copied.
    QStringList differences;
    // The probed files in merge order; empty when one of them could not be probed (the merge
    // then copies, as ffmpeg's concat demuxer decides).
    QList<MediaInfo> inputs;

    bool reencodes() const { return !differences.isEmpty(); }
    std::chrono::microseconds totalDuration() const
    {
        std::chrono::microseconds total{0};
        for (const MediaInfo &input : inputs)
            total += input.duration;
        return total;
    }
};
