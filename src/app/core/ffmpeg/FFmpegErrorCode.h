#pragma once

#include "models/EnumTable.h"

// Why the media engine refused to run ffmpeg.
enum class FFmpegErrorCode { binaryNotFound, inputNotFound };

template<>
struct EnumTable<FFmpegErrorCode> {
    struct Row {
        const char *name;
    };
    static constexpr const char *typeName = "FFmpegErrorCode";
    static constexpr std::array<Row, 2> rows{{{"binaryNotFound"}, {"inputNotFound"}}};
};
