#pragma once

#include "models/EnumTable.h"

// Life of a download task. Member order is part of the stored form.
enum class DownloadTaskStatus { pending, fetching, downloading, processing, completed, failed, cancelled };

template<>
struct EnumTable<DownloadTaskStatus> {
    struct Row {
        const char *name;
        const char *displayName;
    };
    static constexpr const char *typeName = "DownloadTaskStatus";
    static constexpr std::array<Row, 7> rows{{
        {"pending", "대기 중"},
        {"fetching", "정보 가져오는 중"},
        {"downloading", "다운로드 중"},
        {"processing", "처리 중"},
        {"completed", "완료"},
        {"failed", "실패"},
        {"cancelled", "취소됨"},
    }};
};

// Fetching, downloading or processing: the task still has work going on.
inline bool isActive(DownloadTaskStatus status)
{
    return status == DownloadTaskStatus::fetching || status == DownloadTaskStatus::downloading ||
           status == DownloadTaskStatus::processing;
}

// Completed, failed or cancelled: nothing more will happen to the task.
inline bool isFinished(DownloadTaskStatus status)
{
    return status == DownloadTaskStatus::completed || status == DownloadTaskStatus::failed ||
           status == DownloadTaskStatus::cancelled;
}
