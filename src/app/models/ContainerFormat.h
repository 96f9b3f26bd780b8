#pragma once

#include "models/EnumTable.h"

#include <QStringList>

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
