#pragma once

#include "models/EnumTable.h"

#include <QCoreApplication>

// How the file list orders what it shows: a key (file name, creation tag, size, length) and a
// direction. Member order is the menu's order.
enum class SortOption { name, nameDesc, date, dateDesc, size, sizeDesc, duration, durationDesc };

template<>
struct EnumTable<SortOption> {
    struct Row {
        const char *name;
        const char *displayName;
        bool descending;
    };
    static constexpr const char *typeName = "SortOption";
    static constexpr std::array<Row, 8> rows{{
        {"name", QT_TRANSLATE_NOOP("SortOption", "이름 (오름차순)"), false},
        {"nameDesc", QT_TRANSLATE_NOOP("SortOption", "이름 (내림차순)"), true},
        {"date", QT_TRANSLATE_NOOP("SortOption", "날짜 (오름차순)"), false},
        {"dateDesc", QT_TRANSLATE_NOOP("SortOption", "날짜 (내림차순)"), true},
        {"size", QT_TRANSLATE_NOOP("SortOption", "크기 (오름차순)"), false},
        {"sizeDesc", QT_TRANSLATE_NOOP("SortOption", "크기 (내림차순)"), true},
        {"duration", QT_TRANSLATE_NOOP("SortOption", "길이 (오름차순)"), false},
        {"durationDesc", QT_TRANSLATE_NOOP("SortOption", "길이 (내림차순)"), true},
    }};
};

// The sort menu's text, translated.
inline QString sortOptionText(SortOption option)
{
    return QCoreApplication::translate("SortOption", enumRow(option).displayName);
}

inline bool isDescending(SortOption option)
{
    return enumRow(option).descending;
}
