/*
 * Replaces libav's log callback with collect, which appends error-level lines to one shared
 * string; clear empties that string and text copies it out.
 */
#include "ErrorLog.h"

#include <cstdarg>

extern "C" {
#include <libavutil/log.h>
}

namespace {

std::string collected;

void collect(void *object, int level, const char *format, va_list arguments)
{
    // In libav a lower level number is more severe, so only AV_LOG_ERROR and worse are kept. Once
    // the buffer is full, new lines are skipped.
    if (level > AV_LOG_ERROR || collected.size() >= ErrorLog::kMaxBytes)
        return;
    char line[1024];
    int prefix = 1;
    av_log_format_line2(object, level, format, arguments, line, sizeof line, &prefix);
    collected += line;
    if (collected.size() > ErrorLog::kMaxBytes)
        collected.resize(ErrorLog::kMaxBytes);
}

} // namespace

void ErrorLog::install()
{
    av_log_set_callback(&collect);
}

void ErrorLog::clear()
{
    collected.clear();
}

std::string ErrorLog::text()
{
    return collected;
}
