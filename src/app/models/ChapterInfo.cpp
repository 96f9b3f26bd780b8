/*
 * Turns one ffprobe chapter into a ChapterInfo. It first works out the seconds per tick from
 * "time_base", then scales the raw start and end ticks to microseconds. For example, time base
 * "1/1000" and start 5000 give 5,000,000 µs.
 */
#include "models/ChapterInfo.h"

#include "models/FFprobeJson.h"

#include <cmath>

namespace {

// Seconds per tick: "1/1000" or a plain real.
double secondsPerTick(const nlohmann::json &chapter)
{
    const nlohmann::json *value = FFprobeJson::find(chapter, "time_base");
    // A missing time base counts the ticks as nanoseconds.
    const QString text = value ? FFprobeJson::valueText(*value) : QStringLiteral("1/1000000000");
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    bool ok = false;
    if (slash < 0) {
        const double seconds = text.trimmed().toDouble(&ok);
        // A plain text that is not a number falls back to one second per tick instead of failing.
        return ok ? seconds : 1.0;
    }
    bool denominatorOk = false;
    const double numerator = text.left(slash).trimmed().toDouble(&ok);
    const double denominator = text.mid(slash + 1).trimmed().toDouble(&denominatorOk);
    if (!ok || !denominatorOk)
        throw FFprobeJson::FormatError("Chapter time base is not a fraction of numbers: " + text.toStdString());
    return numerator / denominator;
}

std::optional<std::chrono::microseconds> timeOf(const nlohmann::json &chapter, const char *key, double tick)
{
    const nlohmann::json *value = FFprobeJson::find(chapter, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw FFprobeJson::FormatError(std::string("Chapter field \"") + key + "\" is not a number: " + value->dump());
    const double micros = value->get<double>() * tick * 1e6;
    // NaN, infinities and magnitudes beyond 9e18 µs, near the qint64 limit, become zero instead of
    // being passed to llround.
    if (!std::isfinite(micros) || std::fabs(micros) > 9e18)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(std::llround(micros));
}

} // namespace

ChapterInfo ChapterInfo::fromFFprobeChapter(const nlohmann::json &chapter)
{
    if (!chapter.is_object())
        throw FFprobeJson::FormatError("Chapter is not an object: " + chapter.dump());
    const double tick = secondsPerTick(chapter);
    ChapterInfo info;
    // A missing id reads as 0.
    info.id = FFprobeJson::optionalInteger(chapter, "id").value_or(0);
    info.start = timeOf(chapter, "start", tick);
    info.end = timeOf(chapter, "end", tick);
    info.title = FFprobeJson::tag(chapter, "title");
    return info;
}
