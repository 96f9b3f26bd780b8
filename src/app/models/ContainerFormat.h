#pragma once

#include "models/AudioCodec.h"
#include "models/EnumTable.h"

#include <QStringList>
#include <optional>

enum class ContainerFormat { mp4, mkv, webm, avi, mov, ts, flv, mp3, m4a, flac, wav, ogg, gif };

template<>
struct EnumTable<ContainerFormat> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *formatName; // ffmpeg's muxer name
        std::array<const char *, 2> extensions; // with the dot; unused slots are null
    };
    static constexpr const char *typeName = "ContainerFormat";
    static constexpr std::array<Row, 13> rows{{
        {"mp4", "MP4", "mp4", {".mp4", ".m4v"}},
        {"mkv", "MKV", "matroska", {".mkv", nullptr}},
        {"webm", "WebM", "webm", {".webm", nullptr}},
        {"avi", "AVI", "avi", {".avi", nullptr}},
        {"mov", "MOV", "mov", {".mov", nullptr}},
        {"ts", "MPEG-TS", "mpegts", {".ts", ".mts"}},
        {"flv", "FLV", "flv", {".flv", nullptr}},
        {"mp3", "MP3", "mp3", {".mp3", nullptr}},
        {"m4a", "M4A", "ipod", {".m4a", nullptr}},
        {"flac", "FLAC", "flac", {".flac", nullptr}},
        {"wav", "WAV", "wav", {".wav", nullptr}},
        {"ogg", "OGG", "ogg", {".ogg", nullptr}},
        {"gif", "GIF", "gif", {".gif", nullptr}},
    }};
};

inline QString formatName(ContainerFormat format)
{
    return QString::fromUtf8(enumRow(format).formatName);
}

inline QStringList extensions(ContainerFormat format)
{
    QStringList list;
    for (const char *extension : enumRow(format).extensions) {
        if (extension)
            list << QString::fromUtf8(extension);
    }
    return list;
}

inline QString primaryExtension(ContainerFormat format)
{
    return QString::fromUtf8(enumRow(format).extensions[0]);
}

// Containers that hold sound only: a conversion into one drops the video (no video settings).
inline bool isAudioOnly(ContainerFormat format)
{
    switch (format) {
    case ContainerFormat::mp3:
    case ContainerFormat::m4a:
    case ContainerFormat::flac:
    case ContainerFormat::wav:
    case ContainerFormat::ogg: return true;
    default: return false;
    }
}

// The audio-only container a codec's sound is written to on its own: AAC → M4A, Opus and Vorbis →
// OGG, the others their namesake. None for codecs that have no file of their own (AC3, E-AC3) and
// for stream copy, whose codec is the source's.
inline std::optional<ContainerFormat> audioContainerOf(AudioCodec codec)
{
    switch (codec) {
    case AudioCodec::aac: return ContainerFormat::m4a;
    case AudioCodec::mp3: return ContainerFormat::mp3;
    case AudioCodec::opus:
    case AudioCodec::vorbis: return ContainerFormat::ogg;
    case AudioCodec::flac: return ContainerFormat::flac;
    case AudioCodec::wav: return ContainerFormat::wav;
    default: return std::nullopt;
    }
}

// The codec an audio-only container is written with when the chosen one does not fit it; none for
// containers that hold video.
inline std::optional<AudioCodec> naturalAudioCodec(ContainerFormat format)
{
    switch (format) {
    case ContainerFormat::mp3: return AudioCodec::mp3;
    case ContainerFormat::m4a: return AudioCodec::aac;
    case ContainerFormat::flac: return AudioCodec::flac;
    case ContainerFormat::wav: return AudioCodec::wav;
    case ContainerFormat::ogg: return AudioCodec::opus;
    default: return std::nullopt;
    }
}

// Whether an audio-only container can hold the codec's sound (always true for the others: what a
// video container accepts is ffmpeg's to tell).
inline bool holdsAudio(ContainerFormat format, AudioCodec codec)
{
    return !isAudioOnly(format) || audioContainerOf(codec) == format;
}
