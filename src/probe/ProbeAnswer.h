#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// One line the probe worker answers with, always carrying the request's id (0 when the request's
// own id could not be read):
//   {"id": 7, "media": {"format": …, "streams": […], "chapters": […]}}   a file described, in the
//        shape of ffprobe's JSON, so one reader serves both
//   {"id": 8, "key_frame_us": 12000000}   or null: no key frame there
//   {"id": 9, "error": "Invalid data found when processing input", "log": "…", "timed_out": false}
//   {"id": 10, "unsupported": "…"}   ask someone else (ffprobe)
struct ProbeAnswer {
    enum class Kind { media, keyFrame, failed, unsupported };

    std::uint64_t id = 0;
    Kind kind = Kind::failed;
    nlohmann::json media;                     // media
    std::optional<std::int64_t> keyFrameUs;   // keyFrame
    std::string error;                        // failed: the library's words; unsupported: why
    std::string log;                          // failed: what the library logged as errors meanwhile
    bool timedOut = false;                    // failed: the file's time limit ran out

    // One line without the line feed. Text that is not UTF-8 (tags, log lines) is written with
    // U+FFFD in its place.
    std::string toLine() const;
    // Throws std::runtime_error (or a nlohmann::json error) for a line that is not an answer.
    static ProbeAnswer parse(std::string_view line);

    static ProbeAnswer described(std::uint64_t id, nlohmann::json media);
    static ProbeAnswer keyFrame(std::uint64_t id, std::optional<std::int64_t> microseconds);
    static ProbeAnswer failure(std::uint64_t id, std::string error, std::string log = {}, bool timedOut = false);
    static ProbeAnswer refusal(std::uint64_t id, std::string reason);
};
