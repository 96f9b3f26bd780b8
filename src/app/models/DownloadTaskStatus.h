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
        {"pending", QT_TRANSLATE_NOOP("DownloadTaskStatus", "대기 중")},
        {"fetching", QT_TRANSLATE_NOOP("DownloadTaskStatus", "정보 가져오는 중")},
        {"downloading", QT_TRANSLATE_NOOP("DownloadTaskStatus", "다운로드 중")},
        {"processing", QT_TRANSLATE_NOOP("DownloadTaskStatus", "처리 중")},
        {"completed", QT_TRANSLATE_NOOP("DownloadTaskStatus", "완료")},
        {"failed", QT_TRANSLATE_NOOP("DownloadTaskStatus", "실패")},
        {"cancelled", QT_TRANSLATE_NOOP("DownloadTaskStatus", "취소됨")},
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
