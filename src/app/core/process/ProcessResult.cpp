/*
 * Writes a duration as "H:MM:SS.ffffff" by splitting microseconds into hours, minutes, seconds and
 * a zero-padded six-digit fraction, and uses it in a result's diagnostic text.
 */
#include "core/process/ProcessResult.h"

QString formatDuration(std::chrono::microseconds duration)
{
    // The sign is removed first so every remainder stays non-negative; for example, -3,723,000,005
    // µs gives "-1:02:03.000005".
    const bool negative = duration.count() < 0;
    qint64 us = negative ? -duration.count() : duration.count();
    const qint64 hours = us / 3'600'000'000LL;
    us %= 3'600'000'000LL;
    const qint64 minutes = us / 60'000'000LL;
    us %= 60'000'000LL;
    const qint64 seconds = us / 1'000'000LL;
    us %= 1'000'000LL;
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(hours)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(us, 6, 10, QLatin1Char('0'));
}

QString ProcessResult::toString() const
{
    return QStringLiteral("ProcessResult(exitCode: %1, duration: %2)").arg(exitCode).arg(formatDuration(duration));
}
