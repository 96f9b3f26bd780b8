#include "core/ffmpeg/TargetSizePlan.h"

#include "models/ConvertSettings.h"
#include "models/MediaInfo.h"
#include "models/ResolutionPreset.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace {

// Frames per second assumed when the probe gave none.
constexpr double kDefaultFrameRate = 25.0;
// Lossless audio (FLAC, WAV) is counted as 16-bit PCM: FLAC never needs more.
constexpr int kPcmBitsPerSample = 16;

QString tr(const char *text)
{
    return QCoreApplication::translate("TargetSizePlan", text);
}

// Megabytes with one decimal, rounded up: the smallest size that is enough.
QString megabytesUp(double bytes)
{
    const double tenths = std::ceil(bytes / static_cast<double>(TargetSizePlan::kMegabyte) * 10.0);
    return QString::number(tenths / 10.0, 'f', tenths == std::floor(tenths / 10.0) * 10.0 ? 0 : 1);
}

// The bytes of the output's audio over `seconds`.
qint64 audioBytesOf(const AudioSettings &audio, const MediaInfo &info, std::optional<qint64> copiedBytes,
                    double seconds)
{
    if (audio.removeAudio || info.audioStreams.isEmpty())
        return 0;
    // ffmpeg keeps one audio stream; the largest is counted, which never underestimates.
    const AudioStreamInfo *largest = &info.audioStreams.first();
    for (const AudioStreamInfo &stream : info.audioStreams) {
        if (stream.bitrate > largest->bitrate)
            largest = &stream;
    }
    if (audio.copyStream || audio.codec == AudioCodec::copy) {
        if (copiedBytes)
            return *copiedBytes;
        return std::llround(static_cast<double>(largest->bitrate) / 8.0 * seconds);
    }
    if (audio.bitrate > 0) {
        // Average-rate encoders wander a little above their rate.
        return std::llround(static_cast<double>(audio.bitrate) * 1.02 / 8.0 * seconds);
    }
    const int channels = audio.channels.value_or(std::max(largest->channels, 1));
    const int sampleRate = audio.sampleRate.value_or(largest->sampleRate > 0 ? largest->sampleRate : 48000);
    return std::llround(static_cast<double>(sampleRate) * channels * kPcmBitsPerSample / 8.0 * seconds);
}

// The container's own bytes: a fixed head and a little per second of index.
qint64 allowanceOf(qint64 target, double seconds)
{
    return 16 * 1024 + std::llround(0.005 * static_cast<double>(target)) + std::llround(1024.0 * seconds);
}

} // namespace

bool TargetSizePlan::applies(const ConvertSettings &settings)
{
    const std::optional<VideoSettings> &video = settings.videoSettings;
    return video && video->qualityMode == QualityMode::targetSize && !video->copyStream &&
           video->codec != VideoCodec::copy && video->targetSizeMb && *video->targetSizeMb > 0;
}

TargetSizePlan TargetSizePlan::make(const ConvertSettings &settings, const MediaInfo &info,
                                    std::optional<qint64> copiedAudioBytes, double aim)
{
    TargetSizePlan plan;
    const VideoSettings &video = *settings.videoSettings;
    plan._targetBytes = std::llround(video.targetSizeMb.value_or(0.0) * static_cast<double>(kMegabyte));
    plan._seconds = static_cast<double>(info.duration.count()) / 1e6;
    if (plan._seconds <= 0.0) {
        plan._refusal = tr("목표 크기에 맞추려면 영상의 길이를 알아야 하는데, 이 파일은 길이를 알 수 없습니다");
        return plan;
    }
    plan._audioBytes = audioBytesOf(settings.audioSettings, info, copiedAudioBytes, plan._seconds);
    plan._allowanceBytes = allowanceOf(plan._targetBytes, plan._seconds);

    const double fixedBytes = static_cast<double>(plan._audioBytes + plan._allowanceBytes);
    const double videoBytes = static_cast<double>(plan._targetBytes) * aim - fixedBytes;
    if (videoBytes <= 0.0) {
        plan._refusal = tr("목표 크기가 너무 작습니다: 오디오만으로 %1MB가 필요합니다").arg(megabytesUp(fixedBytes / kAim));
        return plan;
    }
    plan._videoBitrate = std::llround(videoBytes * 8.0 / plan._seconds);

    // The smallest rate that still gives a picture, at the size the output will have.
    const double frameRate = info.video && info.video->frameRate > 0 ? info.video->frameRate : kDefaultFrameRate;
    const auto leastRate = [&](double pixels) { return kMinBitsPerPixel * pixels * frameRate; };
    double pixels = 0.0;
    if (video.resolution)
        pixels = static_cast<double>(video.resolution->width) * video.resolution->height;
    else if (info.video)
        pixels = static_cast<double>(info.video->width) * info.video->height;
    if (pixels <= 0.0 || static_cast<double>(plan._videoBitrate) >= leastRate(pixels))
        return plan;

    const double neededBytes = (leastRate(pixels) * plan._seconds / 8.0 + fixedBytes) / kAim;
    plan._refusal = tr("목표 크기가 너무 작습니다: 이 영상에는 최소 %1MB가 필요합니다").arg(megabytesUp(neededBytes));
    // A smaller picture needs fewer bits: name the largest offered size that would fit.
    for (const ResolutionPreset preset : {ResolutionPreset::hd, ResolutionPreset::sd}) {
        const double presetPixels = static_cast<double>(presetWidth(preset)) * presetHeight(preset);
        if (presetPixels >= pixels || static_cast<double>(plan._videoBitrate) < leastRate(presetPixels))
            continue;
        *plan._refusal += tr(" (해상도를 %1 이하로 낮추면 이 크기로 변환할 수 있습니다)")
                              .arg(QString::number(presetHeight(preset)) + QStringLiteral("p"));
        break;
    }
    return plan;
}

bool TargetSizePlan::lands(qint64 writtenBytes) const
{
    return fits(writtenBytes) && static_cast<double>(writtenBytes) >= kLowest * static_cast<double>(_targetBytes);
}

qint64 TargetSizePlan::refitRate(qint64 rate, qint64 writtenBytes) const
{
    // What the video took, against what it may take; the same aim as the first encode.
    const double fixedBytes = static_cast<double>(_audioBytes + _allowanceBytes);
    const double videoWritten = std::max(1.0, static_cast<double>(writtenBytes) - fixedBytes);
    const double videoAllowed = static_cast<double>(_targetBytes) * kAim - fixedBytes;
    // A miss over the target always lowers the rate; one under it raises it, within reason.
    const double scale = std::clamp(videoAllowed / videoWritten, 0.1, fits(writtenBytes) ? 4.0 : 0.99);
    return std::max<qint64>(1000, std::llround(static_cast<double>(rate) * scale));
}
