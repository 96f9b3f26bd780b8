/*
 * Lists the seven states a conversion task passes through and gives each a JSON name, a
 * translatable label and an emoji icon through its EnumTable row.
 */
#pragma once

#include "models/EnumTable.h"

// Status of a conversion task, and the state of its progress events.
enum class TaskStatus { pending, queued, running, paused, completed, failed, cancelled };

template<>
struct EnumTable<TaskStatus> {
    struct Row {
        const char *name;
        const char *displayName;
        const char *icon;
    };
    static constexpr const char *typeName = "TaskStatus";
    static constexpr std::array<Row, 7> rows{{
        {"pending", QT_TRANSLATE_NOOP("TaskStatus", "대기 중"), "⏳"},
        {"queued", QT_TRANSLATE_NOOP("TaskStatus", "큐에 추가됨"), "📋"},
        {"running", QT_TRANSLATE_NOOP("TaskStatus", "진행 중"), "▶️"},
        {"paused", QT_TRANSLATE_NOOP("TaskStatus", "일시정지"), "⏸️"},
        {"completed", QT_TRANSLATE_NOOP("TaskStatus", "완료"), "✅"},
        {"failed", QT_TRANSLATE_NOOP("TaskStatus", "실패"), "❌"},
        {"cancelled", QT_TRANSLATE_NOOP("TaskStatus", "취소됨"), "🚫"},
    }};
};

// The icon literals hold multi-byte UTF-8 emoji, so they are decoded with fromUtf8; fromLatin1
// would split them into several wrong characters.
inline QString icon(TaskStatus status)
{
    return QString::fromUtf8(enumRow(status).icon);
}
