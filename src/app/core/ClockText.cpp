/*
 * Formats a duration as zero-padded "mm:ss", prefixed by "hh:" only from one hour on.
 */
#include "core/ClockText.h"

namespace ClockText {

QString of(std::chrono::seconds duration)
{
    // Negative durations clamp to zero; 3723 s gives 1 hour, 2 minutes, 3 seconds: "01:02:03".
    const qint64 total = std::max<qint64>(0, duration.count());
    const qint64 hours = total / 3600;
    const QString minutesAndSeconds = QStringLiteral("%1:%2")
                                          .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
                                          .arg(total % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return minutesAndSeconds;
    return QStringLiteral("%1:").arg(hours, 2, 10, QLatin1Char('0')) + minutesAndSeconds;
}

} // namespace ClockText
