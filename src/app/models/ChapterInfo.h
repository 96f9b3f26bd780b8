#pragma once

#include <QString>
#include <QtGlobal>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

// One chapter of a probed file. Media information keeps no chapters; reading them makes a
// malformed chapter list fail the probe instead of passing unnoticed. Having no JSON form of its
// own (MediaInfo::toJson writes no chapters), it has no reader of one either.
struct ChapterInfo {
    qint64 id = 0;
    std::optional<std::chrono::microseconds> start;
    std::optional<std::chrono::microseconds> end;
    std::optional<QString> title;

    // One element of ffprobe's "chapters"; throws FFprobeJson::FormatError when malformed.
    static ChapterInfo fromFFprobeChapter(const nlohmann::json &chapter);
};
