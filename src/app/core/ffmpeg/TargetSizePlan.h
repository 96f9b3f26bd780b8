#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct ConvertSettings;
struct MediaInfo;

// How a conversion with a target size is encoded so that the file lands just under it: from the
// length, the audio's bytes and a container allowance comes the video bit rate; a result over the
// target is encoded again at a rate scaled down by the miss. A target too small to give a
// watchable picture (under kMinBitsPerPixel) or smaller than the audio alone is refused up front.
//
// Sizes are in the application's megabytes (1,048,576 bytes), as every size it shows.
class TargetSizePlan {
public:
    // The share of the target the first encode aims at: two-pass encoders land within a few
    // per cent of their rate, and under the target is where the result must be.
    static constexpr double kAim = 0.96;
    // Below this many bits per pixel and frame the picture falls apart.
    static constexpr double kMinBitsPerPixel = 0.02;
    // A result under this share of the target is encoded again at a higher rate (the encoder
    // undershot), unless that gains nothing.
    static constexpr double kLowest = 0.90;
    // Encodes after the first one that missed.
    static constexpr int kMaxRefits = 2;
    static constexpr qint64 kMegabyte = 1024 * 1024;

    // `copiedAudioBytes`: the real size of the source's audio stream when the audio is copied
    // (none: its bit rate from the probe is used). `aim`: the share of the target aimed at (tests
    // aim over it to see the refit). Never throws; a plan that cannot be met carries its refusal.
    static TargetSizePlan make(const ConvertSettings &settings, const MediaInfo &info,
                               std::optional<qint64> copiedAudioBytes = std::nullopt, double aim = kAim);

    // Whether the settings ask for a target size (a video encoded to one).
    static bool applies(const ConvertSettings &settings);

    // The reason in the user's words ("목표 크기가 너무 작습니다: …"); none when the plan holds.
    const std::optional<QString> &refusal() const { return _refusal; }

    qint64 targetBytes() const { return _targetBytes; }
    qint64 audioBytes() const { return _audioBytes; }
    qint64 allowanceBytes() const { return _allowanceBytes; }
    // Bits per second of the first encode.
    qint64 videoBitrate() const { return _videoBitrate; }

    bool fits(qint64 writtenBytes) const { return writtenBytes <= _targetBytes; }
    // Within the target and no more than a tenth under it.
    bool lands(qint64 writtenBytes) const;
    // The rate of the next encode after one at `rate` wrote `writtenBytes` over or well under
    // the target: scaled by the video's share of the miss, aiming where the first encode aimed.
    qint64 refitRate(qint64 rate, qint64 writtenBytes) const;

private:

    std::optional<QString> _refusal;
    qint64 _targetBytes = 0;
    qint64 _audioBytes = 0;
    qint64 _allowanceBytes = 0;
    qint64 _videoBitrate = 0;
    double _seconds = 0.0;
};
