#pragma once

#include "models/ConvertSettings.h"
#include "models/EnumTable.h"

// The built-in quick presets, in the order of the Convert screen's chips.
enum class ConvertPreset { smartphone, messenger, email, youtube, mp3Extract, flacExtract, lossless };

template<>
struct EnumTable<ConvertPreset> {
    struct Row {
        const char *name;
        const char *displayName;
    };
    static constexpr const char *typeName = "ConvertPreset";
    static constexpr std::array<Row, 7> rows{{
        {"smartphone", QT_TRANSLATE_NOOP("ConvertPreset", "스마트폰")},
        {"messenger", QT_TRANSLATE_NOOP("ConvertPreset", "메신저")},
        {"email", QT_TRANSLATE_NOOP("ConvertPreset", "이메일")},
        {"youtube", "YouTube"},
        {"mp3Extract", QT_TRANSLATE_NOOP("ConvertPreset", "MP3 추출")},
        {"flacExtract", QT_TRANSLATE_NOOP("ConvertPreset", "FLAC 추출")},
        {"lossless", QT_TRANSLATE_NOOP("ConvertPreset", "무손실 복사")},
    }};
};

// A new, complete settings record for the preset. The audio-extracting presets have no video
// settings at all, so their output has no video.
ConvertSettings toSettings(ConvertPreset preset);
