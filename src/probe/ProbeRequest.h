#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// One line the application sends the probe worker: what to read from which file. The line is a
// JSON object: {"id": 7, "op": "probe", "path": "/abs/file.mkv", "limit_ms": 20000} or, for the key
// frame a copying cut starts at, {"id": 8, "op": "key_frame", "path": …, "at_us": 12500000}.
struct ProbeRequest {
    enum class Kind { probe, keyFrame };

    // A line that is not a request the worker can serve. `unsupported` means a well-formed line
    // asking for something this worker does not know (an older worker): the asker goes elsewhere.
    struct Refusal {
        std::optional<std::uint64_t> id;
        bool unsupported = false;
        std::string reason;
    };

    std::uint64_t id = 0;
    Kind kind = Kind::probe;
    std::string path; // UTF-8, absolute
    std::int64_t atMicroseconds = 0; // keyFrame only
    std::int64_t limitMilliseconds = kDefaultLimitMilliseconds;

    static constexpr std::int64_t kDefaultLimitMilliseconds = 20000;
    static constexpr std::int64_t kMaxLimitMilliseconds = 3600 * 1000;

    // One line, without the line feed.
    std::string toLine() const;
    // Reads one line (without its line feed).
    static std::variant<ProbeRequest, Refusal> parse(std::string_view line);

    bool operator==(const ProbeRequest &) const = default;
};
