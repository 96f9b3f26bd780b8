#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <chrono>
#include <compare>
#include <optional>

// An instant at microsecond precision that remembers whether it is meant as local time or as UTC.
// QDateTime keeps only milliseconds, while the JSON forms of records carry the microseconds.
//
// Two values are equal when they name the same instant in the same kind (local or UTC); ordering
// compares the instants only.
class DateTime {
public:
    // The epoch, in UTC.
    DateTime() = default;

    // The current local time.
    static DateTime now();
    static DateTime fromMicrosecondsSinceEpoch(qint64 microseconds, bool utc = false);

    // ISO-8601 text: a date ("2024-05-01" or "20240501"), optionally "T" or a space and a time
    // ("14:03:07", "140307", with a fraction of any length after "." or ","), optionally "Z" or an
    // offset ("+09:00", "+0900", "+09"). Without a zone the text is local time; with one the result
    // is in UTC. Returns nothing for text that is not such a date-time or names no real date.
    static std::optional<DateTime> parse(const QString &text);

    qint64 microsecondsSinceEpoch() const { return _microseconds; }
    bool isUtc() const { return _utc; }

    DateTime toUtc() const { return fromMicrosecondsSinceEpoch(_microseconds, true); }
    DateTime toLocal() const { return fromMicrosecondsSinceEpoch(_microseconds, false); }
    // Millisecond precision: the microseconds are dropped.
    QDateTime toQDateTime() const;

    DateTime operator+(std::chrono::microseconds duration) const
    {
        return fromMicrosecondsSinceEpoch(_microseconds + duration.count(), _utc);
    }
    DateTime operator-(std::chrono::microseconds duration) const
    {
        return fromMicrosecondsSinceEpoch(_microseconds - duration.count(), _utc);
    }
    std::chrono::microseconds operator-(const DateTime &other) const
    {
        return std::chrono::microseconds(_microseconds - other._microseconds);
    }

    bool operator==(const DateTime &other) const = default;
    std::strong_ordering operator<=>(const DateTime &other) const { return _microseconds <=> other._microseconds; }

    // "2024-05-01T14:03:07.250", then three more digits when the microseconds are not zero, then
    // "Z" for a UTC value.
    QString toIso8601() const;

private:
    qint64 _microseconds = 0;
    bool _utc = true;
};

Q_DECLARE_METATYPE(DateTime)
