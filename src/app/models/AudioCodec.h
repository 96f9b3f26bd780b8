/*
 * Lists the audio codecs with one table row each: the stored name, the shown name, the ffmpeg
 * encoder and an alias. encoder returns the encoder text as it is. alias passes the alias through
 * enumText; the copy row's alias is marked for translation in the AudioCodec context.
 */
#pragma once

#include "models/EnumTable.h"

enum class AudioCodec { aac, mp3, opus, flac, wav, ac3, eac3, vorbis, copy };

template<>
struct EnumTable<AudioCodec> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *encoder;
        const char *alias;
    };
    static constexpr const char *typeName = "AudioCodec";
    static constexpr std::array<Row, 9> rows{{
        {"aac", "AAC", "aac", "AAC"},
        {"mp3", "MP3", "libmp3lame", "MP3"},
        {"opus", "Opus", "libopus", "Opus"},
        {"flac", "FLAC", "flac", "FLAC"},
        {"wav", "WAV", "pcm_s16le", "WAV"},
        {"ac3", "AC3", "ac3", "AC3"},
        {"eac3", "E-AC3", "eac3", "E-AC3"},
        {"vorbis", "Vorbis", "libvorbis", "Vorbis"},
        {"copy", "Copy", "copy", QT_TRANSLATE_NOOP("AudioCodec", "스트림 복사")},
    }};
};

// The ffmpeg encoder of the codec.
inline QString encoder(AudioCodec codec)
{
    return QString::fromUtf8(enumRow(codec).encoder);
}

inline QString alias(AudioCodec codec)
{
    return enumText<AudioCodec>(enumRow(codec).alias);
}
