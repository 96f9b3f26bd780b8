#pragma once

#include "models/EnumTable.h"

// How a trim cuts: copying the streams (fast, cuts at key frames) or re-encoding (exact, slow).
enum class TrimMode { lossless, precise };

template<>
struct EnumTable<TrimMode> {
    struct Row {
        const char *name;
    };
    static constexpr const char *typeName = "TrimMode";
    static constexpr std::array<Row, 2> rows{{{"lossless"}, {"precise"}}};
};
