#pragma once

#include "models/EnumTable.h"

// Outcome of one edit run, so a finished edit can be told from a failed one.
enum class EditTaskStatus { running, completed, failed, cancelled };

template<>
struct EnumTable<EditTaskStatus> {
    struct Row {
        const char *name;
        const char *displayName;
    };
    static constexpr const char *typeName = "EditTaskStatus";
    static constexpr std::array<Row, 4> rows{{
        {"running", "진행 중"},
        {"completed", "완료"},
        {"failed", "실패"},
        {"cancelled", "취소됨"},
    }};
};
