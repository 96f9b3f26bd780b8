#pragma once

#include "models/EnumTable.h"
#include "models/HardwareAccel.h"

enum class VideoCodec { h264, h265, h266, av1, vp9, prores, copy };

template<>
struct EnumTable<VideoCodec> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *encoder; // the software encoder
        const char *alias;
    };
    static constexpr const char *typeName = "VideoCodec";
    static constexpr std::array<Row, 7> rows{{
        {"h264", "H.264", "libx264", "AVC"},
        {"h265", "H.265", "libx265", "HEVC"},
        {"h266", "H.266", "libvvc", "VVC"},
        {"av1", "AV1", "libsvtav1", "AV1"},
        {"vp9", "VP9", "libvpx-vp9", "VP9"},
        {"prores", "ProRes", "prores_ks", "ProRes"},
        {"copy", "Copy", "copy", QT_TRANSLATE_NOOP("VideoCodec", "스트림 복사")},
    }};
};

// The ffmpeg encoder used without hardware acceleration.
inline QString encoder(VideoCodec codec)
{
    return QString::fromUtf8(enumRow(codec).encoder);
}

inline QString alias(VideoCodec codec)
{
    return enumText<VideoCodec>(enumRow(codec).alias);
}

// The encoder for the codec on a hardware family. Only H.264, H.265 and AV1 have hardware
// encoders (and VP9 on VA-API); VideoToolbox has no AV1 encoder, so AV1 stays on the software
// one there.
QString getHwEncoder(VideoCodec codec, HardwareAccel accel);
