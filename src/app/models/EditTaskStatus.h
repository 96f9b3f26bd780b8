#pragma once

#include "models/EnumTable.h"

// Outcome of one edit run, so a finished edit can be told from a failed one.
// `waiting`: made, its turn not come yet (the scheduler runs a limited number of tools at once).
enum class EditTaskStatus { running, completed, failed, cancelled, waiting };

template<>
struct EnumTable<EditTaskStatus> {
    struct Row {
        const char *name;
        const char *displayName;
    };
    static constexpr const char *typeName = "EditTaskStatus";
    static constexpr std::array<Row, 5> rows{{
        {"running", QT_TRANSLATE_NOOP("EditTaskStatus", "진행 중")},
        {"completed", QT_TRANSLATE_NOOP("EditTaskStatus", "완료")},
        {"failed", QT_TRANSLATE_NOOP("EditTaskStatus", "실패")},
        {"cancelled", QT_TRANSLATE_NOOP("EditTaskStatus", "취소됨")},
        {"waiting", QT_TRANSLATE_NOOP("EditTaskStatus", "대기 중")},
    }};
};
