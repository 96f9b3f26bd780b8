#include "core/ytdlp/YtDlpProgressParser.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// The fields of a progress line ("12.5% of ~10.00MiB at 1.00MiB/s ETA 00:05") are read by hand:
// the parser sees every line of every download, and four regular expressions per line made it the
// slowest of the parsers. The readers below accept exactly what these patterns would, taking the
// leftmost match:
//   percent  ([0-9]+\.?[0-9]*)\s*%
//   total    of\s+~?([0-9]+\.?[0-9]*)\s*(B|KiB|MiB|GiB|TiB)
//   speed    at\s+([0-9]+\.?[0-9]*)\s*(B|KiB|MiB|GiB)/s
//   eta      ETA\s+([0-9]+:)?([0-9]+):([0-9]+)
// [0-9] rather than any digit: other scripts' digits are read by no number parser.

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qsizetype skipDigits(QStringView text, qsizetype at)
{
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// The end of "[0-9]+\.?[0-9]*" starting at `at`, or -1 when no digit is there.
qsizetype numberEnd(QStringView text, qsizetype at)
{
    const qsizetype digits = skipDigits(text, at);
    if (digits == at)
        return -1;
    if (digits < text.size() && text[digits] == u'.')
        return skipDigits(text, digits + 1);
    return digits;
}

std::optional<QStringView> findPercent(QStringView line)
{
    for (qsizetype at = 0; at < line.size(); ++at) {
        if (!isDigit(line[at]))
            continue;
        const qsizetype end = numberEnd(line, at);
        const qsizetype sign = skipSpaces(line, end);
        if (sign < line.size() && line[sign] == u'%')
            return line.mid(at, end - at);
        // A start later in the same run of digits reaches the same end and fails the same way.
        at = skipDigits(line, at) - 1;
    }
    return std::nullopt;
}

struct Quantity {
    QStringView number;
    QStringView unit;
};

struct QuantityPattern {
    QLatin1StringView keyword;
    bool approximate; // "~" may stand before the number
    std::initializer_list<QLatin1StringView> units;
    QLatin1StringView suffix;
};

std::optional<Quantity> findQuantity(QStringView line, const QuantityPattern &pattern)
{
    for (qsizetype from = line.indexOf(pattern.keyword); from >= 0;
         from = line.indexOf(pattern.keyword, from + 1)) {
        const qsizetype afterKeyword = from + pattern.keyword.size();
        qsizetype at = skipSpaces(line, afterKeyword);
        if (at == afterKeyword)
            continue;
        if (pattern.approximate && at < line.size() && line[at] == u'~')
            ++at;
        const qsizetype end = numberEnd(line, at);
        if (end < 0)
            continue;
        const QStringView rest = line.mid(skipSpaces(line, end));
        for (const QLatin1StringView unit : pattern.units) {
            if (rest.startsWith(unit) && rest.mid(unit.size()).startsWith(pattern.suffix))
                return Quantity{line.mid(at, end - at), rest.first(unit.size())};
        }
    }
    return std::nullopt;
}

const QuantityPattern kTotal{QLatin1StringView("of"), true,
                             {QLatin1StringView("B"), QLatin1StringView("KiB"), QLatin1StringView("MiB"),
                              QLatin1StringView("GiB"), QLatin1StringView("TiB")},
                             QLatin1StringView("")};
const QuantityPattern kSpeed{QLatin1StringView("at"), false,
                             {QLatin1StringView("B"), QLatin1StringView("KiB"), QLatin1StringView("MiB"),
                              QLatin1StringView("GiB")},
                             QLatin1StringView("/s")};

struct Clock {
    QStringView hours; // empty when the line gives minutes and seconds only
    QStringView minutes;
    QStringView seconds;
};

std::optional<Clock> findEta(QStringView line)
{
    const QLatin1StringView keyword("ETA");
    for (qsizetype from = line.indexOf(keyword); from >= 0; from = line.indexOf(keyword, from + 1)) {
        const qsizetype afterKeyword = from + keyword.size();
        const qsizetype first = skipSpaces(line, afterKeyword);
        const qsizetype firstEnd = skipDigits(line, first);
        if (first == afterKeyword || firstEnd == first || firstEnd >= line.size() || line[firstEnd] != u':')
            continue;
        const qsizetype second = firstEnd + 1;
        const qsizetype secondEnd = skipDigits(line, second);
        if (secondEnd == second)
            continue;
        if (secondEnd < line.size() && line[secondEnd] == u':') {
            const qsizetype thirdEnd = skipDigits(line, secondEnd + 1);
            if (thirdEnd > secondEnd + 1)
                return Clock{line.mid(first, firstEnd - first), line.mid(second, secondEnd - second),
                             line.mid(secondEnd + 1, thirdEnd - secondEnd - 1)};
        }
        return Clock{{}, line.mid(first, firstEnd - first), line.mid(second, secondEnd - second)};
    }
    return std::nullopt;
}

const QRegularExpression &playlistPattern()
{
    static const QRegularExpression pattern(QStringLiteral("([0-9]+)\\s+of\\s+([0-9]+)"));
    return pattern;
}

// A decimal number that a double holds as a finite value.
std::optional<double> parseReal(QStringView text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds half away from zero; nothing outside the 64-bit range.
std::optional<qint64> roundToInteger(double value)
{
    const double rounded = std::round(value);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

qint64 parseOr(QStringView text, qint64 fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

std::optional<qint64> YtDlpProgressParser::parseSize(QStringView unit, double value)
{
    double factor = 1;
    if (unit == QLatin1String("KiB"))
        factor = 1024.0;
    else if (unit == QLatin1String("MiB"))
        factor = 1048576.0;
    else if (unit == QLatin1String("GiB"))
        factor = 1073741824.0;
    else if (unit == QLatin1String("TiB"))
        factor = 1099511627776.0;
    return roundToInteger(value * factor);
}

std::optional<DownloadProgress> YtDlpProgressParser::parseLine(const QString &line, const QString &taskId)
{
    Q_UNUSED(taskId);
    if (!_current)
        _current = DownloadProgress{};

    if (line.contains(QLatin1String("[download]")) && line.contains(QLatin1Char('%'))) {
        std::optional<DownloadProgress> event = progressLine(line);
        if (event)
            _current = event;
        return event;
    }

    if (line.contains(QLatin1String("[download] Destination:"))) {
        const QString marker = QStringLiteral("Destination:");
        const QString filename = line.mid(line.lastIndexOf(marker) + marker.size()).trimmed();
        _current = _current->copyWith({.filename = filename});
        return _current;
    }

    if (line.contains(QLatin1String("has already been downloaded"))) {
        const QString marker = QStringLiteral("[download]");
        const qsizetype at = line.lastIndexOf(marker);
        QString rest = at >= 0 ? line.mid(at + marker.size()) : line;
        const qsizetype cut = rest.indexOf(QLatin1String("has already"));
        if (cut >= 0)
            rest.truncate(cut);
        DownloadProgress done;
        done.progress = 1.0;
        done.filename = rest.trimmed();
        done.status = DownloadStatus::completed;
        return done;
    }

    if (line.contains(QLatin1String("Downloading video")) || line.contains(QLatin1String("Downloading item"))) {
        const QRegularExpressionMatch match = playlistPattern().match(line);
        if (match.hasMatch()) {
            _current = _current->copyWith(
                {.playlistIndex = parseOr(match.captured(1), 1), .playlistCount = parseOr(match.captured(2), 1)});
            return _current;
        }
    }

    if (line.contains(QLatin1String("[Merger]")) || line.contains(QLatin1String("[ffmpeg]")))
        return _current->copyWith({.status = DownloadStatus::merging});

    if (line.startsWith(QLatin1String("ERROR:"))) {
        DownloadProgress failed;
        failed.status = DownloadStatus::failed;
        failed.error = line.mid(7).trimmed();
        return failed;
    }

    return std::nullopt;
}

std::optional<DownloadProgress> YtDlpProgressParser::progressLine(const QString &line) const
{
    double fraction = 0.0;
    if (const std::optional<QStringView> number = findPercent(line)) {
        const std::optional<double> percent = parseReal(*number);
        if (!percent)
            return std::nullopt;
        fraction = *percent / 100.0;
    }

    DownloadProgress event;
    if (const std::optional<Quantity> total = findQuantity(line, kTotal)) {
        const std::optional<double> amount = parseReal(total->number);
        if (!amount)
            return std::nullopt;
        event.totalBytes = parseSize(total->unit, *amount);
        if (!event.totalBytes)
            return std::nullopt;
        // The unclamped fraction: a line above 100 % still tells how many bytes arrived.
        const std::optional<qint64> downloaded = roundToInteger(static_cast<double>(*event.totalBytes) * fraction);
        if (!downloaded)
            return std::nullopt;
        event.downloadedBytes = *downloaded;
    }

    if (const std::optional<Quantity> speed = findQuantity(line, kSpeed)) {
        const std::optional<double> amount = parseReal(speed->number);
        if (!amount)
            return std::nullopt;
        const std::optional<qint64> bytes = parseSize(speed->unit, *amount);
        if (!bytes)
            return std::nullopt;
        event.speed = static_cast<double>(*bytes);
    }

    if (const std::optional<Clock> eta = findEta(line)) {
        const qint64 hours = parseOr(eta->hours, 0);
        const qint64 minutes = parseOr(eta->minutes, 0);
        const qint64 seconds = parseOr(eta->seconds, 0);
        qint64 total = 0;
        qint64 minuteSeconds = 0;
        if (__builtin_mul_overflow(hours, 3600, &total) || __builtin_mul_overflow(minutes, 60, &minuteSeconds) ||
            __builtin_add_overflow(total, minuteSeconds, &total) || __builtin_add_overflow(total, seconds, &total))
            return std::nullopt;
        event.eta = std::chrono::seconds(total);
    }

    event.progress = std::clamp(fraction, 0.0, 1.0);
    event.filename = _current->filename;
    event.playlistIndex = _current->playlistIndex;
    event.playlistCount = _current->playlistCount;
    event.status = DownloadStatus::downloading;
    return event;
}
