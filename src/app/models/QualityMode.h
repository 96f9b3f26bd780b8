#pragma once

#include "models/EnumTable.h"

// How the video quality is steered: constant rate factor, bit rate, or a target file size.
enum class QualityMode { crf, bitrate, targetSize };

template<>
struct EnumTable<QualityMode> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *description;
    };
    static constexpr const char *typeName = "QualityMode";
    static constexpr std::array<Row, 3> rows{{
        {"crf", "CRF", QT_TRANSLATE_NOOP("QualityMode", "품질 기반 (권장)")},
        {"bitrate", QT_TRANSLATE_NOOP("QualityMode", "비트레이트"), QT_TRANSLATE_NOOP("QualityMode", "용량 기반")},
        {"targetSize", QT_TRANSLATE_NOOP("QualityMode", "목표 크기"), QT_TRANSLATE_NOOP("QualityMode", "파일 크기 지정")},
    }};
};

inline QString description(QualityMode mode)
{
    return enumText<QualityMode>(enumRow(mode).description);
}
