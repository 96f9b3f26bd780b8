/*
 * Builds a fresh ConvertSettings for each built-in preset from two small local builders, so every
 * call returns an independent record; fields a case does not set keep the defaults of
 * VideoSettings and AudioSettings.
 */
#include "services/ConvertPreset.h"

namespace {

AudioSettings audio(AudioCodec codec, qint64 bitrate, bool copyStream = false)
{
    AudioSettings settings;
    settings.codec = codec;
    settings.bitrate = bitrate;
    settings.copyStream = copyStream;
    return settings;
}

ConvertSettings settingsOf(ContainerFormat format, std::optional<VideoSettings> video, AudioSettings audio)
{
    ConvertSettings settings;
    settings.outputFormat = format;
    settings.videoSettings = std::move(video);
    settings.audioSettings = std::move(audio);
    return settings;
}

} // namespace

ConvertSettings toSettings(ConvertPreset preset)
{
    switch (preset) {
    case ConvertPreset::smartphone:
        return settingsOf(ContainerFormat::mp4, VideoSettings::standard(), audio(AudioCodec::aac, 128000));
    // Small output for chat apps: CRF 28, 720x480 and the fast encoder preset, with 96 kbit/s AAC
    // audio.
    case ConvertPreset::messenger: {
        VideoSettings video;
        video.crf = 28;
        video.resolution = Resolution{720, 480};
        video.preset = EncodingPreset::fast;
        return settingsOf(ContainerFormat::mp4, video, audio(AudioCodec::aac, 96000));
    }
    // Aims at a 10 MB file through the target-size quality mode rather than a fixed quality.
    case ConvertPreset::email: {
        VideoSettings video;
        video.qualityMode = QualityMode::targetSize;
        video.targetSizeMb = 10.0;
        return settingsOf(ContainerFormat::mp4, video, audio(AudioCodec::aac, 64000));
    }
    case ConvertPreset::youtube:
        return settingsOf(ContainerFormat::mp4, VideoSettings::highQuality(), audio(AudioCodec::aac, 256000));
    case ConvertPreset::mp3Extract:
        return settingsOf(ContainerFormat::mp3, std::nullopt, audio(AudioCodec::mp3, 320000));
    case ConvertPreset::flacExtract:
        return settingsOf(ContainerFormat::flac, std::nullopt, audio(AudioCodec::flac, 0));
    case ConvertPreset::lossless: {
        VideoSettings video;
        // Both the video and the audio are marked for stream copying, so neither is re-encoded.
        video.copyStream = true;
        return settingsOf(ContainerFormat::mkv, video, audio(AudioCodec::aac, 128000, true));
    }
    }
    // Reached only for a value outside the enumerators, such as one cast from a number; it gets a
    // default-built record.
    return ConvertSettings{};
}
