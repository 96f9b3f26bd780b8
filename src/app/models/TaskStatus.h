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
        {"pending", "대기 중", "⏳"},
        {"queued", "큐에 추가됨", "📋"},
        {"running", "진행 중", "▶️"},
        {"paused", "일시정지", "⏸️"},
        {"completed", "완료", "✅"},
        {"failed", "실패", "❌"},
        {"cancelled", "취소됨", "🚫"},
    }};
};

inline QString icon(TaskStatus status)
{
    return QString::fromUtf8(enumRow(status).icon);
}
