/*
 * Converts between a microsecond count since the Unix epoch and QDateTime or ISO-8601 text.
 * QDateTime carries only milliseconds. Writing therefore splits the count with a floor division
 * and appends the remaining microseconds, and parsing adds the fraction's microseconds back onto
 * QDateTime's milliseconds.
 */
#include "models/LocalDateTime.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <chrono>

namespace {

// Rounds toward negative infinity rather than zero: floorDiv(-1, 1000) is -1, where -1 / 1000 is
// 0, so times just before the epoch fall into the right millisecond.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

} // namespace

LocalDateTime LocalDateTime::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return LocalDateTime(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

LocalDateTime LocalDateTime::fromQDateTime(const QDateTime &dateTime)
{
    return LocalDateTime(dateTime.toMSecsSinceEpoch() * 1000);
}

QDateTime LocalDateTime::toQDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(floorDiv(_microseconds, 1000), Qt::LocalTime);
}

QString LocalDateTime::toIsoString() const
{
    QString text = toQDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Because of the floor this is always 0 to 999. A count of 1500 gives ".001" from QDateTime
    // plus "500"; a count of -1 gives the millisecond before the epoch plus "999".
    const qint64 micros = _microseconds - floorDiv(_microseconds, 1000) * 1000;
    if (micros != 0)
        text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
    return text;
}

std::optional<LocalDateTime> LocalDateTime::parse(const QString &text)
{
    // Date, then optionally time (separator T, t or a space), fraction and zone; the compact
    // forms without "-" and ":" are accepted too.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[Tt ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // An absent optional group counts as 0, so "2024-05-01" is midnight and a missing offset
    // minute is zero.
    const auto number = [&](int group) { return match.captured(group).isEmpty() ? 0 : match.captured(group).toInt(); };

    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Six decimals are kept: "5" is 500000 microseconds, "1234567" is 123456.
    const QString fraction = (match.captured(7) + QStringLiteral("000000")).left(6);
    const qint64 micros = fraction.toLongLong();

    QDateTime dateTime;
    if (match.captured(8).isEmpty()) {
        dateTime = QDateTime(date, time, Qt::LocalTime);
    } else if (match.captured(9).isEmpty()) {
        dateTime = QDateTime(date, time, QTimeZone::utc());
    } else {
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        // "+05:30" gives 5 * 3600 + 30 * 60 = 19800 seconds east of UTC, and a "-" sign negates
        // it.
        const int offset = sign * (number(10) * 3600 + number(11) * 60);
        dateTime = QDateTime(date, time, QTimeZone(offset));
    }
    if (!dateTime.isValid())
        return std::nullopt;
    // QTime was built without milliseconds, so the whole six-digit fraction is added here as
    // microseconds.
    return LocalDateTime(dateTime.toMSecsSinceEpoch() * 1000 + micros);
}
