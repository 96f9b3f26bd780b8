#pragma once

#include "models/EnumTable.h"

// The window's appearance: follow the system, or always light or dark. Stored by position.
enum class ThemeMode { system, light, dark };

template<>
struct EnumTable<ThemeMode> {
    struct Row {
        const char *name;
    };
    static constexpr const char *typeName = "ThemeMode";
    static constexpr std::array<Row, 3> rows{{{"system"}, {"light"}, {"dark"}}};
};
