#include "models/ConvertProgress.h"

#include <cmath>
#include <limits>

std::optional<std::chrono::microseconds> ConvertProgress::eta() const
{
    if (!speed || !(*speed > 0.0) || !currentTime)
        return std::nullopt;
    // In floating point: positions from ffmpeg can be far out of range before the first frame.
    const double remaining =
        (static_cast<double>(totalDuration.count()) - static_cast<double>(currentTime->count())) / *speed;
    if (!(remaining > 0.0))
        return std::chrono::microseconds(0);
    if (remaining >= static_cast<double>(std::numeric_limits<qint64>::max()))
        return std::chrono::microseconds(std::numeric_limits<qint64>::max());
    return std::chrono::microseconds(std::llround(remaining));
}
