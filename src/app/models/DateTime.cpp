/*
 * Implements DateTime as a count of microseconds since the Unix epoch plus a flag for local or UTC
 * kind. Text output reuses QDateTime, which only holds milliseconds, and then appends the
 * remaining microsecond digits. Parsing takes one of two paths. Text without a zone goes through
 * QDateTime local time. Text with a zone is computed directly from the Julian day and the offset.
 * Both paths add the fraction through microsecondsOf, which checks for overflow.
 */
#include "models/DateTime.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;
// Julian day number of 1970-01-01; subtracting it from QDate::toJulianDay gives whole days since
// the epoch.
constexpr qint64 kUnixEpochJulianDay = 2440588;

// Division that rounds towards minus infinity, so instants before 1970 split correctly.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    // Example: -1500 / 1000 truncates to -1, but the remainder -500 is non-zero and the signs
    // differ, so the result is -2.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// `count` units of `perUnit` microseconds plus `extra`; nothing when that leaves the 64-bit range
// (years beyond about ±292,000, which the text form can name).
std::optional<qint64> microsecondsOf(qint64 count, qint64 perUnit, qint64 extra)
{
    qint64 micros = 0;
    // Each step reports overflow instead of wrapping, so an out-of-range year yields nullopt
    // rather than a wrong instant.
    if (__builtin_mul_overflow(count, perUnit, &micros) || __builtin_add_overflow(micros, extra, &micros))
        return std::nullopt;
    return micros;
}

} // namespace

DateTime DateTime::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // The instant is the system clock's; only the kind flag marks it as local.
    return fromMicrosecondsSinceEpoch(std::chrono::duration_cast<std::chrono::microseconds>(since).count(), false);
}

DateTime DateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, bool utc)
{
    DateTime result;
    result._microseconds = microseconds;
    result._utc = utc;
    return result;
}

QDateTime DateTime::toQDateTime() const
{
    // Flooring keeps the millisecond that contains the instant, so -1 µs maps to -1 ms, not 0.
    const qint64 milliseconds = floorDiv(_microseconds, 1000);
    return _utc ? QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc())
                : QDateTime::fromMSecsSinceEpoch(milliseconds);
}

QString DateTime::toIso8601() const
{
    const qint64 milliseconds = floorDiv(_microseconds, 1000);
    // Always 0 to 999 thanks to the floor. Example: 1,250,123 µs gives 1250 ms and 123 leftover;
    // -1 µs gives -1 ms and 999.
    const qint64 micros = _microseconds - milliseconds * 1000;
    QString text = toQDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (micros != 0)
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    if (_utc)
        text += QLatin1Char('Z');
    return text;
}

std::optional<DateTime> DateTime::parse(const QString &text)
{
    // [0-9], not \d: Qt's \d also takes other scripts' digits, which toInt reads as 0 (a wrong
    // time, not a refusal). \z, not $: "$" also matches before a final line break.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?[0-9]{4,6})-?([0-9]{2})-?([0-9]{2})(?:[T ]([0-9]{2})(?::?([0-9]{2})(?::?([0-9]{2})(?:[.,]([0-9]+))?)?)?( ?[zZ]| ?([-+])([0-9]{2})(?::?([0-9]{2}))?)?)?\z)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    // Absent optional groups capture empty text, which toInt reads as 0, so a bare date means
    // midnight.
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    // QDate and QTime refuse values the pattern lets through, such as month 13, 30 February or
    // hour 24.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    // Digits beyond the microseconds are dropped.
    const QString fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
    const qint64 fractionMicros = fraction.toLongLong();

    // Group 8 holds the whole zone part; when it is empty the text is local time.
    if (match.captured(8).isEmpty()) {
        const QDateTime local(date, time);
        if (!local.isValid())
            return std::nullopt;
        // The QTime was built without milliseconds, so the epoch milliseconds are whole seconds,
        // scaled to microseconds before the fraction is added.
        const std::optional<qint64> micros = microsecondsOf(local.toMSecsSinceEpoch(), 1000, fractionMicros);
        if (!micros)
            return std::nullopt;
        return fromMicrosecondsSinceEpoch(*micros, false);
    }

    qint64 offsetSeconds = 0;
    // Group 9 is the offset sign; it is empty for "Z", which leaves the offset at 0.
    if (!match.captured(9).isEmpty()) {
        const int hours = number(10);
        const int minutes = number(11);
        // The pattern accepts any two digits, so hours and minutes are range-checked here.
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        // Example: "+09:00" gives 32,400 seconds, which is subtracted below, so 09:00+09:00
        // becomes 00:00 UTC.
        offsetSeconds = (hours * 3600 + minutes * 60) * (match.captured(9) == QLatin1String("-") ? -1 : 1);
    }
    // Example: 1970-01-02T00:00Z gives (2440589 - 2440588) × 86400 = 86,400 seconds.
    const qint64 seconds = (date.toJulianDay() - kUnixEpochJulianDay) * 86400 + time.msecsSinceStartOfDay() / 1000 -
                           offsetSeconds;
    const std::optional<qint64> micros = microsecondsOf(seconds, kMicrosPerSecond, fractionMicros);
    if (!micros)
        return std::nullopt;
    return fromMicrosecondsSinceEpoch(*micros, true);
}
