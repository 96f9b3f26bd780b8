#pragma once

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

// A point in time at microsecond precision, shown and written as local time. QDateTime keeps
// only milliseconds, and records write six decimals of seconds when the microseconds are not zero.
class LocalDateTime {
public:
    LocalDateTime() = default;
    explicit LocalDateTime(qint64 microsecondsSinceEpoch) : _microseconds(microsecondsSinceEpoch) {}

    static LocalDateTime now();
    static LocalDateTime fromQDateTime(const QDateTime &dateTime);

    // ISO-8601: date, optional time with any number of second decimals (six are kept), optional
    // zone ("Z" or an offset). Without a zone the text is local time. Nothing when it does not parse.
    static std::optional<LocalDateTime> parse(const QString &text);

    qint64 microsecondsSinceEpoch() const { return _microseconds; }
    // Local time, to the millisecond.
    QDateTime toQDateTime() const;

    // "2024-05-01T13:04:05.123" in local time, with three more decimals when the microseconds are not zero.
    QString toIsoString() const;

    auto operator<=>(const LocalDateTime &) const = default;

private:
    qint64 _microseconds = 0;
};
