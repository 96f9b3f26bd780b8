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
        {"running", "진행 중"},
        {"completed", "완료"},
        {"failed", "실패"},
        {"cancelled", "취소됨"},
        {"waiting", "대기 중"},
    }};
};
