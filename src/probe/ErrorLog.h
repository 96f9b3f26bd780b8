#pragma once

#include <string>

// What libav logs at error level while one request is served: the lines ffprobe would print on
// its standard error ("moov atom not found"), handed back with a failure so the application can
// word it. The library's own console output is off.
class ErrorLog {
public:
    // Sends the library's log here from now on (once, at start).
    static void install();
    // Forgets what was collected.
    static void clear();
    // What was collected since the last clear (at most a few KiB).
    static std::string text();

    static constexpr std::size_t kMaxBytes = 4096;
};
