/*
 * Estimates output bytes before a run from the settings and the probe. forConversion checks its
 * cases in order: a positive target size, a copied video, copied audio alone, encoded audio alone,
 * then a fixed video rate plus encoded audio. Anything else has no estimate. proportional scales
 * the input's bytes by the result's share of the input's length.
 */
#include "core/ffmpeg/OutputSizeEstimate.h"

#include "models/ConvertSettings.h"
#include "models/MediaInfo.h"

#include <cmath>

namespace OutputSizeEstimate {

namespace {

// Turns a bit rate and a length in microseconds into bytes: 128000 bit/s over 10000000 µs gives
// 128000 / 8 × 10 = 160000.
qint64 bytesAt(double bitsPerSecond, std::chrono::microseconds length)
{
    return std::llround(bitsPerSecond / 8.0 * static_cast<double>(length.count()) / 1e6);
}

} // namespace

std::optional<qint64> proportional(qint64 inputBytes, std::chrono::microseconds inputLength,
                                   std::chrono::microseconds resultLength)
{
    // An unknown or empty length or input gives no estimate, never zero and never a division by
    // zero.
    if (inputBytes <= 0 || inputLength.count() <= 0 || resultLength.count() <= 0)
        return std::nullopt;
    // Example: 100000000 bytes over 60 s, trimmed to 15 s, gives a share of 0.25, so 25000000
    // bytes.
    const double share = static_cast<double>(resultLength.count()) / static_cast<double>(inputLength.count());
    return std::llround(static_cast<double>(inputBytes) * share);
}

std::optional<qint64> forConversion(const ConvertSettings &settings, const MediaInfo &info, qint64 inputBytes)
{
    const std::chrono::microseconds length = info.duration;
    const std::optional<VideoSettings> &video = settings.videoSettings;
    const AudioSettings &audio = settings.audioSettings;
    // No video settings counts as copied, so audio-only jobs reach the !video branches; removed
    // audio counts as copied, so it adds no rate.
    const bool videoCopied = !video || video->copyStream || video->codec == VideoCodec::copy;
    const bool audioCopied = audio.removeAudio || audio.copyStream || audio.codec == AudioCodec::copy;

    // The target is in binary megabytes: 8.5 gives 8912896 bytes.
    if (video && video->qualityMode == QualityMode::targetSize && video->targetSizeMb && *video->targetSizeMb > 0)
        return std::llround(*video->targetSizeMb * 1024.0 * 1024.0);
    // A copied video carries nearly all the bytes, whatever happens to the audio.
    if (video && videoCopied)
        return inputBytes > 0 ? std::optional<qint64>(inputBytes) : std::nullopt;
    // Every case below multiplies a rate by the length.
    if (length.count() <= 0)
        return std::nullopt;
    // Copied audio alone: the source streams' own rates, when the probe gave them.
    if (!video && audioCopied && !audio.removeAudio) {
        double rate = 0.0;
        for (const AudioStreamInfo &stream : info.audioStreams)
            rate += static_cast<double>(stream.bitrate);
        return rate > 0 ? std::optional<qint64>(bytesAt(rate, length)) : std::nullopt;
    }
    const double audioRate = audio.removeAudio || audioCopied ? 0.0 : static_cast<double>(audio.bitrate);
    if (!video)
        return audio.bitrate > 0 ? std::optional<qint64>(bytesAt(audioRate, length)) : std::nullopt;
    // Example: 2000000 bit/s video plus 128000 bit/s audio over 60 s gives 2128000 / 8 × 60 =
    // 15960000 bytes.
    if (video->qualityMode == QualityMode::bitrate && video->bitrate && *video->bitrate > 0)
        return bytesAt(static_cast<double>(*video->bitrate) + audioRate, length);
    return std::nullopt;
}

} // namespace OutputSizeEstimate
