#pragma once

#include "models/MediaInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

// Whether files can be joined by copying their streams, and the encoding that joins them when
// not. The concat demuxer copies packets as they are: files whose streams differ (frame size,
// rate, pixel format, codec, audio format, a stream missing) give one file whose header describes
// only the first, and players show the rest wrongly or stop. Such files are encoded again to the
// first file's parameters through the concat filter.
class MergeCompatibility {
public:
    // What differs between the first file and any other, in a fixed order: "video", "resolution",
    // "frameRate", "pixelFormat", "videoCodec", "rotation", "audio", "audioCodec", "sampleRate",
    // "channels". Empty: the streams can be copied.
    static QStringList differences(const QList<MediaInfo> &inputs);

    // What follows the inputs (given as "-i" in merge order) on the command line of a merge that
    // encodes again: the filter graph, the maps and the encoders, to the first file's format.
    // Only checked values of the probe reach the graph; paths never do.
    static QStringList reencodeArguments(const QList<MediaInfo> &inputs);
    // Each input scaled and padded into the first one's frame, at its rate and pixel format, its
    // audio resampled to the first one's rate and layout; a missing stream is made up (black
    // frames, silence) for the input's length so every segment has the same streams.
    static QString filterGraph(const QList<MediaInfo> &inputs);
    // The encoder for the first file's codec family and its quality options.
    static QStringList videoEncoderArguments(const VideoStreamInfo &first);
    static QStringList audioEncoderArguments(const AudioStreamInfo &first);
};
